#!/usr/bin/env bash
# Opener mode on a sound: `vn song.wav` opens "Vandor Sound player", whose time runs
# without a sound card, and closing it with Esc ends vn. A file that only calls itself a
# wave gives a message instead.
source "$(dirname "$0")/lib.sh"

make_wave "$sandbox/c/song.wav" 5
echo "not a sound" >"$sandbox/c/fake.wav"
cd "$sandbox/c"
"$VANDOR_BIN/vn" song.wav >"$sandbox/vn.log" 2>&1 &
vn=$!
wait_for "$E2E_DEADLINE" window_of 'Vandor Sound player' "$vn" || { cat "$sandbox/vn.log"; fail "no player"; }
player=$(first_window --all --onlyvisible --pid "$vn" --name '^Vandor Sound player$')
ended "$vn" && fail "vn ended while the player shows"
xdotool windowfocus --sync "$player" key Escape
await_end "$vn" "vn to end after the player closed"

"$VANDOR_BIN/vn" fake.wav >"$sandbox/vn.log" 2>&1 &
vn=$!
wait_for "$E2E_DEADLINE" window_of Vandor "$vn" || { cat "$sandbox/vn.log"; fail "no message for a fake wave"; }
box=$(first_window --all --onlyvisible --pid "$vn" --name '^Vandor$')
xdotool windowfocus --sync "$box" key Return
await_end "$vn" "vn to end after the message"
echo "vn opener player: ok"
