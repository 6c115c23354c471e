#!/usr/bin/env bash
# A first start brings up "Tip of the Day"; Shift+F1 opens "Vandor settings" beside the
# still usable main window, and Escape confirms it; an alarm set a few seconds ahead
# brings up "Vandor Alarm Clock" at its second, with its message.
source "$(dirname "$0")/lib.sh"

export XDG_RUNTIME_DIR="$sandbox/home/run"
mkdir -m 700 -p "$XDG_RUNTIME_DIR"
cd "$sandbox/c"

start_vn() {
  "$VANDOR_BIN/vn" >>"$sandbox/vn.log" 2>&1 &
  vn=$!
  wait_for 20 xdotool search --onlyvisible --name '^Vandor$' || { cat "$sandbox/vn.log"; fail "no Vandor window"; }
  win=$(xdotool search --onlyvisible --name '^Vandor$' | head -n1)
}

visible() { xdotool search --onlyvisible --name "^$1\$"; }

start_vn
wait_for 10 visible 'Tip of the Day' || fail "no tip window at the first start"
close_tip

xdotool windowfocus --sync "$win" key shift+F1
wait_for 10 visible 'Vandor settings' || fail "Shift+F1 opened no settings dialog"
dialog=$(visible 'Vandor settings' | head -n1)
# Ctrl+Tab to the Misc page, 3 chooses sorting by size; Escape confirms like OK.
xdotool windowfocus --sync "$dialog" key ctrl+Tab ctrl+Tab ctrl+Tab
sleep 0.5
xdotool key 3
sleep 0.3
xdotool key Escape
gone() { ! visible 'Vandor settings'; }
wait_for 10 gone || fail "Escape did not close the settings dialog"
[[ "$(stored General Sort)" == "Size" ]] || fail "Sort is '$(stored General Sort)'"

kill -TERM $vn
wait $vn || fail "vn exited with $?"

# The alarm a few seconds ahead; no tip this time.
alarm_epoch=$(( $(date +%s) + 6 ))
alarm=$(date -d "@$alarm_epoch" +%H:%M:%S)
sqlite3 "$VANDOR_REGISTRY" "UPDATE registry SET value = CASE name
    WHEN 'AlarmEnabled' THEN 'Yes' WHEN 'AlarmTime' THEN '$alarm'
    WHEN 'AlarmMsg' THEN 'Wake up' ELSE value END
  WHERE key = 'Software\\Vandor\\Alarms';
  UPDATE registry SET value = 'No' WHERE key = 'Software\\Vandor\\General' AND name = 'ShowTipsAtStartUp'"
start_vn
sleep 1
visible 'Tip of the Day' && fail "a tip although they are switched off"
visible 'Vandor Alarm Clock' && fail "the alarm window came before its time"
wait_for 20 visible 'Vandor Alarm Clock' || { cat "$sandbox/vn.log"; fail "the alarm did not ring"; }
(( $(date +%s) >= alarm_epoch )) || fail "the alarm rang before $alarm"
# Its message comes in a box of its own beside the main window.
two_vandors() { (( $(xdotool search --onlyvisible --name '^Vandor$' | wc -l) >= 2 )); }
wait_for 5 two_vandors || fail "no alarm message"

kill -TERM $vn
wait $vn || fail "vn exited with $?"
[[ "$(stored Alarms AlarmTime)" == "$alarm" ]] || fail "AlarmTime is '$(stored Alarms AlarmTime)'"
echo "vn settings and alarm: ok"
