#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Mirtavo authors
# SPDX-License-Identifier: MIT
# Builds the packages of a release from this clone, as a release is built: optimised, only what the packages hold,
# and every time stamp taken from the last commit, so that anyone who runs it on the same commit with the same
# toolchain gets the same bytes. The packages, the bill of materials of each (<package>.cdx.json) and SHA256SUMS go
# to OUT.
# Usage: scripts/package.sh [OUT]   (OUT=build/packages; PACKAGES=deb leaves out the Windows ones)
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-build/packages}")
# Every package this tree can build: the Windows ones where it has the script that sets up their toolchain.
all_packages=deb
[ ! -x scripts/windows/toolchain.sh ] || all_packages="deb windows"
packages=${PACKAGES:-$all_packages}
# rcc stamps the resources with it, the MinGW linker and strip the PE header, CPack the members of the packages.
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}
export SOURCE_DATE_EPOCH
# The folders an install creates and the members CPack writes take their rights from the umask, so it is fixed here,
# as dpkg-buildpackage fixes it.
umask 022

# build PRESET FOLDER [TARGET...]: configures FOLDER from PRESET without tests or benchmarks and builds the two
# programs and the description of what of others the packages hold, or the targets named; installing, as CPack does,
# builds nothing else either.
build() {
    rm -rf "$2"
    cmake --preset "$1" -B "$2" -DBUILD_TESTING=OFF -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >/dev/null
    local folder=$2
    shift 2
    if [ $# -eq 0 ]; then
        set -- mirtavo mirtavo-cli third-party
    fi
    cmake --build "$folder" --target "$@"
}

# The Debian package, checked with lintian as the package test checks an optimised build.
package_deb() {
    local folder=build/package
    build release "$folder"
    (cd "$folder" && cpack -G DEB -B "$PWD/cpack" >/dev/null)
    cp "$folder"/cpack/*.deb "$out"/
    scripts/sbom/sbom.py "$out"/*.deb --components "$folder/third-party.json"
    if command -v lintian >/dev/null; then
        tests/install/lint-package.sh "$out"/*.deb --hardened >/dev/null
    else
        echo "note: lintian is not installed, so the package was not checked with it" >&2
    fi
}

# The Windows programs, their NSIS installer and their portable ZIP, cross-built against the Qt and libsodium that
# scripts/windows/toolchain.sh builds once into its cache (or those in MIRTAVO_WINDOWS_PREFIX).
package_windows() {
    local folder=build/package-windows
    MIRTAVO_WINDOWS_PREFIX=${MIRTAVO_WINDOWS_PREFIX:-$(scripts/windows/toolchain.sh | tail -n 1)/prefix}
    export MIRTAVO_WINDOWS_PREFIX
    # The DLLs beside the program are stripped copies, which the deploy target makes.
    build windows "$folder" mirtavo mirtavo-cli deploy
    # A ZIP member's DOS date is local time, so the packages are packed in UTC.
    (cd "$folder" && TZ=UTC0 cpack -G "NSIS;ZIP" -B "$PWD/cpack" >/dev/null)
    cp "$folder"/mirtavo.exe "$folder"/mirtavo-cli.exe "$folder"/cpack/*.exe "$folder"/cpack/*.zip "$out"/
    # The installer installs the tree the ZIP holds.
    local zip
    zip=$(echo "$out"/mirtavo-*-win64.zip)
    scripts/sbom/sbom.py "$zip" --components "$folder/third-party.json"
    scripts/sbom/sbom.py "${zip%.zip}.exe" --components "$folder/third-party.json" --files-from "$zip"
}

rm -rf "$out"
mkdir -p "$out"
for package in $packages; do
    "package_$package"
done
# Each package's bill of materials, checked against the CycloneDX schema.
scripts/sbom/validate.sh "$out"/*.cdx.json
# Listed in byte order: the locale's collation would order the names differently.
(cd "$out" && export LC_ALL=C && sha256sum -- * >SHA256SUMS)
echo "== packages in $out, SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH"
cat "$out/SHA256SUMS"
