#!/bin/bash
# A factor asked for that the screen cannot hold is lowered: the real
# program started with --schaal 2 on a screen of 1920 x 1080 (under openbox)
# says in one line that it uses 1.73, and its main screen with the row of
# icons lies inside the screen, as a screen reader reads their places; a
# click on the door icon, where the screen shows it, asks the exit question.
#
# Usage: scalelimit.sh <staged program folder>
# Runs in Xvfb with a session bus of its own.

set -u
. "$(dirname "$0")/waiting.sh"
here=$(cd "$(dirname "$0")" && pwd)

if [ "${1:-}" != --inside ]; then
    stage=${1:?staged program folder}
    [ -x "$stage/quelp" ] || { echo "FAIL: no program at $stage/quelp" >&2; exit 1; }
    scratch=$(mktemp -d "${TMPDIR:-/tmp}/quelp-scalelimit.XXXXXX") || exit 1
    trap 'rm -rf "$scratch"' EXIT
    cp -R "$stage" "$scratch/quelp" && chmod -R u+w "$scratch/quelp" || exit 1
    /bin/bash "$here/../support/withxvfb.sh" -s "-screen 0 1920x1080x24" \
        dbus-run-session -- /bin/bash "$here/scalelimit.sh" --inside "$scratch"
    exit $?
fi

scratch=$2
export XDG_DATA_HOME=$scratch/xdg/data XDG_CONFIG_HOME=$scratch/xdg/config XDG_CACHE_HOME=$scratch/xdg/cache
export XDG_RUNTIME_DIR=$scratch/run
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
export SDL_AUDIODRIVER=dummy
unset QT_QPA_PLATFORM QUELP_SCHAAL QT_SCALE_FACTOR
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
pid=
wm=
stop_all() {
    [ -n "$pid" ] && kill "$pid" 2> /dev/null
    [ -n "$wm" ] && kill "$wm" 2> /dev/null
}
trap stop_all EXIT
fail() {
    echo "FAIL (scale limit): $1" >&2
    [ -n "$pid" ] && { echo "program output:" >&2; cat "$scratch/quelp.log" >&2; }
    exit 1
}
active_is() { [ "$(xdotool getactivewindow 2> /dev/null)" = "$1" ]; }

start_openbox

cd "$scratch/quelp" || fail "no scratch program folder"
./quelp --schaal 2 > "$scratch/quelp.log" 2>&1 &
pid=$!
agreement=
found_agreement() { agreement=$(xdotool search --onlyvisible --pid "$pid" --name "ZENTIX" 2> /dev/null | head -n 1);
                    [ -n "$agreement" ] && active_is "$agreement"; }
wait_until "the agreement screen" found_agreement
said=$(grep -c '^quelp: ' "$scratch/quelp.log")
grep -qxF "quelp: De schaal 2 is te groot voor dit scherm (1920 × 1080); het spel gebruikt 1,73, de grootste die past." \
    "$scratch/quelp.log" || fail "no line that the factor is lowered to 1.73"
[ "$said" = 1 ] || fail "$said lines of the program's own, not one"
sleep 0.6
xdotool key Return || fail "cannot type Enter"

# The main screen and its six icons, where a screen reader finds them, all
# inside the screen; then the door icon clicked at its middle.
door=$(/usr/bin/python3 - <<'PY'
import sys, time
import pyatspi

ICONS = ["Over ZENTIX", "muziek aan of uit", "achtergrondmuziek kiezen", "uitleg", "instellingen", "afsluiten"]
SCREEN = (1920, 1080)

def fail(message):
    print("FAIL (scale limit): " + message, file=sys.stderr)
    sys.exit(1)

def extents(acc):
    box = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return (box.x, box.y, box.width, box.height)

def inside(box):
    return box[2] > 0 and box[3] > 0 and box[0] >= 0 and box[1] >= 0 and \
        box[0] + box[2] <= SCREEN[0] and box[1] + box[3] <= SCREEN[1]

main = None
for _ in range(300):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name.lower() == "quelp":
            main = next((w for w in app if w is not None and w.name == "Quelp"
                         and w.getState().contains(pyatspi.STATE_SHOWING)), None)
    if main is not None and extents(main)[2] > 0:
        break
    time.sleep(0.1)
if main is None:
    fail("no main screen on the accessibility bus within 30 s")
time.sleep(1)
window = extents(main)
if not inside(window):
    fail("the main screen lies at %s, outside the screen %s" % (window, SCREEN))
icons = {c.name: extents(c) for c in main if c is not None and c.name in ICONS}
for name in ICONS:
    if name not in icons:
        fail("no icon \"%s\" on the main screen" % name)
    if not inside(icons[name]):
        fail("the icon \"%s\" lies at %s, outside the screen %s" % (name, icons[name], SCREEN))
# At 1.73 an icon of 42 pixels is 73 on the screen.
if not all(70 <= box[2] <= 76 for box in icons.values()):
    fail("the icons are not drawn at 1.73: %s" % icons)
box = icons["afsluiten"]
print("%d %d" % (box[0] + box[2] // 2, box[1] + box[3] // 2))
PY
) || fail "the main screen as a screen reader reads it"
main=$(xdotool search --onlyvisible --pid "$pid" --class quelp 2> /dev/null | head -n 1)
[ -n "$main" ] && wait_until "the main screen with the keyboard" active_is "$main"
# Keys and clicks count once the main screen has been seen for a moment.
sleep 0.6
read -r x y <<< "$door"
xdotool mousemove "$x" "$y" click 1 || fail "cannot click at $x,$y"
question_shown() { xdotool search --onlyvisible --pid "$pid" --name "^EINDE VAN 'QUELP'\.$" > /dev/null 2>&1; }
wait_until "the exit question after a click on the door icon at $x,$y" question_shown
echo "PASS (scale limit): --schaal 2 on 1920 x 1080 played at 1.73, the door icon at $x,$y"
exit 0
