#!/bin/sh
# Installs the game under a scratch prefix and checks the installed folder:
# the program beside Data, Beeld and Geluid, a launcher that starts it in the
# folder it is called from, a desktop entry with its icons, the metainfo and
# the manual pages in English and Dutch.
# Usage: install.sh <build dir>
set -eu
build=$1
prefix=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$prefix"' EXIT
pid=

fail() { echo "FAIL: $*"; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
folder="$prefix/lib/quelp"
for f in quelp Data/5quelp.txt Data/6quelp.txt Data/7quelp.txt Data/Help.txt Data/scores1.dat \
         Beeld/bloem1.jpg Beeld/bloem15.jpg Beeld/kinderen.gif Geluid/goed.wav Geluid/fout.wav \
         Geluid/cooleys.mid Geluid/pipeswed.mid; do
    [ -f "$folder/$f" ] || fail "$folder/$f is missing"
done
[ -x "$folder/quelp" ] || fail "the program is not executable"
[ -x "$prefix/bin/quelp" ] || fail "no launcher"
for size in 48 64 128 256; do
    [ -f "$prefix/share/icons/hicolor/${size}x$size/apps/quelp.png" ] || fail "no $size-pixel icon"
done
[ -f "$prefix/share/metainfo/io.github.quelp.Quelp.metainfo.xml" ] || fail "no metainfo"
# Both manual pages show, and both name every option and the scale's variable.
for page in man6/quelp.6.gz nl/man6/quelp.6.gz; do
    [ -f "$prefix/share/man/$page" ] || fail "no manual page $page"
    text=$(MANWIDTH=80 man -l "$prefix/share/man/$page" 2>&1) || fail "man -l $page: $text"
    for word in --schaal QUELP_SCHAAL --controleer --herstel; do
        printf '%s\n' "$text" | grep -q -- "$word" || fail "$page does not name $word"
    done
done
desktop="$prefix/share/applications/io.github.quelp.Quelp.desktop"
grep -qx "Exec=\"$prefix/bin/quelp\"" "$desktop" || fail "the desktop entry does not start the launcher"
grep -qx "Icon=quelp" "$desktop" || fail "the desktop entry names no icon"

# The launcher starts the game from anywhere, in the folder it is called from.
cd /
QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy "$prefix/bin/quelp" >/dev/null 2>&1 &
pid=$!
# The program is read before the folder: once the launcher has made way for
# the game, the folder no longer changes.
for _ in $(seq 50); do
    exe=$(readlink "/proc/$pid/exe" 2>/dev/null || true)
    cwd=$(readlink "/proc/$pid/cwd" 2>/dev/null || true)
    [ "$exe" = "$folder/quelp" ] && break
    sleep 0.1
done
[ "$exe" = "$folder/quelp" ] || fail "the launcher did not start $folder/quelp (got '$exe')"
[ "$cwd" = / ] || fail "the game runs in '$cwd', not in the folder it was started from"
sleep 0.5
kill -0 "$pid" 2>/dev/null || fail "the game ended by itself"
echo "installed and started from $folder"
