#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Mirtavo authors
# SPDX-License-Identifier: MIT
# lint-package.sh DEB [--hardened]: lintian, the distribution's own package checker, reports no error or warning, nor
# an unneeded section; with --hardened (an optimised build), none of its notes that a hardening feature is missing.
set -euo pipefail
deb=$1
faults='^[EW]: |^I: [^ ]+ binary-has-unneeded-section'
[ "${2:-}" != --hardened ] || faults+='|^I: [^ ]+ hardening-no-'
# Its own exit status is left out: the verdict is read from the tags, so that the hardening notes count too.
report=$(lintian --display-info --fail-on none "$deb" 2>/dev/null)
[ -z "$report" ] || printf '%s\n' "$report"
if grep -E "$faults" <<<"$report" >/dev/null; then
    echo "FAIL: lintian found faults in $(basename "$deb")" >&2
    exit 1
fi
echo "lintian: $(basename "$deb") is clean"
