#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Mirtavo authors
# SPDX-License-Identifier: MIT
# Builds Mirtavo optimised and prints its benchmarks side by side with their floors:
#   - the generator per password against the raw libsodium draws the password needs (Google Benchmark);
#   - mirtavo-cli writing 1,000,000 passwords of 12 characters from 62, with and without --every-class, beside pwgen -s
#     doing the same, and what one call costs beside pwgen, apg and keepassxc-cli (those two where installed);
#   - start-up to the window being mapped and to its first frame, and peak memory, against a bare Qt window, one
#     with a label, the same measuring its label before it maps, and one with a label and a group box (min, median
#     and max under Xvfb);
#   - one Generate of a 32767-character password: generation, setText and repaint;
#   - what an idle program costs: wake-ups and CPU time per second, while the cursor blinks and after it stopped.
#   - switching auto-copy off, Esc, the context menu and pasting while a clipboard owner never answers, against the
#     window's own clipboard.
# Usage: scripts/bench.sh [RUNS]   (RUNS start-ups of each program, 31 by default; BUILD_DIR=build/bench)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-31}
build=${BUILD_DIR:-build/bench}

scripts/install-deps.sh --test
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" --target mirtavo mirtavo-cli loadqtcore barewindow labelwindow measuredlabelwindow textwindow startuptime \
    generator_benchmark generate_benchmark stuckclipboard_benchmark

echo "== Generator: one password against the ChaCha20 words it needs, its own draws and the system key"
"$build/bench/generator_benchmark" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
echo
echo "== The command line against pwgen"
bench/cli-vs-pwgen.sh "$build/mirtavo-cli" 1000000 5

# shellcheck source=scripts/xvfb.sh
source scripts/xvfb.sh
start_xvfb
# A desktop session has its bus running; without one, D-Bus would launch a bus helper inside every start-up measured.
export DBUS_SESSION_BUS_ADDRESS=${DBUS_SESSION_BUS_ADDRESS:-unix:path=/nonexistent}
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    XDG_RUNTIME_DIR=$(mktemp -d)
    export XDG_RUNTIME_DIR
fi
echo
echo "== Start-up and memory under Xvfb"
"$build/bench/startuptime" --runs "$runs" "bare window=$build/bench/barewindow" "label window=$build/bench/labelwindow" \
    "measured label=$build/bench/measuredlabelwindow" "text window=$build/bench/textwindow" "mirtavo=$build/mirtavo"
echo
echo "== Generate with the longest password under Xvfb"
"$build/bench/generate_benchmark" 20 --idle
echo
echo "== A clipboard owner that never answers: switching auto-copy off, Esc, the context menu and pasting, under Xvfb"
"$build/bench/stuckclipboard_benchmark" 10

# idle NAME PROGRAM FROM SECONDS: the program's wake-ups (context switches of all its threads) and CPU time per
# second, over SECONDS from FROM seconds after its start.
idle() {
    "$2" >/dev/null 2>&1 &
    local pid=$! before after
    counts() {
        echo "$(cat /proc/"$pid"/task/*/status | awk '/ctxt_switches/ { n += $2 } END { print n }')" \
            "$(awk '{ print $14 + $15 }' /proc/"$pid"/stat)"
    }
    sleep "$3"
    before=$(counts)
    sleep "$4"
    after=$(counts)
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    echo "$before $after" | awk -v name="$1" -v seconds="$4" -v tick="$(getconf CLK_TCK)" \
        '{ printf "%-46s %6.1f wake-ups/s %6.2f ms CPU/s\n", name, ($3 - $1) / seconds, ($4 - $2) * 1000 / tick / seconds }'
}
echo
echo "== Idle under Xvfb: wake-ups and CPU per second"
# Waited for by their ids: a bare wait would wait for the X server too, which runs until the script ends.
idle "bare window, 2 to 7 s after start" "$build/bench/barewindow" 2 5 &
idlers=($!)
idle "mirtavo, 2 to 7 s (the cursor blinks)" "$build/mirtavo" 2 5 &
idlers+=($!)
idle "mirtavo, 12 to 17 s (the blink has stopped)" "$build/mirtavo" 12 5 &
idlers+=($!)
wait "${idlers[@]}"
