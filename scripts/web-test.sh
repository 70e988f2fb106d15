#!/usr/bin/env bash
# The web build's tests (make web-test, after make web's build with the suites):
# the page in headless Chromium under node's test runner, the test suites
# under node, and the page's figures beside the native build's.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
native="$root/build/bin"
web="$root/build-web"
work="$(mktemp -d "${TMPDIR:-/tmp}/skyfleet-web-test-XXXXXX")"
trap 'rm -rf "$work"' EXIT
export NODE_PATH=/usr/share/nodejs

# --- the suites under node ----------------------------------------------------
scripts/web-suites.sh "$web/bin"

# --- the native figure: a frame with ten planes flying --------------------------
# The same field the page test imports, drawn offscreen by the software
# renderer at the page's size: the time of 600 more frames, per frame.
node web/tests/saves.js >"$work/ten.json"
"$native/skyfleet" save import "$work/ten.json" --data-dir "$work/native" >/dev/null
frames_ms() {
  local start end
  start=$(date +%s%N)
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy SDL_FRAMEBUFFER_ACCELERATION=0 \
    "$native/skyfleet" --data-dir "$work/native" --scene 1 --screenshot "$work/shot.png" --frames "$1" >/dev/null 2>&1
  end=$(date +%s%N)
  echo $(((end - start) / 1000))
}
short=$(frames_ms 60)
long=$(frames_ms 660)
native_frame=$(awk -v s="$short" -v l="$long" 'BEGIN { printf "%.3f", (l - s) / 600 / 1000 }')

# --- the page ------------------------------------------------------------------
export SKYFLEET_FIGURES="$work/figures.json"
status=0
node --experimental-websocket --test --test-concurrency=1 web/tests/ || status=$?

# --- the figures ----------------------------------------------------------------
site_bytes=$(cd "$web/site" && for f in $(find . -type f); do gzip -9c "$f" | wc -c; done | awk '{ s += $1 } END { print s }')
node - "$SKYFLEET_FIGURES" "$native_frame" "$site_bytes" <<'JS'
const fs = require('node:fs');
const [file, nativeFrame, siteBytes] = process.argv.slice(2);
const f = fs.existsSync(file) ? JSON.parse(fs.readFileSync(file, 'utf8')) : {};
const row = (what, value, target, met) =>
  console.log(`${what.padEnd(46)} ${value.padEnd(34)} target ${target.padEnd(22)} ${met ? 'met' : 'MISSED'}`);
console.log('Web figures (this run):');
if (f.firstFrameMs) {
  row('first frame after navigation (localhost)', `${(f.firstFrameMs[0] / 1000).toFixed(2)} s`, '<= 1.5 s',
    f.firstFrameMs[0] <= 1500);
}
if (f.webStepMs) {
  const ratio = f.webStepMs / Number(nativeFrame);
  row('frame with ten planes flying', `${f.webStepMs.toFixed(2)} ms (native ${Number(nativeFrame).toFixed(2)} ms, ${ratio.toFixed(2)}x)`,
    '<= 2x native', ratio <= 2);
}
const mb = Number(siteBytes) / 1e6;
row('the site, gzip -9 compressed', `${mb.toFixed(2)} MB`, '<= 3.5 MB', mb <= 3.5);
JS
exit $status
