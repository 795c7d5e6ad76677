# Sourced by the end-to-end games run on an X server. Each game defines
# fail <message> (ends the test) and keeps the program's process id in $pid
# once it has started it.

# within <seconds> <command...>: runs the command every 0.1 s until it
# succeeds (status 0), the time is up or the program has ended (status 1).
within() {
    local limit=$1 start=$SECONDS
    shift
    while ((SECONDS - start < limit)); do
        "$@" && return 0
        [ -n "${pid:-}" ] && ! kill -0 "$pid" 2> /dev/null && return 1
        sleep 0.1
    done
    return 1
}

# wait_until <what> <command...>: within 30 s, or the test fails, also when
# the program ends first. What it waits for takes well under a second on an
# idle machine; the bound only says "never", and a loaded one (a window
# manager once took over 10 s to start beside a build) must not fail for it.
# It is a bound of time, not of tries: a look at the windows may itself take
# a while.
wait_until() {
    local what=$1
    shift
    within 30 "$@" && return 0
    [ -n "${pid:-}" ] && ! kill -0 "$pid" 2> /dev/null && fail "the program ended (waiting for $what)"
    fail "$what not within 30 s"
}

# program_ended: the program under test ($pid) has ended.
program_ended() {
    ! kill -0 "$pid" 2> /dev/null
}

# wm_running: a window manager has said on the root window that it manages
# the screen.
wm_running() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q 'window id'
}

# start_openbox: starts openbox (its process id in $wm) and waits until it
# manages the screen: a window mapped before that is neither framed nor
# maximised, and Qt does not take synthetic keys without it.
start_openbox() {
    openbox > /dev/null 2>&1 &
    wm=$!
    wait_until "openbox" wm_running
}
