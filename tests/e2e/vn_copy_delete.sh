#!/usr/bin/env bash
# Copy and delete end to end: F7 makes a folder, the other panel enters it, F5 copies a
# file there and F8 deletes the original; every question is answered with keys.
source "$(dirname "$0")/lib.sh"

printf 'hello\n' >"$sandbox/c/a.txt"
touch -d '2001-02-03 04:05:06' "$sandbox/c/a.txt"
export TMPDIR="$sandbox/tmp"
mkdir -p "$TMPDIR"
cd "$sandbox/c"
start_vn
close_tip
await_idle
focus_main

xdotool key F7
await_box 'Create directory'
xdotool key Return          # the offered name, C:\Newdir
wait_for "$E2E_DEADLINE" test -d "$sandbox/c/Newdir" || fail "F7 made no folder"
await_idle
focus_main

# The other panel enters the new folder (folders come first), then back to the first.
xdotool key Tab
await_vn 'active 2'
xdotool key Home
await_panel 2 'cursor Newdir'
xdotool key Return
await_panel 2 'path C:\Newdir\'
await_idle
xdotool key Tab
await_vn 'active 1'
xdotool key Home Down       # a.txt, after Newdir
await_panel 1 'cursor a.txt'

xdotool key F5
await_box 'Enter filename'
xdotool key Return          # the offered target: the other panel's folder
wait_for "$E2E_DEADLINE" test -f "$sandbox/c/Newdir/a.txt" || { cat "$sandbox/vn.log"; fail "F5 copied nothing"; }
[[ "$(cat "$sandbox/c/Newdir/a.txt")" == hello ]] || fail "the copy differs"
[[ "$(stat -c %Y "$sandbox/c/Newdir/a.txt")" == "$(stat -c %Y "$sandbox/c/a.txt")" ]] \
  || fail "the copy lost its time"
await_idle
focus_main

xdotool key F8
await_box 'Confirm delete'
xdotool key Return          # Yes to "Do you wish to delete C:\a.txt?"
wait_for "$E2E_DEADLINE" test ! -e "$sandbox/c/a.txt" || fail "F8 deleted nothing"
[[ -f "$sandbox/c/Newdir/a.txt" ]] || fail "the copy went too"

stop_vn
echo "vn copy and delete: ok"
