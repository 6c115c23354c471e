#!/usr/bin/env bash
# The keyboard drives vn: Down and Enter go into a folder, F7 makes a folder there through
# its question (accepted as proposed, which names the folder entered), Shift+F7 and
# Shift+F10 reach the function-key bar's Hidden and sort commands, whose settings the
# store holds after exit.
source "$(dirname "$0")/lib.sh"

mkdir -p "$sandbox/c/A" "$sandbox/c/SUB"
echo hello >"$sandbox/c/SUB/x.txt"
cd "$sandbox/c"
start_vn
close_tip
xdotool windowfocus --sync "$win"

# The cursor starts on A (the root has no ".."); Down goes to SUB, Enter enters it.
xdotool key Down Return
xdotool key F7
await_window 'Create directory' "$vn"
xdotool key Return
wait_for "$E2E_DEADLINE" test -d "$sandbox/c/SUB/Newdir" || { ls -R "$sandbox/c"; fail "no Newdir in SUB"; }

xdotool windowfocus --sync "$win"
xdotool key shift+F7 shift+F10
await_stored General Sort Extension
stop_vn

[[ "$(stored General ShowHiddenFiles)" == "Yes" ]] || fail "ShowHiddenFiles is '$(stored General ShowHiddenFiles)'"
[[ "$(stored General Sort)" == "Extension" ]] || fail "Sort is '$(stored General Sort)'"
echo "vn keys: ok"
