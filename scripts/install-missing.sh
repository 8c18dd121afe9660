# SPDX-FileCopyrightText: The Mirtavo authors
# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Sourced by the dependency scripts: sets sudo to what runs a command as root here, and defines
#   install_missing [--skip-unavailable] PACKAGE...
# which installs those of the packages that are not installed yet, and nothing when all are. With
# --skip-unavailable a package that this release does not have is named and passed over, and the rest installed.
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)

install_missing() {
    local skip=false package
    if [ "${1:-}" = --skip-unavailable ]; then
        skip=true
        shift
    fi
    local missing=()
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
    done
    [ ${#missing[@]} -gt 0 ] || return 0
    "${sudo[@]}" apt-get update -qq
    if "$skip"; then
        local available=()
        for package in "${missing[@]}"; do
            if apt-cache policy "$package" 2>/dev/null | grep -q 'Candidate: (none)' \
                || [ -z "$(apt-cache policy "$package" 2>/dev/null)" ]; then
                echo "Not available here, skipped: $package" >&2
            else
                available+=("$package")
            fi
        done
        missing=("${available[@]}")
    fi
    echo "Installing: ${missing[*]}"
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends \
        -o DPkg::Lock::Timeout=300 "${missing[@]}"
}
