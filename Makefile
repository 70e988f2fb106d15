# The two everyday commands are `make play` and `make test`; everything else
# here is what they are made of.
MAKEFLAGS += --no-print-directory
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
BUILD := build
SANITIZE_BUILD := build-sanitize
FUZZ_BUILD := build-fuzz
# `make fuzz` runs every fuzz target this long; FUZZ_TARGETS picks some.
FUZZ_SECONDS ?= 60
FUZZ_TARGETS ?=
# Window tests and benchmarks draw offscreen and play into the dummy driver.
HEADLESS_SDL := SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy SDL_FRAMEBUFFER_ACCELERATION=0

.PHONY: deps configure build test play bench test-sanitize fuzz clean web web-test serve

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake --preset default >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@$(HEADLESS_SDL) ctest --test-dir $(BUILD) -j $(JOBS) --output-on-failure

# Status 3: no display here; the game has said so and how to run headless.
play: build
	@$(BUILD)/bin/skyfleet $(ARGS) || [ $$? -eq 3 ]

bench: build
	@scripts/run-benchmarks.sh $(BUILD)/bin

test-sanitize: deps
	@cmake --preset sanitize >/dev/null
	@cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	@$(HEADLESS_SDL) ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
		ctest --test-dir $(SANITIZE_BUILD) -j $(JOBS) --output-on-failure

# libFuzzer needs clang: a build of its own, apart from the everyday one.
fuzz:
	@scripts/install-deps.sh fuzz
	@cmake --preset fuzz >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers
	@scripts/run-fuzzers.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_TARGETS)

# The game as a web site, in build-web/site (the libraries are built once, into
# ~/.cache/skyfleet-web); `make serve` puts it on localhost.
web:
	@JOBS=$(JOBS) scripts/web-build.sh

serve: web
	@node web/serve.js build-web/site $(or $(PORT),8080)

# The page in headless Chromium, and the suites under node.
web-test: build
	@JOBS=$(JOBS) scripts/web-build.sh tests
	@JOBS=$(JOBS) scripts/web-test.sh

clean:
	rm -rf $(BUILD) build-profile $(SANITIZE_BUILD) $(FUZZ_BUILD) build-web
