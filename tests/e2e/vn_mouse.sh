#!/usr/bin/env bash
# The mouse end to end: a click on the right panel's D button shows D:, dragging a file
# from the left panel onto the right one copies it to the other drive and Shift+drag
# moves it, and a double click on a folder enters it.
source "$(dirname "$0")/lib.sh"

mkdir -p "$sandbox/d" "$sandbox/c/SUB"
export VANDOR_DRIVES="C=$sandbox/c;D=$sandbox/d"
printf 'a\n' >"$sandbox/c/a.txt"
printf 'b\n' >"$sandbox/c/b.txt"
cd "$sandbox/c"
# A first start writes the settings; then only a double click opens (the default opens
# on a single click) and no tip comes up over the panels.
start_vn
kill -TERM $vn
wait $vn || fail "vn exited with $?"
sqlite3 "$VANDOR_REGISTRY" "UPDATE registry SET value = 'No' WHERE name IN ('SingleClick', 'ShowTipsAtStartUp')"
[[ "$(stored General SingleClick)" == No ]] || fail "no SingleClick stored"
cd "$sandbox/c"
start_vn
sleep 0.8

# Window layout at 640 x 480: the drive buttons C D E F end each path label; entries
# are 13 pixels high from y 65, folders first: SUB, a.txt, b.txt.
at() { xdotool mousemove --window "$win" "$1" "$2"; sleep 0.15; }
# drag FROM_X FROM_Y TO_X TO_Y [KEY]: the left button held over several moves, as a hand
# would, with KEY (shift) held from before the drop.
drag() {
  at "$1" "$2"
  xdotool mousedown 1
  sleep 0.2
  for step in 1 2 3 4 5 6; do
    at $(( $1 + ($3 - $1) * step / 6 )) $(( $2 + ($4 - $2) * step / 6 ))
  done
  if [[ -n "${5:-}" ]]; then xdotool keydown "$5"; sleep 0.2; at "$3" $(( $4 + 4 )); fi
  sleep 0.3
  xdotool mouseup 1
  [[ -n "${5:-}" ]] && xdotool keyup "$5"
  sleep 0.3
}

at 584 52
xdotool click 1                                  # D above the right panel
sleep 0.6

drag 30 84 470 250                               # a.txt onto the right panel
wait_for 10 test -f "$sandbox/d/a.txt" || { cat "$sandbox/vn.log"; fail "the drag copied nothing to D:"; }
[[ -f "$sandbox/c/a.txt" ]] || fail "a drag to another drive moved instead of copying"
[[ "$(cat "$sandbox/d/a.txt")" == a ]] || fail "the copy differs"

# Again over the changed copy: the overwrite question comes once the drag is over;
# Enter answers Yes, then Yes to "Overwrite all existing files?".
printf 'old\n' >"$sandbox/d/a.txt"
drag 30 84 470 250
wait_for 10 xdotool search --onlyvisible --name '^File already exists$' || fail "no overwrite question"
box=$(first_window --onlyvisible --name '^File already exists$')
xdotool mousemove --window "$box" 20 20
xdotool key Return
wait_for 10 xdotool search --onlyvisible --name '^Yes to all\?$' || fail "no Yes to all question"
box=$(first_window --onlyvisible --name '^Yes to all\?$')
xdotool mousemove --window "$box" 20 20
xdotool key Return
wait_for 10 grep -qx a "$sandbox/d/a.txt" || fail "the drop did not overwrite the old copy"
questions_gone() { ! xdotool search --onlyvisible --name '^(File already exists|Yes to all\?)$'; }
wait_for 10 questions_gone || fail "a question stayed open"

# The panels are read again after the drop, and a drag begun meanwhile is ignored: drag
# again until one lands.
shift_drag_b() {
  drag 30 97 470 250 shift                       # b.txt, Shift held: moved
  wait_for 3 test -f "$sandbox/d/b.txt"
}
wait_for 20 shift_drag_b || { cat "$sandbox/vn.log"; fail "Shift+drag moved nothing"; }
wait_for 10 test ! -e "$sandbox/c/b.txt" || fail "Shift+drag left the source"

at 30 71
xdotool click 1                                  # one click on SUB opens nothing
sleep 0.6
xdotool click --repeat 2 --delay 80 1            # double click on SUB
sleep 0.8
# Inside SUB the active panel's F7 makes its folder there.
at 320 8
xdotool key F7
await_box 'Create directory'
xdotool key Return
wait_for 10 test -d "$sandbox/c/SUB/Newdir" || fail "the double click did not enter SUB"

kill -TERM $vn
wait $vn || fail "vn exited with $?"
echo "vn mouse: ok"
