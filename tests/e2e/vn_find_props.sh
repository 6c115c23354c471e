#!/usr/bin/env bash
# Find files and properties end to end: F11 opens "Find files", a typed pattern and Enter
# search C:\ and land in the find history; F12 on a file opens the properties window and
# Esc closes it.
source "$(dirname "$0")/lib.sh"

mkdir -p "$sandbox/c/deep/er"
echo hit >"$sandbox/c/deep/er/needle.txt"
echo other >"$sandbox/c/aaa.txt"
cd "$sandbox/c"
start_vn
close_tip
await_idle
xdotool windowfocus --sync "$win"

xdotool key F11
await_box 'Find files'
await_vn 'focus QComboBox'
# The pattern is selected on opening: typing replaces it.
xdotool type --delay 20 'needle*'
xdotool key Return

findmru() {
  sqlite3 "$VANDOR_REGISTRY" \
    "SELECT value FROM registry WHERE key = 'Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Doc Find Spec MRU' AND name = '$1'"
}
mru_is_a() { [[ "$(findmru MRUList)" == "a" ]]; }
wait_for "$E2E_DEADLINE" mru_is_a || fail "MRUList is '$(findmru MRUList)'"
[[ "$(findmru a)" == 'needle*' ]] || fail "a is '$(findmru a)'"
# The search ends: the caption is "Find files" again (it read "Looking..." meanwhile).
wait_for "$E2E_DEADLINE" xdotool search --onlyvisible --name '^Find files$' || fail "the search did not end"
if [[ -n "${VANDOR_SHOTS:-}" ]]; then import -window root "$VANDOR_SHOTS/find.png"; fi

# Back to the main window: the cursor on aaa.txt (C:\ lists deep, then aaa.txt... sorted
# folders first), then F12.
xdotool windowfocus --sync "$win"
pointer_at 320 8
await_vn 'focus Panel'
xdotool key Down Down
await_panel 1 'cursor aaa.txt'
xdotool key F12
await_window Properties "$vn"
if [[ -n "${VANDOR_SHOTS:-}" ]]; then import -window root "$VANDOR_SHOTS/props.png"; fi
xdotool windowfocus --sync "$found" || true
xdotool key Escape
await_no_window Properties "$vn"

stop_vn
echo "vn find and properties: ok"
