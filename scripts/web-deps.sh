#!/usr/bin/env bash
# Builds the libraries the web build links, for WebAssembly, from the Debian
# archive's own source packages, into a cache that later builds reuse:
#   scripts/web-deps.sh [PREFIX]      (default ~/.cache/skyfleet-web/<release>)
# As root it installs the packages it needs and adds the archive's source
# entries; otherwise it prints the command to run and fails. A library whose
# stamp is in PREFIX is not built again.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
release="$(. /etc/os-release && echo "${VERSION_CODENAME:-debian}")"
prefix="${1:-${SKYFLEET_WEB_DEPS:-$HOME/.cache/skyfleet-web/$release}}"
jobs="${JOBS:-$(nproc 2>/dev/null || echo 2)}"
packages=(emscripten chromium dpkg-dev tcl fonts-dejavu-core fonttools nodejs)
sources=(libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer freetype box2d sqlite3 openssl nlohmann-json3 googletest)

as_root() {
  if [ "$(id -u)" -ne 0 ]; then
    echo "The web build needs, as root:  sudo sh -c '$*'" >&2
    exit 1
  fi
  sh -c "$*"
}

# --- the toolchain and the archive's source entries --------------------------
missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
src_list=/etc/apt/sources.list.d/skyfleet-web-src.sources
need_update=0
if ! grep -rqs '^Types:.*deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  # The same archive as apt's own entries, for sources.
  entries="$(sed -n '/^Types:/,$p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | sed 's/^Types:.*/Types: deb-src/')"
  if [ -z "$entries" ]; then
    echo "No Debian archive entry found in /etc/apt/sources.list.d/debian.sources to add sources for" >&2
    exit 1
  fi
  if [ "$(id -u)" -ne 0 ]; then
    echo "The web build needs the archive's source packages: as root, write this to $src_list" >&2
    echo "$entries" >&2
    exit 1
  fi
  printf '%s\n' "$entries" >"$src_list"
  need_update=1
fi
if [ ${#missing[@]} -gt 0 ] || [ $need_update -eq 1 ]; then
  cmd="apt-get update"
  [ ${#missing[@]} -gt 0 ] && cmd="$cmd && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends ${missing[*]}"
  echo "Installing for the web build: ${missing[*]:-source entries}"
  as_root "$cmd"
fi

# The packaged toolchain's traps: node's modules live apart, and a python of
# its own may lack what emscripten wants.
export NODE_PATH=/usr/share/nodejs EMSDK_PYTHON=/usr/bin/python3

mkdir -p "$prefix"/{src,build,stamps}
prefix="$(cd "$prefix" && pwd)"

fetch() { # package -> unpacked source folder
  local package=$1 dir
  dir="$(find "$prefix/src" -maxdepth 1 -type d -name "$package-*" 2>/dev/null | head -1)"
  if [ -z "$dir" ]; then
    (cd "$prefix/src" && apt-get source --download-only -q "$package" >/dev/null 2>&1 ||
      { echo "apt-get source $package failed (is apt-get update done?)" >&2; exit 1; })
    (cd "$prefix/src" && dpkg-source -x --skip-patches "$(ls "$package"_*.dsc | head -1)" >/dev/null 2>&1 ||
      dpkg-source -x "$(ls "$package"_*.dsc | head -1)" >/dev/null)
    dir="$(find "$prefix/src" -maxdepth 1 -type d -name "$package-*" | head -1)"
  fi
  echo "$dir"
}

cmake_lib() { # name source-dir cmake-args...
  local name=$1 src=$2
  shift 2
  rm -rf "$prefix/build/$name"
  emcmake cmake -S "$src" -B "$prefix/build/$name" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" "$@" >/dev/null
  cmake --build "$prefix/build/$name" -j "$jobs" >/dev/null
  cmake --install "$prefix/build/$name" >/dev/null
}

build() { # name: built once, then its stamp says so
  local name=$1 log="$prefix/build/$1.log"
  [ -e "$prefix/stamps/$name" ] && return 0
  echo "Building $name for the web (once; log in $log)"
  mkdir -p "$prefix/build"
  if ! "build_$name" >"$log" 2>&1; then
    echo "Building $name failed; the end of $log:" >&2
    tail -20 "$log" >&2
    return 1
  fi
  touch "$prefix/stamps/$name"
}

build_sdl2() {
  cmake_lib sdl2 "$(fetch libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_THREADS=OFF -DSDL_TEST=OFF
}
build_sdl2_image() {
  cmake_lib sdl2_image "$(fetch libsdl2-image)" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON \
    -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
    -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON
  # With the stb backend there are no JPEG or PNG libraries to find.
  sed -i 's/set(SDL2IMAGE_\(JPG\|PNG\) *ON)/set(SDL2IMAGE_\1 OFF)/' "$prefix"/lib/cmake/SDL2_image/SDL2_imageConfig.cmake
}
build_freetype() {
  cmake_lib freetype "$(fetch freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}
build_sdl2_ttf() {
  cmake_lib sdl2_ttf "$(fetch libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
}
build_sdl2_mixer() {
  cmake_lib sdl2_mixer "$(fetch libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_WAVPACK=OFF
}
build_box2d() {
  cmake_lib box2d "$(fetch box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
}
build_json() {
  cmake_lib json "$(fetch nlohmann-json3)" -DJSON_BuildTests=OFF -DJSON_Install=ON
}
build_googletest() {
  cmake_lib googletest "$(fetch googletest)" -Dgtest_disable_pthreads=ON
}
build_sqlite() {
  local src out="$prefix/build/sqlite"
  src="$(fetch sqlite3)"
  rm -rf "$out" && mkdir -p "$out"
  # The amalgamation is generated natively (it needs tclsh), then compiled for the web.
  (cd "$out" && "$src/configure" >/dev/null && make sqlite3.c >/dev/null)
  emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c "$out/sqlite3.c" -o "$out/sqlite3.o"
  emar rcs "$prefix/lib/libsqlite3.a" "$out/sqlite3.o"
  mkdir -p "$prefix/include" && cp "$out/sqlite3.h" "$src/src/sqlite3ext.h" "$prefix/include/" 2>/dev/null ||
    cp "$out/sqlite3.h" "$prefix/include/"
}
build_openssl() {
  local src out="$prefix/build/openssl"
  src="$(fetch openssl)"
  rm -rf "$out" && cp -a "$src" "$out"
  (cd "$out" && emconfigure perl Configure linux-generic32 no-asm no-threads no-shared no-dso no-engine \
    no-tests --prefix="$prefix" --libdir=lib >/dev/null &&
    emmake make -j "$jobs" CROSS_COMPILE= build_libs >/dev/null &&
    emmake make CROSS_COMPILE= install_dev >/dev/null)
}

mkdir -p "$prefix/lib" "$prefix/include"
# Independent libraries build side by side; SDL's parts (and FreeType, for
# SDL_ttf) one after the other.
pids=()
for name in sqlite openssl box2d json googletest; do
  build "$name" & pids+=($!)
done
build sdl2 && build sdl2_image && build freetype && build sdl2_ttf && build sdl2_mixer
failed=0
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
[ $failed -eq 0 ] || exit 1
echo "$prefix"
