#!/usr/bin/env bash
# Builds the game for the browser into build-web/ and lays out the site in
# build-web/site/ (make web). The libraries come from scripts/web-deps.sh,
# built once into its cache.
#   scripts/web-build.sh            the site
#   scripts/web-build.sh tests      the site and the test suites (for node)
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
build="$root/build-web"
site="$build/site"
jobs="${JOBS:-$(nproc 2>/dev/null || echo 2)}"

deps="$(scripts/web-deps.sh | tail -1)"
export NODE_PATH=/usr/share/nodejs EMSDK_PYTHON=/usr/bin/python3
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}"

mkdir -p "$build"
# Size over speed: the page's frame is far from its budget, its download is not.
# Phones draw the 720 x 1280 layout at 2x or 3x: the sprites' scale-1
# pictures serve every screen, and the 450 x 800 window's own scale is left out.
configure=(-DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-Os -DNDEBUG" -DSKYFLEET_WEB_DEPS="$deps"
  -DSKYFLEET_SPRITE_SCALES=1
  # Build-time programs (the sprites, the sounds) run under node.
  "-DCMAKE_CROSSCOMPILING_EMULATOR=$(command -v node);--no-experimental-fetch")
if [ ! -f "$build/CMakeCache.txt" ] || [ "$(cat "$build/configured" 2>/dev/null)" != "${configure[*]}" ]; then
  emcmake cmake -S "$root" -B "$build" "${configure[@]}" >"$build/configure.log" 2>&1 ||
    { tail -30 "$build/configure.log" >&2; exit 1; }
  echo "${configure[*]}" >"$build/configured"
fi
targets=(skyfleet)
[ "${1:-}" = "tests" ] && targets=(all)
cmake --build "$build" -j "$jobs" --target "${targets[@]}"

# --- the site ---------------------------------------------------------------
rm -rf "$site.new"
mkdir -p "$site.new/icons"
cp "$build/bin/skyfleet.js" "$build/bin/skyfleet.wasm" "$build/bin/skyfleet.data" "$site.new/"
cp web/index.html web/page.js web/manifest.webmanifest "$site.new/"
scripts/web-icons.sh "$build" "$site.new/icons"
# The offline cache is named after what it holds: a new site, a new cache.
files=(index.html page.js skyfleet.js skyfleet.wasm skyfleet.data manifest.webmanifest icons/icon-192.png icons/icon-512.png)
version="$(cd "$site.new" && cat "${files[@]}" | sha256sum | cut -c1-16)"
list="$(printf '"./%s",' "${files[@]}")"
sed -e "s|@VERSION@|$version|" -e "s|@FILES@|\"./\",${list%,}|" web/sw.js >"$site.new/sw.js"
rm -rf "$site" && mv "$site.new" "$site"
echo "The site is in $site ($(du -sh "$site" | cut -f1), version $version)"
