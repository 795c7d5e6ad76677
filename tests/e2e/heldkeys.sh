#!/bin/bash
# Holds keys down on the real program through the X server, as a child does,
# while two busy processes load the machine: the server then sends a held
# key's repeats, which a busy program can take for fresh presses.
#   Enter held 6 s on "Juist ?" judges once, and its box stays up until a new
#   press; that press closes the box and judges nothing.
#   F1 held 3 s opens one help window.
# The practice record counts the judged words.
#
# Usage: heldkeys.sh <staged program folder> <folder for a failure screenshot>
# Runs in Xvfb under openbox, from a scratch copy of the program.

set -u
. "$(dirname "$0")/waiting.sh"
here=$(cd "$(dirname "$0")" && pwd)

if [ "${1:-}" != --inside ]; then
    stage=${1:?staged program folder}
    out=${2:?folder for a failure screenshot}
    [ -x "$stage/quelp" ] || { echo "FAIL: no program at $stage/quelp" >&2; exit 1; }
    mkdir -p "$out" && rm -f "$out/e2e-heldkeys-failure.png"
    scratch=$(mktemp -d "${TMPDIR:-/tmp}/quelp-held.XXXXXX") || exit 1
    trap 'rm -rf "$scratch"' EXIT
    cp -R "$stage" "$scratch/quelp" && chmod -R u+w "$scratch/quelp" || exit 1
    /bin/bash "$here/../support/withxvfb.sh" -s "-screen 0 1280x1024x24" /bin/bash "$here/heldkeys.sh" --inside "$scratch" "$out"
    exit $?
fi

scratch=$2
out=$3
export XDG_DATA_HOME=$scratch/xdg/data XDG_CONFIG_HOME=$scratch/xdg/config XDG_CACHE_HOME=$scratch/xdg/cache
export SDL_AUDIODRIVER=dummy
unset QT_QPA_PLATFORM
pid=
wm=
busy=()
stop_all() {
    local p
    for p in "${busy[@]}"; do kill "$p" 2> /dev/null; done
    busy=()
    [ -n "$pid" ] && kill "$pid" 2> /dev/null
    [ -n "$wm" ] && kill "$wm" 2> /dev/null
}
trap stop_all EXIT
fail() {
    echo "FAIL (held keys): $1" >&2
    command -v import > /dev/null && import -window root "$out/e2e-heldkeys-failure.png" 2> /dev/null
    [ -n "$pid" ] && { echo "program output:" >&2; cat "$scratch/quelp.log" >&2; }
    exit 1
}
windows_named() { xdotool search --all --onlyvisible --pid "$pid" --name "$1" 2> /dev/null; }
count_named() { windows_named "$1" | wc -l; }
active_is() { [ "$(xdotool getactivewindow 2> /dev/null)" = "$1" ]; }
# Judged words: the lines of the practice record after its header.
record=$XDG_DATA_HOME/Quelp/oefeningen.csv
judged() { if [ -f "$record" ]; then echo $(($(wc -l < "$record") - 1)); else echo 0; fi; }

start_openbox

cd "$scratch/quelp" || fail "no scratch program folder"
./quelp > "$scratch/quelp.log" 2>&1 &
pid=$!
agreement=
found_agreement() { agreement=$(windows_named "ZENTIX" | head -n 1); [ -n "$agreement" ] && active_is "$agreement"; }
wait_until "the agreement screen" found_agreement
xdotool key Return || fail "cannot type Enter"
main=
found_main() { main=$(xdotool search --onlyvisible --pid "$pid" --class quelp 2> /dev/null | head -n 1);
               [ -n "$main" ] && [ "$main" != "$agreement" ] && active_is "$main"; }
wait_until "the main screen with the keyboard" found_main

for n in 1 2; do
    ( while :; do :; done ) &
    busy+=($!)
done
# A child looks before it types; the game holds keys back for half a second
# after the screen takes the keyboard, which a busy machine can make late.
sleep 2.5

# Enter held 6 s on "Juist ?".
xdotool keydown Return || fail "cannot hold Enter"
sleep 6
xdotool keyup Return
sleep 1
boxes=$(( $(count_named '^PRIMA !$') + $(count_named '^OEPS !$') ))
[ "$boxes" -eq 1 ] || fail "Enter held 6 s: $boxes boxes on screen, not 1 ($(judged) words judged)"
[ "$(judged)" -eq 1 ] || fail "Enter held 6 s: $(judged) words judged, not 1"
box=$( (windows_named '^PRIMA !$'; windows_named '^OEPS !$') | head -n 1)
wait_until "the box with the keyboard" active_is "$box"
# A new press closes the box, and judges nothing.
xdotool key Return
gone() { [ $(( $(count_named '^PRIMA !$') + $(count_named '^OEPS !$') )) -eq 0 ]; }
wait_until "the box closed by a new press" gone
wait_until "the main screen with the keyboard again" active_is "$main"
sleep 1.5
[ "$(judged)" -eq 1 ] || fail "the press that closed the box judged a word too: $(judged) words judged"

# F1 held 3 s.
xdotool keydown F1 || fail "cannot hold F1"
sleep 3
xdotool keyup F1
sleep 1
help=$(count_named 'UITLEG')
[ "$help" -eq 1 ] || fail "F1 held 3 s: $help help windows, not 1"

stop_all
echo "PASS (held keys): Enter held 6 s judged one word and its box waited for a new press; F1 held 3 s opened one help window"
