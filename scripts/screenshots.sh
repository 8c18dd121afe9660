#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Mirtavo authors
# SPDX-License-Identifier: MIT
# Makes the README's screenshots: Mirtavo's window in Czech and in English, each after one Generate, under a
# private Xvfb, installing xvfb, xdotool and imagemagick first when they are missing.
# Usage: scripts/screenshots.sh [OUTPUT_DIR] [SCALE]   (docs/screenshots and 1 by default; BUILD_DIR=build/release)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --screenshots
out=${1:-docs/screenshots}
scale=${2:-1}
build=${BUILD_DIR:-build/release}
suffix=$([ "$scale" = 1 ] && echo "" || echo "@${scale}x")

if [ ! -x "$build/mirtavo" ]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$build" --target mirtavo
fi
mkdir -p "$out"

# shellcheck source=scripts/xvfb.sh
source scripts/xvfb.sh
start_xvfb
export QT_SCALE_FACTOR=$scale DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent
[ -n "${XDG_RUNTIME_DIR:-}" ] || { XDG_RUNTIME_DIR=$(mktemp -d); export XDG_RUNTIME_DIR; }
"$build/mirtavo" &
app=$!
trap 'kill "$app" 2>/dev/null || true; kill "$xvfb_pid" 2>/dev/null || true' EXIT
window=$(timeout 30 xdotool search --sync --onlyvisible --pid "$app" | head -n 1)

# A control's centre, from its place in logical pixels, in device pixels.
centre() { echo $((($1 + $3 / 2) * scale)) $((($2 + $4 / 2) * scale)); }
click() {
    # shellcheck disable=SC2046
    xdotool mousemove --window "$window" $(centre "$@") click 1 mousemove 0 0
}

# Waits until the window shows a picture different from $1 that stays the same over two looks, and saves it.
shoot() {
    local previous="$1" file="$2" last="" now deadline=$((SECONDS + 20))
    while [ $SECONDS -lt $deadline ]; do
        import -window "$window" "$file.tmp.png"
        now=$(md5sum <"$file.tmp.png")
        if [ "$now" = "$last" ] && [ "$now" != "$previous" ]; then
            mv "$file.tmp.png" "$file"
            echo "$file"
            return 0
        fi
        last=$now
        sleep 0.2
    done
    echo "the window did not settle for $file" >&2
    return 1
}
sum() { md5sum <"$1"; }

# cmdGenerate and the language badge, in pixels, as the window places them.
place() { awk -v name="$1" '$1 == name { print $7, $8, $9, $10 }' mainwindow/controlplaces.txt; }
read -r -a generate <<<"$(place cmdGenerate)"
read -r -a badge <<<"$(place 'lblJazyk(0)')"

shoot "" "$out/start$suffix.png" >/dev/null
click "${generate[@]}"
shoot "$(sum "$out/start$suffix.png")" "$out/mirtavo-cs$suffix.png"
click "${badge[@]}"
click "${generate[@]}"
shoot "$(sum "$out/mirtavo-cs$suffix.png")" "$out/mirtavo-en$suffix.png"
rm -f "$out/start$suffix.png"
