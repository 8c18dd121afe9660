#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Mirtavo authors
# SPDX-License-Identifier: MIT
# Builds the Windows program from this clone on Debian or Ubuntu: installs what is missing, makes (or reuses) Qt and
# libsodium for Windows from the distribution's source packages, builds with the windows preset and makes the
# installer and the portable ZIP in build/windows.
#   scripts/windows/build.sh           build and package
#   scripts/windows/build.sh --test    also run the test suite under Wine
set -euo pipefail
cd "$(dirname "$0")/../.."
prefix=$(scripts/windows/toolchain.sh | tail -n 1)/prefix
export MIRTAVO_WINDOWS_PREFIX=$prefix
cmake --preset windows >/dev/null
cmake --build --preset windows
if [ "${1:-}" = "--test" ]; then
    scripts/run-tests.sh windows
fi
(cd build/windows && cpack --config CPackConfig.cmake -B packages >/dev/null)
ls build/windows/packages/mirtavo-*-win64.*
