#!/bin/bash
# The windows a parent or teacher opens from the menu, the practice overview
# and the word-list window, fit a screen of 800 x 600 with their title bar
# and frame, as the window manager (openbox) frames them.
#
# Usage: fits800.sh <staged program folder> <folder for screenshots>
# Leaves fits800-overzicht.png and fits800-woorden.png.

set -u
. "$(dirname "$0")/waiting.sh"
here=$(cd "$(dirname "$0")" && pwd)

if [ "${1:-}" != --inside ]; then
    stage=$(cd "${1:?staged program folder}" && pwd)
    out=${2:?folder for screenshots}
    [ -x "$stage/quelp" ] || { echo "FAIL: no program at $stage/quelp" >&2; exit 1; }
    mkdir -p "$out"
    scratch=$(mktemp -d "${TMPDIR:-/tmp}/quelp-fits800.XXXXXX") || exit 1
    trap 'rm -rf "$scratch"' EXIT
    mkdir -p "$scratch/fb" "$scratch/home"
    /bin/bash "$here/../support/withxvfb.sh" -s "-screen 0 800x600x24 -fbdir $scratch/fb" /bin/bash "$here/fits800.sh" --inside "$stage" "$scratch" "$out"
    exit $?
fi

stage=$2
scratch=$3
out=$4
export HOME=$scratch/home SDL_AUDIODRIVER=dummy
unset XDG_DATA_HOME QT_QPA_PLATFORM QUELP_SCHAAL
pid=
wm=
fail() {
    echo "FAIL (800 x 600): $1" >&2
    /usr/bin/python3 "$here/xwdpng.py" "$scratch/fb/Xvfb_screen0" "$out/fits800-failure.png"
    [ -n "$pid" ] && { cat "$scratch/quelp.log" >&2; kill "$pid" 2> /dev/null; }
    [ -n "$wm" ] && kill "$wm" 2> /dev/null
    exit 1
}

start_openbox

# framed <title>: the program's window of that title is framed (its frame's
# extents in $extents, its id in $id) and has the keyboard.
framed() {
    id=$(xdotool search --onlyvisible --pid "$pid" --name "$1" 2> /dev/null | head -n 1)
    [ -n "$id" ] && extents=$(xprop -id "$id" _NET_FRAME_EXTENTS 2> /dev/null | sed -n 's/.*= //p' | tr -d ,) &&
        [ -n "$extents" ] && [ "$(xdotool getactivewindow 2> /dev/null)" = "$id" ]
}

# check <name> <title> <options...>: starts the window, waits until it is
# framed, and checks frame and all against the screen.
check() {
    local name=$1 title=$2 x y w h left right top bottom
    shift 2
    (cd "$HOME" && exec "$stage/quelp" "$@" > "$scratch/quelp.log" 2>&1) &
    pid=$!
    id= extents=
    wait_until "$name: a framed window \"$title\" with the keyboard" framed "$title"
    sleep 0.5
    read -r left right top bottom <<< "$extents"
    read -r x y w h < <(xwininfo -id "$id" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
        /Width:/ {w = $NF} /Height:/ {h = $NF} END {print x, y, w, h}')
    ((x - left >= 0 && y - top >= 0 && x + w + right <= 800 && y + h + bottom <= 600)) ||
        fail "$name: ${w}x$h at $x,$y with its frame ($extents) does not fit 800 x 600"
    echo "$name: ${w}x$h at $x,$y, frame $extents: fits 800 x 600"
    /usr/bin/python3 "$here/xwdpng.py" "$scratch/fb/Xvfb_screen0" "$out/fits800-$name.png"
    xdotool key Escape
    wait_until "$name: the program ended by Escape" program_ended
    pid=
}

check overzicht "OEFENOVERZICHT" --overzicht --venster
check woorden "EIGEN WOORDEN" --woorden
kill "$wm" 2> /dev/null
exit 0
