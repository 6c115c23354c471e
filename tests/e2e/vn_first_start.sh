#!/usr/bin/env bash
# vn starts in a sandbox with an empty store, is closed by SIGTERM, and the store then
# holds the reset values; leftover vn*.tmp files in its own temporary folder are gone, and
# those in the shared one (TMPDIR, here C:\) are left to whoever made them.
source "$(dirname "$0")/lib.sh"

mkdir -m 700 "$XDG_RUNTIME_DIR/vandor"
touch "$XDG_RUNTIME_DIR/vandor/vn0001.tmp" "$XDG_RUNTIME_DIR/vandor/keep.tmp" "$sandbox/c/vn0002.tmp"
cd "$sandbox/c"
start_vn
stop_vn

[[ "$(stored Colors Cursor)" == "0 255 0" ]] || fail "Cursor is '$(stored Colors Cursor)'"
[[ "$(stored General PlaySound)" == "Yes" ]] || fail "PlaySound is '$(stored General PlaySound)'"
[[ "$(stored General WindowPosition)" == "Center" ]] || fail "WindowPosition"
[[ "$(stored General EntryWidth)" == "90" ]] || fail "EntryWidth"
[[ ! -e "$XDG_RUNTIME_DIR/vandor/vn0001.tmp" ]] || fail "vn0001.tmp was not deleted"
[[ -e "$XDG_RUNTIME_DIR/vandor/keep.tmp" ]] || fail "keep.tmp was deleted"
[[ -e "$sandbox/c/vn0002.tmp" ]] || fail "vn0002.tmp in the shared temporary folder was deleted"
echo "vn first start: ok"
