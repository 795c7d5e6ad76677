#!/bin/sh
# `quelp --controleer` as a teacher runs it, in a terminal without a display:
# it names the folder whose lists the game plays, is clean on the shipped
# lists, and on a broken list it names the line and returns 1. A teacher's
# lists in the user's Quelp folder are the ones checked from the program's own
# folder, as the game then plays them.
# Usage: controleer.sh <program> <source tree>
set -u
program=$1
source=$(cd "$2" && pwd -P)
fail() { echo "FAIL: $*"; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM XDG_DATA_HOME
export HOME="$scratch/home"
mkdir "$HOME"
own="$HOME/.local/share/Quelp/Data"
stage=$(cd "$(dirname "$program")" && pwd -P)

out=$(cd "$source" && "$program" --controleer) || fail "the shipped lists are not in order: $out"
[ "$(printf '%s\n' "$out" | head -n 1)" = "Quelp speelt met de woordenlijsten in \"$source/Data\"." ] ||
    fail "the folder is not named: $out"
[ "$(printf '%s\n' "$out" | tail -n 1)" = "De drie woordenlijsten zijn in orde." ] || fail "unexpected output: $out"

out=$(cd "$stage" && "$program" --controleer) || fail "the shipped lists are not in order: $out"
[ "$(printf '%s\n' "$out" | head -n 1)" = "Quelp speelt met de woordenlijsten die bij het spel horen, in \"$stage/Data\". Eigen lijsten zet u in \"$own\"." ] ||
    fail "the shipped lists are not named: $out"

mkdir -p "$scratch/klas/Data" "$own"
cp "$source"/Data/?quelp.txt "$scratch/klas/Data/"
sed -i '40s/.*/trein|tr|ei|n|7\r/' "$scratch/klas/Data/7quelp.txt"
out=$(cd "$scratch/klas" && "$program" --controleer)
status=$?
[ "$status" -eq 1 ] || fail "a broken list gives exit code $status: $out"
printf '%s\n' "$out" | grep -qx 'Data/7quelp.txt, regel 40: het woord "trein" heeft 5 letters; in deze lijst horen woorden van 7 letters' ||
    fail "the fault is not named: $out"

# The same broken list in the user's folder is checked from the program's own folder.
cp "$scratch"/klas/Data/?quelp.txt "$own/"
out=$(cd "$stage" && "$program" --controleer)
status=$?
[ "$status" -eq 1 ] || fail "a broken list of the user's gives exit code $status: $out"
[ "$(printf '%s\n' "$out" | head -n 1)" = "Quelp speelt met de woordenlijsten in \"$own\"." ] ||
    fail "the user's folder is not named: $out"
printf '%s\n' "$out" | grep -qx 'Data/7quelp.txt, regel 40: .*' || fail "the user's list is not checked: $out"
echo "PASS"
