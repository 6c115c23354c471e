#!/usr/bin/env bash
# Takes the README's screenshots: each program on a private Xvfb display in a sandbox,
# its window captured with ImageMagick's import and scaled down, into docs/screenshots.
#   scripts/screenshots.sh [BUILD_FOLDER]   (default: build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
if [[ -z "${VANDOR_SCREENSHOTS_DISPLAY:-}" ]]; then
  VANDOR_SCREENSHOTS_DISPLAY=1 VANDOR_XVFB_SCREEN=1024x768x24 \
    exec "$root/tests/e2e/with-xvfb.sh" "$0" "$build"
fi

bin="$build/bin"
out="$root/docs/screenshots"
mkdir -p "$out"
sandbox=$(mktemp -d)
trap 'rm -rf "$sandbox"' EXIT
mkdir -p "$sandbox/c/Documents" "$sandbox/c/Music" "$sandbox/c/Pictures" "$sandbox/home/run"
chmod 700 "$sandbox/home/run"
printf 'Shopping list\n' >"$sandbox/c/Documents/list.txt"
printf 'Notes\n' >"$sandbox/c/notes.txt"
export HOME="$sandbox/home" XDG_CONFIG_HOME="$sandbox/home/.config" XDG_RUNTIME_DIR="$sandbox/home/run"
export VANDOR_DRIVES="C=$sandbox/c" VANDOR_REGISTRY="$sandbox/registry.sqlite3" VANDOR_MUTE=1
export TMPDIR="$sandbox/c" LC_ALL=C.UTF-8

# A window manager, as a user has: Gyrant opens maximised, which needs one, and windows
# are placed and sized as on a desktop.
if command -v openbox >/dev/null; then
  openbox >/dev/null 2>&1 &
  wm=$!
  trap 'kill $wm 2>/dev/null || true; rm -rf "$sandbox"' EXIT
  for _ in $(seq 1 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
  done
fi

# shot NAME CLASS PROGRAM [ARGS...]: starts the program, waits for its window, captures it.
shot() {
  local name=$1 class=$2; shift 2
  (cd "$sandbox/c" && exec "$@") >/dev/null 2>&1 &
  local pid=$! win=""
  for _ in $(seq 1 100); do
    win=$(xdotool search --onlyvisible --class "^$class\$" 2>/dev/null | tail -n1 || true)
    [[ -n "$win" ]] && break
    sleep 0.1
  done
  [[ -n "$win" ]] || { kill "$pid"; echo "no window for $name" >&2; return 1; }
  sleep 1.5   # first paint, tips and animations
  if declare -F "prepare_$name" >/dev/null; then
    "prepare_$name" "$win"
    sleep 1
    win=$(xdotool search --onlyvisible --class "^$class\$" | tail -n1)
  fi
  import -window "$win" "$sandbox/$name.png"
  kill -TERM "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  local crop="crop_$name"
  # shellcheck disable=SC2086
  convert "$sandbox/$name.png" ${!crop:+-crop ${!crop} +repage} -resize '640x480>' -strip \
    -colors 128 "PNG8:$out/$name.png"
  echo "$out/$name.png"
}

# The main window, once the tip of the day has gone.
prepare_vn() {
  local tip
  tip=$(xdotool search --onlyvisible --name '^Tip of the Day$' | head -n1 || true)
  if [[ -n "$tip" ]]; then
    xdotool windowactivate --sync "$tip" key Escape
  fi
}
# Something to show: a verb conjugated, four points forming squares.
prepare_Flexor() {
  xdotool mousemove --window "$1" 90 12 click 1
  xdotool type --delay 40 'machen'
}
prepare_TallyQuads() {
  local p
  for p in "150 120" "250 120" "250 220" "150 220" "200 170"; do
    # shellcheck disable=SC2086
    xdotool mousemove --window "$1" $p click 1
    sleep 0.2
  done
}

# Gyrant's maximised window holds its 401-pixel spiral in the top left corner: that part.
crop_Gyrant=461x461+0+0

shot vn Vandor "$bin/vn"
shot Flexor Flexor "$bin/Flexor"
shot Formulon Formulon "$bin/Formulon"
shot TallyQuads TallyQuads "$bin/TallyQuads"
shot Gyrant Gyrant "$bin/Gyrant"
# The splash is gone within a blink; what it shows is its picture.
convert "$bin/vnsplash.jpg" -strip -colors 128 "PNG8:$out/vnstart.png"
echo "$out/vnstart.png"
