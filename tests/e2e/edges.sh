#!/bin/bash
# The agreement and the main screen, maximised by a window manager at the
# game's own factor, are painted to their last row and column of pixels: a
# manager's size need not be a whole number of the program's pixels (xfwm4
# gives 1056 rows on a 1920 x 1080 screen, 610.4 at 1.73; kwin with Breeze
# 2119 rows on 3840 x 2160, 612.4 at 3.46), and the rest of the window must
# not stay black. Each edge must hold no black (Xvfb's unpainted colour) and
# go on as the row or column beside it.
#
# Usage: edges.sh <staged program folder> <folder for failure pictures> <manager> <width>x<height>

set -u
. "$(dirname "$0")/waiting.sh"
here=$(cd "$(dirname "$0")" && pwd)

if [ "${1:-}" != --inside ]; then
    stage=$(cd "${1:?staged program folder}" && pwd)
    out=${2:?folder for failure pictures}
    manager=${3:?window manager}
    size=${4:?screen size}
    [ -x "$stage/quelp" ] || { echo "FAIL: no program at $stage/quelp" >&2; exit 1; }
    mkdir -p "$out" && rm -f "$out/e2e-edges-$manager-failure.png"
    scratch=$(mktemp -d "${TMPDIR:-/tmp}/quelp-edges.XXXXXX") || exit 1
    trap 'rm -rf "$scratch"' EXIT
    mkdir -p "$scratch/fb" "$scratch/home"
    cp -R "$stage" "$scratch/quelp" || exit 1
    /bin/bash "$here/../support/withxvfb.sh" -s "-screen 0 ${size}x24 -fbdir $scratch/fb" \
        /bin/bash "$here/edges.sh" --inside "$scratch" "$out" "$manager"
    exit $?
fi

scratch=$2
out=$3
manager=$4
export HOME=$scratch/home SDL_AUDIODRIVER=dummy
export XDG_DATA_HOME=$scratch/xdg/data XDG_CONFIG_HOME=$scratch/xdg/config XDG_CACHE_HOME=$scratch/xdg/cache
unset QT_QPA_PLATFORM QUELP_SCHAAL
pid=
wm=
fail() {
    echo "FAIL (edges, $manager): $1" >&2
    /usr/bin/python3 "$here/xwdpng.py" "$scratch/fb/Xvfb_screen0" "$out/e2e-edges-$manager-failure.png"
    [ -n "$pid" ] && { cat "$scratch/quelp.log" >&2; kill "$pid" 2> /dev/null; }
    [ -n "$wm" ] && { tail -n 5 "$scratch/wm.log" >&2; kill "$wm" 2> /dev/null; }
    exit 1
}

start_wm() {
    case $manager in
    xfwm4) dbus-run-session -- xfwm4 --replace --sm-client-disable > "$scratch/wm.log" 2>&1 & wm=$! ;;
    kwin) dbus-run-session -- kwin_x11 --replace > "$scratch/wm.log" 2>&1 & wm=$! ;;
    *) fail "no such window manager here" ;;
    esac
}
# A manager that ended as it started (kwin did, once, on a loaded machine)
# gets one more start.
start_wm
if ! within 30 wm_running && ! kill -0 "$wm" 2> /dev/null; then
    echo "($manager ended as it started; started once more)" >&2
    tail -n 5 "$scratch/wm.log" >&2
    start_wm
fi
wait_until "$manager" wm_running

cd "$scratch/quelp" || fail "no program folder"
./quelp > "$scratch/quelp.log" 2>&1 &
pid=$!

# maximised <title>: the program's window of that title (other than the
# agreement's, whose id is in $agreement) is maximised and has the keyboard;
# its id in $id.
agreement=
maximised() {
    id=$(xdotool search --all --onlyvisible --pid "$pid" --name "$1" 2> /dev/null | grep -vx "${agreement:-none}" | head -n 1)
    [ -n "$id" ] && xprop -id "$id" _NET_WM_STATE 2> /dev/null | grep -q _NET_WM_STATE_MAXIMIZED_VERT &&
        [ "$(xdotool getactivewindow 2> /dev/null)" = "$id" ]
}

# edges_painted: the window's last row of pixels equals the row above it and
# its last column the column before it, on the screen (the framebuffer).
edges_painted() {
    local x y w h
    read -r x y w h < <(xwininfo -id "$id" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
        /Width:/ {w = $NF} /Height:/ {h = $NF} END {print x, y, w, h}')
    geometry="${w}x$h at $x,$y"
    /usr/bin/python3 - "$scratch/fb/Xvfb_screen0" "$x" "$y" "$w" "$h" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
f = struct.unpack(">25I", data[:100])
start, line = f[0] + f[19] * 12, f[12]
x, y, w, h = (int(v) for v in sys.argv[2:6])
pixel = lambda px, py: data[start + py * line + px * 4:start + py * line + px * 4 + 3]
row = lambda py: [pixel(px, py) for px in range(x, x + w)]
column = lambda px: [pixel(px, py) for py in range(y, y + h)]
# Xvfb shows an unpainted pixel black; the game paints no black at these edges.
black = b"\0\0\0"
bad = []
for name, edge, before in (("last row", row(y + h - 1), row(y + h - 2)),
                           ("last column", column(x + w - 1), column(x + w - 2))):
    if black in edge:
        bad.append("%s black at %d pixels" % (name, edge.count(black)))
    elif edge != before:
        bad.append("%s unlike the one before it" % name)
if bad:
    print(", ".join(bad), file=sys.stderr)
    sys.exit(1)
PY
}

maximised_with_edges() {
    maximised "$1" && edges_painted 2> "$scratch/edges.txt"
}

# The main screen's title scrolls: it is the one other window.
for step in "agreement screen:ZENTIX - Uw partner in educatieve software\$" "main screen:."; do
    name=${step%%:*} title=${step#*:}
    within 30 maximised_with_edges "$title" ||
        fail "$name: not maximised with its edges painted within 30 s (${geometry:-no window}: $(cat "$scratch/edges.txt"))"
    echo "$name: ${geometry}, edges painted"
    if [ "$name" = "agreement screen" ]; then
        agreement=$id
        xdotool key Return
    fi
done
kill "$pid" 2> /dev/null
kill "$wm" 2> /dev/null
echo "PASS (edges, $manager)"
