#!/usr/bin/env bash
# The options every program answers from its command line, without a display: --help
# (usage on stdout, exit 0), --version (name and version, exit 0) and an unknown option
# (usage on stderr, exit 2), none of them opening a window or starting another program.
# Usage: command_lines.sh BIN_FOLDER VERSION [PROGRAM...]
set -euo pipefail
bin=$1 version=$2
shift 2
programs=("$@")
[[ ${#programs[@]} -gt 0 ]] || programs=(vn vnstart Flexor Formulon TallyQuads Gyrant)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" VANDOR_REGISTRY="$work/registry.sqlite3"
export VANDOR_DRIVES="C=$work" TMPDIR="$work"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
fail() { echo "FAIL: $*" >&2; exit 1; }

# check PROGRAM CODE STDOUT_PATTERN STDERR_PATTERN ARGS...: runs it in the work folder.
check() {
  local p=$1 want=$2 out_re=$3 err_re=$4 code=0
  shift 4
  (cd "$work" && timeout 20 "$bin/$p" "$@" >"$work/out" 2>"$work/err") || code=$?
  [[ $code == "$want" ]] || fail "$p $*: exit $code, not $want; stderr: $(cat "$work/err")"
  if [[ -n $out_re ]]; then grep -qE "$out_re" "$work/out" || fail "$p $*: stdout: $(cat "$work/out")"
  else [[ ! -s $work/out ]] || fail "$p $*: printed on stdout: $(cat "$work/out")"; fi
  if [[ -n $err_re ]]; then grep -qE "$err_re" "$work/err" || fail "$p $*: stderr: $(cat "$work/err")"
  else [[ ! -s $work/err ]] || fail "$p $*: printed on stderr: $(cat "$work/err")"; fi
}

for p in "${programs[@]}"; do
  check "$p" 0 "^usage: $p" "" --help
  check "$p" 0 "^$p $version\$" "" --version
  check "$p" 2 "" "usage: $p" --bogus
done
# A single dash: Qt's own options have one, so Formulon and TallyQuads leave such words to
# their window; the others know Qt's and refuse the rest.
for p in vn vnstart Flexor Gyrant; do
  [[ " ${programs[*]} " == *" $p "* ]] || continue
  check "$p" 2 "" "unknown option -x" -x
done
for p in vn vnstart; do
  [[ " ${programs[*]} " == *" $p "* ]] || continue
  # A file's name is opened, not an option, however it starts; --help wins over it.
  : >"$work/-notes.txt"
  check "$p" 0 "^usage: $p" "" -notes.txt --help
  : >"$work/--version"
  check "$p" 0 "^usage: $p" "" --version --help
  rm "$work/--version"
  check "$p" 2 "" "unknown option -nothere.txt" -nothere.txt
  # Qt's own options are no unknown ones.
  check "$p" 0 "^$p $version\$" "" -platform offscreen --version
done

if [[ " ${programs[*]} " == *" vnstart "* ]]; then
  # The launcher starts nothing for its options: a stand-in vn beside it would say so.
  mkdir "$work/alone"
  cp "$bin/vnstart" "$work/alone/"
  printf '#!/bin/sh\necho "$*" >>"%s/alone/started"\n' "$work" >"$work/alone/vn"
  chmod +x "$work/alone/vn"
  for a in --help --version --bogus; do
    "$work/alone/vnstart" "$a" >/dev/null 2>&1 || true
  done
  # Then a folder, which it does hand on: once that has arrived, nothing else may have.
  "$work/alone/vnstart" "$work/alone" >/dev/null 2>&1 || fail "vnstart did not hand a folder to vn"
  for _ in $(seq 1 100); do grep -qxF "$work/alone" "$work/alone/started" 2>/dev/null && break; sleep 0.1; done
  [[ "$(cat "$work/alone/started" 2>/dev/null)" == "$work/alone" ]] \
    || fail "the stand-in vn was started with: $(cat "$work/alone/started" 2>/dev/null)"
fi

if [[ " ${programs[*]} " == *" Flexor "* ]]; then
  check Flexor 1 "" 'is not a German infinitive' --print xyz123
  check Flexor 0 '^ich mache$' "" --print machen
fi
echo "command lines answered by: ${programs[*]}"
