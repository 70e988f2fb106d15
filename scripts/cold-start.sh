#!/usr/bin/env bash
# Cold start to the first frame in the window: starts BIN again and again,
# each time as a new process on a new data folder, has it draw one frame
# offscreen and write it, and prints the median and the fastest wall time,
# then what the assets it read weigh.
# usage: scripts/cold-start.sh [BIN] [RUNS] [ASSETS]
#   (default build/bin/skyfleet, 21, and the assets folder beside BIN)
set -euo pipefail
bin=${1:-build/bin/skyfleet}
runs=${2:-21}
assets=${3:-$(dirname "$bin")/../share/skyfleet}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy SDL_FRAMEBUFFER_ACCELERATION=0
times=()
for ((i = 0; i < runs; i++)); do
  start=$(date +%s%N)
  "$bin" --assets "$assets" --data-dir "$scratch/data$i" --screenshot "$scratch/frame.png" --frames 1 --ads-fill 0 >/dev/null 2>&1
  end=$(date +%s%N)
  times+=($(((end - start) / 1000)))
done
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
median=${sorted[$((runs / 2))]}
awk -v m="$median" -v f="${sorted[0]}" -v n="$runs" -v b="$bin" \
  'BEGIN { printf "cold start to the first frame: median %.1f ms, fastest %.1f ms over %d runs (%s)\n", m / 1000, f / 1000, n, b }'

# What the assets weigh, by folder (files as they lie on disk, in KB).
for part in sprites sounds fonts; do
  [ -d "$assets/$part" ] && printf '%s: %s KB in %s files\n' "$part" \
    "$(( $(find "$assets/$part" -type f -printf '%s\n' | awk '{ s += $1 } END { print s }') / 1024 ))" \
    "$(find "$assets/$part" -type f | wc -l)"
done
printf 'assets in all: %s KB\n' "$(( $(find "$assets" -type f -printf '%s\n' | awk '{ s += $1 } END { print s }') / 1024 ))"
