# Sourced by scripts that need a private X server: start_xvfb [SCREEN] starts Xvfb on a free display, exports
# DISPLAY and stops the server when the script exits. Xvfb itself reports its display once it accepts clients.
start_xvfb() {
    local screen=${1:-1280x1024x24} fifo
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
    xvfb_pid=$!
    trap 'kill "$xvfb_pid" 2>/dev/null || true' EXIT
    local display
    read -r -t 30 display <"$fifo" || { rm -f "$fifo"; echo "Xvfb did not start" >&2; return 1; }
    rm -f "$fifo"
    export DISPLAY=:$display
    export QT_QPA_PLATFORM=xcb
}
