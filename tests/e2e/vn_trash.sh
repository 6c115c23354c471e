#!/usr/bin/env bash
# Deleting to the Trash end to end: the setting is ticked on the settings dialog's Misc
# page, F8 then moves the cursor file to the sandbox's home trash with its info file, and
# Shift+Delete deletes the next one for good; every question is answered with keys.
source "$(dirname "$0")/lib.sh"

printf 'one\n' >"$sandbox/c/a.txt"
printf 'two\n' >"$sandbox/c/b.txt"
export TMPDIR="$sandbox/tmp" XDG_DATA_HOME="$sandbox/home/.local/share"
mkdir -p "$TMPDIR"
trash="$XDG_DATA_HOME/Trash"
cd "$sandbox/c"
start_vn
close_tip
await_idle
focus_main
[[ "$(stored General DeleteToTrash)" == No ]] || fail "DeleteToTrash starts as '$(stored General DeleteToTrash)'"

xdotool key shift+F1
await_box 'Vandor settings'
await_vn 'settings 0'
xdotool key ctrl+Tab ctrl+Tab ctrl+Tab
await_vn 'settings 3'
xdotool key alt+t           # "Delete to the Trash", clicked a moment later
await_vn 'trash Yes'
xdotool key Return          # OK
await_no_window 'Vandor settings' "$vn"
await_stored General DeleteToTrash Yes
await_idle
focus_main

xdotool key Home
await_panel 1 'cursor a.txt'
xdotool key F8
await_box 'Confirm delete'
xdotool key Return          # Yes to "Do you wish to move C:\a.txt to the Trash?"
await_gone "$sandbox/c/a.txt"
[[ "$(cat "$trash/files/a.txt")" == one ]] || fail "a.txt is not in the Trash: $(ls -R "$trash")"
grep -qxF "Path=$sandbox/c/a.txt" "$trash/info/a.txt.trashinfo" || fail "its info: $(cat "$trash/info/a.txt.trashinfo")"
grep -qE '^DeletionDate=[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}$' "$trash/info/a.txt.trashinfo" \
  || fail "its deletion date: $(cat "$trash/info/a.txt.trashinfo")"
await_idle
focus_main

await_panel 1 'cursor b.txt'
xdotool key shift+Delete
await_box 'Confirm delete'
xdotool key Return          # Yes to "Do you wish to delete C:\b.txt?"
await_gone "$sandbox/c/b.txt"
[[ ! -e "$trash/files/b.txt" ]] || fail "Shift+Delete put b.txt into the Trash"

stop_vn
echo "vn delete to the Trash: ok"
