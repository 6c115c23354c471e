#!/usr/bin/env bash
# The prompt end to end: Down and Enter enter a folder, a click on the prompt path focuses
# the prompt, a typed command runs in that folder without a shell and lands in the Run
# history.
source "$(dirname "$0")/lib.sh"

mkdir -p "$sandbox/c/aaa" "$sandbox/c/work"
cd "$sandbox/c"
start_vn
close_tip
await_idle

# C:\ lists aaa, then work: one Down, then Enter. Keys go to the window under the pointer.
pointer_at 320 8
xdotool key Down
await_panel 1 'cursor work'
xdotool key Return
await_panel 1 'path C:\work\'
await_idle

# The prompt path lies just above the function-key bar, at the window's left edge.
read -r height < <(xdotool getwindowgeometry "$win" | awk '/Geometry/ { split($2, g, "x"); print g[2] }')
pointer_at 20 $((height - 41))
xdotool click 1
await_vn 'keypreview no' 'focus QLineEdit'
xdotool type --delay 20 'touch made-by-prompt $(id);x'
xdotool key Return

wait_for "$E2E_DEADLINE" test -e "$sandbox/c/work/made-by-prompt" || { cat "$sandbox/vn.log"; fail "the command did not run in C:\\work"; }
wait_for "$E2E_DEADLINE" test -e "$sandbox/c/work/\$(id);x" || fail "the second argument did not reach touch as typed"
[[ ! -e "$sandbox/c/made-by-prompt" ]] || fail "the command ran in C:\\"

runmru() {
  sqlite3 "$VANDOR_REGISTRY" \
    "SELECT value FROM registry WHERE key = 'Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\RunMRU' AND name = '$1'"
}
# The history is written once the program has started; give it a moment under load.
mru_is_a() { [[ "$(runmru MRUList)" == "a" ]]; }
wait_for "$E2E_DEADLINE" mru_is_a || fail "MRUList is '$(runmru MRUList)'"
[[ "$(runmru a)" == 'touch made-by-prompt $(id);x\1' ]] || fail "a is '$(runmru a)'"

stop_vn
echo "vn prompt: ok"
