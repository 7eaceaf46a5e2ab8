#!/usr/bin/env bash
# Runs every test: native (Debug), native under AddressSanitizer and
# UndefinedBehaviorSanitizer, the Windows build under Wine, each fuzz target
# briefly from its seed corpus, the release packages (made from the
# native Release tree and the Windows tree, which give the same bytes as
# the clean trees of scripts/package.sh) unpacked and used as a user would,
# and the VS Code extension (its unit tests, then the end-to-end test in
# code-server with the package's .vsix).  Exits non-zero on any failure.
#   MORVANE_FUZZ_SECONDS  seconds per fuzz target (default 20; 0 skips fuzzing)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
jobs="$(nproc)"

"$root/scripts/install-deps.sh"

started=$SECONDS
section() { printf '\n===== %s (at %d s) =====\n' "$1" $((SECONDS - started)); }

section "native tests (Debug)"
cmake --preset debug >/dev/null
cmake --build --preset debug -j "$jobs"
ctest --preset debug -j "$jobs" --progress

section "native tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --preset asan -j "$jobs" --progress

section "fuzz targets"
fuzz_seconds="${MORVANE_FUZZ_SECONDS:-20}"
if [ "$fuzz_seconds" -gt 0 ]; then
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz -j "$jobs" --target fuzzers
  "$root/scripts/run-fuzzers.sh" "$fuzz_seconds"
fi

section "Windows tests under Wine"
cmake --preset win32 >/dev/null
cmake --build --preset win32 -j "$jobs"
MORVANE_WINEPREFIX="$root/build/win32/wineprefix"
# shellcheck source=wine-session.sh
. "$root/scripts/wine-session.sh"
wine_session_start
ctest --preset win32 -j "$jobs"

section "release packages"
cmake --preset release -DMORVANE_BUILD_TESTS=OFF >/dev/null
"$root/scripts/package.sh" --linux-build build/release --windows-build build/win32 --out build/test-dist
MORVANE_USE_CURRENT_DISPLAY=1 "$root/tests/package/test-packages.sh" build/test-dist build/win32

section "VS Code extension"
node --test editors/vscode/test/
# The extension as the Windows package ships it, with both builds' servers.
version="$(sed -n 's/^project(MorvaneAddIn VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)"
mkdir -p build/vscode
vsix="build/vscode/morvane-asm-$version.vsix"
unzip -p "build/test-dist/morvane-$version-windows-x86.zip" "morvane-asm-$version.vsix" >"$vsix"
"$root/tests/vscode/run-end-to-end.sh" "$vsix" build/vscode/end-to-end
section "done"
