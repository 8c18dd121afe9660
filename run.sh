#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Mirtavo authors
# SPDX-License-Identifier: MIT
# Builds Mirtavo and starts it, installing whatever is missing first.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake --preset release >/dev/null
# Only the program: the tests and benchmarks are ./test.sh's business.
cmake --build --preset release --target mirtavo
exec build/release/mirtavo "$@"
