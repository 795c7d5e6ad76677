#!/bin/bash
# A teacher gives the class her own words with the real program, keys only:
# `quelp --woorden`, as the menu's "Eigen woorden" starts it, a pasted list of
# twelve words of which one has two letter combinations and one none, both
# read back as flagged through the accessibility bus, fixed, and saved. The
# saved list must hold exactly the game's bytes; the game, started as the menu
# starts it, must then ask one of her words; "Terug naar de lijsten van het
# spel" must take her lists away and bring the game's own words back.
#
# Usage: woorden.sh <staged program folder> <folder for screenshots>
# Runs in Xvfb under openbox with a session bus of its own, from a scratch
# copy of the program and a scratch home folder. Leaves the screenshots
# woorden-leeg.png, woorden-fouten.png and woorden-bewaard.png.

set -u
. "$(dirname "$0")/waiting.sh"
here=$(cd "$(dirname "$0")" && pwd)

if [ "${1:-}" != --inside ]; then
    stage=${1:?staged program folder}
    out=${2:?folder for screenshots}
    [ -x "$stage/quelp" ] || { echo "FAIL: no program at $stage/quelp" >&2; exit 1; }
    mkdir -p "$out"
    scratch=$(mktemp -d "${TMPDIR:-/tmp}/quelp-woorden.XXXXXX") || exit 1
    trap 'rm -rf "$scratch"' EXIT
    cp -R "$stage" "$scratch/quelp" && chmod -R u+w "$scratch/quelp" || exit 1
    mkdir -p "$scratch/fb" "$scratch/home"
    /bin/bash "$here/../support/withxvfb.sh" -s "-screen 0 1024x768x24 -fbdir $scratch/fb" \
        dbus-run-session -- /bin/bash "$here/woorden.sh" --inside "$scratch" "$out"
    exit $?
fi

scratch=$2
out=$3
export HOME=$scratch/home
unset XDG_DATA_HOME XDG_CONFIG_HOME XDG_CACHE_HOME QT_QPA_PLATFORM
export SDL_AUDIODRIVER=dummy
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
lists=$HOME/.local/share/Quelp/Data
pid=
wm=
step=start
fail() {
    echo "FAIL (woorden, $step): $1" >&2
    shot failure
    [ -n "$pid" ] && { echo "program output:" >&2; cat "$scratch/quelp.log" >&2; kill "$pid" 2> /dev/null; }
    [ -n "$wm" ] && kill "$wm" 2> /dev/null
    exit 1
}
shot() {
    /usr/bin/python3 "$here/xwdpng.py" "$scratch/fb/Xvfb_screen0" "$out/woorden-$1.png"
}
# window <title part>: waits until a window of the program with that title has the keyboard.
window() {
    wait_until "a window \"$1\" with the keyboard" has_keyboard "$1"
    sleep 0.3
}
has_keyboard() {
    local active
    active=$(xdotool getactivewindow 2> /dev/null)
    # The active window's own title, matched with case (xdotool search matches without).
    [ -n "$active" ] && xdotool search --onlyvisible --pid "$pid" --name "$1" 2> /dev/null | grep -qx "$active" &&
        xdotool getwindowname "$active" | grep -Eq -- "$1"
}
# ended: waits until the program has ended.
ended() {
    wait_until "the program's end" program_ended
    wait "$pid" 2> /dev/null
    pid=
}
# words: the list "Zo ziet het kind ze" as a screen reader reads it.
words() {
    /usr/bin/python3 "$here/woorden.py" "$pid" || fail "the list of words is not on the accessibility bus"
}
# play_one: starts the game as the menu does (from the home folder), accepts
# the agreement, answers one word and prints the word the record holds.
play_one() {
    rm -f "$HOME/.local/share/Quelp/oefeningen.csv"
    (cd "$HOME" && exec "$scratch/quelp/quelp" >> "$scratch/quelp.log" 2>&1) &
    pid=$!
    window ZENTIX
    # Enter accepts the agreement; one pressed while the window manager still
    # maximises the screen can be lost, so it is pressed until the game is there.
    local name tries
    for ((tries = 0; tries < 20; ++tries)); do
        name=$(xdotool getactivewindow getwindowname 2> /dev/null)
        [[ $name =~ ^\ *QUELP\ *$ ]] && break
        [[ $name == *ZENTIX* ]] && xdotool key Return
        sleep 0.5
    done
    # The main screen's title scrolls: QUELP with spaces around it.
    window "^ *QUELP *$"
    # The game takes no key in the first half second of a new word.
    sleep 1
    xdotool key Right Return
    for ((tries = 0; tries < 50; ++tries)); do
        [ -s "$HOME/.local/share/Quelp/oefeningen.csv" ] && [ "$(wc -l < "$HOME/.local/share/Quelp/oefeningen.csv")" -ge 2 ] && break
        sleep 0.1
    done
    kill "$pid" 2> /dev/null
    wait "$pid" 2> /dev/null
    pid=
    sed -n 2p "$HOME/.local/share/Quelp/oefeningen.csv" | cut -d';' -f3
}

