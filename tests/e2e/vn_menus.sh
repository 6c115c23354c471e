#!/usr/bin/env bash
# The drop-downs from the keyboard: Ctrl+M, Down and Enter run the user's own entry from
# the store (a command line with a quoted argument, started without a shell); Ctrl+F, N
# and Enter are the File menu's "New folder", which asks for the name; Esc and Enter choose
# "Exit", which ends vn with its settings written.
source "$(dirname "$0")/lib.sh"

cd "$sandbox/c"
echo keep >"$sandbox/c/keep.txt"

# waits for the drop-down named $1 and for its opening animation, during which keys are
# ignored, to end.
menu_open() {
  await_window "$1" "$vn"
  await_vn 'busy no' 'focus MenuForm'
}

start_menus() {
  start_vn
  close_tip
  await_idle
  xdotool windowfocus --sync "$win"
}

# A first run writes the defaults; the user menu is seeded afterwards.
start_menus
stop_vn
marker="$sandbox/c/made by menu; rm -rf *"
sqlite3 "$VANDOR_REGISTRY" "INSERT OR REPLACE INTO registry VALUES
  ('Software\\Vandor\\User Menu', 'Option2', 'Touch it@touch \"$marker\"'),
  ('Software\\Vandor\\User Menu', 'Count', '1')"

start_menus
xdotool key ctrl+m
menu_open Menu
xdotool key Down Return
wait_for "$E2E_DEADLINE" test -f "$marker" || { ls -la "$sandbox/c"; fail "the user entry did not run"; }
# The semicolon and the star stayed characters of the name: nothing else was run.
[[ -f "$sandbox/c/keep.txt" ]] || fail "the command line reached a shell"

xdotool windowfocus --sync "$win"
xdotool key ctrl+f
menu_open File
xdotool key n Return
await_box 'Create directory'
xdotool key ctrl+a
xdotool type --delay 20 'FromMenu'
xdotool key Return
wait_for "$E2E_DEADLINE" test -d "$sandbox/c/FromMenu" || { ls -la "$sandbox/c"; fail "no FromMenu folder"; }

xdotool windowfocus --sync "$win"
sqlite3 "$VANDOR_REGISTRY" "DELETE FROM registry WHERE name = 'WindowPosition'"
xdotool key Escape
menu_open File
xdotool key Return
await_end "$vn" "Exit to end vn"
(( ended_status == 0 )) || fail "vn exited with $ended_status"
[[ -n "$(stored General WindowPosition)" ]] || fail "the settings were not written at exit"
echo "vn menus: ok"
