#!/usr/bin/env bash
# SIGTERM in the middle of a long move to another drive: vn stops at a file boundary,
# writes its settings and ends; every file is whole in the source or the target, the
# source keeps what was not copied, and no half-written or temporary file is left.
source "$(dirname "$0")/lib.sh"

mkdir -p "$sandbox/tmp"
export TMPDIR="$sandbox/tmp"
head -c $((8 << 20)) /dev/urandom >"$sandbox/tmp/seed"
sum=$(md5sum <"$sandbox/tmp/seed")
has_files() { [[ -n "$(ls -A "$1" 2>/dev/null)" ]]; }

# attempt COUNT: moves a folder of COUNT files and stops vn once the first has arrived.
# Answers 2 when the whole move was over before the stop reached vn (a fast disk), so that
# a longer move is tried; fails on anything else that is wrong.
attempt() {
  local count=$1
  rm -rf "$sandbox/c" "$sandbox/d"
  mkdir -p "$sandbox/c/src" "$sandbox/d"
  for i in $(seq -w 1 "$count"); do cp "$sandbox/tmp/seed" "$sandbox/c/src/f$i"; done
  export VANDOR_DRIVES="C=$sandbox/c;D=$sandbox/d"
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
  # Every save writes each General value: those taken out now must be back after the stop.
  sqlite3 "$VANDOR_REGISTRY" "DELETE FROM registry WHERE key = 'Software\\Vandor\\General'"
  xdotool key F6
  await_box 'Rename file'
  xdotool key ctrl+a
  xdotool type --delay 20 'D:\src'
  xdotool key Return
  local end=$((SECONDS + E2E_DEADLINE))
  until has_files "$sandbox/d/src"; do
    (( SECONDS < end )) || { cat "$sandbox/vn.log"; fail "the move did not start"; }
    sleep 0.01
  done
  # Held still while the stop is asked, so that the move cannot run on meanwhile.
  kill -STOP $vn
  kill -TERM $vn
  kill -CONT $vn
  wait_for "$E2E_DEADLINE" ended "$vn" || { kill -KILL $vn; fail "vn kept running after SIGTERM"; }
  wait $vn || fail "vn exited with $?"

  local general
  general=$(sqlite3 "$VANDOR_REGISTRY" "SELECT count(*) FROM registry WHERE key = 'Software\\Vandor\\General'")
  (( general > 0 )) || fail "the settings were not written"
  moved=$(ls "$sandbox/d/src" | wc -l)
  if (( moved == count )) && ! has_files "$sandbox/c/src"; then
    return 2
  fi
  (( moved < count )) || fail "the whole move ran after SIGTERM"
  # The source is whole: a folder moved across drives goes only when all of it was copied.
  [[ $(ls "$sandbox/c/src" | wc -l) == "$count" ]] || fail "the source lost files"
  for f in "$sandbox/c/src"/* "$sandbox/d/src"/*; do
    [[ "$(md5sum <"$f")" == "$sum" ]] || fail "$f is not whole"
  done
  leftovers=$(find "$sandbox/c" "$sandbox/d" -name '.vandor*' | wc -l)
  (( leftovers == 0 )) || fail "temporary files were left: $(find "$sandbox/d" -name '.vandor*')"
  echo "vn SIGTERM during a move: ok ($moved of $count copied before the stop)"
}

for count in 150 600; do
  status=0
  attempt "$count" || status=$?
  (( status == 2 )) || exit "$status"
  echo "the move of $count files was over before the stop reached vn; a longer one" >&2
done
fail "every move was over before the stop reached vn"