start_openbox

cd "$HOME" || fail "no scratch home folder"
"$scratch/quelp/quelp" --woorden > "$scratch/quelp.log" 2>&1 &
pid=$!
step="the empty window"
window "QUELP  -  EIGEN WOORDEN"
shot leeg

# Her list as it comes from a document: numbers, commas, bullets, a capital.
printf '1. Klauw\n2. vrouw\n3. gleuf, dweil, bloem\n\xe2\x80\xa2 fluit\n\xe2\x80\xa2 brief\nbijna\tnieuw\npauze; jeukt; appel' |
    xclip -selection clipboard -i || fail "cannot fill the clipboard"
xdotool key ctrl+v
sleep 0.5
seen=$(words)
[ "$(printf '%s\n' "$seen" | wc -l)" = 12 ] || fail "not twelve words but: $seen"
printf '%s\n' "$seen" | grep -qx 'nieuw: moet anders: twee lettercombinaties, ie en eu; kies welke het kind oefent (Alt+K)' ||
    fail "nieuw is not flagged for its two letter combinations: $seen"
printf '%s\n' "$seen" | grep -q '^appel: moet anders: geen van de acht lettercombinaties' ||
    fail "appel is not flagged for having none: $seen"
[ "$(printf '%s\n' "$seen" | grep -c 'moet anders')" = 2 ] || fail "more than two words flagged: $seen"
printf '%s\n' "$seen" | grep -qx 'klauw: kl - - w (au)' || fail "klauw is not shown as the child sees it: $seen"
shot fouten

# Saving now saves nothing.
step="saving with flags"
xdotool key alt+b
window "^Eigen woorden$"
xdotool key Return
window "QUELP  -  EIGEN WOORDEN"
[ -e "$lists/5quelp.txt" ] && fail "a list with flagged words was saved"

step="the fixes"
# Fix: ie for nieuw (the ninth word), trouw for appel (the last).
xdotool key alt+z Home Down Down Down Down Down Down Down Down alt+k
sleep 0.3
xdotool key alt+w ctrl+End BackSpace BackSpace BackSpace BackSpace BackSpace
xdotool type --delay 20 trouw
sleep 0.5
seen=$(words)
printf '%s\n' "$seen" | grep -q 'moet anders' && fail "still flagged after the fixes: $seen"
printf '%s\n' "$seen" | grep -qx 'nieuw: n - - uw (ie, gekozen uit ie en eu)' || fail "ie was not chosen for nieuw: $seen"
xdotool key alt+b
window "^Eigen woorden$"
shot bewaard
xdotool key Return
window "QUELP  -  EIGEN WOORDEN"

expected=$(printf 'klauw|kl|au|w|1\r\nvrouw|vr|ou|w|2\r\ngleuf|gl|eu|f|3\r\ndweil|dw|ei|l|4\r\nbloem|bl|oe|m|5\r\nfluit|fl|ui|t|6\r\nbrief|br|ie|f|7\r\nbijna|b|ij|na|8\r\nnieuw|n|ie|uw|7\r\npauze|p|au|ze|1\r\njeukt|j|eu|kt|3\r\ntrouw|tr|ou|w|2\r\n' | od -An -tx1)
[ "$(od -An -tx1 < "$lists/5quelp.txt")" = "$expected" ] || fail "the saved list is not byte for byte the game's format: $(od -c < "$lists/5quelp.txt" | head -20)"
cmp -s "$lists/6quelp.txt" "$scratch/quelp/Data/6quelp.txt" || fail "the empty 6-letter list was not saved as the game's own"
cmp -s "$lists/7quelp.txt" "$scratch/quelp/Data/7quelp.txt" || fail "the empty 7-letter list was not saved as the game's own"
xdotool key Escape
ended

# The game plays her words.
step="the game with her words"
word=$(play_one)
grep -q "^$word|" "$lists/5quelp.txt" || fail "the game asked \"$word\", not one of her words"
echo "the game asked one of her words: $word"

# Back to the game's own lists, after "Ja".
step="back to the game's lists"
"$scratch/quelp/quelp" --woorden >> "$scratch/quelp.log" 2>&1 &
pid=$!
window "QUELP  -  EIGEN WOORDEN"
seen=$(words)
[ "$(printf '%s\n' "$seen" | wc -l)" = 12 ] || fail "her saved list does not come back in the window: $seen"
xdotool key alt+t
window "^Eigen woorden$"
xdotool key Return
window "^Eigen woorden$"
xdotool key Return
window "QUELP  -  EIGEN WOORDEN"
ls "$lists"/?quelp.txt > /dev/null 2>&1 && fail "her lists are still there: $(ls "$lists")"
xdotool key Escape
ended

word=$(play_one)
grep -q "^$word|" "$scratch/quelp/Data/5quelp.txt" || fail "the game asked \"$word\", not one of its own words"
echo "the game asked one of its own words again: $word"

kill "$wm" 2> /dev/null
exit 0
