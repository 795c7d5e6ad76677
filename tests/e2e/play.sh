#!/bin/bash
# Plays one short game with the real program on a desktop: one right answer,
# one wrong answer and the way out. Afterwards the top-10 file must hold
# exactly the two scores the game offered, and the practice record the two
# answers.
#
#   mouse     clicks on the arrows and buttons; on the way it minimises and
#             shrinks windows and a message box, and shows the desktop,
#             checks that each comes back, that the maximised main screen
#             covers the screen and names no resize step in its size hints,
#             that help windows open at their place over the play area, each
#             a step up and right from the last, clear of the row of icons, and stay above the main screen, that the
#             boxes and the exit question stand, frame and all, in the middle
#             of the play area, and that the Motif hint asks
#             for a title bar without buttons; it leaves through the top-10.
#             It plays at scale factor 1.5, asked for with --schaal.
#   keyboard  keys only, as the window manager hands the keyboard round,
#             after 5 s on the idle main screen, which must write no property
#             but its title and use less than 1 % of a core:
#             I, 6, Tab and Enter for a game of six letters, K, Down, Tab
#             and Space for another tune, the arrow keys, Enter, Space, F1
#             and Escape, Alt+F4 (Ctrl+Q where the manager swallows Alt+F4),
#             Enter for "Ja" and the top-10. It plays at the factor the
#             program chooses for the screen.
#
# Desktops (the window manager or compositor, as its own view of the windows
# is checked):
#   openbox, mutter, kwin, xfwm4, marco, muffin   X11 window managers on Xvfb
#   sway, mutter-wayland, kwin-wayland            Wayland compositors, headless,
#             run as an ordinary user; the game runs through their XWayland
#
# Usage: play.sh <staged program folder> <folder for failure screenshots> <mouse|keyboard> [desktop]
# The program runs from a scratch copy, so the staged top-10 is never touched.
# On failure the step is named and a screenshot is left in the second folder.

set -u
. "$(dirname "$0")/waiting.sh"

# Ten empty rows, as the program ships them; a row's bytes end in CR LF.
empty_row='"",0,0\r\n'

# rows <count> [level]: the bytes of a ten-row top-10 file whose first rows
# are "vriendje" with the points of one right answer at the level (1, words
# of 5 letters, unless given), as many as the level.
rows() {
    local i
    for ((i = 0; i < 10; ++i)); do
        if ((i < $1)); then printf '"vriendje",%d,%d\r\n' "${2:-1}" "${2:-1}"; else printf '%b' "$empty_row"; fi
    done
}

# The screen every desktop gives the game.
screen_width=1280
screen_height=1024

if [ "${1:-}" != --under-x ] && [ "${1:-}" != --compositor ]; then
    stage=${1:?staged program folder}
    diag=${2:?folder for failure screenshots}
    mode=${3:?mouse or keyboard}
    desktop=${4:-openbox}
    [ -x "$stage/quelp" ] || { echo "FAIL: no program at $stage/quelp" >&2; exit 1; }
    shot_name=e2e-$mode-$desktop-failure.png
    mkdir -p "$diag" && rm -f "$diag/$shot_name"
    scratch=$(mktemp -d "${TMPDIR:-/tmp}/quelp-e2e.XXXXXX") || exit 1
    trap 'rm -rf "$scratch"' EXIT
    cp -R "$stage" "$scratch/quelp" || exit 1
    chmod -R u+w "$scratch/quelp"
    mkdir -p "$scratch/shots"
    # Every 5-letter word is "trein" and every 6-letter one "geitje", so the
    # right pair is always "ei".
    for ((i = 0; i < 86; ++i)); do printf 'trein|tr|ei|n|4\r\n'; done > "$scratch/quelp/Data/5quelp.txt"
    for ((i = 0; i < 107; ++i)); do printf 'geitje|g|ei|tje|4\r\n'; done > "$scratch/quelp/Data/6quelp.txt"
    rows 0 > "$scratch/quelp/Data/scores1.dat"
    # QUELP_E2E_SHOTS=<folder> keeps screenshots of the main screen, a help
    # window and a box there, to look at.
    fbdir=
    if [ -n "${QUELP_E2E_SHOTS:-}" ]; then
        mkdir -p "$scratch/fb" && fbdir="-fbdir $scratch/fb"
    fi
    case $desktop in
    openbox | mutter | kwin | xfwm4 | marco | muffin)
        QUELP_E2E_FBDIR=${fbdir:+$scratch/fb} /bin/bash "$(dirname "$0")/../support/withxvfb.sh" -s "-screen 0 ${screen_width}x${screen_height}x24 $fbdir" \
            /bin/bash "$0" --under-x "$scratch" "$scratch/shots" "$mode" "$desktop"
        status=$?
        ;;
    sway | mutter-wayland | kwin-wayland)
        # A compositor runs as an ordinary user (sway refuses root), with a
        # runtime folder of its own.
        player=()
        if [ "$(id -u)" = 0 ]; then
            chown -R nobody "$scratch"
            player=(setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups)
        fi
        "${player[@]}" env -i PATH="$PATH" HOME="$scratch" LANG=C.UTF-8 SDL_AUDIODRIVER=dummy \
            QUELP_E2E_IDLE_CPU="${QUELP_E2E_IDLE_CPU:-0}" QUELP_E2E_SHOTS="${QUELP_E2E_SHOTS:+$scratch/shots}" \
            /bin/bash "$0" --compositor "$scratch" "$scratch/shots" "$mode" "$desktop"
        status=$?
        ;;
    *)
        echo "FAIL: no desktop \"$desktop\"" >&2
        exit 1
        ;;
    esac
    cp "$scratch/shots/"*.png "${QUELP_E2E_SHOTS:-$diag}/" 2> /dev/null
    exit $status
