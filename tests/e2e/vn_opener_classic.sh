#!/usr/bin/env bash
# Opener mode with a classic path on the command line: the file is found and handed to the
# text editor (a stand-in that notes what it was given).
source "$(dirname "$0")/lib.sh"

mkdir -p "$sandbox/c/work" "$sandbox/bin"
echo hello >"$sandbox/c/work/readme.txt"
cat >"$sandbox/bin/gedit" <<SCRIPT
#!/bin/sh
printf '%s\n' "\$@" >"$sandbox/editor-args"
SCRIPT
chmod +x "$sandbox/bin/gedit"
export PATH="$sandbox/bin:$PATH"

cd "$sandbox/c"
"$VANDOR_BIN/vn" 'C:\work\readme.txt' >"$sandbox/vn.log" 2>&1 &
vn=$!
wait_for "$E2E_DEADLINE" test -s "$sandbox/editor-args" || { cat "$sandbox/vn.log"; fail "the editor was not started"; }
[[ "$(cat "$sandbox/editor-args")" == "$sandbox/c/work/readme.txt" ]] || fail "the editor got '$(cat "$sandbox/editor-args")'"
if xdotool search --onlyvisible --name '^Vandor$' >/dev/null 2>&1; then
  fail "a notice showed: $(cat "$sandbox/vn.log")"
fi
await_end "$vn" "vn to end with nothing of its own open"
echo "vn opener, classic path: ok"
