#!/bin/sh
# Formats every C++ file of the tree (src, tests, bench, tools) by .clang-format;
# with --check it changes nothing and names each file that is not formatted,
# and fails if there is one. Exits 77 (a skip to CTest) without clang-format.
# Usage: tools/format.sh [--check] [source folder]
set -eu
check=no
if [ "${1:-}" = --check ]; then
    check=yes
    shift
fi
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
formatter=${CLANG_FORMAT:-$(command -v clang-format || command -v clang-format-14 || true)}
if [ -z "$formatter" ]; then
    echo "SKIP: no clang-format" >&2
    exit 77
fi
cd "$root"
files=$(find src tests bench tools -type f \( -name '*.cpp' -o -name '*.h' \) | LC_ALL=C sort)
if [ "$check" = no ]; then
    printf '%s\n' "$files" | xargs "$formatter" -i --style=file
    exit 0
fi
bad=0
for file in $files; do
    if ! "$formatter" --style=file --dry-run --Werror "$file" >/dev/null 2>&1; then
        echo "not formatted: $file"
        bad=$((bad + 1))
    fi
done
count=$(printf '%s\n' "$files" | wc -l)
if [ "$bad" -gt 0 ]; then
    echo "FAIL: $bad of $count files differ from .clang-format ($("$formatter" --version)); tools/format.sh formats them"
    exit 1
fi
echo "PASS: $count files as .clang-format says"
