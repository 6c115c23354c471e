#!/usr/bin/env bash
# A first start brings up "Tip of the Day"; Shift+F1 opens "Vandor settings" beside the
# still usable main window, and Escape confirms it; an alarm set a few seconds ahead
# (set in the alarm window a right click on the clock opens) brings up "Vandor Alarm Clock"
# at its second, with its message.
source "$(dirname "$0")/lib.sh"

cd "$sandbox/c"

visible() { xdotool search --onlyvisible --name "^$1\$"; }

start_vn
wait_for "$E2E_DEADLINE" visible 'Tip of the Day' || fail "no tip window at the first start"
close_tip

xdotool windowfocus --sync "$win" key shift+F1
await_box 'Vandor settings'
# Ctrl+Tab to the Misc page, 3 chooses sorting by size; Escape confirms like OK.
await_vn 'settings 0'
xdotool key ctrl+Tab ctrl+Tab ctrl+Tab
await_vn 'settings 3'
xdotool key 3
xdotool key Escape
await_no_window 'Vandor settings' "$vn"
[[ "$(stored General Sort)" == "Size" ]] || fail "Sort is '$(stored General Sort)'"

stop_vn

# No tip this time; the alarm set a few seconds ahead from the clock's own window (a right
# click on the clock), with its message.
sqlite3 "$VANDOR_REGISTRY" "UPDATE registry SET value = CASE name
    WHEN 'AlarmMsg' THEN 'Wake up' WHEN 'AlarmEnabled' THEN 'No' ELSE value END
  WHERE key = 'Software\\Vandor\\Alarms';
  UPDATE registry SET value = 'No' WHERE key = 'Software\\Vandor\\General' AND name = 'ShowTipsAtStartUp'"
start_vn
# vn answers once its load sequence, which would open the tip, has run.
await_vn 'window Vandor'
vn_shows 'window Tip of the Day' && fail "a tip although they are switched off"
eval "$(xdotool getwindowgeometry --shell "$win")"
xdotool mousemove $((X + 15)) $((Y + 8)) click 3
await_box 'Vandor Alarm Clock'
# Far enough ahead for a loaded machine to type it and close the window first.
alarm_epoch=$(( $(date +%s) + 12 ))
alarm=$(date -d "@$alarm_epoch" +%H:%M:%S)
# The alarm time has the focus; Tab reaches "Alarm enabled"; Escape closes and saves.
xdotool key ctrl+a
xdotool type --delay 20 "$alarm"
xdotool key Tab space Escape
closed() { ! visible 'Vandor Alarm Clock'; }
wait_for "$E2E_DEADLINE" closed || fail "Escape did not close the alarm window"
await_stored Alarms AlarmEnabled Yes
await_stored Alarms AlarmTime "$alarm"
(( $(date +%s) < alarm_epoch )) || fail "too slow to set the alarm ahead"
wait_for "$E2E_DEADLINE" visible 'Vandor Alarm Clock' \
  || { cat "$sandbox/vn.log"; vn_state >&2; fail "the alarm set for $alarm did not ring by $(date +%H:%M:%S)"; }
(( $(date +%s) >= alarm_epoch )) || fail "the alarm rang before $alarm"
# Its message comes in a box of its own beside the main window.
two_vandors() { (( $(xdotool search --onlyvisible --name '^Vandor$' | wc -l) >= 2 )); }
wait_for "$E2E_DEADLINE" two_vandors || fail "no alarm message"

stop_vn
[[ "$(stored Alarms AlarmTime)" == "$alarm" ]] || fail "AlarmTime is '$(stored Alarms AlarmTime)'"
echo "vn settings and alarm: ok"
