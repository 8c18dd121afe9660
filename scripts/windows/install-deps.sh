#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Mirtavo authors
# SPDX-License-Identifier: MIT
# Installs what cross-building Mirtavo for Windows and testing it under Wine need, and only what is missing; makes
# the source packages of the distribution's own suites available to apt-get source.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/../install-deps.sh"
# shellcheck source=scripts/install-missing.sh
source "$here/../install-missing.sh"

# Source entries for exactly the suites the binary entries name, from the same mirrors.
deb_src=/etc/apt/sources.list.d/mirtavo-deb-src.sources
if ! apt-get indextargets --no-release-info 'Created-By: Sources' 2>/dev/null | grep -q .; then
    {
        for file in /etc/apt/sources.list.d/*.sources; do
            [ -f "$file" ] || continue
            # deb822 stanzas: the binary ones again, as source ones.
            awk 'BEGIN { RS = ""; ORS = "\n\n" } /(^|\n)Types:[^\n]*deb([ \n]|$)/ && !/(^|\n)Enabled: *no/ {
                     sub(/(^|\n)Types:[^\n]*/, "\nTypes: deb-src"); sub(/^\n/, ""); print }' "$file"
        done
        for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
            [ -f "$file" ] || continue
            # One-line entries: each "deb" line as a "deb-src" line, in deb822 form.
            sed -n 's/^deb \(\[[^]]*\] \)\{0,1\}\([^ ]*\) \([^ ]*\) \(.*\)$/Types: deb-src\nURIs: \2\nSuites: \3\nComponents: \4\n/p' "$file"
        done
    } | grep -v '^Architectures:' | "${sudo[@]}" tee "$deb_src.new" >/dev/null
    "${sudo[@]}" mv "$deb_src.new" "$deb_src"
    "${sudo[@]}" apt-get update -qq
fi

# Every 64-bit Windows runs 32-bit programs beside the 64-bit ones (WoW64), with a 32-bit Program Files and registry
# view of their own; the tests run in such a Windows, so Wine's 32-bit half is installed beside wine64.
if ! dpkg --print-foreign-architectures | grep -qx i386; then
    "${sudo[@]}" dpkg --add-architecture i386
    "${sudo[@]}" apt-get update -qq
fi

packages=(
    g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev
    qt6-base-dev-tools dpkg-dev autoconf automake libtool make
    wine64 wine32:i386 nsis
    xvfb xauth xdotool python3 locales
)
# Every one is needed: a release without one cannot build or test for Windows.
install_missing "${packages[@]}" >&2

# Wine takes the ANSI code page and the display's language from the Unix locale: a Czech one gives code page 1250,
# which a test reads SpecChar.txt in, and the installer's Czech pages; a German one shows that other languages get
# English.
for locale in cs_CZ de_DE; do
    if ! locale -a 2>/dev/null | grep -qix "$locale\\.utf-\\?8"; then
        "${sudo[@]}" localedef -i "$locale" -f UTF-8 "$locale.UTF-8"
    fi
done
