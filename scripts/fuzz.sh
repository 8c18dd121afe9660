#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Mirtavo authors
# SPDX-License-Identifier: MIT
# Builds the libFuzzer targets with clang (AddressSanitizer and UndefinedBehaviorSanitizer on) and runs each for a
# bounded time, starting from the corpus kept in fuzz/corpus. A crash stops the script, and the input that caused it
# is left in the build directory for a test to be made from it.
# Usage: scripts/fuzz.sh   (FUZZ_SECONDS=60 per target, FUZZ_TARGETS="boundparse specialcharacters commandline entropy",
#                          BUILD_DIR=build/fuzz)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --fuzz
seconds=${FUZZ_SECONDS:-60}
build=${BUILD_DIR:-build/fuzz}
read -r -a targets <<<"${FUZZ_TARGETS:-boundparse specialcharacters commandline entropy}"

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMIRTAVO_FUZZ=ON \
    -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" --target "${targets[@]/#/fuzz_}"

for target in "${targets[@]}"; do
    # The run adds what it finds to a copy, so the corpus in the repository stays small and reviewed.
    corpus="$build/corpus/$target"
    rm -rf "$corpus"
    mkdir -p "$corpus" "$build/artifacts"
    cp fuzz/corpus/"$target"/* "$corpus"/
    echo "== fuzz_$target for ${seconds}s"
    log="$build/fuzz_$target.log"
    status=0
    "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$build/artifacts/$target-" "$corpus" >"$log" 2>&1 || status=$?
    grep -E '^(#[0-9]+ +DONE|stat::number_of_executed_units)' "$log" || true
    if [ "$status" -ne 0 ]; then
        grep -E 'broken:|ERROR|SUMMARY|Test unit written' "$log" >&2 || tail -n 20 "$log" >&2
        echo "fuzz_$target failed; the input is in $build/artifacts/" >&2
        exit 1
    fi
done
