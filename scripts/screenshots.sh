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
  if declare -F "prepare_$name" >/dev/null; then "prepare_$name" "$win"; sleep 1; fi
  import -window "$win" "$sandbox/$name.png"
  kill -TERM "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  convert "$sandbox/$name.png" -resize '640x480>' -strip -colors 128 "PNG8:$out/$name.png"
  echo "$out/$name.png"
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

shot vn Vandor "$bin/vn"
shot Flexor Flexor "$bin/Flexor"
shot Formulon Formulon "$bin/Formulon"
shot TallyQuads TallyQuads "$bin/TallyQuads"
shot Gyrant Gyrant "$bin/Gyrant"
# The splash is gone within a blink; what it shows is its picture.
convert "$bin/vnsplash.jpg" -strip -colors 128 "PNG8:$out/vnstart.png"
echo "$out/vnstart.png"
