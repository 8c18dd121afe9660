#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Mirtavo authors
# SPDX-License-Identifier: MIT
# Runs a build's tests with the test preset of the same name. A test fails at its first failure, but for those with the
# CTest label "desktop" (the Wayland tests and the Wine clipboard test), which drive real compositors and Wine through
# their input: a loaded machine has made them miss an input now and then, so each gets a second run, and a fault of
# the program fails both.
#   scripts/run-tests.sh PRESET [CTEST OPTIONS...]
set -euo pipefail
cd "$(dirname "$0")/.."
preset=$1
shift
status=0
ctest --preset "$preset" -j "$(nproc)" --label-exclude desktop "$@" || status=$?
ctest --preset "$preset" -j "$(nproc)" --label-regex desktop --repeat until-pass:2 "$@" || status=$?
exit "$status"
