#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Mirtavo authors
# SPDX-License-Identifier: MIT
# Builds Mirtavo and runs the whole test suite, installing whatever is missing first.
# PRESET=asan ./test.sh runs it under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
preset=${PRESET:-dev}
scripts/install-deps.sh --test
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
scripts/run-tests.sh "$preset"
