#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Mirtavo authors
# SPDX-License-Identifier: MIT
# Builds what the Windows program links against, Qt base and libsodium for x86_64-w64-mingw32, from this
# distribution's own source packages, into a cache outside the clone. Qt is the very version of the host's Qt tools,
# which the cross build runs. A stamp names the versions and this script's own checksum: while it matches, nothing
# is rebuilt. Prints the cache's path on its last line.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

"$here/install-deps.sh"

jobs=${JOBS:-$(nproc)}
[ "$jobs" -le 12 ] || jobs=12

installed_version() { dpkg-query -W -f='${Version}' "$1"; }
qt_version=$(installed_version qt6-base-dev-tools)
sodium_version=$(installed_version libsodium-dev)
compiler_version=$(x86_64-w64-mingw32-g++-posix -dumpfullversion)
stamp_text="qt6-base $qt_version
libsodium $sodium_version
x86_64-w64-mingw32-g++-posix $compiler_version
$(cd "$here/../.." && sha256sum scripts/windows/toolchain.sh cmake/toolchain-mingw-w64-x86_64.cmake)"
# The folder is named by the whole stamp, so that clones with another version of this script each keep a toolchain of
# their own instead of rebuilding, or removing, one another's.
key="qt-${qt_version%%+*}-sodium-${sodium_version%%-*}-gcc-$compiler_version-$(printf '%s' "$stamp_text" | sha256sum | cut -c1-12)"
cache=${MIRTAVO_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/mirtavo/windows}/$key

if [ -f "$cache/stamp" ] && [ "$(cat "$cache/stamp")" = "$stamp_text" ]; then
    echo "$cache"
    exit 0
fi

rm -rf "$cache"
mkdir -p "$cache"
work=$(mktemp -d "$cache/../work.XXXXXX")
trap 'rm -rf "$work"' EXIT
prefix=$cache/prefix

# The source packages of the installed versions, so that the Windows libraries match the host's.
(cd "$work" && apt-get source --only-source -qq "qt6-base=$qt_version" "libsodium=$sodium_version" >&2)

# libsodium: its release tarball's generated scripts are stripped from the source package.
(
    cd "$work"/libsodium-*/
    autoreconf -fi >/dev/null 2>&1
    ./configure -q --host=x86_64-w64-mingw32 --prefix="$prefix" --disable-static --enable-shared \
        CC=x86_64-w64-mingw32-gcc-posix CFLAGS="-O2" >&2
    make -s -j"$jobs" >&2
    make -s install >&2
    # Which files of the prefix are libsodium's, for the notices.
    (cd "$prefix" && find . -type f | cut -c3- | LC_ALL=C sort) >"$work/libsodium.files"
    # Found through its pkg-config file wherever the cache is: the prefix is where the file is.
    sed -i 's|^prefix=.*|prefix=${pcfiledir}/../..|' "$prefix/lib/pkgconfig/libsodium.pc"
)

# Qt base: only the modules and features the program and its tests use, linked dynamically as the LGPL allows. The
# source package strips the Wintab headers, so tablet events go; Direct2D stays, qwindows.dll does not link without it.
# Windows draws text with DirectWrite, so FreeType goes, and with it the offscreen plugin.
# Of the platform plugins only the windows one ships; direct2d and minimal are not built at all.
sed -i '/add_subdirectory(minimal)/d; /add_subdirectory(direct2d)/d' "$work"/qt6-base-*/src/plugins/platforms/CMakeLists.txt
mkdir -p "$work/qt-build"
(
    cd "$work/qt-build"
    "$work"/qt6-base-*/configure -prefix "$prefix" \
        -qt-host-path /usr -platform linux-g++ -xplatform win32-g++ \
        -release -shared -nomake examples -nomake tests -no-opengl \
        -no-feature-sql -no-feature-network -no-feature-dbus -no-feature-tabletevent \
        -no-feature-printsupport -no-feature-concurrent -no-feature-xml -no-feature-itemmodeltester \
        -no-feature-textmarkdownreader -no-feature-textmarkdownwriter -no-feature-textodfwriter -no-feature-pdf \
        -no-feature-movie -no-gif -no-ico -no-libjpeg -no-feature-freetype \
        -- -G Ninja -DCMAKE_TOOLCHAIN_FILE="$here/../../cmake/toolchain-mingw-w64-x86_64.cmake" >&2
    cmake --build . --parallel "$jobs" >&2
    cmake --install . >/dev/null
)

# What the packages must say of the libraries they carry, kept beside them in share/legal/<source package>/: each
# source package's version, copyright file and the files it installed in the prefix; libsodium's licence; Qt's licence
# texts, every attribution file of its source with the licence files they name, and for each library and plugin Qt
# built the source files that went into it, as ninja recorded them (compiled files and every file they include), so
# that the notices name exactly the parts of Qt that a package holds.
legal=$prefix/share/legal
qt_source=$(cd "$work"/qt6-base-*/ && pwd)
mkdir -p "$legal/libsodium" "$legal/qt6-base/sources"
printf '%s\n' "$sodium_version" >"$legal/libsodium/version"
cp "$work"/libsodium-*/debian/copyright "$work"/libsodium-*/LICENSE "$legal/libsodium/"
mv "$work/libsodium.files" "$legal/libsodium/files"
printf '%s\n' "$qt_version" >"$legal/qt6-base/version"
sed "s|^$prefix/||" "$work/qt-build/install_manifest.txt" | LC_ALL=C sort >"$legal/qt6-base/files"
cp "$qt_source/debian/copyright" "$legal/qt6-base/"
(
    cd "$qt_source"
    find . \( -path ./debian -o -path ./doc -o -path ./examples -o -path ./tests \) -prune -o -type f \
        \( -name qt_attribution.json -o -iname '*licen[cs]e*' -o -name 'COPYING*' \) -print0 |
        xargs -0 cp --parents -t "$legal/qt6-base"
)
(
    cd "$work/qt-build"
    find bin plugins -name '*.dll' | while read -r dll; do
        mapfile -t objects < <(ninja -t commands "$dll" | grep -oE ' -o [^ ]+\.obj' | cut -c5-)
        ninja -t deps "${objects[@]}" | sed -n "s|^    $qt_source/||p" | LC_ALL=C sort -u \
            >"$legal/qt6-base/sources/${dll##*/}.txt"
    done
)

printf '%s\n' "$stamp_text" >"$cache/stamp"
echo "$cache"
