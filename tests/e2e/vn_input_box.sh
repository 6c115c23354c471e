#!/usr/bin/env bash
# On a 1024x768 screen the "Select files" box (NumPad +), whose prompt is one long line,
# and the delete question for a very long name stay on the screen; Escape closes each and
# nothing changes. VANDOR_E2E_SHOTS names a folder for screenshots of both boxes.
if [[ "${VANDOR_XVFB_SCREEN:-}" != 1024x768x24 ]]; then
  VANDOR_XVFB_SCREEN=1024x768x24 exec "$(dirname "$0")/with-xvfb.sh" "$0" "$@"
fi
source "$(dirname "$0")/lib.sh"

long=$(printf 'a_very_long_file_name_without_any_blank_%.0s' 1 2 3 4 5).txt
touch "$sandbox/c/$long"
cd "$sandbox/c"
start_vn
close_tip

# on_screen NAME: the box of that title is up and lies wholly on the 1024x768 screen.
on_screen() {
  wait_for "$E2E_DEADLINE" xdotool search --onlyvisible --name "^$1\$" || fail "no \"$1\" box"
  local box x y w h
  box=$(first_window --onlyvisible --name "^$1\$")
  read -r x y w h < <(xwininfo -id "$box" | awk '
    /Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
    /Width:/ { w = $NF } /Height:/ { h = $NF } END { print x, y, w, h }')
  echo "\"$1\": ${w}x${h} at $x,$y"
  (( x >= 0 && y >= 0 && x + w <= 1024 && y + h <= 768 )) \
    || fail "\"$1\" is ${w}x${h} at $x,$y, off a 1024x768 screen"
  (( w > 200 )) || fail "\"$1\" is only $w px wide"
  if [[ -n "${VANDOR_E2E_SHOTS:-}" ]] && command -v import >/dev/null; then
    sleep 0.5
    import -window root "$VANDOR_E2E_SHOTS/${1// /_}.png"
  fi
  xdotool key Escape
  wait_for "$E2E_DEADLINE" bash -c "! xdotool search --onlyvisible --name '^$1\$'" || fail "Escape left \"$1\" open"
}

xdotool windowfocus --sync "$win"
xdotool key KP_Add
on_screen "Select files"

xdotool windowfocus --sync "$win"
xdotool key F8        # the cursor stands on the only entry, the long name
on_screen "Confirm delete"
[[ -e "$sandbox/c/$long" ]] || fail "Escape on the delete question deleted the file"

stop_vn
echo "vn input box: ok"
