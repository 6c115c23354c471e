# Waiting on conditions, never for a time: each wait polls until what the script needs is
# there and fails, naming it, once its deadline has passed. Sourced by lib.sh.
#
# vn writes a picture of its panels to VANDOR_STATE_FILE when it gets SIGUSR1 (see
# filemanager/startup/ui/StateDump.h for the lines); vn_state asks for a fresh one and
# await_vn / await_panel wait until it shows a line.

# The deadline of every wait, in seconds; generous, since a loaded machine is slow and a
# wait that is met returns at once.
E2E_DEADLINE=${E2E_DEADLINE:-30}

export VANDOR_STATE_FILE="$sandbox/vn-state"

# until_met WHAT COMMAND...: polls COMMAND until it succeeds; fails with WHAT after
# E2E_DEADLINE seconds.
until_met() {
  local what=$1; shift
  wait_for "$E2E_DEADLINE" "$@" || fail "waited ${E2E_DEADLINE} s for $what"
}

# window_of NAME [PID]: the visible windows whose whole title matches NAME, a regular
# expression (so "Yes to all\?"), of process PID when given.
window_of() {
  if [[ -n "${2:-}" ]]; then
    xdotool search --all --onlyvisible --pid "$2" --name "^$1\$"
  else
    xdotool search --onlyvisible --name "^$1\$"
  fi
}
no_window_of() { ! window_of "$@"; }

# await_window NAME [PID]: waits until a window titled NAME (of PID) is on the screen; its
# id in found.
await_window() {
  until_met "a window \"$1\"${2:+ of process $2}" window_of "$@"
  found=$(window_of "$@") || fail "the window \"$1\" went again"
  found=${found%%$'\n'*}
}
# await_no_window NAME [PID]: waits until no window titled NAME (of PID) is on the screen.
await_no_window() { until_met "the window \"$1\" to go" no_window_of "$@"; }

# await_file PATH / await_gone PATH: waits until PATH exists / no longer exists.
await_file() { until_met "$1 to exist" test -e "$1"; }
await_gone() { until_met "$1 to go" bash -c '! test -e "$1" && ! test -L "$1"' _ "$1"; }

# await_stored SECTION NAME VALUE: waits until Software\Vandor\SECTION holds NAME = VALUE.
stored_is() { [[ "$(stored "$1" "$2")" == "$3" ]]; }
await_stored() {
  wait_for "$E2E_DEADLINE" stored_is "$@" \
    || fail "waited ${E2E_DEADLINE} s for $1\\$2 = '$3'; it is '$(stored "$1" "$2")'"
}

