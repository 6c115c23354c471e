# Shared pieces of the end-to-end tests: a sandbox drive table and store, and waiting.
# Needs VANDOR_BIN (build/bin) from the test environment.
set -euo pipefail
# A command that fails under set -e ends the script without a word: say which one.
set -E
trap 'echo "FAIL: ${BASH_SOURCE[0]##*/}:$LINENO: \"$BASH_COMMAND\" exited with $?" >&2' ERR

sandbox=$(mktemp -d)
trap 'rm -rf "$sandbox"' EXIT
mkdir -p "$sandbox/c" "$sandbox/home"
export HOME="$sandbox/home"
export XDG_CONFIG_HOME="$sandbox/home/.config"
export VANDOR_DRIVES="C=$sandbox/c"
export VANDOR_REGISTRY="$sandbox/registry.sqlite3"
export VANDOR_MUTE=1
export TMPDIR="$sandbox/c"
# Qt's runtime folder, which would otherwise appear in C:\ (TMPDIR) among the entries.
export XDG_RUNTIME_DIR="$sandbox/home/run"
mkdir -m 700 -p "$XDG_RUNTIME_DIR"

# wait_for TIMEOUT_SECONDS COMMAND...: polls until COMMAND succeeds.
wait_for() {
  local limit=$1; shift
  local end=$((SECONDS + limit))
  until "$@" >/dev/null 2>&1; do
    (( SECONDS < end )) || return 1
    sleep 0.2
  done
}

# stored SECTION NAME: a value of Software\Vandor\SECTION.
stored() {
  sqlite3 "$VANDOR_REGISTRY" \
    "SELECT value FROM registry WHERE key = 'Software\\Vandor\\$1' AND name = '$2'"
}

# start_vn [ARGS...]: starts vn in the background (its pid in vn, its output added to
# vn.log) and waits for its main window (in win).
start_vn() {
  "$VANDOR_BIN/vn" "$@" >>"$sandbox/vn.log" 2>&1 &
  vn=$!
  wait_for "$E2E_DEADLINE" window_of Vandor "$vn" || { cat "$sandbox/vn.log"; fail "no Vandor window"; }
  win=$(first_window --all --onlyvisible --pid "$vn" --name '^Vandor$')
}

# watch_windows LOG: records every window placed on the screen, as the X server reports
# it, into LOG (xev's pid in xev); returns once xev is listening, so nothing is missed.
watch_windows() {
  stdbuf -oL xev -root -event substructure -event property >"$1" 2>&1 &
  xev=$!
  local ping=0
  listening() {
    ping=$((ping + 1))
    xprop -root -f _VANDOR_TEST_PING 32c -set _VANDOR_TEST_PING "$ping"
    grep -q '_VANDOR_TEST_PING' "$1"
  }
  wait_for "$E2E_DEADLINE" listening "$1" || fail "xev did not start"
}

# await_box TITLE: waits for a window of that title (a question a key opened) and gives it
# the keyboard.
await_box() {
  wait_for "$E2E_DEADLINE" xdotool search --onlyvisible --name "^$1\$" || fail "no \"$1\" window"
  local box
  box=$(first_window --onlyvisible --name "^$1\$")
  xdotool windowfocus --sync "$box"
}

fail() { echo "FAIL: $*" >&2; exit 1; }

# make_wave PATH SECONDS: a silent wave file (8 kHz, 16-bit mono) of that length.
make_wave() {
  python3 - "$1" "$2" <<'PY'
import sys, wave
w = wave.open(sys.argv[1], "wb")
w.setnchannels(1); w.setsampwidth(2); w.setframerate(8000)
w.writeframes(b"\0\0" * 8000 * int(sys.argv[2]))
w.close()
PY
}

# make_bmp PATH WIDTH HEIGHT R G B: a plain 24-bit bitmap of one colour.
make_bmp() {
  python3 - "$@" <<'PY'
import struct, sys
path, w, h, r, g, b = sys.argv[1], *map(int, sys.argv[2:7])
row = bytes([b, g, r]) * w
row += b"\0" * (-len(row) % 4)
pixels = row * h
head = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
open(path, "wb").write(head + info + pixels)
PY
}

# first_window ARGS: the first window xdotool search finds. Not through head: head ends
# early when several windows match, and xdotool's broken pipe fails the line under pipefail.
first_window() {
  local found
  found=$(xdotool search "$@") || return 1
  printf '%s\n' "${found%%$'\n'*}"
}

# close_tip: a start with the default settings brings up "Tip of the Day" over the main
# window; closes it with its OK (Enter), as a user would, before the test's own keys.
# With vn's pid known (in vn), its state picture, answered only once the load sequence
# that opens the tip has run, tells whether one comes.
close_tip() {
  local tip
  if [[ -n "${vn:-}" ]] && ! ended "$vn"; then
    vn_shows 'window Tip of the Day' || return 0
    await_window 'Tip of the Day' "$vn"
    tip=$found
  else
    wait_for 10 xdotool search --onlyvisible --name '^Tip of the Day$' || return 0
    tip=$(first_window --onlyvisible --name '^Tip of the Day$')
  fi
  xdotool windowfocus --sync "$tip" key Return
  tip_gone() { ! xdotool search --onlyvisible --name '^Tip of the Day$'; }
  wait_for "$E2E_DEADLINE" tip_gone || fail "the tip window did not close"
}

# The waits on conditions (await_window, await_file, await_vn, stop_vn...).
source "$(dirname "${BASH_SOURCE[0]}")/waits.sh"
