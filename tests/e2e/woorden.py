#!/usr/bin/python3
"""Reads the word-list window of the running program through the
accessibility bus, as a screen reader does, and prints one line a word of the
list "Zo ziet het kind ze" (the name each item is read by).

    woorden.py <the program's process id>

Exit code 1 when the window or its list is not found within ten seconds.
"""

import sys
import time

import pyatspi

PID = int(sys.argv[1])


def find(node, role, name):
    if node is None:
        return None
    if node.getRoleName() == role and node.name == name:
        return node
    for child in node:
        found = find(child, role, name)
        if found is not None:
            return found
    return None


def items():
    for app in pyatspi.Registry.getDesktop(0):
        if app is None or app.get_process_id() != PID:
            continue
        listed = find(app, "list", "Zo ziet het kind ze")
        if listed is not None:
            return [child.name for child in listed]
    return None


for _ in range(100):
    found = items()
    if found is not None:
        print("\n".join(found))
        sys.exit(0)
    time.sleep(0.1)
print("woorden.py: no list \"Zo ziet het kind ze\" on the accessibility bus", file=sys.stderr)
sys.exit(1)
