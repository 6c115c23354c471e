#!/usr/bin/env bash
# Runs a command on a private Xvfb display of its own and stops the server afterwards.
# VANDOR_XVFB_SCREEN sets the screen (width x height x depth) for a test that needs another.
set -euo pipefail
# A command that fails under set -e ends the script without a word: say which one.
set -E
trap 'echo "FAIL: ${BASH_SOURCE[0]##*/}:$LINENO: \"$BASH_COMMAND\" exited with $?" >&2' ERR
fdfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 "${VANDOR_XVFB_SCREEN:-1280x1024x24}" -nolisten tcp 3>"$fdfile" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; wait $xvfb 2>/dev/null || true; rm -f "$fdfile"' EXIT
for _ in $(seq 1 100); do
  [[ -s "$fdfile" ]] && break
  sleep 0.1
done
[[ -s "$fdfile" ]] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$fdfile")"
unset QT_QPA_PLATFORM
"$@" || exit
