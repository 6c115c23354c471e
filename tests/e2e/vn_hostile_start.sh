#!/usr/bin/env bash
# Start-up that must not hang: a FIFO named as the background picture, then a store that
# another program holds locked. Each time the window comes, SIGTERM ends vn, and the
# locked store keeps what it held.
source "$(dirname "$0")/lib.sh"

cd "$sandbox/c"

start_and_stop() {
  "$VANDOR_BIN/vn" >"$sandbox/vn.log" 2>&1 &
  vn=$!
  wait_for "$E2E_DEADLINE" window_of Vandor "$vn" || { cat "$sandbox/vn.log"; fail "no Vandor window ($1)"; }
  kill -TERM $vn
  wait_for "$E2E_DEADLINE" ended "$vn" || { kill -KILL $vn; fail "vn did not end on SIGTERM ($1)"; }
  wait $vn || fail "vn exited with $? ($1)"
}

# A first start writes the store; then the picture becomes a FIFO nobody writes to.
start_and_stop "first start"
mkfifo "$sandbox/c/pipe.bmp"
sqlite3 "$VANDOR_REGISTRY" "UPDATE registry SET value = 'C:\\pipe.bmp' WHERE key = 'Software\\Vandor\\Paths' AND name = 'BackGroundPicture'"
sqlite3 "$VANDOR_REGISTRY" "UPDATE registry SET value = 'Size' WHERE key = 'Software\\Vandor\\General' AND name = 'Sort'"
[[ "$(stored Paths BackGroundPicture)" == 'C:\pipe.bmp' ]] || fail "picture setting not in place"
start_and_stop "FIFO picture"
[[ "$(stored General Sort)" == "Size" ]] || fail "Sort is '$(stored General Sort)'"

# Another program takes the store for itself and keeps it while vn starts and ends.
mkfifo "$sandbox/hold"
sqlite3 "$VANDOR_REGISTRY" <"$sandbox/hold" >"$sandbox/holder.log" 2>&1 &
holder=$!
exec 7>"$sandbox/hold"
echo "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE registry SET value = value; SELECT 'held';" >&7
wait_for "$E2E_DEADLINE" grep -q held "$sandbox/holder.log" || fail "the store could not be locked: $(cat "$sandbox/holder.log")"
start_and_stop "locked store"
grep -q "locked by another program" "$sandbox/vn.log" || fail "the lock was not said: $(cat "$sandbox/vn.log")"
grep -q "the settings were not saved" "$sandbox/vn.log" || fail "the unsaved settings were not said"
echo "COMMIT;" >&7
exec 7>&-
wait $holder || true
# What the user had is still there.
[[ "$(stored General Sort)" == "Size" ]] || fail "Sort is '$(stored General Sort)' after the locked run"
[[ "$(stored Paths BackGroundPicture)" == 'C:\pipe.bmp' ]] || fail "the picture setting changed"
echo "vn hostile start: ok"
