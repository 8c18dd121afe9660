#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Mirtavo authors
# SPDX-License-Identifier: MIT
# Installs what building, running and testing Mirtavo need on Debian or Ubuntu, and only what is missing.
set -euo pipefail

# Building and running need only the first group; each option adds what one task needs, and several may be given:
#   --test         the test suite (./test.sh)
#   --fuzz         the clang toolchain of the fuzz targets (scripts/fuzz.sh)
#   --format       clang-format (scripts/check-format.sh)
#   --screenshots  what scripts/screenshots.sh drives and crops with
packages=(
    cmake ninja-build g++ pkg-config dpkg-dev python3
    qt6-base-dev libsodium-dev libxcb1-dev
    fonts-liberation2
)
test=false
for option in "$@"; do
    case "$option" in
    --test)
        test=true
        packages+=(
            xvfb xauth xclip xdotool copyq python3
            locales unicode-data
            desktop-file-utils appstream file lintian
            libbenchmark-dev libxcb-damage0-dev pwgen reuse zsh fish
            dbus-daemon dbus-bin at-spi2-core gir1.2-atspi-2.0 python3-gi gir1.2-gtk-3.0
            imagemagick
            qt6-wayland sway weston mutter kwin-wayland wtype grim wl-clipboard clipman x11-utils
            xwayland x11-xserver-utils
        )
        ;;
    --fuzz) packages+=(clang libclang-rt-dev) ;;
    --format) packages+=(clang-format) ;;
    --screenshots) packages+=(xvfb xdotool imagemagick) ;;
    *)
        echo "usage: $0 [--test] [--fuzz] [--format] [--screenshots]" >&2
        exit 2
        ;;
    esac
done

# shellcheck source=scripts/install-missing.sh
source "$(dirname "$0")/install-missing.sh"
# A release that lacks a test tool (an older Ubuntu without libclang-rt-dev, say) still gets the rest.
install_missing --skip-unavailable "${packages[@]}"

# The validator of the packages' bills of materials, which the package tests run.
if "$test"; then
    "$(dirname "$0")/sbom/validate.sh" --install
fi

# The special-character file is read in the locale's 8-bit encoding; a test reads it as an older Czech system would.
if "$test" && ! locale -a 2>/dev/null | grep -qix 'cs_CZ\.iso88592'; then
    "${sudo[@]}" localedef -i cs_CZ -f ISO-8859-2 cs_CZ.ISO-8859-2
fi
