# SPDX-FileCopyrightText: The Mirtavo authors
# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Sourced by scripts that need a private X server. Xvfb itself picks a free display and reports it once it accepts
# clients.
#   start_xvfb [SCREEN]                 starts Xvfb, exports DISPLAY (and QT_QPA_PLATFORM=xcb for the Qt programs run
#                                       on it), sets xvfb_pid and stops the server when the script exits
#   start_xvfb --keep PIDFILE LOG [SCREEN]  the same for a server that outlives the script, in a session of its own:
#                                       its id goes to PIDFILE, what it prints to LOG, and whoever stops it reads PIDFILE
start_xvfb() {
    local keep="" log=/dev/null
    if [ "${1:-}" = --keep ]; then
        keep=$2 log=$3
        shift 3
    fi
    local screen=${1:-1280x1024x24} fifo display
    fifo=$(mktemp -d)/display
    mkfifo "$fifo"
    if [ -n "$keep" ]; then
        setsid Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$fifo" </dev/null >"$log" 2>&1 &
        xvfb_pid=$!
        echo "$xvfb_pid" >"$keep"
    else
        Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$fifo" </dev/null >"$log" 2>&1 &
        xvfb_pid=$!
        trap 'kill "$xvfb_pid" 2>/dev/null || true' EXIT
    fi
    if ! read -r -t 30 display <"$fifo"; then
        rm -r "${fifo%/display}"
        kill "$xvfb_pid" 2>/dev/null || true
        echo "Xvfb did not start" >&2
        return 1
    fi
    rm -r "${fifo%/display}"
    export DISPLAY=:$display
    export QT_QPA_PLATFORM=xcb
}
