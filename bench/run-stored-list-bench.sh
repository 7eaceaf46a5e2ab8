#!/usr/bin/env bash
# Builds the stored-list benchmark (the release preset), stores a
# SortedStringList of STRINGS strings under build/ and prints how long
# loading it takes through FileStream and through BufferedFileStream, with
# the file reads, bytes read, seeks and size queries of each load.
#   bench/run-stored-list-bench.sh [STRINGS [RUNS]]    # default 100000 5
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target morvane-stored-list-bench >/dev/null
"$root/build/release/bench/morvane-stored-list-bench" "$root/build/bench-stored-list" "${1:-100000}" "${2:-5}"
