#!/usr/bin/env bash
# Installs the build into a temporary prefix (with a blank in its name) and checks that
# the programs, their data beside them, the desktop entries, icons and AppStream metadata
# are there and right, and that the installed programs need nothing of the build tree.
# Runs on a display of its own (with-xvfb.sh) for the installed launcher and vn.
set -euo pipefail
build=$1 version=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/my prefix"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" VANDOR_REGISTRY="$work/registry.sqlite3"

fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null

programs=(vn vnstart Flexor Formulon TallyQuads Gyrant)
ids=(org.vandor.vn org.vandor.vnstart org.vandor.Flexor org.vandor.Formulon org.vandor.TallyQuads org.vandor.Gyrant)
for p in "${programs[@]}"; do
  [[ -x "$prefix/bin/$p" ]] || fail "bin/$p missing or not executable"
  # No search path into the build tree: an installed program stands on its own.
  if readelf -d "$prefix/bin/$p" | grep -E 'R(UN)?PATH' | grep -qF "$build"; then
    fail "bin/$p still looks for libraries in the build tree"
  fi
done
for f in vn.html vnsplash.jpg vns3.wav VNS1.WAV VNS2.WAV; do
  [[ -s "$prefix/bin/$f" ]] || fail "bin/$f missing"
done
for f in Notepad.exe Pbrush.exe Mplayer.exe calc.exe control.exe taskman.exe explorer.exe \
         cdplayer.exe sysedit.exe Winhelp scrnsave.scr; do
  [[ -x "$prefix/bin/windows/$f" ]] || fail "bin/windows/$f missing or not executable"
done
# The screen saver named by its bare name, found in the Windows folder under any drive
# table, never by the path of the machine that built it.
grep -qF "SCRNSAVE.EXE=scrnsave.scr" "$prefix/bin/windows/system.ini" || fail "system.ini names: $(cat "$prefix/bin/windows/system.ini")"

[[ "$(head -c 3 "$prefix/bin/vnsplash.jpg" | od -An -tx1 | tr -d ' ')" == ffd8ff ]] || fail "vnsplash.jpg is no JPEG"
for f in vns3.wav VNS1.WAV VNS2.WAV; do
  [[ "$(head -c 4 "$prefix/bin/$f")" == RIFF ]] || fail "$f is no wave file"
done

command -v desktop-file-validate >/dev/null || fail "desktop-file-validate is not installed (scripts/install-deps.sh)"
for i in "${!ids[@]}"; do
  id=${ids[$i]} p=${programs[$i]}
  entry="$prefix/share/applications/$id.desktop"
  [[ -f "$entry" ]] || fail "$id.desktop missing"
  desktop-file-validate "$entry" || fail "$id.desktop does not validate"
  want="Exec=\"$prefix/bin/$p\""
  [[ $p == vn ]] && want+=" %f"
  grep -qxF "$want" "$entry" || fail "$id.desktop: $(grep ^Exec= "$entry")"
  grep -qxF "TryExec=$prefix/bin/$p" "$entry" || fail "$id.desktop: $(grep ^TryExec= "$entry")"
  grep -qxF "Icon=$id" "$entry" || fail "$id.desktop names another icon"
  [[ -s "$prefix/share/icons/hicolor/scalable/apps/$id.svg" ]] || fail "$id.svg missing"
  python3 -c 'import sys, xml.dom.minidom as m; sys.exit(m.parse(sys.argv[1]).documentElement.tagName != "svg")' \
    "$prefix/share/icons/hicolor/scalable/apps/$id.svg" || fail "$id.svg is no SVG"
  for s in 16 24 32 48 64 128 256; do
    png="$prefix/share/icons/hicolor/${s}x${s}/apps/$id.png"
    [[ -s "$png" ]] || fail "$id.png at $s missing"
    # The PNG header's width and height (bytes 17 to 24) match its folder.
    [[ "$(od -An -j16 -N8 -tx1 "$png" | tr -d ' \n')" == "$(printf '%08x%08x' "$s" "$s")" ]] \
      || fail "$id.png at $s has another size"
  done
  meta="$prefix/share/metainfo/$id.metainfo.xml"
  [[ -f "$meta" ]] || fail "$id.metainfo.xml missing"
  grep -qF "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$meta" || fail "$id.metainfo.xml launches another entry"
  if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$meta" >/dev/null || fail "$id.metainfo.xml does not validate"
  fi
done
# vn opens folders from the desktop; a folder reaches it as one argument.
grep -qxF "MimeType=inode/directory;" "$prefix/share/applications/org.vandor.vn.desktop" || fail "vn handles no folders"
grep -q '%f$' "$prefix/share/applications/org.vandor.vn.desktop" || fail "vn's entry passes no file"
if command -v update-desktop-database >/dev/null; then
  grep -qxF "inode/directory=org.vandor.vn.desktop;" "$prefix/share/applications/mimeinfo.cache" \
    || fail "the desktop's cache does not know vn opens folders"
fi
grep -qxF "StartupWMClass=Vandor" "$prefix/share/applications/org.vandor.vn.desktop" || fail "vn's window class"

