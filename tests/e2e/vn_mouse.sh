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
stop_vn
sqlite3 "$VANDOR_REGISTRY" "UPDATE registry SET value = 'No' WHERE name IN ('SingleClick', 'ShowTipsAtStartUp')"
[[ "$(stored General SingleClick)" == No ]] || fail "no SingleClick stored"
cd "$sandbox/c"
start_vn
await_idle

# Window layout at 640 x 480: the drive buttons C D E F end each path label; entries
# are 13 pixels high from y 65, folders first: SUB (slot 0), a.txt (1), b.txt (2). Each
# step waits until vn has seen it: the hover frame, the cursor, the drag over a panel.
# drag SLOT NAME TO_X TO_Y [shift]: the entry in that slot of the left panel dragged onto
# the point, with Shift held from before the drop.
drag() {
  local y=$(( 71 + 13 * $1 ))
  hover 1 "$1" 30 "$y"
  xdotool mousedown 1
  await_panel 1 "cursor $2"
  # Off the pressed cell, the drag begins; only then is it moved on, so none of the moves
  # is lost to the time before the drag took the pointer.
  pointer_at 30 $(( y + 30 ))
  await_drag
  pointer_at $(( ($3 + 30) / 2 )) $(( ($4 + y) / 2 ))
  pointer_at "$3" "$4"
  await_vn "drag over 2 copy"
  if [[ -n "${5:-}" ]]; then
    xdotool keydown "$5"
    pointer_at "$3" $(( $4 + 4 ))
    await_vn "drag over 2 move"
  fi
  xdotool mouseup 1
  [[ -n "${5:-}" ]] && xdotool keyup "$5"
  return 0
}
dragging() { ! vn_shows 'drag none'; }
await_drag() { until_met "the drag to begin" dragging; }

pointer_at 584 52
xdotool click 1                                  # D above the right panel
await_panel 2 'path D:\'
await_idle

drag 1 a.txt 470 250                             # a.txt onto the right panel
await_vn 'drag none'
[[ -f "$sandbox/d/a.txt" ]] || { cat "$sandbox/vn.log"; fail "the drag copied nothing to D:"; }
[[ -f "$sandbox/c/a.txt" ]] || fail "a drag to another drive moved instead of copying"
[[ "$(cat "$sandbox/d/a.txt")" == a ]] || fail "the copy differs"
await_idle

# Again over the changed copy: the overwrite question comes once the drag is over;
# Enter answers Yes, then Yes to "Do you wish to overwrite all existing files?".
printf 'old\n' >"$sandbox/d/a.txt"
drag 1 a.txt 470 250
await_window 'File already exists' "$vn"
xdotool mousemove --window "$found" 20 20
xdotool key Return
await_window 'Yes to all\?' "$vn"
xdotool mousemove --window "$found" 20 20
xdotool key Return
await_vn 'drag none'
grep -qx a "$sandbox/d/a.txt" || fail "the drop did not overwrite the old copy"
await_idle

drag 2 b.txt 470 250 shift                       # b.txt, Shift held: moved
await_vn 'drag none'
[[ -f "$sandbox/d/b.txt" ]] || { cat "$sandbox/vn.log"; fail "Shift+drag moved nothing"; }
[[ ! -e "$sandbox/c/b.txt" ]] || fail "Shift+drag left the source"
await_idle

# One click on SUB opens nothing: the cursor goes there and the panel stays in C:\.
hover 1 0 30 71
xdotool click 1
await_panel 1 'cursor SUB'
state_shows 1 'path C:\' || fail "one click opened SUB"
xdotool click --repeat 2 --delay 80 1            # double click on SUB
await_panel 1 'path C:\SUB\'
await_idle
# Inside SUB the active panel's F7 makes its folder there.
pointer_at 320 8
xdotool key F7
await_box 'Create directory'
xdotool key Return
await_file "$sandbox/c/SUB/Newdir"

stop_vn
echo "vn mouse: ok"
