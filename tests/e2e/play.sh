#!/bin/bash
# Plays one short game with the real program under a virtual X server:
# one right answer, one wrong answer, the top-10 and the farewell. Afterwards
# the top-10 file must hold exactly the two scores the game offered.
#
# Usage: play.sh <staged program folder> <folder for failure screenshots>
# The program runs from a scratch copy, so the staged top-10 is never touched.
# On failure the step is named and a screenshot is left in the second folder.

set -u

# Ten empty rows, as the program ships them; a row's bytes end in CR LF.
empty_row='"",0,0\r\n'
vriendje_row='"vriendje",1,1\r\n'

# rows <count of "vriendje",1,1 rows>: the bytes of a ten-row top-10 file.
rows() {
    local i
    for ((i = 0; i < 10; ++i)); do
        if ((i < $1)); then printf '%b' "$vriendje_row"; else printf '%b' "$empty_row"; fi
    done
}

if [ "${1:-}" != --under-x ]; then
    stage=${1:?staged program folder}
    diag=${2:?folder for failure screenshots}
    [ -x "$stage/quelp" ] || { echo "FAIL: no program at $stage/quelp" >&2; exit 1; }
    mkdir -p "$diag" && rm -f "$diag/e2e-failure.png"
    scratch=$(mktemp -d "${TMPDIR:-/tmp}/quelp-e2e.XXXXXX") || exit 1
    trap 'rm -rf "$scratch"' EXIT
    cp -R "$stage" "$scratch/quelp" || exit 1
    chmod -R u+w "$scratch/quelp"
    # Every 5-letter word is "trein", so the right pair is always "ei".
    for ((i = 0; i < 86; ++i)); do printf 'trein|tr|ei|n|4\r\n'; done > "$scratch/quelp/Data/5quelp.txt"
    rows 0 > "$scratch/quelp/Data/scores1.dat"
    xvfb-run -a -s "-screen 0 1280x1024x24" /bin/bash "$0" --under-x "$scratch" "$diag"
    exit $?
fi

scratch=$2
diag=$3
app=$scratch/quelp
scorefile=$app/Data/scores1.dat
pid=
window=

fail() {
    echo "FAIL: $1" >&2
    local shot=$diag/e2e-failure.png
    if /usr/bin/python3 -c 'import sys; from PIL import ImageGrab; ImageGrab.grab().save(sys.argv[1])' "$shot" 2>/dev/null; then
        echo "screenshot: $shot" >&2
    else
        echo "(no screenshot: /usr/bin/python3 with PIL could not grab the screen)" >&2
    fi
    if [ -f "$scorefile" ]; then
        echo "top-10 file now:" >&2
        od -c "$scorefile" >&2
    fi
    if [ -n "$pid" ]; then
        echo "program output:" >&2
        cat "$scratch/quelp.log" >&2
        kill "$pid" 2>/dev/null
    fi
    exit 1
}

# visible_windows: the ids of the program's mapped windows, one a line.
visible_windows() {
    xdotool search --onlyvisible --pid "$pid" 2>/dev/null
}

# find_window <step> <title regex>: waits up to 10 s for a mapped window of the
# program whose title matches, and puts its id in $window.
find_window() {
    local tries
    for ((tries = 0; tries < 100; ++tries)); do
        window=$(xdotool search --all --onlyvisible --pid "$pid" --name "$2" 2>/dev/null | head -n 1)
        [ -n "$window" ] && return 0
        kill -0 "$pid" 2>/dev/null || fail "$1: the program ended (no window \"$2\")"
        sleep 0.1
    done
    fail "$1: no window \"$2\" within 10 s"
}

# wait_gone <step> <window id>: waits up to 10 s until the window is unmapped.
wait_gone() {
    local tries
    for ((tries = 0; tries < 100; ++tries)); do
        visible_windows | grep -qx "$2" || return 0
        sleep 0.1
    done
    fail "$1: window $2 still shown after 10 s"
}

# press <step> <window id> <key>: gives the window the keyboard and types the key.
# Without a window manager nobody else hands out the focus.
press() {
    xdotool windowfocus --sync "$2" || fail "$1: cannot focus window $2"
    xdotool key --clearmodifiers "$3" || fail "$1: cannot type $3"
}

