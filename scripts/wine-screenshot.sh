# Sourced by the screenshot scripts: screenshot_with_popups OUT saves a PNG
# of the Xvfb display $DISPLAY, trimmed to what is drawn.  Under Xvfb
# without a window manager, Wine's popup windows (list boxes, tips) do not
# show in the root window's image; each viewable one is read on its own and
# pasted over it where it stands.
screenshot_with_popups() {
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
