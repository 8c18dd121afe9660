#!/usr/bin/env bash
# Installs what building, running and testing Mirtavo need on Debian or Ubuntu, and only what is missing.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev libsodium-dev
    fonts-liberation2
)
if [ "${1:-}" = "--test" ]; then
    packages+=(
        xvfb xauth xclip xdotool copyq python3
        clang-format locales
        desktop-file-utils appstream dpkg-dev file
        libbenchmark-dev libxcb1-dev libxcb-damage0-dev
        clang libclang-rt-dev
        imagemagick
    )
fi

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
if [ ${#missing[@]} -gt 0 ]; then
    "${sudo[@]}" apt-get update -qq
    # A release that lacks a test tool (an older Ubuntu without libclang-rt-dev, say) still gets the rest.
    available=()
    for package in "${missing[@]}"; do
        if apt-cache policy "$package" 2>/dev/null | grep -q 'Candidate: (none)' \
            || [ -z "$(apt-cache policy "$package" 2>/dev/null)" ]; then
            echo "Not available here, skipped: $package" >&2
        else
            available+=("$package")
        fi
    done
    echo "Installing: ${available[*]}"
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends \
        -o DPkg::Lock::Timeout=300 "${available[@]}"
fi

# The special-character file is read in the locale's 8-bit encoding; a test reads it as an older Czech system would.
if [ "${1:-}" = "--test" ] && ! locale -a 2>/dev/null | grep -qix 'cs_CZ\.iso88592'; then
    "${sudo[@]}" localedef -i cs_CZ -f ISO-8859-2 cs_CZ.ISO-8859-2
fi
