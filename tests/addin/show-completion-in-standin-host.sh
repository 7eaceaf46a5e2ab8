#!/usr/bin/env bash
# Shows code completion at work inside the stand-in host, under Wine, and
# saves two PNG screenshots: the member list of a type after "::" (entries
# with their icons, one selected), and the argument tip of a method with the
# argument being typed in blue.  The keys are typed through the editor's
# pane into a method of the sample framework, whose database the add-in
# builds at start-up (from a copy of samples/, so nothing is written into
# the source tree).
#
#   tests/addin/show-completion-in-standin-host.sh [BUILD_DIR]
#
# BUILD_DIR is a configured Windows build (default build/win32); the add-in
# and the stand-in host are built there first.  The screenshots go to
# BUILD_DIR/completion-member-list.png and BUILD_DIR/completion-argument-tip.png.
# The script starts its own Xvfb display and wineserver (scripts/
# wine-session.sh) unless MORVANE_USE_CURRENT_DISPLAY=1.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="$(cd "${1:-$root/build/win32}" && pwd)"

cmake --build "$build" -j "$(nproc)" --target MorvaneAddIn standin-host >/dev/null

# shellcheck source=../../scripts/wine-session.sh
. "$root/scripts/wine-session.sh"
wine_session_for_script "$build"

# shellcheck source=../../scripts/wine-screenshot.sh
. "$root/scripts/wine-screenshot.sh"

work="$build/completion-run"
rm -rf "$work"
mkdir -p "$work"
cp -r "$root/samples/Code" "$work/"
rm -f "$work/Code/RuzIvir.stm"
printf 'Method Rectangle.Scale, uses esi, dFactor:DWORD\r\n    SetObject esi\r\n\r\nMethodEnd\r\n' \
  >"$work/Scene.asm"
MORVANE_PATH="$(winepath -w "$work" 2>/dev/null)"
export MORVANE_PATH
scene="$(winepath -w "$work/Scene.asm" 2>/dev/null)"

# show NAME KEYS: types KEYS at the end of the scene's line 3 and saves the
# screenshot BUILD_DIR/completion-NAME.png.
show() {
  local name="$1" keys="$2" log="$work/$1.log"
  wine "$build/tests/host/standin-host.exe" "$build/src/core/MorvaneAddIn.dll" --options 2 \
    --caret-line 3 --type "$keys" --stay-ms 6000 "$scene" >/dev/null 2>"$log" </dev/null &
  local pid=$!
  for _ in $(seq 600); do
    grep -q "standin-host: ready" "$log" 2>/dev/null && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if ! grep -q "standin-host: ready" "$log" 2>/dev/null; then
    cat "$log" >&2
    wait "$pid" || true
    echo "the stand-in host did not get ready" >&2
    exit 1
  fi
  sleep 1  # let the windows paint
  screenshot_with_popups "$build/completion-$name.png"
  wait "$pid"
  echo "Screenshot after typing '$keys': $build/completion-$name.png"
}

show member-list '    OCall esi::Rect{Down}{Tab}{Down}{Down}{Down}'
show argument-tip '    OCall esi::Poi{Down}{Tab}Mo{Down}{Tab}10, '
