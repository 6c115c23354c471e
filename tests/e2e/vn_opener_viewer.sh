#!/usr/bin/env bash
# Opener mode on a picture: `vn pic.bmp` shows the viewer, and closing it ends vn.
source "$(dirname "$0")/lib.sh"

make_bmp "$sandbox/c/pic.bmp" 120 80 0 0 255
cd "$sandbox/c"
"$VANDOR_BIN/vn" pic.bmp >"$sandbox/vn.log" 2>&1 &
vn=$!
wait_for "$E2E_DEADLINE" window_of 'pic\.bmp' "$vn" || { cat "$sandbox/vn.log"; fail "no viewer"; }
viewer=$(first_window --all --onlyvisible --pid "$vn" --name '^pic\.bmp$')
until_met "the viewer at the picture's size" bash -c "xdotool getwindowgeometry --shell $viewer | grep -q '^WIDTH=126'"
ended "$vn" && fail "vn ended while the viewer shows"
xdotool windowfocus --sync "$viewer" key Escape
await_end "$vn" "vn to end after the viewer closed"
echo "vn opener viewer: ok"
