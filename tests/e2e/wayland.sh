#!/bin/bash
# Plays one short game through Wayland itself (QT_QPA_PLATFORM=wayland, the
# compositor without XWayland) under a headless compositor, keys only: one
# right answer, one wrong answer, the exit question and out through the
# top-10. On the way it checks, from the compositor's own view of the
# windows, that no window carries a frame drawn by Qt (whose title bar has a
# minimise button, and a minimised window is never reported through Wayland),
# that the boxes and the exit question lie inside the play area, and that the
# top-10 is the size of its layout, on the screen. Afterwards the top-10 file
# must hold the two scores.
#
#   sway   headless (wlroots), keys typed through its virtual keyboard with
#          wtype, windows read with swaymsg, pictures taken with grim
#   kwin   kwin_wayland in a window of its own on Xvfb, which hands it the
#          keys typed there with xdotool; windows read by a KWin script
#          over D-Bus, pictures taken of the X screen
#
# Usage: wayland.sh <staged program folder> <folder for failure pictures> <compositor>
# QUELP_E2E_SHOTS=<folder> keeps pictures of the main screen, a box and the
# top-10 there, to look at.

set -u
. "$(dirname "$0")/waiting.sh"

screen_width=1280
screen_height=1024

if [ "${1:-}" != --compositor ] && [ "${1:-}" != --game ]; then
    stage=${1:?staged program folder}
    diag=${2:?folder for failure pictures}
    compositor=${3:?compositor}
    [ -x "$stage/quelp" ] || { echo "FAIL: no program at $stage/quelp" >&2; exit 1; }
    mkdir -p "$diag" && rm -f "$diag/e2e-wayland-$compositor-failure.png"
    scratch=$(mktemp -d "${TMPDIR:-/tmp}/quelp-wayland.XXXXXX") || exit 1
    trap 'rm -rf "$scratch"' EXIT
    cp -R "$stage" "$scratch/quelp" || exit 1
    chmod -R u+w "$scratch/quelp"
    mkdir -p "$scratch/shots"
    # Every 5-letter word is "trein": the right pair is always "ei".
    for ((i = 0; i < 86; ++i)); do printf 'trein|tr|ei|n|4\r\n'; done > "$scratch/quelp/Data/5quelp.txt"
    for ((i = 0; i < 10; ++i)); do printf '"",0,0\r\n'; done > "$scratch/quelp/Data/scores1.dat"
    # A compositor runs as an ordinary user (sway refuses root).
    player=()
    if [ "$(id -u)" = 0 ]; then
        chown -R nobody "$scratch"
        player=(setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups)
    fi
    session=(/bin/bash "$0" --compositor "$scratch" "$compositor")
    [ "$compositor" = kwin ] &&
        session=(/bin/bash "$(dirname "$0")/../support/withxvfb.sh" -s "-screen 0 ${screen_width}x${screen_height}x24"
            "${session[@]}")
    "${player[@]}" env -i PATH="$PATH" HOME="$scratch" LANG=C.UTF-8 SDL_AUDIODRIVER=dummy \
        QUELP_E2E_SHOTS="${QUELP_E2E_SHOTS:+$scratch/shots}" "${session[@]}"
    status=$?
    cp "$scratch/shots/"*.png "${QUELP_E2E_SHOTS:-$diag}/" 2> /dev/null
    exit $status
fi

if [ "$1" = --compositor ]; then
    # Starts the compositor headless, runs the game under it and ends it; the
    # status of the game is the status of this run.
    scratch=$2
    compositor=$3
    . "$(dirname "$0")/awaitgame.sh"
    game_script /bin/bash "$0" --game "$scratch" "$compositor"
    case $compositor in
    sway)
        printf '%s\n' "output HEADLESS-1 resolution ${screen_width}x${screen_height} scale 1" "xwayland disable" \
            "exec /bin/bash $scratch/game.sh" > "$scratch/sway.conf"
        WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
            setsid sway -c "$scratch/sway.conf" > "$scratch/compositor.log" 2>&1 &
        ;;
    kwin)
        # kwin_wayland carries a file capability that an ordinary user's
        # process may not take up; a copy without it runs the same. Its
        # scripts' print() goes to its log, where the game reads the windows.
        cp /usr/bin/kwin_wayland "$scratch/kwin_wayland"
        export QUELP_E2E_X=$DISPLAY
        QT_LOGGING_RULES=kwin_scripting.debug=true setsid dbus-run-session -- "$scratch/kwin_wayland" \
            --x11-display "$DISPLAY" --width "$screen_width" --height "$screen_height" \
            "$scratch/game.sh" > "$scratch/compositor.log" 2>&1 &
        ;;
    *)
        echo "FAIL: no compositor \"$compositor\"" >&2
        exit 1
        ;;
    esac
    await_game $! "wayland, $compositor" 900