# ended PID: the process has ended (or is a zombie nobody has reaped yet).
ended() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 0
  stat=${stat##*) }
  [[ $stat == Z* ]]
}
# await_end PID [WHAT]: waits until the process ends and, when it is a child of this
# shell, reaps it; its exit status then in ended_status (0 for another's process).
await_end() {
  local stat ours=0
  # Ours while it runs or waits to be reaped: its parent is this shell.
  if stat=$(cat "/proc/$1/stat" 2>/dev/null); then
    stat=${stat##*) }
    read -r _ ppid _ <<<"$stat"
    (( ppid == BASHPID )) && ours=1
  else
    ours=1   # gone already: only a child of ours can have been reaped meanwhile
  fi
  until_met "${2:-process $1} to end" ended "$1"
  ended_status=0
  if (( ours )); then
    wait "$1" 2>/dev/null || ended_status=$?
    (( ended_status != 127 )) || ended_status=0
  fi
  return 0
}

# stop_vn: SIGTERM to vn (pid in vn), which ends after writing its settings; fails unless
# it ends with status 0.
stop_vn() {
  kill -TERM "$vn"
  await_end "$vn" "vn to end after SIGTERM"
  (( ended_status == 0 )) || fail "vn exited with $ended_status"
}

# vn_state: a fresh picture of vn's panels (pid in vn), asked for with SIGUSR1.
vn_state() {
  rm -f "$VANDOR_STATE_FILE"
  kill -USR1 "$vn" 2>/dev/null || fail "vn (pid $vn) is not running"
  local tries=0
  # vn answers once its load sequence has run, and then at once.
  until [[ -e "$VANDOR_STATE_FILE" ]]; do
    (( ++tries < E2E_DEADLINE * 20 )) || fail "vn did not answer the state request"
    sleep 0.05
  done
  cat "$VANDOR_STATE_FILE"
}

# state_shows [P] LINE: vn's picture holds LINE, within panel P when given.
state_shows() {
  local panel=0
  if (( $# == 2 )); then panel=$1; shift; fi
  vn_state | awk -v p="$panel" -v want="$1" '
    /^panel / { inpanel = $2 } /^end$/ { inpanel = 0 }
    (p == 0 || inpanel == p) && $0 == want { found = 1 }
    END { exit !found }'
}
# vn_shows LINE...: vn's picture holds every LINE outside the panels' sections.
vn_shows() {
  local want
  want=$(printf '%s\n' "$@")
  vn_state | awk -v want="$want" '
    BEGIN { n = split(want, w, "\n"); for (i = 1; i <= n; i++) need[w[i]] = 1 }
    /^panel / { inpanel = 1 } /^end$/ { inpanel = 0; next }
    !inpanel && ($0 in need) { delete need[$0] }
    END { for (k in need) exit 1 }'
}
# await_vn LINE... / await_panel P LINE: waits until one picture of vn shows every LINE
# (in panel P). "await_panel 2 'path D:\'", "await_panel 1 'cursor a.txt'",
# "await_vn 'drag over 2 move'", "await_vn 'busy no' 'focus MenuForm'".
await_vn() {
  wait_for "$E2E_DEADLINE" vn_shows "$@" \
    || { vn_state >&2; fail "waited ${E2E_DEADLINE} s for vn to show \"$*\""; }
}
await_panel() {
  wait_for "$E2E_DEADLINE" state_shows "$1" "$2" \
    || { vn_state >&2; fail "waited ${E2E_DEADLINE} s for panel $1 to show \"$2\""; }
}

# idle: vn runs no command, reads no panel, shows no modal window and drags nothing.
idle() {
  vn_state | awk '
    $0 == "busy yes" || $0 == "reading yes" || ($1 == "modal" && NF > 1) || ($1 == "drag" && $2 != "none") { busy = 1 }
    END { exit busy }'
}
await_idle() { wait_for "$E2E_DEADLINE" idle || { vn_state >&2; fail "waited ${E2E_DEADLINE} s for vn to be idle"; }; }

# pointer_at X Y: the pointer onto the main window (win) at X, Y; returns once the X
# server has it there, so the events that follow come from that place.
pointer_at() {
  xdotool mousemove --window "$win" "$1" "$2"
  local wx wy
  eval "$(xdotool getwindowgeometry --shell "$win" | sed -n 's/^X=/wx=/p; s/^Y=/wy=/p')"
  pointer_is() {
    eval "$(xdotool getmouselocation --shell | sed -n 's/^X=/px=/p; s/^Y=/py=/p')"
    (( px == wx + $1 && py == wy + $2 ))
  }
  until_met "the pointer at $1,$2 of the main window" pointer_is "$1" "$2"
}

# hover P SLOT X Y: the pointer onto an entry, until vn draws its hover frame there.
hover() {
  pointer_at "$3" "$4"
  await_panel "$1" "frame $2"
}

# focus_main: keys go to the window under the pointer, and after a dialog Tab only reaches
# the panels again once they were clicked: a click on the empty part of the left (active)
# panel, then the pointer onto the title bar, out of every entry's way.
focus_main() {
  pointer_at 150 300
  xdotool click 1
  await_vn 'focus Panel'
  pointer_at 320 8
}
