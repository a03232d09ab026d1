#!/usr/bin/env bash
# Installs into a DESTDIR and runs the installed executable from there with a fresh HOME:
# it keeps its folders per user, protects and restores a file, finds its shipped files and
# opens the window from its module.
#   installed_program.sh BUILD_DIR
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
dest=$scratch/dest home=$scratch/home
mkdir -p "$home"
DESTDIR=$dest cmake --install "$build" --prefix /usr >/dev/null
prefix=$dest/usr
exe=$prefix/bin/ombrel

fail() { echo "FAIL: $*"; exit 1; }
# Nothing of the caller's environment: no OMBREL_HOME, no XDG folders.
installed() { env -i HOME="$home" PATH=/usr/bin:/bin LANG=C.UTF-8 "$exe" "$@"; }

paths=$(installed --paths)
echo "$paths"
field() { sed -n "s/^$1: //p" <<<"$paths"; }
folder=$home/.local/share/ombrel
[ "$(field 'Program folder')" = "$folder" ] || fail "program folder is not $folder"
[ "$(field Kept)" = "per user (installed program)" ] || fail "not kept per user"
[ "$(field 'Shipped files')" = "$prefix/share/ombrel" ] || fail "shipped files not found at ../share/ombrel"
[ "$(field Help)" = "$prefix/share/ombrel/Help/help.html" ] && [ -s "$(field Help)" ] || fail "help not found"
for sound in s0 s00 s1 s3; do
  [ -s "$(field Sounds)/$sound.wav" ] || fail "sound $sound.wav not found"
done
case $(field Sounds) in "$prefix/share/ombrel/sounds") ;; *) fail "sounds not from the install" ;; esac

printf 'installed secret bytes\n' >"$home/notes.txt"
printf 'pw\n' | installed protect --level High "$home/notes.txt"
[ "$(stat -c %a "$folder")" = 700 ] || fail "program folder is not owner-only"
for sub in Data UData temp Config; do
  [ -d "$folder/$sub" ] || fail "$sub was not made"
done
protected=$(find "$folder/Data" -type f -name '*.zor')
[ "$(wc -l <<<"$protected")" = 1 ] && [ -n "$protected" ] || fail "no protected file in Data"
cmp -s "$protected" "$home/notes.txt" && fail "the protected file is the plain file"
printf 'pw\n' | installed restore --level High --output "$home/back.txt" "$protected"
cmp "$home/notes.txt" "$home/back.txt" || fail "restored file differs"

# The window comes from its module, which an install puts in a folder of its own under lib, not
# beside the executable. Without arguments the installed program opens it: the window resets the
# clean-close mark in the settings store (the command line does not) and waits on its About screen.
module=$(cd "$prefix" && find . -name 'libombrel_window.so')
case $module in ./lib/ombrel/libombrel_window.so | ./lib/*/ombrel/libombrel_window.so) ;;
*) fail "window module not installed under lib/.../ombrel: '$module'" ;;
esac
store="$home/.config/Harnwick /Ombrel.ini"
sed -i 's/^SafeClose=.*/SafeClose=1/' "$store"
grep -qx 'SafeClose=1' "$store" || fail "no clean-close mark in $store"
env -i HOME="$home" PATH=/usr/bin:/bin LANG=C.UTF-8 QT_QPA_PLATFORM=offscreen "$exe" 2>"$scratch/window.err" &
window=$!
for _ in $(seq 300); do
  grep -qx 'SafeClose=0' "$store" 2>/dev/null && break
  kill -0 "$window" 2>/dev/null || break
  sleep 0.1
done
sleep 1
open=yes
kill -0 "$window" 2>/dev/null || open=no
kill "$window" 2>/dev/null || true
wait "$window" 2>/dev/null || true
grep -qx 'SafeClose=0' "$store" 2>/dev/null && [ $open = yes ] ||
  fail "the installed program without arguments did not open the window: $(cat "$scratch/window.err")"

# What the desktop needs: the launcher's icon, the manual page, the completion.
icon=$(sed -n 's/^Icon=//p' "$prefix/share/applications/org.ombrel.Ombrel.desktop")
[ -s "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "launcher icon $icon not installed"
grep -q "^Exec=ombrel %F" "$prefix/share/applications/org.ombrel.Ombrel.desktop" || fail "launcher does not pass files"
man_warnings=$(MANWIDTH=80 man --warnings -l "$prefix/share/man/man1/ombrel.1.gz" 2>&1 >/dev/null)
[ -z "$man_warnings" ] || fail "manual page: $man_warnings"
MANWIDTH=80 man -l "$prefix/share/man/man1/ombrel.1.gz" 2>/dev/null | grep -q -- '--paths' || fail "manual page lacks --paths"
bash -c "source '$prefix/share/bash-completion/completions/ombrel' && complete -p ombrel" >/dev/null ||
  fail "bash completion does not register"
echo "installed program ok"
