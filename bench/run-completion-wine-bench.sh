#!/usr/bin/env bash
# Builds the Windows completion keystroke benchmark (the win32 preset) and
# runs it under Wine: the real MorvaneAddIn.dll in the stand-in host, keys
# typed through the editor's pane, the host's list box filled and shown.
#   bench/run-completion-wine-bench.sh [ROUNDS]     (default 50)
# Starts its own Xvfb display and wineserver (scripts/wine-session.sh; set
# MORVANE_XVFB_DISPLAY to choose the display number).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build/win32"
cmake --preset win32 >/dev/null
cmake --build --preset win32 -j "$(nproc)" --target morvane-completion-wine-bench >/dev/null
MORVANE_WINEPREFIX="$build/wineprefix"
# shellcheck source=../scripts/wine-session.sh
. "$root/scripts/wine-session.sh"
wine_session_start >/dev/null
wine "$build/bench/morvane-completion-wine-bench.exe" "${1:-50}" </dev/null
