#!/usr/bin/python3
"""Reads the main screen of the running game through the accessibility bus, as
a screen reader does, and checks it against the screen.

    atspi.py <framebuffer file> <factor> <tree file> <the game's process id>

The game has just shown its main screen. Checks: the names and roles of the
controls, that hidden controls are not there, the Tab order (keys typed with
xdotool), that every control's extents lie on its pixels on the screen (the
X server's framebuffer, an XWD file), that the settings icon is pressed
through the action interface, and that the main screen leaves the tree when
the key icon hides it behind the agreement. The tree is written to <tree
file>. Exit code 1 with a line on stderr for the first check that fails.
"""

import ctypes
import mmap
import struct
import subprocess
import sys
import time

import pyatspi

FRAMEBUFFER, FACTOR, TREE_FILE, PID = sys.argv[1], float(sys.argv[2]), sys.argv[3], sys.argv[4]

# The design area whose place on the stage the layout gives, in pixels at factor 1.
STAGE = (800, 624)

# The loudspeaker beside the word shows where the voice can be loaded.
try:
    ctypes.CDLL("libespeak-ng.so.1")
    VOICE = True
except OSError:
    VOICE = False

# Every control of the main screen that is shown, in order: role, name and,
# for those it checks, its box on the stage in pixels at factor 1.
MAIN_SCREEN = [
    ("separator", "onderrand van het speelveld", (0, 559, 800, 2)),
    ("separator", "rechterrand van het speelveld", (799, 0, 2, 560)),
    ("filler", "menubalk", (16, 496, 297, 57)),
    ("push button", "Over ZENTIX", (24, 504, 42, 42)),
    ("push button", "muziek aan of uit", (72, 504, 42, 42)),
    ("push button", "achtergrondmuziek kiezen", (120, 504, 42, 42)),
    ("push button", "uitleg", (168, 504, 42, 42)),
    ("push button", "instellingen", (216, 504, 42, 42)),
    ("push button", "afsluiten", (264, 504, 42, 42)),
    ("label", "Zoek de klank en maak het juiste woord.", None),
    ("label", None, None),  # the word, as it is shown
] + ([("push button", "woord beluisteren", (272, 67, 40, 40))] if VOICE else []) + [
    ("push button", "pijl naar links", (56, 128, 67, 73)),
    ("push button", "pijl naar rechts", (152, 128, 67, 73)),
    ("label", "Gebruik de twee pijlen.", None),
    ("label", "je punten", None),
    ("label", "je punten: 0", None),
    ("label", "oefening", None),
    ("label", "oefening: 1", None),
    ("image", "bloementekening", (320, 40, 473, 511)),
    ("push button", "Juist ?", (96, 264, 105, 49)),
]
ICONS = ["Over ZENTIX", "muziek aan of uit", "achtergrondmuziek kiezen", "uitleg", "instellingen", "afsluiten"]
TAB_ORDER = ICONS + (["woord beluisteren"] if VOICE else []) + ["pijl naar links", "pijl naar rechts", "Juist ?"]
SETTINGS = [
    ("panel", "aantal letters", (160, 264, 153, 129)),
    ("panel", "geluiden", (160, 392, 153, 97)),
]
LETTERS = [("radio button", "5 letters"), ("radio button", "6 letters"), ("radio button", "7 letters")]
SOUNDS = [("check box", "geluiden aan of uit"), ("push button", "Sluiten")]

# Colours on the screen: the menu bar, the yellow of "Juist ?".
MENU_BAR = (255, 255, 192)


def fail(message):
    print("FAIL (at-spi, factor %g): %s" % (FACTOR, message), file=sys.stderr)
    sys.exit(1)


def wait_for(what, check, seconds=10):
    end = time.time() + seconds
    while time.time() < end:
        found = check()
        if found:
            return found
        time.sleep(0.1)
    fail("%s not within %d s" % (what, seconds))


def extents(acc):
    box = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return (box.x, box.y, box.width, box.height)


def children(acc):
    return [child for child in acc if child is not None]


