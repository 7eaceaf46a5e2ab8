# Sourced by the benchmark scripts: build_benchmarks TARGET... builds the
# named targets in the release preset, or in the build directory named by
# MORVANE_BENCH_BUILD_DIR, and sets build to the directory used.  Expects
# root to name the source tree.
build_benchmarks() {
  local targets=()
  local target
  for target in "$@"; do
    targets+=(--target "$target")
  done
  build="${MORVANE_BENCH_BUILD_DIR:-}"
  if [ -z "$build" ]; then
    build="$root/build/release"
    cmake --preset release >/dev/null
    cmake --build --preset release -j "$(nproc)" "${targets[@]}" >/dev/null
  else
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DMORVANE_BUILD_BENCH=ON >/dev/null
    cmake --build "$build" -j "$(nproc)" "${targets[@]}" >/dev/null
  fi
}