fi

scratch=$2
compositor=$3
app=$scratch/quelp
scorefile=$app/Data/scores1.dat
diag=$scratch/shots
pid=

fail() {
    echo "FAIL (wayland, $compositor): $1" >&2
    picture "$diag/e2e-wayland-$compositor-failure.png" 2> /dev/null &&
        echo "picture: e2e-wayland-$compositor-failure.png" >&2
    echo "windows:" >&2
    windows >&2
    if [ -n "$pid" ]; then
        echo "program output:" >&2
        cat "$scratch/quelp.log" >&2
        kill "$pid" 2> /dev/null
    fi
    exit 1
}

# waitfor <step> <what> <command...>: wait_until for one step of the game.
waitfor() { wait_until "$1: $2" "${@:3}"; }

# windows: the program's windows as the compositor has them, one a line:
# "<id> <focused 0|1> <x> <y> <width> <height> <title>", x to height the
# window's own area (without the compositor's border) on the screen.
windows() {
    case $compositor in
    sway) swaymsg -r -t get_tree 2> /dev/null ;;
    kwin) kwin_windows ;;
    esac | /usr/bin/python3 -c '
import json, sys
pid = int(sys.argv[1])
def walk(node):
    yield node
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        yield from walk(child)
for node in walk(json.load(sys.stdin)):
    if node.get("pid") == pid and node.get("visible"):
        r, w = node["rect"], node["window_rect"]
        print(node["id"], int(node["focused"]), r["x"] + w["x"], r["y"] + w["y"], w["width"], w["height"], node["name"])
' "$pid"
}

# kwin_windows: kwin's windows as JSON in the shape of sway's tree, read by a
# script that kwin runs once and prints to its log (the frame of a window
# counts in its size here: a window without one is its own size).
kwin_windows() {
    local name=quelp$(date +%s%N) log=$scratch/compositor.log tries
    cat > "$scratch/$name.js" << EOF
var nodes = [];
var list = workspace.clientList();
for (var i = 0; i < list.length; ++i) {
    var c = list[i];
    nodes.push({id: ("" + c.internalId).replace(/[{}]/g, ""), pid: c.pid, name: c.caption, focused: c.active, visible: !c.minimized,
                rect: {x: c.x, y: c.y}, window_rect: {x: 0, y: 0, width: c.width, height: c.height}});
}
print("$name " + JSON.stringify({nodes: nodes}));
EOF
    local id
    id=$(dbus-send --session --print-reply=literal --dest=org.kde.KWin /Scripting \
        org.kde.kwin.Scripting.loadScript "string:$scratch/$name.js" "string:$name" 2> /dev/null | awk '{print $NF}')
    [ -n "$id" ] || return 1
    dbus-send --session --print-reply --dest=org.kde.KWin "/$id" org.kde.kwin.Script.run > /dev/null 2>&1
    for ((tries = 0; tries < 50; ++tries)); do
        grep -aq "^js: $name " "$log" && break
        sleep 0.02
    done
    dbus-send --session --dest=org.kde.KWin /Scripting org.kde.kwin.Scripting.unloadScript "string:$name" 2> /dev/null
    grep -a "^js: $name " "$log" | head -n 1 | cut -d ' ' -f 3-
}

