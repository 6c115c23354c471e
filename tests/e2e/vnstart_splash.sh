#!/usr/bin/env bash
# vnstart without a command line: its splash grows to 320 x 240 in the middle of the
# screen and goes, vn comes up named for the desktop, and the launcher ends by itself ten
# seconds later while vn stays.
source "$(dirname "$0")/lib.sh"
cd "$sandbox/c"

watch_windows "$sandbox/xev.log"
started=$SECONDS
"$VANDOR_BIN/vnstart" >"$sandbox/vnstart.log" 2>&1 &
launcher=$!
cleanup() {
  if [[ -n "${vn:-}" ]]; then kill -TERM "$vn" 2>/dev/null || true; fi
  kill "$xev" "$launcher" 2>/dev/null || true
}
trap 'cleanup; rm -rf "$sandbox"' EXIT

wait_for "$E2E_DEADLINE" xdotool search --onlyvisible --class '^Vandor$' || { cat "$sandbox/vnstart.log"; fail "vn did not come"; }
vn=$(xdotool getwindowpid "$(first_window --onlyvisible --class '^Vandor$')")
close_tip
win=$(first_window --all --onlyvisible --pid "$vn" --name '^Vandor$')
kill -0 "$launcher" 2>/dev/null || fail "the launcher did not wait"

read -r sw sh < <(xdotool getdisplaygeometry)
left=$((sw / 2 - 160)) top=$((sh / 2 - 120))
grep -q "($left,$top), width 320, height 240" "$sandbox/xev.log" \
  || { grep ConfigureNotify "$sandbox/xev.log" | tail -5; fail "no 320 x 240 splash at ($left,$top)"; }
# It grew: the tall narrow frame of the first growth came before.
grep -q "width 120, height 240" "$sandbox/xev.log" || fail "the splash did not grow"
splash=$(grep -m1 "($left,$top), width 320, height 240" "$sandbox/xev.log" | grep -o 'window 0x[0-9a-f]*')
# xev writes an event over several lines; one line each here.
events() { awk '/^[A-Za-z]/ { if (l) print l; l = $0; next } { l = l " " $0 } END { print l }' "$sandbox/xev.log"; }
events | grep "^UnmapNotify" | grep -qF "$splash," || fail "the splash stayed"

# Named for the desktop, so a task bar shows vn's own entry and icon.
xprop -id "$win" WM_CLASS | grep -qF '"vn", "Vandor"' || fail "vn's window class: $(xprop -id "$win" WM_CLASS)"
# Read whole first: grep -q would leave xprop's long picture unread, and its broken pipe
# fails the line under pipefail.
icon=$(xprop -id "$win" _NET_WM_ICON)
[[ $icon == *"Icon ("* ]] || fail "vn's window has no icon"

wait_for "$E2E_DEADLINE" ended "$launcher" || fail "the launcher did not end by itself"
wait "$launcher" || fail "the launcher exited with $?"
(( SECONDS - started >= 9 )) || fail "the launcher ended after $((SECONDS - started)) s, before its ten seconds"
kill -0 "$vn" 2>/dev/null || fail "vn went with the launcher"
grep -q 'vnstart:' "$sandbox/vnstart.log" && fail "the launcher complained: $(cat "$sandbox/vnstart.log")"
echo "vnstart splash: ok"
