#!/usr/bin/env bash
# Opener mode: a missing name shows "Can't find" and the process lives until the notice
# is closed.
source "$(dirname "$0")/lib.sh"

cd "$sandbox/c"
"$VANDOR_BIN/vn" 'no such file.txt' >"$sandbox/vn.log" 2>&1 &
vn=$!
wait_for 20 xdotool search --onlyvisible --name '^Vandor$' || { cat "$sandbox/vn.log"; fail "no notice"; }
sleep 0.5
kill -0 $vn || fail "vn ended before the notice was closed"
win=$(first_window --onlyvisible --name '^Vandor$')
xdotool windowactivate --sync "$win" key --clearmodifiers Return || xdotool key Return
wait_for 10 bash -c "! kill -0 $vn" || fail "vn still runs after the notice was closed"
echo "vn opener: ok"
