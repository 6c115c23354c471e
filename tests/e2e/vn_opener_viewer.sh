#!/usr/bin/env bash
# Opener mode on a picture: `vn pic.bmp` shows the viewer, and closing it ends vn.
source "$(dirname "$0")/lib.sh"

make_bmp "$sandbox/c/pic.bmp" 120 80 0 0 255
cd "$sandbox/c"
"$VANDOR_BIN/vn" pic.bmp >"$sandbox/vn.log" 2>&1 &
vn=$!
wait_for 20 xdotool search --onlyvisible --name '^pic.bmp$' || { cat "$sandbox/vn.log"; fail "no viewer"; }
viewer=$(first_window --onlyvisible --name '^pic.bmp$')
wait_for 10 bash -c "xdotool getwindowgeometry --shell $viewer | grep -q '^WIDTH=126'" || fail "viewer not at the picture's size"
sleep 0.3
kill -0 $vn || fail "vn ended while the viewer shows"
xdotool windowfocus --sync "$viewer" key Escape
wait_for 10 bash -c "! kill -0 $vn" || fail "vn still runs after the viewer closed"
echo "vn opener viewer: ok"