fi

if [ "$1" = --compositor ]; then
    # Starts the compositor headless with XWayland, runs the game under it and
    # ends it; the status of the game is the status of this run.
    scratch=$2
    desktop=$5
    . "$(dirname "$0")/awaitgame.sh"
    export GSETTINGS_BACKEND=memory
    game_script /bin/bash "$0" --under-x "$2" "$3" "$4" "$5"
    case $desktop in
    sway)
        printf '%s\n' "output HEADLESS-1 resolution ${screen_width}x${screen_height} scale 1" "xwayland force" \
            "exec /bin/bash $scratch/game.sh" > "$scratch/sway.conf"
        WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
            setsid sway -c "$scratch/sway.conf" > "$scratch/compositor.log" 2>&1 &
        ;;
    mutter-wayland)
        setsid dbus-run-session -- mutter --wayland --headless --virtual-monitor "${screen_width}x${screen_height}" \
            -- /bin/bash "$scratch/game.sh" > "$scratch/compositor.log" 2>&1 &
        ;;
    kwin-wayland)
        # kwin_wayland carries a file capability that an ordinary user's
        # process may not take up; a copy without it runs the same.
        cp /usr/bin/kwin_wayland "$scratch/kwin_wayland"
        setsid dbus-run-session -- "$scratch/kwin_wayland" --virtual --xwayland --width "$screen_width" \
            --height "$screen_height" "$scratch/game.sh" > "$scratch/compositor.log" 2>&1 &
        ;;
    esac
    await_game $! "$4, $desktop" 1800
fi

scratch=$2
diag=$3
mode=$4
desktop=$5
app=$scratch/quelp
scorefile=$app/Data/scores1.dat
pid=
wm=
window=
spy_log=

fail() {
    echo "FAIL ($mode, $desktop): $1" >&2
    local shot=$diag/e2e-$mode-$desktop-failure.png
    if import -window root "$shot" 2>/dev/null ||
        /usr/bin/python3 -c 'import sys; from PIL import ImageGrab; ImageGrab.grab().save(sys.argv[1])' "$shot" 2>/dev/null; then
        echo "screenshot: $shot" >&2
    else
        echo "(no screenshot: neither imagemagick's import nor python3 with PIL could grab the screen)" >&2
    fi
    if [ -f "$scorefile" ]; then
        echo "top-10 file now:" >&2
        od -c "$scorefile" >&2
    fi
    if [ -n "$spy_log" ]; then
        echo "window states seen:" >&2
        cat "$spy_log" >&2
    fi
    if [ -n "$pid" ]; then
        echo "program output:" >&2
        cat "$scratch/quelp.log" >&2
        kill "$pid" 2>/dev/null
    fi
    [ -n "$wm" ] && kill "$wm" 2>/dev/null
    exit 1
}

# waitfor <step> <what> <command...>: wait_until for one step of the game.
waitfor() { wait_until "$1: $2" "${@:3}"; }

# visible_windows: the ids of the program's mapped windows, one a line.
visible_windows() {
    xdotool search --onlyvisible --pid "$pid" 2>/dev/null
}

# find_window <step> <title regex>: waits for a mapped window of the program
# whose title matches, and puts its id in $window.
find_window() {
    window=
    found() {
        window=$(xdotool search --all --onlyvisible --pid "$pid" --name "$1" 2>/dev/null | head -n 1)
        [ -n "$window" ]
    }
    waitfor "$1" "a window \"$2\"" found "$2"
}

# wait_gone <step> <window id>: waits until the window is unmapped.
wait_gone() {
    gone() { ! visible_windows | grep -qx "$1"; }
    waitfor "$1" "window $2 gone" gone "$2"
}

# is_active <window id>: the window manager has given it the keyboard: it is
# the active window, and the X server sends it the keys. Some managers (kwin
# under Wayland) name the active window before the keyboard reaches it.
is_active() {
    [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ] && [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]
}

# type_keys <step> <window id> <key>...: waits until the window has the
# keyboard as the window manager handed it round, then types the keys there.
type_keys() {
    local step=$1 target=$2
    shift 2
    waitfor "$step" "the keyboard on window $target" is_active "$target"
    xdotool key --clearmodifiers --delay 40 "$@" || fail "$step: cannot type $*"
}

# look_and_type <step> <key>...: as type_keys on the main window, once a child
# could have seen it: the game holds back keys for half a second after the
# window takes the keyboard or shows a new word. Nothing outside the game
# tells when the word is shown; a build under the sanitizers can show it half
# a second after the key that asked for it, so the look lasts 1.5 s.
look_and_type() {
    local step=$1
    shift
    waitfor "$step" "the keyboard on the main window" is_active "$main"
    sleep 1.5
    type_keys "$step" "$main" "$@"
}

# click <step> <x> <y> [count]: clicks the main window at a point given in the
# layout's pixels from the top-left corner of its play area, count times. The
# mouse game runs at factor 1.5, so a pixel of the layout is 1.5 on screen.
click() {
    local x=$((stage_x + $2 * 3 / 2)) y=$((stage_y + $3 * 3 / 2))
    xdotool mousemove "$x" "$y" || fail "$1: cannot move the pointer"
    xdotool click --repeat "${4:-1}" --delay 60 1 || fail "$1: cannot click"
}