# click <step> <x> <y> [count]: clicks the main window at a point given from its
# top-left corner, count times.
click() {
    local x=$((main_x + $2)) y=$((main_y + $3))
    xdotool mousemove "$x" "$y" || fail "$1: cannot move the pointer"
    xdotool click --repeat "${4:-1}" --delay 60 1 || fail "$1: cannot click"
}

# wait_scores <step> <rows>: waits up to 10 s until the top-10 file holds exactly
# that many "vriendje",1,1 rows above empty rows; the file is rewritten only once
# the answer's message box is closed, so this also marks the next word's arrival.
wait_scores() {
    local tries
    rows "$2" > "$scratch/expected.dat"
    for ((tries = 0; tries < 100; ++tries)); do
        cmp -s "$scorefile" "$scratch/expected.dat" && return 0
        sleep 0.1
    done
    fail "$1: the top-10 file is not the expected $2 row(s) of \"vriendje\",1,1 above empty rows"
}

# Pixel centres of the controls on the main window (15 twips a pixel).
left_arrow_x=$((56 + 67 / 2)); left_arrow_y=$((128 + 73 / 2))
right_arrow_x=$((152 + 67 / 2)); right_arrow_y=$((128 + 73 / 2))
check_x=$((96 + 105 / 2)); check_y=$((264 + 49 / 2))
close_x=$((264 + 42 / 2)); close_y=$((504 + 42 / 2))

cd "$app" || fail "start: no scratch program folder"
unset QT_QPA_PLATFORM
export SDL_AUDIODRIVER=dummy
# Should the program fall back to the user's data folder, it lands in the scratch.
export XDG_DATA_HOME=$scratch/xdg/data XDG_CONFIG_HOME=$scratch/xdg/config XDG_CACHE_HOME=$scratch/xdg/cache
./quelp > "$scratch/quelp.log" 2>&1 &
pid=$!

find_window "agreement screen" "ZENTIX - Uw partner in educatieve software$"
press "agreement screen" "$window" alt+a
wait_gone "agreement screen" "$window"

# The main window's title scrolls, so it is known as the program's one window.
main=
for ((tries = 0; tries < 100; ++tries)); do
    main=$(visible_windows | head -n 1)
    [ -n "$main" ] && break
    kill -0 "$pid" 2>/dev/null || fail "main window: the program ended"
    sleep 0.1
done
[ -n "$main" ] || fail "main window: not shown within 10 s after the agreement"
geometry=$(xdotool getwindowgeometry --shell "$main") || fail "main window: no geometry"
main_x=$(sed -n 's/^X=//p' <<< "$geometry")
main_y=$(sed -n 's/^Y=//p' <<< "$geometry")
[ -n "$main_x" ] && [ -n "$main_y" ] || fail "main window: no position in \"$geometry\""

# The hidden start is 1..7; seven steps left always reach "au", three right give "ei".
click "first answer: arrows" "$left_arrow_x" "$left_arrow_y" 7
click "first answer: arrows" "$right_arrow_x" "$right_arrow_y" 3
click "first answer: Juist ?" "$check_x" "$check_y"
find_window "first answer" "^PRIMA !$"
press "first answer: PRIMA box" "$window" Return
wait_gone "first answer: PRIMA box" "$window"
wait_scores "first answer saved" 1

click "second answer: arrows" "$left_arrow_x" "$left_arrow_y" 7
click "second answer: Juist ?" "$check_x" "$check_y"
find_window "second answer" "^OEPS !$"
press "second answer: OEPS box" "$window" Return
wait_gone "second answer: OEPS box" "$window"
wait_scores "second answer saved" 2

click "close icon" "$close_x" "$close_y"
find_window "end question" "^EINDE VAN 'QUELP'\.$"
press "end question: Ja" "$window" Return
find_window "top-10 window" "^  QUELP  -  DE  TOP  10$"
press "top-10 window: Sluiten" "$window" Return
find_window "farewell" "^  QUELP$"

# The farewell ends the program by itself 3.5 s after it appears.
for ((tries = 0; tries < 200; ++tries)); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "farewell: the program still runs 20 s later"
wait "$pid"
status=$?
[ "$status" -eq 0 ] || { pid=; fail "farewell: the program ended with exit code $status"; }
pid=

rows 2 > "$scratch/expected.dat"
cmp "$scorefile" "$scratch/expected.dat" >&2 || fail "top-10 file after the game differs from the expected bytes"
echo "PASS: two answers played, top-10 file as expected, exit code 0"
