#!/usr/bin/env bash
# Runs every benchmark binary; each prints its figures and their ratios.
set -euo pipefail
bin=${1:-build/bin}
status=0
for bench in "$bin"/bench_*; do
  [ -x "$bench" ] || continue
  echo "== $(basename "$bench")"
  SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} \
    SDL_FRAMEBUFFER_ACCELERATION=0 "$bench" --benchmark_counters_tabular=true || status=1
done
exit $status
