#!/usr/bin/env bash
# SIGTERM in the middle of a long move to another drive: vn stops at a file boundary,
# writes its settings and ends; every file is whole in the source or the target, the
# source keeps what was not copied, and no half-written or temporary file is left.
source "$(dirname "$0")/lib.sh"

mkdir -p "$sandbox/d" "$sandbox/tmp" "$sandbox/c/src"
export VANDOR_DRIVES="C=$sandbox/c;D=$sandbox/d"
export TMPDIR="$sandbox/tmp"
head -c $((8 << 20)) /dev/urandom >"$sandbox/tmp/seed"
count=150
for i in $(seq -w 1 $count); do cp "$sandbox/tmp/seed" "$sandbox/c/src/f$i"; done
sum=$(md5sum <"$sandbox/tmp/seed")

cd "$sandbox/c"
start_vn
close_tip
await_idle
pointer_at 150 300
xdotool click 1
await_vn 'focus Panel'
pointer_at 320 8
xdotool key Home
await_panel 1 'cursor src'
xdotool key F6
await_box 'Rename file'
xdotool key ctrl+a
xdotool type --delay 20 'D:\src'
xdotool key Return
has_files() { [[ -n "$(ls -A "$1" 2>/dev/null)" ]]; }
wait_for "$E2E_DEADLINE" has_files "$sandbox/d/src" || { cat "$sandbox/vn.log"; fail "the move did not start"; }
# Every save writes each General value: one taken out now must be back after the stop.
sqlite3 "$VANDOR_REGISTRY" "DELETE FROM registry WHERE key = 'Software\\Vandor\\General'"
kill -TERM $vn
wait_for "$E2E_DEADLINE" ended "$vn" || { kill -KILL $vn; fail "vn kept running after SIGTERM"; }
wait $vn || fail "vn exited with $?"

general=$(sqlite3 "$VANDOR_REGISTRY" "SELECT count(*) FROM registry WHERE key = 'Software\\Vandor\\General'")
(( general > 0 )) || fail "the settings were not written"
moved=$(ls "$sandbox/d/src" | wc -l)
(( moved < count )) || fail "the whole move ran after SIGTERM"
# The source is whole: a folder moved across drives goes only when all of it was copied.
[[ $(ls "$sandbox/c/src" | wc -l) == "$count" ]] || fail "the source lost files"
for f in "$sandbox/c/src"/* "$sandbox/d/src"/*; do
  [[ "$(md5sum <"$f")" == "$sum" ]] || fail "$f is not whole"
done
leftovers=$(find "$sandbox/c" "$sandbox/d" -name '.vandor*' | wc -l)
(( leftovers == 0 )) || fail "temporary files were left: $(find "$sandbox/d" -name '.vandor*')"
echo "vn SIGTERM during a move: ok ($moved of $count copied before the stop)"
