#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Mirtavo authors
# SPDX-License-Identifier: MIT
# Runs a Windows program of the cross build under Wine: the emulator CTest puts before every test command.
#   wine-run.sh PROGRAM.exe [ARGUMENTS...]
# In the session named by MIRTAVO_WINE_SESSION (see wine-session.sh); without one, in a session of its own that
# ends with the program. MIRTAVO_WINDOWS_PATH lists the folders of the DLLs the program loads (Qt, libsodium, the
# MinGW runtime), separated by colons.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

session=${MIRTAVO_WINE_SESSION:-}
if [ -z "$session" ]; then
    session=$(mktemp -d)
    trap '"$here/wine-session.sh" stop "$session"; rm -rf "$session"' EXIT
    "$here/wine-session.sh" start "$session"
fi
# shellcheck disable=SC1091
. "$session/env"

# Wine hands a program no QT_ variable of the Unix side, but gives it WINEQT_<NAME> as QT_<NAME>.
while IFS='=' read -r name _; do
    case $name in QT_*) export "WINE$name=${!name}" ;; esac
done < <(env)
# With no console window Qt and Qt Test write to the debugger, which Wine does not show; this sends both to the
# standard output and error the Unix side reads.
export WINEQT_FORCE_STDERR_LOGGING=1
if [ -n "${MIRTAVO_WINDOWS_PATH:-}" ]; then
    path=""
    IFS=':' read -ra folders <<<"$MIRTAVO_WINDOWS_PATH"
    for folder in "${folders[@]}"; do
        path+="${path:+;}Z:${folder//\//\\}"
    done
    export WINEPATH=$path
fi
# The wine64 loader itself, which hands a 32-bit program to the 32-bit loader as Windows does. A session of its own
# is stopped afterwards (the trap above), so the loader is not exec'd.
if [ -n "${MIRTAVO_WINE_SESSION:-}" ]; then
    exec /usr/lib/wine/wine64 "$@"
fi
status=0
/usr/lib/wine/wine64 "$@" || status=$?
exit "$status"
