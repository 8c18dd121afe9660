#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Mirtavo authors
# SPDX-License-Identifier: MIT
# check-package.sh DEB: the Debian package's metadata names what the program needs, and it holds the whole tree.
set -euo pipefail
deb=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
field() { dpkg-deb -f "$deb" "$1"; }

[ "$(field Package)" = mirtavo ] || fail "the package is called '$(field Package)'"
depends=$(field Depends)
# dpkg-shlibdeps found the libraries the binary links; the font is ours to name.
for needed in libqt6core6 libqt6gui6 libqt6widgets6 libsodium fonts-liberation2; do
    [[ ", $depends" == *", $needed"* ]] || fail "Depends lacks $needed: $depends"
done
# Native Wayland is recommended, not required: without the plugin Qt runs the program through XWayland.
[ "$(field Recommends)" = qt6-wayland ] || fail "Recommends is '$(field Recommends)', not qt6-wayland"
! [[ "$depends" == *qt6-wayland* ]] || fail "Depends names qt6-wayland: $depends"

# The package's changelog begins with the entry of this very version.
changelog_version=$(dpkg-deb --fsys-tarfile "$deb" | tar -xOf - ./usr/share/doc/mirtavo/changelog.Debian.gz |
    gzip -dc | sed -n '1s/^mirtavo (\([^)]*\)).*/\1/p')
[ "$changelog_version" = "$(field Version)" ] ||
    fail "the changelog begins with version '$changelog_version', the package is $(field Version)"

contents=$(dpkg-deb -c "$deb" | awk '{ print $NF }')
for path in ./usr/bin/mirtavo ./usr/bin/mirtavo-cli ./usr/share/mirtavo/SpecChar.txt ./usr/share/man/man1/mirtavo.1.gz \
    ./usr/share/mirtavo/wordlist_en_eff.txt ./usr/share/mirtavo/wordlist_en_eff.txt.license \
    ./usr/share/man/man1/mirtavo-cli.1.gz ./usr/share/bash-completion/completions/mirtavo-cli \
    ./usr/share/zsh/vendor-completions/_mirtavo-cli ./usr/share/fish/vendor_completions.d/mirtavo-cli.fish \
    ./usr/share/applications/org.example.mirtavo.Mirtavo.desktop \
    ./usr/share/metainfo/org.example.mirtavo.Mirtavo.metainfo.xml \
    ./usr/share/icons/hicolor/scalable/apps/org.example.mirtavo.Mirtavo.svg; do
    grep -qxF "$path" <<<"$contents" || fail "the package lacks $path"
done
# Nothing outside /usr, and nothing of the build or the tests.
! grep -vE '^\./usr(/|$)|^\./$' <<<"$contents" || fail "the package installs outside /usr"
! grep -E 'tst_|probe|bench|fuzz' <<<"$contents" || fail "the package holds test or benchmark files"
echo "$(basename "$deb"): Depends: $depends"