# wait_scores <step> <rows> [level]: waits until the top-10 file holds exactly
# that many rows of one right answer at the level above empty rows; the file is rewritten
# only once the answer's message box is closed, so this also marks the next
# word's arrival.
wait_scores() {
    rows "$2" "${3:-1}" > "$scratch/expected.dat"
    same_scores() { cmp -s "$scorefile" "$scratch/expected.dat"; }
    waitfor "$1" "the top-10 file with $2 row(s) of \"vriendje\" at level ${3:-1} above empty rows" same_scores
}

# Window manager states and stacking, read back from the X server.
is_normal() { xprop -id "$1" WM_STATE 2>/dev/null | grep -q 'window state: Normal'; }
is_maximised() {
    local state
    state=$(xprop -id "$1" _NET_WM_STATE 2>/dev/null)
    is_normal "$1" && [[ $state == *_NET_WM_STATE_MAXIMIZED_VERT* && $state == *_NET_WM_STATE_MAXIMIZED_HORZ* ]]
}
# above <upper id> <lower id>: the window manager stacks the first above the second.
above() {
    local upper lower id at=0 upper_at=-1 lower_at=-1
    upper=$(printf '0x%x' "$1")
    lower=$(printf '0x%x' "$2")
    # The stacking list runs from the bottom window to the top one.
    for id in $(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g'); do
        [ "$id" = "$upper" ] && upper_at=$at
        [ "$id" = "$lower" ] && lower_at=$at
        at=$((at + 1))
    done
    ((lower_at >= 0 && upper_at > lower_at))
}

# check_plain_title_bar <step> <window id> <maximised|fixed>: the Motif hint
# asks for a border and a title and nothing else, and for moving, and for a
# maximised window resizing; the maximise function it asked for until the
# window manager maximised the window is gone, so no manager draws a button for it.
check_plain_title_bar() {
    local hints functions=0x6
    [ "$3" = fixed ] && functions=0x4
    hints=$(xprop -id "$2" _MOTIF_WM_HINTS)
    [[ $hints == *"= 0x3, $functions, 0xa, 0x0, 0x0" ]] || fail "$1: Motif hint is \"$hints\""
}

# comes_back <step> <window id> <minimise|shrink> <normal|maximised>: does to
# the window what a window manager button does, and waits for it to return.
comes_back() {
    # Every change of the window's state is logged as it happens, so the
    # window manager's change is seen however soon the program undoes it.
    local spy=$scratch/spy-$2 spy_pid
    # These managers refuse the request, as the window offers no such
    # function: the window is only checked to be as it was.
    case $3-$desktop in
    minimise-mutter | minimise-mutter-wayland | shrink-xfwm4)
        if [ "$4" = maximised ]; then
            waitfor "$1" "window $2 still maximised" is_maximised "$2"
        else
            waitfor "$1" "window $2 still on screen" is_normal "$2"
        fi
        return
        ;;
    esac
    spy_log=$spy
    stdbuf -oL xprop -spy -id "$2" WM_STATE _NET_WM_STATE > "$spy" 2> /dev/null &
    spy_pid=$!
    waitfor "$1" "the state of window $2 watched" grep -q '^_NET_WM_STATE' "$spy"
    case $3 in
    minimise)
        xdotool windowminimize "$2" || fail "$1: cannot minimise"
        # xprop reads a property when told of its change, so the program may
        # have restored the window by then: a new WM_STATE is the sign.
        # kwin now and then drops a request that comes while it still settles
        # the maximised window; like a user whose click did nothing, this test
        # asks again every 3 s.
        local asked=$SECONDS
        minimised() {
            grep -qE 'window state: Iconic|_NET_WM_STATE_HIDDEN' "$spy" || (($(grep -c '^WM_STATE' "$spy") > 1)) && return 0
            if ((SECONDS - asked >= 3)); then
                xdotool windowminimize "$1"
                asked=$SECONDS
            fi
            return 1
        }
        waitfor "$1" "window $2 minimised" minimised "$2"
        ;;
    shrink)
        local before
        before=$(grep -c '^_NET_WM_STATE' "$spy")
        wmctrl -i -r "$2" -b remove,maximized_vert,maximized_horz || fail "$1: cannot shrink"
        # As with minimising, the program may have maximised the window again
        # before xprop reads the state: two new states (away and back) count.
        unmaximised() {
            grep '^_NET_WM_STATE' "$spy" | grep -qv MAXIMIZED_HORZ ||
                (($(grep -c '^_NET_WM_STATE' "$spy") >= before + 2))
        }
        waitfor "$1" "window $2 made smaller" unmaximised
        ;;
    esac
    kill "$spy_pid" 2> /dev/null
    wait "$spy_pid" 2> /dev/null
    spy_log=
    if [ "$4" = maximised ]; then
        waitfor "$1" "window $2 maximised again" is_maximised "$2"
    else
        waitfor "$1" "window $2 on screen again" is_normal "$2"
    fi
}

# one_more_help <step>: opens one help window more and waits for it. The
# program handles clicks in order, so the clicks before it have been handled
# too; opening a help window restacks no other window.
one_more_help() {
    local before
    before=$(visible_windows | wc -l)
    click "$1" "$help_x" "$help_y"
    more() { [ "$(visible_windows | wc -l)" -gt "$before" ]; }
    waitfor "$1" "one help window more" more
}

# shot <name> [window id]: with QUELP_E2E_SHOTS set, saves the screen (or
# under a Wayland compositor, the window) as a picture.
shot() {
    [ -n "${QUELP_E2E_SHOTS:-}" ] || return 0
    local out=$diag/$desktop-$mode-$1.png
    sleep 0.5
    if [ -n "${QUELP_E2E_FBDIR:-}" ]; then
        /usr/bin/convert "xwd:$QUELP_E2E_FBDIR/Xvfb_screen0" "$out"
    else
        import -window "${2:-root}" "$out"
    fi
}

