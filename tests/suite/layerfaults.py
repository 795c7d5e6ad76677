#!/usr/bin/env python3
"""The layers check fails where it should.

Builds small trees, each with an ARCHITECTURE.md dependency list and a few
folders under src/, runs layers.py on each and compares its verdict: a tree as
documented passes; a forbidden include, a forbidden library, two folders that
include each other and a list with a cycle each fail, naming the fault.
Usage: layerfaults.py <layers.py>
"""
import pathlib
import subprocess
import sys
import tempfile

layers = sys.argv[1]

LIST = """# Map

Dependencies point one way, down this list:

```
{}
```
"""

# name: (dependency list, {file: text}, expected exit code, text the verdict holds)
CASES = {
    "as documented": (
        "top  ->  bottom\nbottom  ->  Qt",
        {"top/a.cpp": '#include "bottom/b.h"\n', "bottom/b.h": "#pragma once\n"},
        0, "PASS"),
    "include the list forbids": (
        "top  ->  bottom\nbottom  ->  Qt",
        {"top/a.h": "#pragma once\n", "bottom/b.cpp": '#include "top/a.h"\n'},
        1, "bottom -> top is not allowed by ARCHITECTURE.md (src/bottom/b.cpp:1)"),
    "include through the parent folder": (
        "top  ->  bottom\nbottom  ->  Qt",
        {"top/a.h": "#pragma once\n", "bottom/b.cpp": '#include "../top/a.h"\n'},
        1, "bottom -> top is not allowed"),
    "library the list forbids": (
        "top  ->  bottom\nbottom  ->  Qt",
        {"top/CMakeLists.txt": "add_library(quelp_top STATIC a.cpp)\n",
         "bottom/CMakeLists.txt": "add_library(quelp_bottom STATIC b.cpp)\n"
                                  "target_link_libraries(quelp_bottom PUBLIC quelp_top)\n"},
        1, "bottom -> top is not allowed by ARCHITECTURE.md (src/bottom/CMakeLists.txt links quelp_top)"),
    "two folders include each other": (
        "left  ->  right\nright  ->  Qt",
        {"left/a.cpp": '#include "right/b.h"\n', "right/b.h": "#pragma once\n",
         "right/b.cpp": '#include "left/a.h"\n', "left/a.h": "#pragma once\n"},
        1, "left and right depend on each other (src/left/a.cpp:1; src/right/b.cpp:1)"),
    "list with a cycle": (
        "left  ->  right\nright  ->  left",
        {"left/a.h": "#pragma once\n", "right/b.h": "#pragma once\n"},
        1, "ARCHITECTURE.md's list has a cycle through left"),
    "folder the list does not name": (
        "top  ->  Qt",
        {"top/a.h": "#pragma once\n", "stray/b.h": "#pragma once\n"},
        1, "src/stray is not in ARCHITECTURE.md's dependency list"),
}

faults = []
for name, (dependencies, files, code, verdict) in CASES.items():
    with tempfile.TemporaryDirectory() as folder:
        root = pathlib.Path(folder)
        (root / "ARCHITECTURE.md").write_text(LIST.format(dependencies), encoding="utf-8")
        for path, text in files.items():
            (root / "src" / path).parent.mkdir(parents=True, exist_ok=True)
            (root / "src" / path).write_text(text, encoding="utf-8")
        run = subprocess.run([sys.executable, layers, str(root)], capture_output=True, text=True)
        if run.returncode != code or verdict not in run.stdout:
            faults.append(f"{name}: exit {run.returncode} (wanted {code}), said:\n    "
                          + run.stdout.strip().replace("\n", "\n    ")
                          + f"\n  wanted a line with: {verdict}")
if faults:
    print("FAIL:\n  " + "\n  ".join(faults))
    sys.exit(1)
print(f"PASS: {len(CASES)} trees judged as they should be")
