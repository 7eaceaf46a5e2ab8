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

if [ "${MORVANE_USE_CURRENT_DISPLAY:-0}" != 1 ]; then
  MORVANE_WINEPREFIX="${MORVANE_WINEPREFIX:-$build/wineprefix}"
  # shellcheck source=../../scripts/wine-session.sh
  . "$root/scripts/wine-session.sh"
  wine_session_start >/dev/null
fi
export WINEDEBUG=-all

# Under Xvfb without a window manager, Wine's popup windows (the list box)
# do not show in the root window's image; each viewable one is read on its
# own and pasted over it where it stands.
screenshot() {
  local out="$1" tmp
  tmp="$(mktemp -d)"
  xwd -root -silent -display "$DISPLAY" | /usr/bin/convert xwd:- "$tmp/root.png"
  local layers=("$tmp/root.png") n=0 id info x y w
  for id in $(xwininfo -root -children -display "$DISPLAY" | grep -oE '^ +0x[0-9a-f]+' | tac); do
    info="$(xwininfo -id "$id" -display "$DISPLAY")"
    grep -q "IsViewable" <<<"$info" && grep -q "Override Redirect State: yes" <<<"$info" || continue
    x="$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")"
    y="$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")"
    w="$(awk '/Width:/ {print $2}' <<<"$info")"
    [ "$w" -gt 1 ] || continue
    n=$((n + 1))
    xwd -id "$id" -silent -display "$DISPLAY" | /usr/bin/convert xwd:- "$tmp/$n.png"
    layers+=("$tmp/$n.png" -geometry "+$x+$y" -composite)
  done
  /usr/bin/convert "${layers[@]}" -trim +repage "$out"
  rm -rf "$tmp"
}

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
screenshot "$shot"
wait "$demo_pid"
cat "$log"
echo "Screenshot of the completion list: $shot"