# client_rect <window id>: "x y width height" of the window's inner area on the screen.
client_rect() {
    xwininfo -id "$1" 2>/dev/null | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
        /Width:/ {w = $NF} /Height:/ {h = $NF} END {print x, y, w, h}'
}

# check_near <step> <window id> <x> <y> <slack>: the window's inner corner
# lies within slack pixels of x, y (the frames of the windows differ).
check_near() {
    local x y w h
    read -r x y w h < <(client_rect "$2")
    ((x >= $3 - $5 && x <= $3 + $5 && y >= $4 - $5 && y <= $4 + $5)) ||
        fail "$1: window $2 at $x,$y, not near $3,$4"
}

# check_in_play_area <step> <window id>: the window lies inside the play area
# (800 x 560 pixels of the layout, 1200 x 840 at factor 1.5).
check_in_play_area() {
    local x y w h
    read -r x y w h < <(client_rect "$2")
    ((x >= stage_x && y >= stage_y && x + w <= stage_x + 1200 && y + h <= stage_y + 840)) ||
        fail "$1: window $2 (${w}x$h at $x,$y) is not inside the play area (1200x840 at $stage_x,$stage_y)"
}

# check_centred <step> <window id>: the window, frame and all as the window
# manager reports its frame, stands in the middle of the screen.
check_centred() {
    local x y w h left right top bottom extents
    read -r x y w h < <(client_rect "$2")
    extents=$(xprop -id "$2" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ,)
    read -r left right top bottom <<< "${extents:-0 0 0 0}"
    local cx=$(((x - left) * 2 + w + left + right)) cy=$(((y - top) * 2 + h + top + bottom))
    ((cx >= screen_width - 4 && cx <= screen_width + 4 && cy >= screen_height - 4 && cy <= screen_height + 4)) ||
        fail "$1: window $2 with its frame ($extents) is not centred: ${w}x$h at $x,$y"
}

# no_resize_step <window id>: the window's size hints name no resize step and
# no base size; the program asks for neither, and a manager that keeps to a
# step gives a maximised window only a size in steps.
no_resize_step() {
    local hints
    hints=$(xprop -id "$1" WM_NORMAL_HINTS 2> /dev/null) && [[ $hints != *"resize increment"* && $hints != *"base size"* ]]
}

# covers_screen <window id>: the window, frame and all, covers the whole
# screen (no panel takes a part of it here), as a maximised window does.
covers_screen() {
    local x y w h left right top bottom extents
    read -r x y w h < <(client_rect "$1")
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ,)
    read -r left right top bottom <<< "${extents:-0 0 0 0}"
    covered="${w}x$h at $x,$y, frame ($extents)"
    [ -n "$h" ] && ((x - left == 0 && y - top == 0 && w + left + right == screen_width && h + top + bottom == screen_height))
}

# check_idle <step> <window id>: for 5 s on the idle window, nothing writes a
# property of the window but its scrolling title (a window manager that answers
# a write with a write of its own would show here), and the program uses less
# than 1 % of a core (with QUELP_E2E_IDLE_CPU=1; a build under the sanitizers
# runs several times slower). Leaves "<writes> writes, <cpu> % CPU" in $idle.
idle=
check_idle() {
    local log=$scratch/idle-$2 spy_pid before after hz writes changed cpu
    hz=$(getconf CLK_TCK)
    # Once the window has the keyboard and the manager has settled it (muffin
    # marks the focus and the tiling edges in properties of the window).
    waitfor "$1" "the keyboard on window $2" is_active "$2"
    sleep 1
    stdbuf -oL xprop -spy -id "$2" > "$log" 2> /dev/null &
    spy_pid=$!
    # xprop reads every property first, at once, then reports each change.
    waitfor "$1" "the properties of window $2 read" grep -q '^WM_CLASS' "$log"
    sleep 0.2
    before=$(awk '{print $14 + $15}' "/proc/$pid/stat")
    sleep 5
    after=$(awk '{print $14 + $15}' "/proc/$pid/stat")
    kill "$spy_pid" 2> /dev/null
    wait "$spy_pid" 2> /dev/null
    # A property's first line is its first read; every further one a write (the
    # title's names, which managers copy into names of their own, aside).
    changed=$(grep -E '^[A-Za-z_][A-Za-z0-9_]*[(:]' "$log" | sed 's/[(:].*//' |
        grep -vxE 'WM_NAME|WM_ICON_NAME|_NET_WM_NAME|_NET_WM_ICON_NAME|_NET_WM_VISIBLE_NAME|_NET_WM_VISIBLE_ICON_NAME' |
        sort | uniq -c | awk '$1 > 1 {n += $1 - 1; names = names " " $2 " (" $1 - 1 ")"} END {print n + 0 names}')
    writes=${changed%% *}
    cpu=$(((after - before) * 1000 / hz / 5))
    idle="$writes writes, $((cpu / 10)).$((cpu % 10)) % CPU in 5 s idle"
    ((writes == 0)) || fail "$1: $writes property writes on the idle window in 5 s:${changed#* }"
    # The flower picture changes every 6 s and costs some 30 to 50 ms of a
    # core to decode: a 5 s stretch that holds one change on a busy machine
    # comes near 1 %, so a stretch at or above it is measured once more.
    if [ "${QUELP_E2E_IDLE_CPU:-0}" = 1 ] && ((cpu >= 10)); then
        before=$(awk '{print $14 + $15}' "/proc/$pid/stat")
        sleep 5
        after=$(awk '{print $14 + $15}' "/proc/$pid/stat")
        local again=$(((after - before) * 1000 / hz / 5))
        idle="$idle, then $((again / 10)).$((again % 10)) % in 5 s more"
        ((again < 10)) ||
            fail "$1: the program used $((cpu / 10)).$((cpu % 10)) % and $((again / 10)).$((again % 10)) % of a core in two stretches of 5 s on the idle window"
    fi
}

