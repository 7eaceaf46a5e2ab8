#!/usr/bin/env bash
# Builds the database benchmark (the release preset, or the build directory
# named by MORVANE_BENCH_BUILD_DIR), generates a framework of definition
# files under build/ once (1,000 files, about 24 MB; the same every time) and
# prints the cold build and the warm start of the information database over
# it beside the word loop, with their bars.
#   bench/run-database-bench.sh [FILES [FILE_KB [RUNS]]]
# Exit status 1 when the cold build takes more than 3 times the word loop or
# the warm start more than half of it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
files="${1:-1000}"
file_kb="${2:-25}"
runs="${3:-5}"
# shellcheck source=build-benchmarks.sh
. "$root/bench/build-benchmarks.sh"
build_benchmarks morvane-bench-generate-definitions morvane-database-bench

tree="$root/build/bench-framework-${files}-${file_kb}kb"
if [ ! -f "$tree/.complete" ]; then
  rm -rf "$tree"
  "$build/bench/morvane-bench-generate-definitions" "$tree" "$files" "$file_kb"
  touch "$tree/.complete"
fi
"$build/bench/morvane-database-bench" "$tree" "$runs"
