#!/usr/bin/env bash
# vn starts in a sandbox with an empty store, is closed by SIGTERM, and the store then
# holds the reset values; leftover vn*.tmp files are gone.
source "$(dirname "$0")/lib.sh"

touch "$sandbox/c/vn0001.tmp" "$sandbox/c/keep.tmp"
cd "$sandbox/c"
"$VANDOR_BIN/vn" >"$sandbox/vn.log" 2>&1 &
vn=$!
wait_for 20 xdotool search --onlyvisible --name '^Vandor$' || { cat "$sandbox/vn.log"; fail "no Vandor window"; }
kill -TERM $vn
wait $vn || fail "vn exited with $?"

[[ "$(stored Colors Cursor)" == "0 255 0" ]] || fail "Cursor is '$(stored Colors Cursor)'"
[[ "$(stored General PlaySound)" == "Yes" ]] || fail "PlaySound is '$(stored General PlaySound)'"
[[ "$(stored General WindowPosition)" == "Center" ]] || fail "WindowPosition"
[[ "$(stored General EntryWidth)" == "90" ]] || fail "EntryWidth"
[[ ! -e "$sandbox/c/vn0001.tmp" ]] || fail "vn0001.tmp was not deleted"
[[ -e "$sandbox/c/keep.tmp" ]] || fail "keep.tmp was deleted"
echo "vn first start: ok"
