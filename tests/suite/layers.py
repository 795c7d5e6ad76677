#!/usr/bin/env python3
"""The folders of src/ depend on each other only as ARCHITECTURE.md says.

Reads the dependency list of ARCHITECTURE.md ("app -> practice, exercise, ..."),
then every #include "<folder>/..." (or "../<folder>/...") of src/ and every
quelp_* library that a folder's CMakeLists.txt links, and fails on a dependency
the list does not allow, on two folders that depend on each other, and on a
list with a cycle. layerfaults.py holds it to that.
Usage: layers.py <source folder>
"""
import pathlib
import re
import sys

root = pathlib.Path(sys.argv[1])
src = root / "src"
faults = []

# The documented list: the code block that follows "Dependencies point one way".
doc = (root / "ARCHITECTURE.md").read_text(encoding="utf-8")
block = re.search(r"Dependencies point one way.*?```\n(.*?)```", doc, re.S)
if not block:
    sys.exit("FAIL: ARCHITECTURE.md has no dependency list")
allowed = {}
for line in block.group(1).splitlines():
    if "->" not in line:
        continue
    name, targets = (part.strip() for part in line.split("->", 1))
    targets = re.sub(r"\([^)]*\)", "", targets)
    allowed[name] = {t.strip() for t in targets.split(",") if t.strip()}

folders = sorted(p.name for p in src.iterdir() if p.is_dir())
for folder in folders:
    if folder not in allowed:
        faults.append(f"src/{folder} is not in ARCHITECTURE.md's dependency list")
for name in allowed:
    if name not in folders and name != "resources":
        faults.append(f"ARCHITECTURE.md lists {name}, which is no folder of src/")

# Which folder each library of ours is made in.
library_folder = {}
for cmake in list(src.glob("*/CMakeLists.txt")) + list(root.glob("resources/CMakeLists.txt")):
    for library in re.findall(r"add_library\((quelp_\w+)", cmake.read_text(encoding="utf-8")):
        library_folder[library] = cmake.parent.name

used = {folder: {} for folder in folders}  # folder -> {other folder: where}
for folder in folders:
    cmake = src / folder / "CMakeLists.txt"
    if cmake.exists():
        for call in re.findall(r"target_link_libraries\((.*?)\)", cmake.read_text(encoding="utf-8"), re.S):
            for library in re.findall(r"\bquelp_\w+", call):
                other = library_folder.get(library)
                if other and other != folder:
                    used[folder].setdefault(other, f"{cmake.relative_to(root)} links {library}")
    for path in sorted((src / folder).rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
            match = re.match(r'\s*#\s*include\s+"(?:\.\./)*([^/".]+)/', line)
            if match and match.group(1) in folders and match.group(1) != folder:
                used[folder].setdefault(match.group(1), f"{path.relative_to(root)}:{number}")

for folder, others in used.items():
    for other, where in sorted(others.items()):
        if other not in allowed.get(folder, set()):
            faults.append(f"{folder} -> {other} is not allowed by ARCHITECTURE.md ({where})")
        if folder in used.get(other, {}):
            if folder < other:
                faults.append(f"{folder} and {other} depend on each other "
                              f"({where}; {used[other][folder]})")

# The documented list itself points one way.
def reaches(start, goal, seen):
    for nxt in allowed.get(start, ()):
        if nxt == goal or (nxt not in seen and reaches(nxt, goal, seen | {nxt})):
            return True
    return False
for name in allowed:
    if reaches(name, name, {name}):
        faults.append(f"ARCHITECTURE.md's list has a cycle through {name}")

if faults:
    print("FAIL:\n  " + "\n  ".join(faults))
    sys.exit(1)
print(f"PASS: {sum(len(o) for o in used.values())} dependencies between {len(folders)} folders, all as documented")
