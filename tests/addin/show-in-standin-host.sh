#!/usr/bin/env bash
# Shows the add-in at work inside the stand-in host, under Wine: opens the
# sample framework's Point.asm, chooses "&Morvane" > "Method &Register
# preservation" > "&Current file", prints output window 2 and saves a PNG
# screenshot of the screen with the host window on it.
#
#   tests/addin/show-in-standin-host.sh [BUILD_DIR]
#
# BUILD_DIR is a configured Windows build (default build/win32, the win32
# preset); the add-in and the stand-in host are built there first.  The
# screenshot goes to $MORVANE_SCREENSHOT (default BUILD_DIR/standin-host.png).
# The script starts its own Xvfb display and wineserver (scripts/
# wine-session.sh) unless MORVANE_USE_CURRENT_DISPLAY=1, which uses $DISPLAY
# and $WINEPREFIX as they are.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="$(cd "${1:-$root/build/win32}" && pwd)"
shot="${MORVANE_SCREENSHOT:-$build/standin-host.png}"

cmake --build "$build" -j "$(nproc)" --target MorvaneAddIn standin-host >/dev/null

# shellcheck source=../../scripts/wine-session.sh
. "$root/scripts/wine-session.sh"
wine_session_for_script "$build"

host_exe="$build/tests/host/standin-host.exe"
addin_dll="$build/src/core/MorvaneAddIn.dll"
source_file="$(winepath -w "$root/samples/Code/Objects/Point.asm" 2>/dev/null)"
MORVANE_PATH="$(winepath -w "$root/samples" 2>/dev/null)"
export MORVANE_PATH

# The host's standard output and log of this run stay in the build.
work="$build/standin-host-run"
rm -rf "$work"
mkdir -p "$work"
# The host stays a few seconds after its work, long enough for the picture.
wine "$host_exe" "$addin_dll" --options 0 \
  --command "&Morvane>Method &Register preservation>&Current file" \
  --dump-output 2 --stay-ms 6000 "$source_file" >"$work/pane.txt" 2>"$work/host.log" </dev/null &
host_pid=$!

for _ in $(seq 600); do
  grep -q "standin-host: ready" "$work/host.log" 2>/dev/null && break
  kill -0 "$host_pid" 2>/dev/null || break
  sleep 0.1
done
if ! grep -q "standin-host: ready" "$work/host.log" 2>/dev/null; then
  cat "$work/host.log" >&2
  wait "$host_pid" || true
  echo "the stand-in host did not get ready" >&2
  exit 1
fi
sleep 1  # let the windows paint
xwd -root -silent -display "$DISPLAY" | /usr/bin/convert xwd:- -trim +repage "$shot"
wait "$host_pid"

echo "Output window 2 after \"Method Register preservation\" > \"Current file\" on $source_file:"
tr -d '\r' <"$work/pane.txt"
echo
echo "Screenshot of the stand-in host: $shot"
