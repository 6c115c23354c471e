#!/usr/bin/env bash
# Runs a command on a private Xvfb display of its own and stops the server afterwards.
# VANDOR_XVFB_SCREEN sets the screen (width x height x depth) for a test that needs another.
set -euo pipefail
fdfile=$(mktemp)
xvfblog=$(mktemp)
# -noreset: a test that ends its last program and starts the next would otherwise meet the
# server in the middle of resetting itself.
Xvfb -displayfd 3 -screen 0 "${VANDOR_XVFB_SCREEN:-1280x1024x24}" -nolisten tcp -noreset \
  3>"$fdfile" >"$xvfblog" 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; wait $xvfb 2>/dev/null || true; rm -f "$fdfile" "$xvfblog"' EXIT
for _ in $(seq 1 100); do
  [[ -s "$fdfile" ]] && break
  sleep 0.1
done
[[ -s "$fdfile" ]] || { echo "Xvfb did not start:" >&2; cat "$xvfblog" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$fdfile")"
unset QT_QPA_PLATFORM
status=0
"$@" || status=$?
if (( status != 0 )); then
  kill -0 $xvfb 2>/dev/null || echo "Xvfb had ended:" >&2
  cat "$xvfblog" >&2
fi
exit $status