# over_stage <window id>: the window, frame and all, stands in the middle of
# the play area with the row under it (1200 x 936 at factor 1.5), within 4
# pixels: the frame's and the layout's pixels round differently.
over_stage() {
    local x y w h left right top bottom extents
    read -r x y w h < <(client_rect "$1")
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ,)
    read -r left right top bottom <<< "${extents:-0 0 0 0}"
    local cx=$(((x - left) * 2 + w + left + right)) cy=$(((y - top) * 2 + h + top + bottom))
    # The play area as the main window now lies (a manager may have given it
    # back a little differently after "show desktop").
    local mx my mw mh
    read -r mx my mw mh < <(client_rect "$main")
    local px=$((mx + (mw > 1200 ? (mw - 1200) / 2 : 0))) py=$((my + (mh > 936 ? (mh - 936) / 2 : 0)))
    local sx=$((px * 2 + 1200)) sy=$((py * 2 + 936))
    placed="${w}x$h at $x,$y, frame ($extents), play area now at $px,$py, main window $mw x $mh at $mx,$my"
    ((cx >= sx - 8 && cx <= sx + 8 && cy >= sy - 8 && cy <= sy + 8))
}

# check_over_stage <step> <window id>: waits until the window stands over the
# middle of the play area. kwin may place a box by a size or a frame it has not
# taken up yet; the game places it again within a moment. (sway centres every
# window on the screen: there it is only checked to lie inside the play area.)
check_over_stage() {
    [ "$desktop" = sway ] && return
    placed=
    over_stage "$2" && return
    for ((tries = 0; tries < 50; ++tries)); do
        sleep 0.1
        over_stage "$2" && return
    done
    fail "$1: window $2 is not over the middle of the play area ($stage_x,$stage_y): $placed"
}

# clear_of_icons <step> <window id>: the window, frame and all, leaves the row
# of icons under the play area free (24..306 x 504..546 at factor 1).
clear_of_icons() {
    local x y w h left right top bottom extents
    read -r x y w h < <(client_rect "$2")
    extents=$(xprop -id "$2" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ,)
    read -r left right top bottom <<< "${extents:-0 0 0 0}"
    local ix=$((stage_x + 24 * 3 / 2)) iy=$((stage_y + 504 * 3 / 2)) iright=$((stage_x + 306 * 3 / 2))
    ((x - left > iright || x + w + right <= ix || y + h + bottom <= iy)) ||
        fail "$1: window $2 (${w}x$h at $x,$y) covers the row of icons"
}

# Pixel centres of the controls on the main window (15 twips a pixel).
left_arrow_x=$((56 + 67 / 2)); left_arrow_y=$((128 + 73 / 2))
right_arrow_x=$((152 + 67 / 2)); right_arrow_y=$((128 + 73 / 2))
check_x=$((96 + 105 / 2)); check_y=$((264 + 49 / 2))
info_x=$((24 + 42 / 2)); info_y=$((504 + 42 / 2))
help_x=$((168 + 42 / 2)); help_y=$((504 + 42 / 2))
close_x=$((264 + 42 / 2)); close_y=$((504 + 42 / 2))
heading_x=100; heading_y=20          # Label2: a click there keeps the help windows
background_x=700; background_y=580   # below the play area: a click there closes them

cd "$app" || fail "start: no scratch program folder"
unset QT_QPA_PLATFORM
export SDL_AUDIODRIVER=dummy
# The program's user folders and the window manager's settings land in the
# scratch, so each runs with its shipped configuration.
export XDG_DATA_HOME=$scratch/xdg/data XDG_CONFIG_HOME=$scratch/xdg/config XDG_CACHE_HOME=$scratch/xdg/cache
start_wm() {
    case $desktop in
    openbox) openbox > "$scratch/wm.log" 2>&1 & wm=$! ;;
    mutter) GSETTINGS_BACKEND=memory mutter --x11 --replace --sm-disable > "$scratch/wm.log" 2>&1 & wm=$! ;;
    # The mouse game runs kwin as Plasma has it, with its Breeze decoration
    # (kwin's own choice where it is installed); the keyboard game without a
    # decoration theme, which leaves windows without a frame.
    kwin)
        if [ "$mode" = keyboard ]; then
            mkdir -p "$XDG_CONFIG_HOME"
            printf '[org.kde.kdecoration2]\nlibrary=org.kde.kwin.aurorae\n' > "$XDG_CONFIG_HOME/kwinrc"
        fi
        dbus-run-session -- kwin_x11 --replace > "$scratch/wm.log" 2>&1 &
        wm=$!
        ;;
    # xfwm4 reads its settings through D-Bus.
    xfwm4) dbus-run-session -- xfwm4 --replace --sm-client-disable > "$scratch/wm.log" 2>&1 & wm=$! ;;
    marco) GSETTINGS_BACKEND=memory marco --replace --sm-disable > "$scratch/wm.log" 2>&1 & wm=$! ;;
    muffin) GSETTINGS_BACKEND=memory muffin --replace --sm-disable > "$scratch/wm.log" 2>&1 & wm=$! ;;
    esac
}
start_wm
# muffin now and then dies as it starts (in about one start of ten here,
# before the game exists); it gets one more start.
for ((tries = 0; tries < 100; ++tries)); do
    wm_running && break
    if [ -n "$wm" ] && ! kill -0 "$wm" 2>/dev/null && [ "$desktop" = muffin ]; then
        echo "($desktop ended as it started; started once more)" >&2
        tail -n 5 "$scratch/wm.log" >&2
        start_wm
        break
    fi
    sleep 0.1
