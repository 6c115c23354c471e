#!/usr/bin/env bash
# vnstart with a folder on its command line: it shows nothing and ends at once, and vn
# comes up with its panels in that folder (a new folder made with F7 lands there).
source "$(dirname "$0")/lib.sh"
mkdir -p "$sandbox/c/My Docs"
cd "$sandbox/c"

watch_windows "$sandbox/xev.log"
trap 'if [[ -n "${vn:-}" ]]; then kill -TERM "$vn" 2>/dev/null || true; fi; kill "$xev" 2>/dev/null || true; rm -rf "$sandbox"' EXIT

start=$(date +%s%N)
"$VANDOR_BIN/vnstart" "$sandbox/c/My Docs" >"$sandbox/vnstart.log" 2>&1 || fail "vnstart exited with $?"
elapsed_ms=$(( ($(date +%s%N) - start) / 1000000 ))
# At once, not after the ten seconds of a splash, however loaded the machine.
(( elapsed_ms < 9000 )) || fail "vnstart took $elapsed_ms ms to hand the folder on"

wait_for "$E2E_DEADLINE" xdotool search --onlyvisible --class '^Vandor$' || fail "vn did not come"
vn=$(xdotool getwindowpid "$(first_window --onlyvisible --class '^Vandor$')")
close_tip
win=$(first_window --all --onlyvisible --pid "$vn" --name '^Vandor$')
grep -q "width 320, height 240" "$sandbox/xev.log" && fail "a splash was shown"

await_idle
pointer_at 150 300
xdotool click 1
await_vn 'focus Panel'
pointer_at 320 8
xdotool key F7
await_box 'Create directory'
xdotool key Return          # the offered name, in the panel's folder
wait_for "$E2E_DEADLINE" test -d "$sandbox/c/My Docs/Newdir" || fail "vn's panel is not in the folder given"
stop_vn
vn=
echo "vnstart with a folder: ok"
