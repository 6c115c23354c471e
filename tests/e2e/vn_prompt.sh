#!/usr/bin/env bash
# The prompt end to end: Down and Enter enter a folder, a click on the prompt path focuses
# the prompt, a typed command runs in that folder without a shell and lands in the Run
# history.
source "$(dirname "$0")/lib.sh"

mkdir -p "$sandbox/c/aaa" "$sandbox/c/work"
cd "$sandbox/c"
start_vn
close_tip
sleep 0.5

# C:\ lists aaa, then work: one Down, then Enter. Keys go to the window under the pointer.
xdotool mousemove --window "$win" 320 8
xdotool key Down
sleep 0.3
xdotool key Return
sleep 0.5

# The prompt path lies just above the function-key bar, at the window's left edge.
read -r height < <(xdotool getwindowgeometry "$win" | awk '/Geometry/ { split($2, g, "x"); print g[2] }')
xdotool mousemove --window "$win" 20 $((height - 41)) click 1
sleep 0.3
xdotool type --delay 20 'touch made-by-prompt $(id);x'
xdotool key Return

wait_for 10 test -e "$sandbox/c/work/made-by-prompt" || { cat "$sandbox/vn.log"; fail "the command did not run in C:\\work"; }
wait_for 10 test -e "$sandbox/c/work/\$(id);x" || fail "the second argument did not reach touch as typed"
[[ ! -e "$sandbox/c/made-by-prompt" ]] || fail "the command ran in C:\\"

runmru() {
  sqlite3 "$VANDOR_REGISTRY" \
    "SELECT value FROM registry WHERE key = 'Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\RunMRU' AND name = '$1'"
}
# The history is written once the program has started; give it a moment under load.
mru_is_a() { [[ "$(runmru MRUList)" == "a" ]]; }
wait_for 10 mru_is_a || fail "MRUList is '$(runmru MRUList)'"
[[ "$(runmru a)" == 'touch made-by-prompt $(id);x\1' ]] || fail "a is '$(runmru a)'"

kill -TERM $vn
wait $vn || fail "vn exited with $?"
echo "vn prompt: ok"
