#!/bin/bash
# Runs a command under an Xvfb of its own and stops the server after it.
#
# Usage: withxvfb.sh [-s "server arguments"] [-e server log] command [argument...]
#
# The server chooses a free display itself (-displayfd): it takes the display's
# lock file as it starts, so tests that start servers at the same moment never
# pick the same number (xvfb-run -a looks for a free one first and may hand a
# display to two servers, or to one that is going away). The command gets
# DISPLAY and an XAUTHORITY of its own; its exit status is the script's.
#
# The server never resets (-noreset). Left to itself, Xvfb resets when its last
# client leaves and drops every client still setting up its connection: a game
# started just as the one before it quits then fails with "could not connect
# to display" (4 of 40 such starts here).

set -u

server_args=()
log=/dev/null
while [ $# -gt 0 ]; do
    case $1 in
    -s) read -ra server_args <<< "$2"; shift 2 ;;
    -e) log=$2; shift 2 ;;
    --) shift; break ;;
    *) break ;;
    esac
done
[ $# -gt 0 ] || { echo "usage: withxvfb.sh [-s \"server arguments\"] [-e log] command [argument...]" >&2; exit 2; }

dir=$(mktemp -d "${TMPDIR:-/tmp}/withxvfb.XXXXXX") || exit 1
server=
stop() {
    if [ -n "$server" ]; then
        kill "$server" 2> /dev/null
        wait "$server" 2> /dev/null
    fi
    rm -rf "$dir"
}
trap stop EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

# The server takes every cookie of its authority file, whatever display an
# entry names; the clients look theirs up by the display's number.
cookie=$(mcookie) || exit 1
: > "$dir/auth"
xauth -q -f "$dir/auth" add :0 . "$cookie" || exit 1

mkfifo "$dir/display" || exit 1
Xvfb -displayfd 3 -nolisten tcp -noreset -auth "$dir/auth" "${server_args[@]}" 3> "$dir/display" >> "$log" 2>&1 &
server=$!
# The number comes once the server listens; nothing comes from a server that failed.
read -r display < "$dir/display"
if [ -z "${display:-}" ]; then
    echo "withxvfb.sh: Xvfb did not start (${server_args[*]})" >&2
    [ "$log" = /dev/null ] || cat "$log" >&2
    exit 1
fi
xauth -q -f "$dir/auth" add ":$display" . "$cookie" || exit 1

DISPLAY=:$display XAUTHORITY=$dir/auth "$@"
