#!/usr/bin/env bash
# The main job: builds the add-in DLL and the command-line tools, and shows
# where they are.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
jobs="$(nproc)"

"$root/scripts/install-deps.sh"

cmake --preset release -DMORVANE_BUILD_TESTS=OFF >/dev/null
cmake --build --preset release -j "$jobs"
cmake --preset win32 >/dev/null
cmake --build --preset win32 -j "$jobs" --target MorvaneAddIn

echo
echo "Add-in DLL (32-bit Windows): $root/build/win32/src/core/MorvaneAddIn.dll"
file "$root/build/win32/src/core/MorvaneAddIn.dll" 2>/dev/null | sed 's/^/  /' || true
for tool in "$root"/build/release/tools/*/morvane-*; do
  [ -x "$tool" ] && echo "Tool (native): $tool"
done
for tool in "$root"/build/win32/tools/*/morvane-*.exe; do
  [ -f "$tool" ] && echo "Tool (Windows console): $tool"
done
exit 0
