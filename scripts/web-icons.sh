#!/usr/bin/env bash
# The web app's icons, drawn from the game's own plane on its sky, rasterised
# by headless Chromium at the sizes browsers ask for.
#   scripts/web-icons.sh WORK_DIR OUT_DIR
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
mkdir -p "$1/icons"
work="$(cd "$1/icons" && pwd)"
out="$2"
mkdir -p "$work" "$out"
sandbox=()
[ "$(id -u)" -eq 0 ] && sandbox=(--no-sandbox) # Chromium's sandbox refuses root
for size in 192 512; do
  page="$work/icon-$size.html"
  cat >"$page" <<HTML
<!DOCTYPE html><html><body style="margin:0;overflow:hidden">
<div style="width:${size}px;height:${size}px;background:#4fa3e0;
display:flex;align-items:center;justify-content:center">
<img src="file://$root/assets/sprites/plane_01.svg" style="width:80%;height:80%;transform:rotate(-30deg)">
</div></body></html>
HTML
  if [ "$work/icon-$size.png" -nt "$root/assets/sprites/plane_01.svg" ] && [ "$work/icon-$size.png" -nt "$0" ]; then
    cp "$work/icon-$size.png" "$out/"
    continue
  fi
  chromium --headless "${sandbox[@]}" --disable-gpu --no-first-run --disable-background-networking \
    --disable-component-update --disable-sync --user-data-dir="$work/profile" --hide-scrollbars \
    --allow-file-access-from-files --window-size="$size,$size" --screenshot="$work/icon-$size.png" \
    "file://$page" >"$work/chromium.log" 2>&1 || { tail -5 "$work/chromium.log" >&2; exit 1; }
  cp "$work/icon-$size.png" "$out/"
done
