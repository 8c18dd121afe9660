#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Mirtavo authors
# SPDX-License-Identifier: MIT
# Validates bills of materials with the CycloneDX project's own library for JavaScript (validate.js). The library and
# the validator it uses are installed on first use into a cache outside the clone, exactly as package-lock.json pins
# them: npm ci checks each package against the hash the lock file records.
#   scripts/sbom/validate.sh FILE.cdx.json...
#   scripts/sbom/validate.sh --install      installs, validates nothing
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=scripts/install-missing.sh
source "$here/../install-missing.sh"
command -v node >/dev/null && command -v npm >/dev/null || install_missing nodejs npm >&2

key=$(cat "$here/package.json" "$here/package-lock.json" | sha256sum | cut -c1-16)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/mirtavo/sbom-validator/$key
if [ ! -f "$cache/installed" ]; then
    rm -rf "$cache"
    mkdir -p "$cache"
    cp "$here/package.json" "$here/package-lock.json" "$cache/"
    (cd "$cache" && npm ci --no-audit --no-fund --ignore-scripts --loglevel=error >&2)
    touch "$cache/installed"
fi
[ "${1:-}" != --install ] || exit 0
NODE_PATH=$cache/node_modules node "$here/validate.js" "$@"
