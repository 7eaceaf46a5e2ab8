#!/usr/bin/env bash
# Runs every built fuzz target for the given seconds (default 30) on a copy
# of its committed seed corpus, as many at a time as there are processors
# (MORVANE_FUZZ_JOBS to choose), and prints each target's runs and
# executions per second.  Longer runs: scripts/run-fuzzers.sh 3600
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-30}"
jobs="${MORVANE_FUZZ_JOBS:-$(nproc)}"
build="$root/build/fuzz"

# The longest input each target is given: long enough for its seeds and for
# the limits of the code under test (lines of more than 1,023 characters,
# stored lists of a few dozen records, a document and a few requests to the
# language server, the scanner's read buffer ending within the first 255
# bytes of its text), and no longer, since every byte more makes each run
# slower.  Completion's limit is its 1,023-character line: a source line or
# a damaged notification's line past it, with keys still to follow (typed
# keys reach it too, each a byte or two).  A target not named here keeps
# libFuzzer's own choice.
max_len_of() {
  case "$1" in
    checks | compile | completion | definition_parser | fixes | method_setup) echo 1280 ;;
    scanner) echo 512 ;;
    float) echo 256 ;;
    lsp) echo 2048 ;;
    database_loader | stream) echo 4096 ;;
    *) echo 0 ;;
  esac
}

# More options for a target, one a line.  The language server's runs each
# touch some 20,000 features, and libFuzzer's entropic bookkeeping of them
# took more time than the server itself, so it schedules its inputs the
# plain way; its dictionary holds the protocol's words.  The definition
# parser's long runs meet the same: once its corpus has grown, keeping its
# rare features took a third of each run and more than the parser did.
options_of() {
  case "$1" in
    lsp) printf '%s\n' -entropic=0 "-dict=$root/fuzz/lsp/lsp.dict" ;;
    definition_parser) echo -entropic=0 ;;
  esac
}

# One target: its log in build/fuzz/NAME.log, a failing input kept as
# build/fuzz/NAME-*; the exit status says whether it found anything.
fuzz_one() {
  local fuzzer=$1 name corpus seeds max_len options
  name="$(basename "$fuzzer" _fuzzer)"
  corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  seeds="$root/fuzz/corpus/$name"
  [ -d "$seeds" ] && cp -r "$seeds/." "$corpus/"
  max_len="$(max_len_of "$name")"
  mapfile -t options < <(options_of "$name")
  "$fuzzer" -max_total_time="$seconds" -max_len="$max_len" "${options[@]}" -print_final_stats=1 \
    -artifact_prefix="$build/$name-" "$corpus" >"$build/$name.log" 2>&1
}

# "NAME: N runs in S s, E exec/s (cov C, corpus K)" from a target's log.
summary_of() {
  local name=$1 log=$2 runs time
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)"
  time="$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -1)"
  [ -n "$runs" ] && [ -n "$time" ] && [ "$time" -gt 0 ] || { echo "$name: no final statistics"; return; }
  echo "$name: $runs runs in $time s, $((runs / time)) exec/s ($(grep -E '^#[0-9]+.*DONE' "$log" | tail -1 |
    sed -n 's/.*\(cov: [0-9]*\).*\(corp: [^ ]*\).*/\1, \2/p'))"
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
    summary_of "$name" "$build/$name.log"
  else
    echo "fuzz target $name failed (the input that failed is kept as $build/$name-*):"
    tail -50 "$build/$name.log"
    status=1
  fi
done
exit $status
