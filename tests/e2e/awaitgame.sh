# Sourced by the compositor games (play.sh, wayland.sh).
#
# game_script <command...>: gives the compositor a runtime and settings
# folders of its own in $scratch and writes $scratch/game.sh, which runs the
# command inside the compositor with its output in game.sh.log and its status
# in game.sh.status.
game_script() {
    export XDG_RUNTIME_DIR=$scratch/run XDG_CONFIG_HOME=$scratch/xdg/config XDG_DATA_HOME=$scratch/xdg/data \
        XDG_CACHE_HOME=$scratch/xdg/cache
    mkdir -p -m 700 "$XDG_RUNTIME_DIR"
    { echo '#!/bin/bash'; printf '%q ' "$@"; echo '> "$0.log" 2>&1; echo $? > "$0.status"'; } > "$scratch/game.sh"
    chmod +x "$scratch/game.sh"
}
#
# await_game <compositor pid> <label> <tenths of a second>: waits until the
# game run inside the compositor has written $scratch/game.sh.status (or the
# compositor ended, or the time ran out), ends the compositor's process group
# (the compositor leads one of its own: ending it ends the game and what the
# compositor started, which may outlive its dbus-run-session), prints the
# game's output and exits with the game's status. A stopped run ends the
# compositor too.
await_game() {
    local started=$1 label=$2 tenths=$3 tries
    trap 'kill -- -"$started" 2> /dev/null' EXIT TERM INT
    for ((tries = 0; tries < tenths; ++tries)); do
        [ -f "$scratch/game.sh.status" ] && break
        kill -0 "$started" 2> /dev/null || break
        sleep 0.1
    done
    kill -- -"$started" 2> /dev/null
    wait "$started" 2> /dev/null
    cat "$scratch/game.sh.log" 2> /dev/null
    if [ ! -f "$scratch/game.sh.status" ]; then
        echo "FAIL ($label): the compositor ended before the game did" >&2
        tail -n 30 "$scratch/compositor.log" >&2
        exit 1
    fi
    exit "$(cat "$scratch/game.sh.status")"
}
