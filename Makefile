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

.PHONY: deps configure build test play bench test-sanitize fuzz clean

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

clean:
	rm -rf $(BUILD) build-profile $(SANITIZE_BUILD) $(FUZZ_BUILD)
