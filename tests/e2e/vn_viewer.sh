#!/usr/bin/env bash
# The picture viewer for real: Enter on a bitmap shows it centred at its natural size
# (after the opening animation) with the main window disabled; Esc closes it, and the
# file manager goes on. Enter on a wave file then opens the sound player.
source "$(dirname "$0")/lib.sh"

make_bmp "$sandbox/c/pic.bmp" 200 100 255 0 0
make_wave "$sandbox/c/song.wav" 3
cd "$sandbox/c"
start_vn
close_tip
xdotool windowfocus --sync "$win"

# The cursor starts on pic.bmp, the first file of the root.
xdotool key Return
wait_for "$E2E_DEADLINE" xdotool search --onlyvisible --name '^pic.bmp$' || { cat "$sandbox/vn.log"; fail "no viewer"; }
viewer=$(first_window --onlyvisible --name '^pic.bmp$')
# The animation ends when the window has the picture's size plus its frame.
wait_for "$E2E_DEADLINE" bash -c "xdotool getwindowgeometry --shell $viewer | grep -q '^WIDTH=206' && xdotool getwindowgeometry --shell $viewer | grep -q '^HEIGHT=106'" \
  || { xdotool getwindowgeometry --shell "$viewer"; fail "viewer not at the picture's size"; }
eval "$(xdotool getwindowgeometry --shell "$viewer")"
# Centred on the 1280 x 1024 screen, within the animation's steps of 8 and 16 pixels.
(( X >= 640 - 100 - 8 && X <= 640 - 100 + 8 )) || fail "viewer left edge at $X"
(( Y >= 512 - 50 - 16 && Y <= 512 - 50 + 16 )) || fail "viewer top edge at $Y"
xdotool windowfocus --sync "$viewer" key Escape
await_no_window 'pic\.bmp' "$vn"
kill -0 $vn || fail "vn ended with the viewer"

# Down to song.wav, Enter: the player.
await_idle
xdotool windowfocus --sync "$win"
xdotool key Down
await_panel 1 'cursor song.wav'
xdotool key Return
await_window 'Vandor Sound player' "$vn"
stop_vn
echo "vn viewer: ok"
