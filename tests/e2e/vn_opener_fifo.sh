#!/usr/bin/env bash
# Opener mode on names that are no regular files: `vn fifo.bmp` and `vn a.wav` (FIFOs with
# no writer) and a link to /dev/zero named like a picture each say "X is not a regular
# file." at once, instead of blocking in an open or reading without end, and vn ends
# after the message.
source "$(dirname "$0")/lib.sh"

cd "$sandbox/c"
mkfifo fifo.bmp a.wav
ln -s /dev/zero zero.jpg
for name in fifo.bmp a.wav zero.jpg; do
  "$VANDOR_BIN/vn" "$name" >"$sandbox/vn.log" 2>&1 &
  vn=$!
  wait_for "$E2E_DEADLINE" window_of '^Vandor$' "$vn" || { cat "$sandbox/vn.log"; fail "no message for $name"; }
  box=$(first_window --all --onlyvisible --pid "$vn" --name '^Vandor$')
  xdotool windowfocus --sync "$box" key Return
  await_end "$vn" "vn to end after the message on $name"
done
echo "vn opener fifo: ok"
