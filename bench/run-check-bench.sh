#!/usr/bin/env bash
# Builds the benchmark (the release preset, or the build directory named by
# MORVANE_BENCH_BUILD_DIR), generates a framework-style source tree under
# build/ once (about 200 MB in files of about 100 KB; the same every time)
# and prints the throughput of both checks, of a simple byte loop that
# splits the text into words and of `wc -l` over it, with their ratios.
#   bench/run-check-bench.sh [TOTAL_MB [FILE_KB [RUNS]]]
# Exit status 1 when a check runs below 0.67 of the word loop's speed.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
total_mb="${1:-200}"
file_kb="${2:-100}"
runs="${3:-5}"
# shellcheck source=build-benchmarks.sh
. "$root/bench/build-benchmarks.sh"
build_benchmarks morvane-bench-generate morvane-check-bench

tree="$root/build/bench-tree-${total_mb}mb-${file_kb}kb"
if [ ! -f "$tree/.complete" ]; then
  rm -rf "$tree"
  "$build/bench/morvane-bench-generate" "$tree" "$total_mb" "$file_kb"
  touch "$tree/.complete"
fi
"$build/bench/morvane-check-bench" "$tree" "$runs"
