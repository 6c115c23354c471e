#!/usr/bin/env bash
# Opener mode: a missing name shows "Can't find" and the process lives until the notice
# is closed.
source "$(dirname "$0")/lib.sh"

cd "$sandbox/c"
"$VANDOR_BIN/vn" 'no such file.txt' >"$sandbox/vn.log" 2>&1 &
vn=$!
wait_for "$E2E_DEADLINE" window_of Vandor "$vn" || { cat "$sandbox/vn.log"; fail "no notice"; }
ended "$vn" && fail "vn ended before the notice was closed"
win=$(first_window --all --onlyvisible --pid "$vn" --name '^Vandor$')
xdotool windowactivate --sync "$win" key --clearmodifiers Return || xdotool key Return
await_end "$vn" "vn to end after the notice was closed"
echo "vn opener: ok"