# find_window <step> <title regex>: waits for a window of the program whose
# title matches; leaves "id focused x y width height" in $win.
find_window() {
    win=
    found() {
        win=$(windows | awk -v title="$1" '{line = $0; for (i = 1; i <= 6; ++i) sub(/^[^ ]* /, "", line)}
            line ~ title {print $1, $2, $3, $4, $5, $6; exit}')
        [ -n "$win" ]
    }
    waitfor "$1" "a window \"$2\"" found "$2"
    read -r win_id _ win_x win_y win_width win_height <<< "$win"
}

# has_keyboard <id>: the compositor gives the window the keyboard.
has_keyboard() { windows | awk -v id="$1" '$1 == id && $2 == 1 {found = 1} END {exit !found}'; }
gone() { ! windows | awk -v id="$1" '$1 == id {found = 1} END {exit !found}'; }

# type_keys <step> <id> <key>...: keys by their X names (Return, ctrl+q): once the window has the
# keyboard, types there; the game holds back keys for half a second after a
# window takes the keyboard or shows a new word, so a child's look comes
# first.
type_keys() {
    local step=$1 id=$2
    shift 2
    waitfor "$step" "the keyboard on window $id" has_keyboard "$id"
    sleep 1
    # Each run of wtype is a new keyboard to the compositor, which hands the
    # window the keyboard afresh (and the game holds keys back again): the
    # keys follow 0.8 s after it appears.
    local key keys=()
    for key; do
        if [[ $key == *+* ]]; then keys+=(-M "${key%+*}" -k "${key#*+}" -m "${key%+*}"); else keys+=(-k "$key"); fi
    done
    case $compositor in
    sway) wtype -s 800 -d 40 "${keys[@]}" ;;
    # kwin's window on the X server has the keys where the pointer is.
    kwin) DISPLAY=$QUELP_E2E_X xdotool mousemove $((screen_width - 10)) $((screen_height - 10)) key --delay 40 "$@" ;;
    esac || fail "$step: cannot type $*"
}

# plain_top <step> <id>: the top 40 rows of the window's right 160 pixels
# come to be of one colour (once the compositor has settled the window and
# it is drawn at its size): no title bar drawn by Qt there, whose minimise,
# maximise and close buttons stand at the right.
plain_top() {
    local tries x y width
    for ((tries = 0; tries < 30; ++tries)); do
        sleep 0.2
        read -r x y width < <(windows | awk -v id="$2" '$1 == id {print $3, $4, $5}')
        [ -n "$width" ] || continue
        picture "$scratch/screen.ppm" || fail "$1: cannot take a picture"
        /usr/bin/python3 - "$scratch/screen.ppm" $((x + width - 160)) "$y" << 'EOF' && return 0
import sys
header = open(sys.argv[1], "rb").read().split(maxsplit=4)
width, pixels = int(header[1]), header[4]
x, y = int(sys.argv[2]), int(sys.argv[3])
rows = [pixels[((y + row) * width + x) * 3:((y + row) * width + x + 160) * 3] for row in range(40)]
sys.exit(0 if len({row[i:i + 3] for row in rows for i in range(0, len(row), 3)}) == 1 else 1)
EOF
    done
    fail "$1: window $2 has a title bar of its own (buttons drawn at its top right)"
}

# picture <file>: the screen as the compositor shows it (a PPM file, or a PNG
# by its name).
picture() {
    case $compositor in
    sway) grim -t "${1##*.}" "$1" ;;
    kwin) DISPLAY=$QUELP_E2E_X import -window root "$1" ;;
    esac
}

# in_play_area <step>: the window found last lies inside the play area.
in_play_area() {
    ((win_x >= stage_x && win_y >= stage_y && win_x + win_width <= stage_x + 800 &&
        win_y + win_height <= stage_y + 560)) ||
        fail "$1: ${win_width}x$win_height at $win_x,$win_y is not inside the play area (800x560 at $stage_x,$stage_y)"
}

# shot <name>: with QUELP_E2E_SHOTS set, a picture of the screen.
shot() {
    [ -n "${QUELP_E2E_SHOTS:-}" ] || return 0
    sleep 0.3
    picture "$diag/wayland-$compositor-$1.png"
}

