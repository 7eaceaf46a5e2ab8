#!/usr/bin/env bash
# Shows the completion list box of the stand-in host with one entry per
# completion icon, painted as the add-in paints it, and saves a PNG
# screenshot of it, under Wine.
#
#   tests/ui/show-completion-list.sh [BUILD_DIR]
#
# BUILD_DIR is a configured Windows build (default build/win32); the demo is
# built there first.  The screenshot goes to $MORVANE_SCREENSHOT (default
# BUILD_DIR/completion-list.png).  The script starts its own Xvfb display
# and wineserver (scripts/wine-session.sh) unless
# MORVANE_USE_CURRENT_DISPLAY=1.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="$(cd "${1:-$root/build/win32}" && pwd)"
shot="${MORVANE_SCREENSHOT:-$build/completion-list.png}"

cmake --build "$build" -j "$(nproc)" --target completion-list-demo >/dev/null

# shellcheck source=../../scripts/wine-session.sh
. "$root/scripts/wine-session.sh"
wine_session_for_script "$build"

# shellcheck source=../../scripts/wine-screenshot.sh
. "$root/scripts/wine-screenshot.sh"

log="$build/completion-list-demo.log"
wine "$build/tests/ui/completion-list-demo.exe" 6000 2>"$log" </dev/null &
demo_pid=$!
for _ in $(seq 600); do
  grep -q "completion-list-demo: ready" "$log" 2>/dev/null && break
  kill -0 "$demo_pid" 2>/dev/null || break
  sleep 0.1
done
if ! grep -q "completion-list-demo: ready" "$log" 2>/dev/null; then
  cat "$log" >&2
  wait "$demo_pid" || true
  echo "the demo did not get ready" >&2
  exit 1
fi
sleep 1  # let the windows paint
screenshot_with_popups "$shot"
wait "$demo_pid"
cat "$log"
echo "Screenshot of the completion list: $shot"
