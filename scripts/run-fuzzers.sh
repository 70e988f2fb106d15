#!/usr/bin/env bash
# Runs the fuzz targets of a fuzz build for a while each, a few at a time.
#   scripts/run-fuzzers.sh BUILD_DIR SECONDS [TARGET...]   (no target: all)
# Each target starts from its seed corpus (tests/fuzz/corpus/<target>, only
# read) and what it learns (BUILD_DIR/fuzz/corpus/<target>); a finding is
# saved under BUILD_DIR/fuzz/findings/<target>/ and the run fails.
set -uo pipefail
build=${1:?usage: run-fuzzers.sh BUILD_DIR SECONDS [TARGET...]}
seconds=${2:?usage: run-fuzzers.sh BUILD_DIR SECONDS [TARGET...]}
shift 2
root=$(cd "$(dirname "$0")/.." && pwd)
parallel=${FUZZ_PARALLEL:-8} # no more at once than the machine's share

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for exe in "$build"/bin/fuzz_*; do
    [ -x "$exe" ] && targets+=("$(basename "$exe" | sed 's/^fuzz_//')")
  done
fi
if [ ${#targets[@]} -eq 0 ]; then
  echo "No fuzz targets in $build/bin: build them first (make fuzz)." >&2
  exit 1
fi

run_one() {
  local target=$1
  local exe="$build/bin/fuzz_$target" learned="$build/fuzz/corpus/$target" findings="$build/fuzz/findings/$target/"
  local log="$build/fuzz/logs/$target.log"
  if [ ! -x "$exe" ]; then
    echo "$target: no such fuzz target ($exe)"
    return 1
  fi
  mkdir -p "$learned" "$findings" "$(dirname "$log")"
  if "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$findings" "$learned" "$root/tests/fuzz/corpus/$target" >"$log" 2>&1; then
    local runs
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$')
    echo "$target: clean after ${runs:-?} runs in ${seconds} s"
  else
    echo "$target: FAILED, the input is in $findings; the end of $log:"
    tail -n 30 "$log"
    return 1
  fi
}

status=0
running=0
for target in "${targets[@]}"; do
  run_one "$target" &
  running=$((running + 1))
  if [ "$running" -ge "$parallel" ]; then
    wait -n || status=1
    running=$((running - 1))
  fi
done
while [ "$running" -gt 0 ]; do
  wait -n || status=1
  running=$((running - 1))
done
exit $status
