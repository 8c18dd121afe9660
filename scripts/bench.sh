#!/usr/bin/env bash
# Builds Mirtavo optimised and prints its benchmarks side by side with their floors:
#   - the generator per password against the raw libsodium draws the password needs (Google Benchmark);
#   - start-up to the window being mapped, and peak memory, against a bare Qt window (medians under Xvfb);
#   - one Generate of a 32767-character password: generation, setText and repaint.
#   - switching auto-copy off, Esc, the context menu and pasting while a clipboard owner never answers, against the
#     window's own clipboard.
# Usage: scripts/bench.sh [RUNS]   (RUNS start-ups of each program, 15 by default; BUILD_DIR=build/bench)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-15}
build=${BUILD_DIR:-build/bench}

scripts/install-deps.sh --test
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" --target mirtavo barewindow textwindow startuptime generator_benchmark generate_benchmark \
    stuckclipboard_benchmark

echo "== Generator: one password against the libsodium draws it needs"
"$build/bench/generator_benchmark" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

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
"$build/bench/startuptime" --runs "$runs" "bare window=$build/bench/barewindow" "text window=$build/bench/textwindow" \
    "mirtavo=$build/mirtavo"
echo
echo "== Generate with the longest password under Xvfb"
"$build/bench/generate_benchmark" 20
echo
echo "== A clipboard owner that never answers: switching auto-copy off, Esc, the context menu and pasting, under Xvfb"
"$build/bench/stuckclipboard_benchmark" 10