done
waitfor "window manager" "$desktop running" wm_running
wayland=no
[ -n "${WAYLAND_DISPLAY:-}" ] && wayland=yes

if [ "$mode" = mouse ]; then
    # A bad QUELP_SCHAAL is reported and left out; the command line wins anyway.
    QUELP_SCHAAL=groot ./quelp --schaal 1,5 > "$scratch/quelp.log" 2>&1 &
else
    ./quelp > "$scratch/quelp.log" 2>&1 &
fi
pid=$!

find_window "agreement screen" "ZENTIX - Uw partner in educatieve software$"
agreement=$window
if [ "$mode" = mouse ]; then
    grep -q 'QUELP_SCHAAL "groot" is geen schaal' "$scratch/quelp.log" ||
        fail "agreement screen: the bad QUELP_SCHAAL is not reported"
fi
waitfor "agreement screen" "the agreement screen maximised" is_maximised "$agreement"
if [ "$mode" = mouse ]; then
    check_plain_title_bar "agreement screen" "$agreement" maximised
    comes_back "agreement screen minimised" "$agreement" minimise maximised
    agree_keys=alt+a
else
    # Its button has the keyboard: Enter presses it.
    agree_keys=Return
fi
type_keys "agreement screen" "$agreement" "$agree_keys"
# kwin through XWayland, just after it gave a window back from a minimise,
# now and then hands the window the X focus and then drops the keys (about 1
# run in 30). Like a child whose key did nothing, the test presses again,
# and says so.
for ((tries = 0; tries < 50; ++tries)); do
    visible_windows | grep -qx "$agreement" || break
    sleep 0.1
done
if visible_windows | grep -qx "$agreement"; then
    echo "NOTE ($mode, $desktop): agreement screen: $agree_keys did nothing in 5 s" \
        "(active window $(xdotool getactivewindow 2>/dev/null), focus $(xdotool getwindowfocus 2>/dev/null)); pressed again" >&2
    type_keys "agreement screen" "$agreement" "$agree_keys"
fi
wait_gone "agreement screen" "$agreement"

# The main window's title scrolls, so it is known as the program's one window.
main=
one_window() { main=$(visible_windows | head -n 1); [ -n "$main" ]; }
waitfor "main window" "the main window" one_window
waitfor "main window" "the main window maximised" is_maximised "$main"
# The window lies on the screen, and so does its row of icons; a manager may
# say that the window is maximised a moment before it gives it that size.
main_on_screen() {
    read -r main_x main_y main_width main_height < <(client_rect "$main")
    [ -n "$main_height" ] &&
        ((main_x >= 0 && main_y >= 0 && main_x + main_width <= screen_width && main_y + main_height <= screen_height))
}
within 30 main_on_screen ||
    fail "main window: not inside the screen within 30 s (${main_width:-?}x${main_height:-?} at ${main_x:-?},${main_y:-?})"
# The play area (with the row under it, 800 x 624 pixels of the layout) is
# centred in the window; it takes the top-left corner of a window too small
# for it. Its corner on the screen, in the mouse game's factor of 1.5:
stage_x=$((main_x + (main_width > 1200 ? (main_width - 1200) / 2 : 0)))
stage_y=$((main_y + (main_height > 936 ? (main_height - 936) / 2 : 0)))