# An installed program runs from the prefix alone.
out=$(cd "$work" && QT_QPA_PLATFORM=offscreen "$prefix/bin/Flexor" --print machen) || fail "installed Flexor does not run"
grep -q 'mache' <<<"$out" || fail "installed Flexor printed: $out"
# The installed launcher starts the installed vn, which comes up on the folder given.
mkdir -p "$work/c/Docs" "$work/home/run"
chmod 700 "$work/home/run"
export VANDOR_DRIVES="C=$work/c" VANDOR_MUTE=1 XDG_RUNTIME_DIR="$work/home/run" TMPDIR="$work/c"
(cd "$work/c" && "$prefix/bin/vnstart" "$work/c/Docs") || fail "installed vnstart exited with $?"
win=""
for _ in $(seq 1 100); do
  win=$(xdotool search --onlyvisible --class '^Vandor$' 2>/dev/null | head -n1 || true)
  [[ -n "$win" ]] && break
  sleep 0.2
done
[[ -n "$win" ]] || fail "installed vnstart started no vn"
vn=$(xdotool getwindowpid "$win")
exe=$(readlink "/proc/$vn/exe")
kill -TERM "$vn"
[[ "$exe" == "$prefix/bin/vn" ]] || fail "vnstart started $exe"
for _ in $(seq 1 100); do kill -0 "$vn" 2>/dev/null || break; sleep 0.1; done

# A man page for each program, which man renders without a warning.
for p in "${programs[@]}"; do
  page="$prefix/share/man/man1/$p.1"
  [[ -s "$page" ]] || fail "man page $p.1 missing"
  grep -qF "Vandor $version" "$page" || fail "$p.1 names another version"
  if command -v man >/dev/null; then
    text=$(MANWIDTH=80 man --warnings -l "$page" 2>"$work/man.err") || fail "man cannot render $p.1"
    [[ ! -s "$work/man.err" ]] || fail "man warns about $p.1: $(cat "$work/man.err")"
    grep -q "^NAME" <<<"$text" && grep -qE "^ +$p " <<<"$text" || fail "$p.1 renders as: $text"
  fi
done

# The installed programs answer their options without a display.
(unset DISPLAY; "$here/command_lines.sh" "$prefix/bin" "$version" "${programs[@]}") \
  || fail "the installed programs' command lines"

# Into a prefix whose path needs no quotes, Exec names the program bare, so that xdg-open
# with no desktop environment (its generic mode, which takes no quotes) starts vn on the
# folder it is given.
plain="$work/plain"
cmake --install "$build" --prefix "$plain" >/dev/null
for i in "${!ids[@]}"; do
  want="Exec=$plain/bin/${programs[$i]}"
  [[ ${programs[$i]} == vn ]] && want+=" %f"
  grep -qxF "$want" "$plain/share/applications/${ids[$i]}.desktop" \
    || fail "${ids[$i]}.desktop in a plain prefix: $(grep ^Exec= "$plain/share/applications/${ids[$i]}.desktop")"
done
mkdir -p "$work/c/Opened" "$work/xdg-config"
printf '[Default Applications]\ninode/directory=org.vandor.vn.desktop\n' >"$work/xdg-config/mimeapps.list"
(cd "$work" && exec env -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION -u KDE_FULL_SESSION \
   -u GNOME_DESKTOP_SESSION_ID -u MATE_DESKTOP_SESSION_ID -u XDG_SESSION_DESKTOP \
   XDG_DATA_HOME="$plain/share" XDG_DATA_DIRS="$plain/share" \
   XDG_CONFIG_HOME="$work/xdg-config" XDG_CONFIG_DIRS="$work/xdg-config" \
   xdg-open "$work/c/Opened" >"$work/xdg-open.log" 2>&1) &
opener=$!
win=""
for _ in $(seq 1 100); do
  win=$(xdotool search --onlyvisible --class '^Vandor$' 2>/dev/null | head -n1 || true)
  [[ -n "$win" ]] && break
  sleep 0.2
done
[[ -n "$win" ]] || fail "xdg-open started no vn: $(cat "$work/xdg-open.log")"
vn=$(xdotool getwindowpid "$win")
exe=$(readlink "/proc/$vn/exe")
[[ "$exe" == "$plain/bin/vn" ]] || { kill -TERM "$vn"; fail "xdg-open started $exe"; }
# Its panel is in that folder: a new folder made there with F7 lands in it.
until_shown() {
  for _ in $(seq 1 50); do
    xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1 && return 0
    sleep 0.2
  done
  return 1
}
if tip=$(until_shown '^Tip of the Day$'); then
  xdotool windowfocus --sync "$tip" key Return
fi
xdotool windowfocus --sync "$win" key F7
box=$(until_shown '^Create directory$') || { kill -TERM "$vn"; fail "F7 asked nothing"; }
xdotool windowfocus --sync "$box" key Return
for _ in $(seq 1 50); do [[ -d "$work/c/Opened/Newdir" ]] && break; sleep 0.2; done
kill -TERM "$vn"
[[ -d "$work/c/Opened/Newdir" ]] || fail "vn opened by xdg-open is not in the folder: $(ls -R "$work/c")"
wait "$opener" || fail "xdg-open ended with $?: $(cat "$work/xdg-open.log")"
echo "installation complete in $prefix"
