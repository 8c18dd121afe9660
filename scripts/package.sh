#!/usr/bin/env bash
# Builds the packages of a release from this clone, as a release is built: the release preset, only what the
# packages hold, and every time stamp taken from the last commit, so that anyone who runs it on the same commit with
# the same toolchain gets the same bytes. The packages and SHA256SUMS go to OUT.
# Usage: scripts/package.sh [OUT]   (OUT=build/packages; BUILD_DIR=build/package)
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-build/packages}")
build=${BUILD_DIR:-build/package}
# rcc stamps the resources with it, CPack the members of the package.
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}
export SOURCE_DATE_EPOCH
# The folders an install creates and the members CPack writes take their rights from the umask, so it is fixed here,
# as dpkg-buildpackage fixes it.
umask 022

rm -rf "$build" "$out"
mkdir -p "$out"
# No tests or benchmarks, and installing does not build them either.
cmake --preset release -B "$build" -DBUILD_TESTING=OFF -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >/dev/null
cmake --build "$build" --target mirtavo
(cd "$build" && cpack -G DEB -B "$PWD/cpack" >/dev/null)
cp "$build"/cpack/*.deb "$out"/
# A release is held to what the package test asks of an optimised build.
if command -v lintian >/dev/null; then
    tests/install/lint-package.sh "$out"/*.deb --hardened >/dev/null
else
    echo "note: lintian is not installed, so the package was not checked with it" >&2
fi

(cd "$out" && sha256sum -- * >SHA256SUMS)
echo "== packages in $out (SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH)"
cat "$out/SHA256SUMS"
