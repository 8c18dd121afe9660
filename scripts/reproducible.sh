#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Mirtavo authors
# SPDX-License-Identifier: MIT
# Builds the release packages twice, each in a fresh clone of the last commit, and checks that both builds give the
# same bytes. The clones lie in folders of different names and lengths on file systems of different kinds, are made and
# built minutes apart, and build under a different umask, locale and time zone. Where the outputs differ it shows
# where: diffoscope when it is installed, otherwise the package listings and which members differ.
# Usage: scripts/reproducible.sh   (KEEP=1 keeps the clones and the outputs for a closer look)
set -euo pipefail
cd "$(dirname "$0")/.."
repository=$PWD
commit=$(git rev-parse HEAD)
git diff --quiet HEAD || echo "note: uncommitted changes are not in the check, which builds the last commit" >&2

work=$(mktemp -d)
# The second build lies on a file system of another kind than the first: a folder's listing order and its size differ
# from one kind to another. A tmpfs is mounted for it, or, where the first already lies on one, the repository's build
# folder on disk takes it.
first_kind=$(stat -f -c %T "$work")
if [ "$first_kind" = tmpfs ]; then
    mkdir -p "$repository/build"
    other=$(mktemp -d "$repository/build/reproducible.XXXXXX")
else
    other=$work/tmpfs
    mkdir "$other"
    if ! mount -t tmpfs -o size=8g,mode=0700 mirtavo-reproducible "$other" 2>/dev/null; then
        echo "note: no tmpfs could be mounted here (that takes root), so both builds lie on $first_kind" >&2
    fi
fi
cleanup() {
    if mountpoint -q "$other"; then
        umount "$other"
    fi
    rm -rf "$work" "$other"
}
[ -n "${KEEP:-}" ] || trap cleanup EXIT

# build FOLDER NAME UMASK LOCALE TZ: clones the last commit into FOLDER/NAME and packages it into FOLDER/NAME.out.
build() {
    local folder=$1 name=$2 mask=$3 locale=$4 zone=$5
    echo "== build in $name on $(stat -f -c %T "$folder"): umask $mask, LC_ALL=$locale, TZ=$zone"
    (
        umask "$mask"
        export LC_ALL=$locale LANG=$locale TZ=$zone
        git clone --quiet --no-local --no-checkout "$repository" "$folder/$name"
        git -C "$folder/$name" checkout --quiet --detach "$commit"
        "$folder/$name/scripts/package.sh" "$folder/$name.out"
    )
}

# A second locale with another character set when one is installed (scripts/install-deps.sh --test makes it).
other_locale=C
if locale -a 2>/dev/null | grep -qix 'cs_CZ\.iso88592'; then
    other_locale=cs_CZ.ISO-8859-2
fi
# Both builds need one toolchain. Whatever they miss is installed before the first starts: an install between them
# may upgrade what the first one used (32-bit Wine brings the C library of its own version, for one).
scripts/install-deps.sh >&2
scripts/sbom/validate.sh --install >&2
case " ${PACKAGES:-windows} " in
*" windows "*) [ ! -x scripts/windows/install-deps.sh ] || scripts/windows/install-deps.sh >&2 ;;
esac
installed() { dpkg-query -W -f='${binary:Package} ${Version}\n' | sort; }
installed >"$work/packages.before"

build "$work" a 022 C.UTF-8 UTC0
build "$other" second-clone 077 "$other_locale" KIR-14

if ! installed | diff "$work/packages.before" - >"$work/packages.changed"; then
    echo "FAIL: the machine's packages changed while the two builds ran, so they cannot be compared:" >&2
    cat "$work/packages.changed" >&2
    exit 1
fi

# show_difference FIRST SECOND: where two files that should be the same differ.
show_difference() {
    if command -v diffoscope >/dev/null; then
        diffoscope --text - --max-report-size 200000 --max-page-size 200000 "$1" "$2" || true
        return
    fi
    echo "(diffoscope is not installed: listings, and which members differ)"
    case $1 in
    *.deb)
        diff <(dpkg-deb -c "$1") <(dpkg-deb -c "$2") || true
        diff <(dpkg-deb -I "$1") <(dpkg-deb -I "$2") || true
        local unpacked=$work/unpacked
        rm -rf "$unpacked"
        mkdir -p "$unpacked/1" "$unpacked/2"
        dpkg-deb -R "$1" "$unpacked/1"
        dpkg-deb -R "$2" "$unpacked/2"
        diff -r "$unpacked/1" "$unpacked/2" || true
        ;;
    *.zip)
        diff <(unzip -Z -l "$1") <(unzip -Z -l "$2") || true
        cmp "$1" "$2" || true
        ;;
    *)
        # A PE file's header (time stamp, checksum) is where a Windows build most often differs.
        if command -v x86_64-w64-mingw32-objdump >/dev/null && [[ $1 == *.exe ]]; then
            diff <(x86_64-w64-mingw32-objdump -p "$1" | head -n 40) <(x86_64-w64-mingw32-objdump -p "$2" | head -n 40) ||
                true
        fi
        cmp "$1" "$2" || true
        ;;
    esac
}

status=0
first=$work/a.out
second=$other/second-clone.out
diff <(cd "$first" && ls) <(cd "$second" && ls) || { echo "FAIL: the two builds made different files" >&2; exit 1; }
for file in "$first"/*; do
    name=$(basename "$file")
    if cmp -s "$file" "$second/$name"; then
        echo "same: $name $(sha256sum <"$file" | cut -d' ' -f1)"
    else
        echo "FAIL: $name differs between the two builds" >&2
        show_difference "$file" "$second/$name"
        status=1
    fi
done
[ -z "${KEEP:-}" ] || echo "the clones and their outputs are kept in $work and $other"
exit "$status"