def describe(acc, depth=0, lines=None):
    """The tree under acc, one control a line, as the note shows it."""
    lines = [] if lines is None else lines
    states = acc.getState()
    marks = [name for name, state in (("focusable", pyatspi.STATE_FOCUSABLE), ("focused", pyatspi.STATE_FOCUSED),
                                      ("checked", pyatspi.STATE_CHECKED)) if states.contains(state)]
    try:
        action = acc.queryAction()
        actions = ["%s(%s)" % (action.getName(i), action.getKeyBinding(i)) for i in range(action.nActions)]
    except NotImplementedError:
        actions = []
    lines.append("%s%s \"%s\" [%s] at %s%s%s" % (
        "  " * depth, acc.getRoleName(), acc.name, acc.description, "%d,%d %dx%d" % extents(acc),
        (" " + ",".join(marks)) if marks else "", (" " + " ".join(actions)) if actions else ""))
    for child in children(acc):
        describe(child, depth + 1, lines)
    return lines


class Screen:
    """The X server's framebuffer as Xvfb writes it: an XWD file of 32-bit pixels."""

    def __init__(self, path):
        with open(path, "rb") as f:
            data = mmap.mmap(f.fileno(), 0, access=mmap.ACCESS_READ)
        fields = struct.unpack(">25I", data[:100])
        header, width, height, byte_order, bits, line = fields[0], fields[4], fields[5], fields[7], fields[11], fields[12]
        colours = fields[19]
        if bits != 32:
            fail("framebuffer of %d bits a pixel" % bits)
        self.data, self.width, self.height, self.line = data, width, height, line
        self.start = header + colours * 12
        self.little = byte_order == 0

    def pixel(self, x, y):
        at = self.start + y * self.line + x * 4
        b0, b1, b2, b3 = self.data[at:at + 4]
        return (b2, b1, b0) if self.little else (b1, b2, b3)


def near(colour, wanted, slack=24):
    return all(abs(a - b) <= slack for a, b in zip(colour, wanted))


def xwindow_geometry():
    """The inner area of the game's one window on screen, as the X server has it."""
    ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", PID], capture_output=True,
                         text=True).stdout.split()
    if len(ids) != 1:
        return None
    for wid in ids:
        info = subprocess.run(["xwininfo", "-id", wid], capture_output=True, text=True).stdout
        values = {}
        for line in info.splitlines():
            key, _, value = line.strip().partition(":")
            values[key] = value.strip()
        if "Width" in values:
            return (int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"]),
                    int(values["Width"]), int(values["Height"]))
    return None