shot main "$main"
if [ "$mode" = mouse ]; then
    ((stage_y + (504 + 42) * 3 / 2 <= screen_height && stage_x + 313 * 3 / 2 <= screen_width)) ||
        fail "main window: the row of icons leaves the screen (play area at $stage_x,$stage_y)"
    check_plain_title_bar "main window" "$main" maximised
    # Drawn at 1.5, the window carries no resize step of Qt's (2 x 2, from a
    # base of -2 x -2) under kwin, which kept to it and left a strip of a pixel
    # bare; and it covers the screen to its last row. (kwin_wayland on a busy
    # machine now and then gives XWayland's maximised window a row less, hints
    # or not, until the window is maximised again.)
    if [ "${desktop%-wayland}" = kwin ]; then
        waitfor "main window" "size hints without a resize step or base size" no_resize_step "$main"
    fi
    if [ "$desktop" = kwin ]; then
        covered=
        for ((tries = 0; tries < 50; ++tries)); do
            covers_screen "$main" && break
            sleep 0.1
        done
        covers_screen "$main" || fail "main window: maximised, it does not cover the screen: $covered"
    fi
    comes_back "main window made smaller" "$main" shrink maximised
    comes_back "main window minimised" "$main" minimise maximised
    # "Show desktop" hides every window; where the manager offers it, the main
    # screen comes back, as from a minimise.
    if xprop -root _NET_SUPPORTED 2> /dev/null | grep -q _NET_SHOWING_DESKTOP; then
        stdbuf -oL xprop -spy -root _NET_SHOWING_DESKTOP > "$scratch/desktop-spy" 2> /dev/null &
        desktop_spy=$!
        waitfor "show desktop" "the desktop's state watched" grep -q '^_NET_SHOWING_DESKTOP' "$scratch/desktop-spy"
        wmctrl -k on || fail "show desktop: cannot ask"
        # xprop reads the state when told of its change, so the program may
        # have asked for the windows back by then: a second report is the sign.
        shown() { grep -q '= 1$' "$scratch/desktop-spy" || (($(grep -c '^_NET_SHOWING_DESKTOP' "$scratch/desktop-spy") > 1)); }
        waitfor "show desktop" "the desktop shown" shown
        viewable() { xwininfo -id "$1" 2> /dev/null | grep -q 'Map State: IsViewable' && is_maximised "$1"; }
        waitfor "show desktop" "the main window back on screen" viewable "$main"
        kill "$desktop_spy" 2> /dev/null
        wait "$desktop_spy" 2> /dev/null
    fi

    if [ "$desktop" = sway ]; then
        # sway centres every floating window it maps: the game puts help
        # windows inside the main screen, so no window of its own appears.
        click "help windows" "$help_x" "$help_y"
        click "help windows" "$help_x" "$help_y"
        sleep 1
        [ -z "$(xdotool search --all --onlyvisible --pid "$pid" --name "UITLEG" 2> /dev/null)" ] ||
            fail "help windows: windows of their own under sway"
        shot help "$main"
        click "agreement again" "$info_x" "$info_y"
        find_window "agreement again" "ZENTIX - Uw partner in educatieve software$"
        type_keys "agreement again" "$window" alt+a
        wait_gone "agreement again" "$window"
        waitfor "back from the agreement" "the main window maximised" is_maximised "$main"
        click "help windows closed" "$background_x" "$background_y"
    else
        # Two help windows, the newest on top, both above the main window; a click
        # on the main window, and the agreement screen and back, keep them there.
        click "help windows" "$help_x" "$help_y"
        find_window "help windows" "UITLEG  BIJ   QUELP$"
        first_help=$window
        click "help windows" "$help_x" "$help_y"
        two_helps() { [ "$(visible_windows | grep -vx "$main" | wc -l)" -eq 2 ]; }
        waitfor "help windows" "a second help window" two_helps
        second_help=$(visible_windows | grep -vx -e "$main" -e "$first_help")
        check_plain_title_bar "help windows" "$second_help" fixed
        # The first at the layout's place over the play area (200, 160), the next
        # one a step of 24 pixels up and right, away from the row of icons.
        check_near "first help window" "$first_help" $((stage_x + 300)) $((stage_y + 240)) 40
        read -r first_x first_y _ < <(client_rect "$first_help")
        check_near "second help window" "$second_help" $((first_x + 36)) $((first_y - 36)) 2
        clear_of_icons "help windows" "$first_help"
        clear_of_icons "help windows" "$second_help"
        shot help "$second_help"
        waitfor "help windows" "the newest help window on top" above "$second_help" "$first_help"
        # A minimised help window comes back too (muffin hid it and left it
        # out of its taskbar). kwin minimises no help window.
        case $desktop in
        kwin | kwin-wayland) ;;
        *) comes_back "help window minimised" "$second_help" minimise normal ;;
        esac
        click "help windows" "$heading_x" "$heading_y"
        # A click raises the main window; kwin then stacks its help windows
        # afresh, the oldest on top, and the game raises the newest again.
        waitfor "help windows after a click on the main window" "the newest help window on top" \
            above "$second_help" "$first_help"
        one_more_help "help windows after a click on the main window"
        third_help=$(visible_windows | grep -vx -e "$main" -e "$first_help" -e "$second_help")
        waitfor "help windows after a click on the main window" "the third help window on top" \
            above "$third_help" "$second_help"
        for help in $(visible_windows | grep -vx "$main"); do
            clear_of_icons "three help windows" "$help"
        done
        waitfor "help windows after a click on the main window" "help above the main window" above "$first_help" "$main"
        click "agreement again" "$info_x" "$info_y"
        find_window "agreement again" "ZENTIX - Uw partner in educatieve software$"
        type_keys "agreement again" "$window" alt+a
        wait_gone "agreement again" "$window"
        waitfor "back from the agreement" "the main window maximised" is_maximised "$main"
        click "back from the agreement" "$heading_x" "$heading_y"
        one_more_help "back from the agreement"
        for help in "$first_help" "$second_help"; do
            waitfor "back from the agreement" "help window $help above the main window" above "$help" "$main"
        done
        helps=$(visible_windows | grep -vx "$main")
        click "help windows closed" "$background_x" "$background_y"
        for help in $helps; do
            wait_gone "help windows closed" "$help"
        done
    fi

    # The hidden start is 1..7; seven steps left always reach "au", three right give "ei".
    click "first answer: arrows" "$left_arrow_x" "$left_arrow_y" 7
    click "first answer: arrows" "$right_arrow_x" "$right_arrow_y" 3
    click "first answer: Juist ?" "$check_x" "$check_y"
    find_window "first answer" "^PRIMA !$"
    check_over_stage "first answer: PRIMA box" "$window"
    check_in_play_area "first answer: PRIMA box" "$window"
    # Minimising a message box takes its owner with it; both come back.
    comes_back "first answer: PRIMA box minimised" "$window" minimise normal
    waitfor "first answer: PRIMA box minimised" "the main window maximised" is_maximised "$main"
    type_keys "first answer: PRIMA box" "$window" Return
    wait_gone "first answer: PRIMA box" "$window"
    wait_scores "first answer saved" 1

    click "second answer: arrows" "$left_arrow_x" "$left_arrow_y" 7
    click "second answer: Juist ?" "$check_x" "$check_y"
    find_window "second answer" "^OEPS !$"
    check_over_stage "second answer: OEPS box" "$window"
    check_in_play_area "second answer: OEPS box" "$window"
    shot oeps "$window"
    type_keys "second answer: OEPS box" "$window" Return
    wait_gone "second answer: OEPS box" "$window"
    wait_scores "second answer saved" 2

    click "close icon" "$close_x" "$close_y"
    find_window "end question" "^EINDE VAN 'QUELP'\.$"
    check_over_stage "end question" "$window"
    type_keys "end question: Ja" "$window" Return
    find_window "top-10 window" "^  QUELP  -  DE  TOP  10$"
    top10=$window
    check_plain_title_bar "top-10 window" "$top10" fixed
    # sway's X11 manager frames no window (the compositor draws the border).
    [ "$desktop" = sway ] ||
        waitfor "top-10 window" "the frame known" eval "xprop -id $top10 _NET_FRAME_EXTENTS | grep -q ="
    sleep 0.3
    check_centred "top-10 window" "$top10"
    # The main screen is gone: a lost top-10 would leave nothing on screen.
    comes_back "top-10 window minimised" "$top10" minimise normal
    type_keys "top-10 window: Sluiten" "$top10" Return
