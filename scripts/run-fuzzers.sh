#!/usr/bin/env bash
# Runs every built fuzz target for the given seconds (default 30) on a copy
# of its committed seed corpus.  Longer runs: scripts/run-fuzzers.sh 3600
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-30}"
build="$root/build/fuzz"
status=0
for fuzzer in $(find "$build/fuzz" -type f -name '*_fuzzer' -perm -u+x 2>/dev/null | sort); do
  name="$(basename "$fuzzer" _fuzzer)"
  corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  seeds="$root/fuzz/corpus/$name"
  [ -d "$seeds" ] && cp -r "$seeds/." "$corpus/"
  echo "fuzzing $name for ${seconds}s"
  if ! "$fuzzer" -max_total_time="$seconds" -print_final_stats=0 "$corpus" \
      >"$build/$name.log" 2>&1; then
    echo "fuzz target $name failed:"; tail -50 "$build/$name.log"; status=1
  else
    grep -E '^#[0-9]+.*DONE' "$build/$name.log" | tail -1 || true
  fi
done
exit $status
