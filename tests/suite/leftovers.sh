#!/bin/sh
# CTest marks every test's environment with DASHBOARD_TEST_FROM_CTEST, and
# whatever a test starts inherits it. Once the tests have ended, a process
# with that mark that no running ctest owns any more was left behind: a
# compositor, a bus or a game that would pile up run after run. Those found are
# named, ended, and fail the suite.
set -u
self=$$

parent_of() { awk '{ print $4 }' "/proc/$1/stat" 2>/dev/null; }
name_of() { cat "/proc/$1/comm" 2>/dev/null; }

# True when a ctest process is among the ancestors of $1 (or is $1).
owned_by_ctest() {
    p=$1
    while [ -n "$p" ] && [ "$p" -gt 1 ]; do
        [ "$(name_of "$p")" = ctest ] && return 0
        p=$(parent_of "$p")
    done
    return 1
}

found=""
for dir in /proc/[0-9]*; do
    pid=${dir#/proc/}
    [ "$pid" = "$self" ] && continue
    tr '\0' '\n' < "$dir/environ" 2>/dev/null | grep -q '^DASHBOARD_TEST_FROM_CTEST=' || continue
    owned_by_ctest "$pid" && continue
    # Still starting up or already gone: only a process that lives on counts.
    [ -d "$dir" ] || continue
    found="$found
  $pid $(tr '\0' ' ' < "$dir/cmdline" 2>/dev/null | cut -c1-150)"
    kill -KILL "$pid" 2>/dev/null
done
if [ -n "$found" ]; then
    echo "FAIL: processes the tests left behind (now ended):$found"
    exit 1
fi
echo "PASS"
