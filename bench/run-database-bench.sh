#!/usr/bin/env bash
# Builds the database benchmark (the release preset, or the build directory
# named by MORVANE_BENCH_BUILD_DIR), generates frameworks of definition files
# under build/ once (the same every time) and prints the cold build, the warm
# start and the builds after changes of the information database over them
# beside the word loop, with their bars: first over FILES files (default
# 1,000, about 24 MB), then over four times as many.
#   bench/run-database-bench.sh [FILES [FILE_KB [RUNS]]]
# Exit status 1 when a bar is missed at either size: the cold build above 3
# times the word loop, the warm start above a quarter of it, or the build
# after every file changed above 1.5 times the cold build.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
files="${1:-1000}"
file_kb="${2:-25}"
runs="${3:-5}"
# shellcheck source=build-benchmarks.sh
. "$root/bench/build-benchmarks.sh"
build_benchmarks morvane-bench-generate-definitions morvane-database-bench

status=0
for count in "$files" $((files * 4)); do
  tree="$root/build/bench-framework-${count}-${file_kb}kb"
  if [ ! -f "$tree/.complete" ]; then
    rm -rf "$tree"
    "$build/bench/morvane-bench-generate-definitions" "$tree" "$count" "$file_kb"
    touch "$tree/.complete"
  fi
  "$build/bench/morvane-database-bench" "$tree" "$runs" || status=1
  echo
done
exit $status
