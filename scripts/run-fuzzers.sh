#!/usr/bin/env bash
# Runs every built fuzz target for the given seconds (default 30) on a copy
# of its committed seed corpus, as many at a time as there are processors
# (MORVANE_FUZZ_JOBS to choose).  Longer runs: scripts/run-fuzzers.sh 3600
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-30}"
jobs="${MORVANE_FUZZ_JOBS:-$(nproc)}"
build="$root/build/fuzz"

# One target: its log in build/fuzz/NAME.log, a failing input kept as
# build/fuzz/NAME-*; the exit status says whether it found anything.
fuzz_one() {
  local fuzzer=$1 name corpus seeds
  name="$(basename "$fuzzer" _fuzzer)"
  corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  seeds="$root/fuzz/corpus/$name"
  [ -d "$seeds" ] && cp -r "$seeds/." "$corpus/"
  "$fuzzer" -max_total_time="$seconds" -print_final_stats=0 -artifact_prefix="$build/$name-" "$corpus" \
    >"$build/$name.log" 2>&1
}

mapfile -t fuzzers < <(find "$build/fuzz" -type f -name '*_fuzzer' -perm -u+x 2>/dev/null | sort)
declare -A pids=()
running=0
for fuzzer in "${fuzzers[@]}"; do
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
  echo "fuzzing $(basename "$fuzzer" _fuzzer) for ${seconds}s"
  fuzz_one "$fuzzer" &
  pids[$fuzzer]=$!
  running=$((running + 1))
done

status=0
for fuzzer in "${fuzzers[@]}"; do
  name="$(basename "$fuzzer" _fuzzer)"
  if wait "${pids[$fuzzer]}"; then
    echo "$name: $(grep -E '^#[0-9]+.*DONE' "$build/$name.log" | tail -1 || true)"
  else
    echo "fuzz target $name failed (the input that failed is kept as $build/$name-*):"
    tail -50 "$build/$name.log"
    status=1
  fi
done
exit $status