else
    # The main screen as a child thinks over it: quiet.
    check_idle "idle main window" "$main"
    # A game of six letters: I opens the settings with the keyboard on the
    # letters, 6 chooses, Tab goes on past the sounds to "Sluiten", Enter
    # starts the game.
    look_and_type "six letters" i 6
    shot settings "$main"
    type_keys "six letters" "$main" Tab Tab Return
    # Another tune: K opens the chooser on its first tune, Down goes to the
    # next, Space chooses it, Tab goes on to "O.K." and Space plays it.
    look_and_type "another tune" k Down space
    shot tunes "$main"
    type_keys "another tune" "$main" Tab space

    # Seven steps left always reach "au", three right give "ei"; the keyboard
    # comes back to the main window after every box.
    look_and_type "first answer" Left Left Left Left Left Left Left Right Right Right Return
    find_window "first answer" "^PRIMA !$"
    type_keys "first answer: PRIMA box" "$window" Return
    wait_gone "first answer: PRIMA box" "$window"
    wait_scores "first answer saved" 1 2

    # A help window opens without taking the keyboard; Escape closes it.
    look_and_type "help window" F1
    if [ "$desktop" = sway ]; then
        shot help "$main" # inside the main screen, as sway centres every floating window
        type_keys "help window closed" "$main" Escape
    else
        find_window "help window" "UITLEG  BIJ   QUELP$"
        help=$window
        shot help "$help"
        type_keys "help window closed" "$main" Escape
        wait_gone "help window closed" "$help"
    fi
    look_and_type "second answer" Left Left Left Left Left Left Left space
    find_window "second answer" "^OEPS !$"
    shot oeps "$window"
    type_keys "second answer: OEPS box" "$window" Return
    wait_gone "second answer: OEPS box" "$window"
    wait_scores "second answer saved" 2 2

    # The window manager's close key asks the program's own question. Managers
    # that keep Alt+F4 for themselves but close no window without a close
    # button swallow it; there Ctrl+Q, the desktops' key to quit, asks. Enter
    # says yes, and Enter closes the top-10.
    close_key=alt+F4
    case $desktop in
    mutter | kwin | marco | muffin | mutter-wayland | kwin-wayland) close_key=ctrl+q ;;
    esac
    look_and_type "close key" "$close_key"
    find_window "end question" "^EINDE VAN 'QUELP'\.$"
    type_keys "end question: Ja" "$window" Return
    find_window "top-10 window" "^  QUELP  -  DE  TOP  10$"
    # The top-10 takes the keyboard by itself: under xfwm4, as the main window
    # makes way for it, the manager now and then left the keyboard with no
    # window, and the top-10 asks again.
    type_keys "top-10 window: Sluiten" "$window" Return
fi
find_window "farewell" "^  QUELP$"
waitfor "farewell" "the farewell maximised" is_maximised "$window"

# The farewell ends the program by itself 3.5 s after it appears.
ended() { ! kill -0 "$pid" 2>/dev/null; }
for ((tries = 0; tries < 200; ++tries)); do
    ended && break
    sleep 0.1
done
ended || fail "farewell: the program still runs 20 s later"
wait "$pid"
status=$?
pid=
[ "$status" -eq 0 ] || fail "farewell: the program ended with exit code $status"
kill "$wm" 2>/dev/null

level=1
[ "$mode" = keyboard ] && level=2
rows 2 "$level" > "$scratch/expected.dat"
cmp "$scorefile" "$scratch/expected.dat" >&2 || fail "top-10 file after the game differs from the expected bytes"
# In a Wayland session the game chose XWayland without a word, with Qt's
# Wayland plugin installed or not.
if [ "$wayland" = yes ] && grep -q '^qt\.' "$scratch/quelp.log"; then
    fail "the program warned on a normal start: $(grep '^qt\.' "$scratch/quelp.log")"
fi

# The practice record in the user's folder: its header and a line an answer,
# the time of each answer written as T here; and the overview made from it.
record=$XDG_DATA_HOME/Quelp/oefeningen.csv
word=trein
[ "$mode" = keyboard ] && word=geitje
printf '\xef\xbb\xbfdatum en tijd;niveau;woord;gevraagde klank;gekozen klank;goed\r\nT;%d;%s;ei;ei;ja\r\nT;%d;%s;ei;au;nee\r\n' \
    "$level" "$word" "$level" "$word" > "$scratch/expected.csv"
sed -E 's/^[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2};/T;/' "$record" | cmp - "$scratch/expected.csv" >&2 ||
    fail "practice record after the game differs from the expected lines"
./quelp --overzicht > "$scratch/overzicht.txt" 2>&1 || fail "quelp --overzicht ended with an error"
grep -qx 'ei            2  1 (50%)      au (1 keer)' "$scratch/overzicht.txt" ||
    fail "quelp --overzicht does not count the two answers: $(cat "$scratch/overzicht.txt")"
echo "PASS ($mode): two answers played, top-10 file and practice record as expected, exit code 0${idle:+; main window idle: $idle}"
