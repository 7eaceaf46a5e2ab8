#!/usr/bin/env bash
# Shows the add-in's two dialogs inside the stand-in host, under Wine, and
# saves a PNG screenshot of each: "Method Setup" ("&Morvane" > "&Insert" >
# "&Method") and "Float input" ("&Float"), both opened on the sample
# framework's Figure.inc.
#
#   tests/addin/show-dialogs-in-standin-host.sh [BUILD_DIR]
#
# BUILD_DIR is a configured Windows build (default build/win32); the add-in
# and the stand-in host are built there first.  The screenshots go to
# BUILD_DIR/method-setup.png and BUILD_DIR/float-input.png; their paths are
# printed last.  Like show-in-standin-host.sh, the script starts its own Xvfb
# display and wineserver unless MORVANE_USE_CURRENT_DISPLAY=1.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="$(cd "${1:-$root/build/win32}" && pwd)"

cmake --build "$build" -j "$(nproc)" --target MorvaneAddIn standin-host >/dev/null

# shellcheck source=../../scripts/wine-session.sh
. "$root/scripts/wine-session.sh"
wine_session_for_script "$build"

host_exe="$build/tests/host/standin-host.exe"
addin_dll="$build/src/core/MorvaneAddIn.dll"
source_file="$(winepath -w "$root/samples/Code/Objects/Figure.inc" 2>/dev/null)"
work="$build/standin-dialogs-run"
rm -rf "$work"
mkdir -p "$work"

# shoot NAME COMMAND: opens the dialog with the menu command, waits until the
# host names its rectangle, and saves that part of the screen as NAME.png.
shoot() {
  local name="$1" command="$2" log="$work/$1.log" shot="$build/$1.png"
  # The frame stays hidden: over it, Wine without a window manager leaves the
  # dialog unpainted.
  wine "$host_exe" "$addin_dll" --options 0 --command "$command" --dialog-ms 5000 --stay-ms 0 --hidden \
    "$source_file" >/dev/null 2>"$log" </dev/null &
  local host_pid=$!
  for _ in $(seq 600); do
    grep -q "standin-host: dialog " "$log" 2>/dev/null && break
    kill -0 "$host_pid" 2>/dev/null || break
    sleep 0.1
  done
  local line
  line="$(grep -m1 "standin-host: dialog " "$log" || true)"
  if [ -z "$line" ]; then
    cat "$log" >&2
    wait "$host_pid" || true
    echo "the stand-in host showed no dialog for $command" >&2
    return 1
  fi
  # "standin-host: dialog CAPTION at X Y W H"
  read -r x y w h <<<"${line##* at }"
  sleep 1  # let the dialog paint
  xwd -root -silent -display "$DISPLAY" | /usr/bin/convert xwd:- -crop "${w}x${h}+${x}+${y}" +repage "$shot"
  wait "$host_pid"
  local caption="${line#standin-host: dialog }"
  echo "Screenshot of the dialog \"${caption% at *}\": $shot"
}

shoot method-setup "&Morvane>&Insert>&Method"
shoot float-input "&Morvane>&Insert>&Float"