def main():
    desktop = pyatspi.Registry.getDesktop(0)
    app = wait_for("the game on the accessibility bus",
                   lambda: next((a for a in pyatspi.Registry.getDesktop(0) if a is not None and a.name.lower() == "quelp"),
                                None), 30)
    main_window = wait_for("the main screen", lambda: next(
        (w for w in children(app) if w.name == "Quelp" and w.getState().contains(pyatspi.STATE_SHOWING)), None))
    del desktop

    # The window where the X server has it.
    window = extents(main_window)
    inner = wait_for("the main window in the X server", xwindow_geometry)
    if any(abs(a - b) > 1 for a, b in zip(window, inner)):
        fail("the main screen is said to be at %s, the X server has it at %s" % (window, inner))
    # The stage is centred in the window in Qt's own pixels, or in its
    # top-left corner when the window is smaller.
    logical = (round(window[2] / FACTOR), round(window[3] / FACTOR))
    stage = tuple(window[i] + max(0, (logical[i] - STAGE[i]) // 2) * FACTOR for i in (0, 1))

    def expected(box):
        return tuple(round(v) for v in (stage[0] + box[0] * FACTOR, stage[1] + box[1] * FACTOR,
                                        box[2] * FACTOR, box[3] * FACTOR))

    def check_controls(parent, wanted, what):
        found = children(parent)
        got = [(c.getRoleName(), c.name) for c in found]
        same = len(got) == len(wanted) and all(
            w[0] == g[0] and (w[1] is None or w[1] == g[1]) for w, g in zip(wanted, got))
        if not same:
            fail("%s holds %s, not %s" % (what, got, [(w[0], w[1]) for w in wanted]))
        for control, want in zip(found, wanted):
            if len(want) > 2 and want[2] is not None:
                place, should = extents(control), expected(want[2])
                if any(abs(a - b) > 2 for a, b in zip(place, should)):
                    fail("\"%s\" is said to be at %s, it is drawn at %s" % (control.name, place, should))
        return found

    controls = check_controls(main_window, MAIN_SCREEN, "the main screen")
    by_name = {c.name: c for c in controls}
    word = controls[10]
    if "twee streepjes" not in word.description or "- -" not in word.name:
        fail("the word is read as \"%s\" (%s)" % (word.name, word.description))
    for icon in ICONS:
        action = by_name[icon].queryAction()
        if action.getName(0) != "Press" or not action.getKeyBinding(0):
            fail("\"%s\" has no press action with its key" % icon)
        if "toets" not in by_name[icon].description and "Ctrl+Q" not in by_name[icon].description:
            fail("the description of \"%s\" names no key: %s" % (icon, by_name[icon].description))

    # The extents lie on the pixels: the icons on their grey bevels with the
    # menu bar between them, "Juist ?" on its yellow.
    screen = Screen(FRAMEBUFFER)
    for icon in ICONS:
        x, y, w, h = extents(by_name[icon])
        inside = [screen.pixel(x + 3, y + 3), screen.pixel(x + w - 4, y + h - 4)]
        outside = [screen.pixel(x - 3, y + h // 2), screen.pixel(x + w + 2, y + h // 2)]
        if any(near(c, MENU_BAR, 8) for c in inside) or not all(near(c, MENU_BAR, 8) for c in outside):
            fail("the icon \"%s\" at %s does not lie on its picture: inside %s, outside %s" % (icon, (x, y, w, h),
                                                                                          inside, outside))
    # Above and below its caption, inside its focus mark.
    x, y, w, h = extents(by_name["Juist ?"])
    for px, py in ((x + w // 2, y + h * 22 // 100), (x + w // 2, y + h * 80 // 100)):
        colour = screen.pixel(px, py)
        if not (colour[0] > 200 and colour[1] > 200 and colour[2] < 170):
            fail("\"Juist ?\" at %s is not yellow at %d,%d: %s" % ((x, y, w, h), px, py, colour))

    with open(TREE_FILE, "w") as out:
        out.write("\n".join(describe(main_window)) + "\n")

    # Tab goes as the eye reads, from "Juist ?" round to it again. The game
    # holds keys back for half a second after its screen appears, a pause
    # that cannot be seen from outside: a child's look at the screen.
    if not by_name["Juist ?"].getState().contains(pyatspi.STATE_FOCUSED):
        fail("the keyboard does not start on \"Juist ?\"")
    time.sleep(0.6)
    for name in TAB_ORDER:
        subprocess.run(["xdotool", "key", "Tab"], check=True)
        wait_for("Tab to \"%s\"" % name, lambda: by_name[name].getState().contains(pyatspi.STATE_FOCUSED), 5)

    # The settings icon pressed through its action: the panel is there, in
    # its place, with its controls.
    action = by_name["instellingen"].queryAction()
    if not action.doAction(0):
        fail("the press action of the settings icon failed")
    wait_for("the settings in the tree", lambda: len(children(main_window)) == len(MAIN_SCREEN) + 2)
    panels = check_controls(main_window, MAIN_SCREEN + SETTINGS, "the main screen with its settings")
    check_controls(panels[-2], LETTERS, "the letters")
    check_controls(panels[-1], SOUNDS, "the sounds")
    if not children(panels[-2])[0].getState().contains(pyatspi.STATE_CHECKED):
        fail("\"5 letters\" is not checked")
    with open(TREE_FILE, "a") as out:
        out.write("\nwith the settings:\n" + "\n".join(describe(main_window)) + "\n")

    # The key icon shows the agreement and hides the main screen: only the
    # window on the screen is left in the tree.
    if not by_name["Over ZENTIX"].queryAction().doAction(0):
        fail("the press action of the key icon failed")
    wait_for("the agreement alone under the application",
             lambda: [w.name for w in children(app)] == ["ZENTIX - Uw partner in educatieve software"])
    if children(main_window):
        fail("the hidden main screen still shows %d controls" % len(children(main_window)))
    print("PASS (at-spi, factor %g): %d controls named and placed, Tab order, settings pressed, "
          "a hidden main screen left out" % (FACTOR, len(MAIN_SCREEN)))


main()
