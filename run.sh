#!/usr/bin/env bash
# Builds Mirtavo and starts it, installing whatever is missing first.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
exec build/release/mirtavo "$@"
