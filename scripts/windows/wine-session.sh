#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Mirtavo authors
# SPDX-License-Identifier: MIT
# A private Windows for the tests: a fresh Wine prefix and its wine server on a private Xvfb, in one folder.
#   wine-session.sh start DIR   makes DIR afresh (an old one is removed) and starts the X server and wine server
#   wine-session.sh stop DIR    stops both; the prefix stays for a look after a failure until the next start
# wine-run.sh runs programs in it. Nothing is shared with other sessions, so several runs can go on side by side.
set -euo pipefail
# shellcheck source=scripts/xvfb.sh
source "$(dirname "$0")/../xvfb.sh"
action=$1
dir=$(mkdir -p "$2" && cd "$2" && pwd)

stop() {
    if [ -f "$dir/env" ]; then
        # shellcheck disable=SC1091
        (. "$dir/env" && /usr/lib/wine/wineserver -k 2>/dev/null || true)
    fi
    if [ -f "$dir/xvfb.pid" ]; then
        kill "$(cat "$dir/xvfb.pid")" 2>/dev/null || true
        rm -f "$dir/xvfb.pid"
    fi
}

case $action in
start)
    stop
    rm -rf "${dir:?}"/*
    # The X server outlives this script: it is the session's screen until stop.
    start_xvfb --keep "$dir/xvfb.pid" "$dir/xvfb.log"
    # No Mono or Gecko: nothing here needs them, and their installers would ask.
    cat >"$dir/env" <<END
export DISPLAY=$DISPLAY
export WINEPREFIX='$dir/prefix'
export WINEARCH=win64
export WINEDEBUG=-all
export WINEDLLOVERRIDES='mscoree,mshtml=;winemenubuilder.exe=d'
END
    # shellcheck disable=SC1091
    . "$dir/env"
    mkdir -p "$WINEPREFIX"
    # The server stays up between the programs, as Windows does between two starts of a program.
    # It and the services that wineboot starts must not hold the caller's output open, or CTest would wait for them.
    /usr/lib/wine/wineserver --persistent </dev/null >"$dir/wineserver.log" 2>&1
    /usr/lib/wine/wine64 wineboot --init </dev/null >"$dir/wineboot.log" 2>&1
    # A 64-bit Windows as every one is: 32-bit programs run beside the 64-bit ones, with their own Program Files (x86)
    # and registry view, which a 64-bit installer must not take for its own.
    wow64=$(/usr/lib/wine/wine64 'C:\windows\syswow64\cmd.exe' /c 'echo %PROCESSOR_ARCHITECTURE%' </dev/null 2>/dev/null |
        tr -d '\r') || true
    if [ "$wow64" != x86 ]; then
        echo "the Wine prefix runs no 32-bit programs (WoW64); scripts/windows/install-deps.sh installs wine32" >&2
        exit 1
    fi
    # No window manager runs on this X server: a window left to one waits 2 s for it at every hide and close, so the
    # test programs' windows are not. The program itself, which tests drive from the X side as a user would, keeps
    # the usual managed windows.
    /usr/lib/wine/wine64 reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f </dev/null >>"$dir/wineboot.log" 2>&1
    /usr/lib/wine/wine64 reg add 'HKCU\Software\Wine\AppDefaults\mirtavo.exe\X11 Driver' /v Managed /d Y /f \
        </dev/null >>"$dir/wineboot.log" 2>&1
    ;;
stop)
    stop
    ;;
*)
    echo "usage: $0 start|stop DIR" >&2
    exit 2
    ;;
esac
