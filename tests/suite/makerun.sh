#!/bin/sh
# `make run` is for a player: it installs no package that only the tests
# need, and it builds the game alone, without tests and benchmarks.
# Usage: makerun.sh <source folder>
set -u
cd "$1" || exit 1
fail() { echo "FAIL: $*"; exit 1; }

plan=$(make -n run 2>&1) || fail "make -n run: $plan"
testonly=$(make -s print-test-packages) || fail "make print-test-packages"
[ -n "$testonly" ] || fail "no test-only packages listed"
install_line=$(printf '%s\n' "$plan" | grep 'install-packages WANTED=') || fail "make run installs nothing: $plan"
# The package names, one a line, of WANTED="...".
wanted=$(printf '%s\n' "$install_line" | sed 's/.*WANTED="\([^"]*\)".*/\1/' | tr ' ' '\n')
for p in $testonly; do
    printf '%s\n' "$wanted" | grep -qxF -- "$p" && fail "make run installs the test package $p"
done
for p in qt6-base-dev libsdl2-mixer-dev timgm6mb-soundfont fonts-liberation; do
    printf '%s\n' "$wanted" | grep -qxF -- "$p" || fail "make run does not install $p"
done
printf '%s\n' "$plan" | grep -q -- '-DQUELP_BUILD_TESTS=OFF' || fail "make run builds the tests"
printf '%s\n' "$plan" | grep -q -- '-DQUELP_BUILD_BENCH=OFF' || fail "make run builds the benchmarks"
printf '%s\n' "$plan" | grep -q 'ctest' && fail "make run runs tests"
echo "PASS"
