#!/bin/sh
# `quelp --overzicht` as a parent runs it, in a terminal without a display:
# the overview of a record in the user's folder, clearing it with a backup,
# a wrong option, and the window starting under Qt's offscreen platform.
# Usage: overzicht.sh <program>
set -u
program=$1
fail() { echo "FAIL: $*"; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM XDG_DATA_HOME
export HOME=$scratch/home
record=$HOME/.local/share/Quelp/oefeningen.csv

out=$("$program" --overzicht) || fail "no record gives exit code $?: $out"
[ "$(printf '%s\n' "$out" | tail -n 1)" = "Er zijn nog geen antwoorden bewaard." ] || fail "unexpected output: $out"

mkdir -p "$(dirname "$record")"
today=$(date '+%Y-%m-%d')
printf '%s 09:00:00;1;klauw;au;ou;nee\r\n%s 09:01:00;1;klauw;au;au;ja\r\n' "$today" "$today" > "$record"
out=$("$program" --overzicht) || fail "the overview gives exit code $?: $out"
printf '%s\n' "$out" | grep -qx "Bestand: $record" || fail "the record is not named: $out"
[ "$(printf '%s\n' "$out" | grep -cx 'au            2  1 (50%)      ou (1 keer)')" -eq 2 ] ||
    fail "the answers are not counted over all days and over the last seven: $out"

out=$("$program" --overzicht --wissen) || fail "clearing gives exit code $?: $out"
[ ! -e "$record" ] && [ -f "$record.bak" ] || fail "no backup after clearing: $out"
out=$("$program" --overzicht --wissen) || fail "clearing again gives exit code $?: $out"
[ ! -e "$record.bak" ] || fail "the backup is still there after clearing twice: $out"

"$program" --overzicht --alles > "$scratch/out" 2> "$scratch/err"
status=$?
[ "$status" -eq 2 ] || fail "a wrong option gives exit code $status"
grep -qx "quelp: onbekende optie --alles" "$scratch/err" && grep -q "^Gebruik: quelp" "$scratch/err" ||
    fail "a wrong option is not explained: $(cat "$scratch/err")"

# The window waits for its reader; it must come up and stay.
QT_QPA_PLATFORM=offscreen "$program" --overzicht --venster > "$scratch/window.log" 2>&1 &
pid=$!
sleep 2
kill -0 "$pid" 2>/dev/null || fail "the window ended at once: $(cat "$scratch/window.log")"
kill "$pid"
echo "PASS"
