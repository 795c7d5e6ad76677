#!/bin/bash
# Starts the real program with the accessibility bus, as a screen reader
# finds it, accepts the agreement with Enter and has atspi.py read and check
# the main screen: names, roles, the Tab order, the extents on the pixels and
# the settings icon pressed through the action interface.
#
# Usage: atspi.sh <staged program folder> <folder for the tree> <factor>
#   factor  the scale factor the game is asked for with --schaal (1, 1.73).
# The tree of the main screen is left in the second folder as
# atspi-tree-<factor>.txt. Runs in Xvfb under openbox and a session bus of
# its own.

set -u
. "$(dirname "$0")/waiting.sh"
here=$(cd "$(dirname "$0")" && pwd)

if [ "${1:-}" != --inside ]; then
    stage=${1:?staged program folder}
    out=${2:?folder for the tree}
    factor=${3:?scale factor}
    [ -x "$stage/quelp" ] || { echo "FAIL: no program at $stage/quelp" >&2; exit 1; }
    mkdir -p "$out"
    scratch=$(mktemp -d "${TMPDIR:-/tmp}/quelp-atspi.XXXXXX") || exit 1
    trap 'rm -rf "$scratch"' EXIT
    cp -R "$stage" "$scratch/quelp" && chmod -R u+w "$scratch/quelp" || exit 1
    mkdir -p "$scratch/fb"
    # The design area (800 x 624) fits the screen at 1.73.
    /bin/bash "$here/../support/withxvfb.sh" -s "-screen 0 1920x1200x24 -fbdir $scratch/fb" \
        dbus-run-session -- /bin/bash "$here/atspi.sh" --inside "$scratch" "$out" "$factor"
    exit $?
fi

scratch=$2
out=$3
factor=$4
export XDG_DATA_HOME=$scratch/xdg/data XDG_CONFIG_HOME=$scratch/xdg/config XDG_CACHE_HOME=$scratch/xdg/cache
export SDL_AUDIODRIVER=dummy
unset QT_QPA_PLATFORM
# Qt speaks to the accessibility bus whether or not a screen reader asked for it.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
pid=
wm=
fail() {
    echo "FAIL (at-spi, $factor): $1" >&2
    [ -n "$pid" ] && { echo "program output:" >&2; cat "$scratch/quelp.log" >&2; kill "$pid" 2> /dev/null; }
    [ -n "$wm" ] && kill "$wm" 2> /dev/null
    exit 1
}
start_openbox

cd "$scratch/quelp" || fail "no scratch program folder"
./quelp --schaal "${factor/./,}" > "$scratch/quelp.log" 2>&1 &
pid=$!
agreement=
found_agreement() {
    agreement=$(xdotool search --onlyvisible --pid "$pid" --name "ZENTIX" 2> /dev/null | head -n 1)
    [ -n "$agreement" ] && [ "$(xdotool getactivewindow 2> /dev/null)" = "$agreement" ]
}
wait_until "the agreement screen with the keyboard" found_agreement
xdotool key Return || fail "cannot type Enter"

/usr/bin/python3 "$here/atspi.py" "$scratch/fb/Xvfb_screen0" "$factor" "$out/atspi-tree-$factor.txt" \
    "$pid" || fail "the main screen as a screen reader reads it"
kill "$pid" 2> /dev/null
wait "$pid" 2> /dev/null
kill "$wm" 2> /dev/null
exit 0