# wait_scores <step> <rows>: the top-10 file holds that many rows of one right
# answer at level 1 above empty rows (written once the answer's box closes).
wait_scores() {
    local i
    for ((i = 0; i < 10; ++i)); do
        if ((i < $2)); then printf '"vriendje",1,1\r\n'; else printf '"",0,0\r\n'; fi
    done > "$scratch/expected.dat"
    same() { cmp -s "$scorefile" "$scratch/expected.dat"; }
    waitfor "$1" "the top-10 file with $2 row(s)" same
}

cd "$app" || fail "start: no scratch program folder"
export QT_QPA_PLATFORM=wayland SDL_AUDIODRIVER=dummy
unset DISPLAY
# At the layout's own pixels, so the sizes below are the layout's.
./quelp --schaal 1 > "$scratch/quelp.log" 2>&1 &
pid=$!

# whole <step> <title regex>: waits for the window, maximised over the screen.
whole() {
    over() {
        find_window "$1" "$2"
        ((win_width > 800 && win_height > 624))
    }
    waitfor "$1" "window \"$2\" over the screen" over "$1" "$2"
}

whole "agreement screen" "ZENTIX - Uw partner in educatieve software$"
agreement=$win_id
plain_top "agreement screen" "$agreement"
type_keys "agreement screen" "$agreement" Return
waitfor "agreement screen" "the agreement screen gone" gone "$agreement"

# The main window: the program's one window now, over the whole screen.
whole "main window" "."
main=$win_id
plain_top "main window" "$main"
read -r win_x win_y win_width win_height < <(windows | awk -v id="$main" '$1 == id {print $3, $4, $5, $6}')
# The play area with the row under it (800 x 624) is centred in the window.
stage_x=$((win_x + (win_width - 800) / 2))
stage_y=$((win_y + (win_height - 624) / 2))
shot main

# Seven steps left always reach "au", three right give "ei".
type_keys "first answer" "$main" Left Left Left Left Left Left Left Right Right Right Return
find_window "first answer" "^PRIMA !$"
in_play_area "first answer: PRIMA box"
type_keys "first answer: PRIMA box" "$win_id" Return
waitfor "first answer" "the PRIMA box gone" gone "$win_id"
wait_scores "first answer saved" 1

type_keys "second answer" "$main" Left Left Left Left Left Left Left space
find_window "second answer" "^OEPS !$"
in_play_area "second answer: OEPS box"
shot oeps
type_keys "second answer: OEPS box" "$win_id" Return
waitfor "second answer" "the OEPS box gone" gone "$win_id"
wait_scores "second answer saved" 2

# Ctrl+Q asks the program's own question; Enter says yes.
type_keys "exit question" "$main" ctrl+q
find_window "exit question" "^EINDE VAN 'QUELP'\.$"
in_play_area "exit question"
type_keys "exit question: Ja" "$win_id" Return

# The top-10: exactly its layout's size (a frame of Qt's own would make it
# larger), wholly on the screen.
find_window "top-10 window" "^ *QUELP +- +DE +TOP +10 *$"
top10=$win_id
((win_width == 429 && win_height == 287)) ||
    fail "top-10 window: ${win_width}x$win_height, not the layout's 429x287 (a frame of its own?)"
((win_x >= 0 && win_y >= 0 && win_x + win_width <= screen_width && win_y + win_height <= screen_height)) ||
    fail "top-10 window: ${win_width}x$win_height at $win_x,$win_y is not on the screen"
echo "top-10 at $win_x,$win_y (${win_width}x$win_height) on a ${screen_width}x$screen_height screen"
shot top10
type_keys "top-10 window: Sluiten" "$top10" Return
find_window "farewell" "^ *QUELP *$"

ended() { ! kill -0 "$pid" 2> /dev/null; }
for ((tries = 0; tries < 200; ++tries)); do
    ended && break
    sleep 0.1
done
ended || fail "farewell: the program still runs 20 s later"
wait "$pid"
status=$?
pid=
[ "$status" -eq 0 ] || fail "farewell: the program ended with exit code $status"
wait_scores "after the game" 2
if grep -q '^qt\.' "$scratch/quelp.log"; then
    fail "the program warned: $(grep '^qt\.' "$scratch/quelp.log")"
fi
echo "PASS (wayland, $compositor): two answers played through Wayland, no window with a frame of its own, boxes inside the play area, out through the top-10"
