#!/usr/bin/env bash
# check-tree.sh PREFIX: the installed tree holds everything a desktop needs to list, show and start Mirtavo.
set -euo pipefail
prefix=$1
id=org.example.mirtavo.Mirtavo
fail() { echo "FAIL: $*" >&2; exit 1; }

[ -x "$prefix/bin/mirtavo" ] || fail "bin/mirtavo is missing or not executable"
[ -s "$prefix/share/mirtavo/SpecChar.txt" ] || fail "share/mirtavo/SpecChar.txt is missing"
# The program must find its file in share/, not beside itself.
[ ! -e "$prefix/bin/SpecChar.txt" ] || fail "bin/ holds a SpecChar.txt"

desktop=$prefix/share/applications/$id.desktop
[ -f "$desktop" ] || fail "$desktop is missing"
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
[ "${exec_line%% *}" = mirtavo ] || fail "the desktop entry starts '$exec_line', not the installed mirtavo"
icon=$(sed -n 's/^Icon=//p' "$desktop")
[ "$icon" = "$id" ] || fail "the desktop entry names icon '$icon'"

hicolor=$prefix/share/icons/hicolor
grep -q '<svg' "$hicolor/scalable/apps/$icon.svg" || fail "no scalable icon"
for size in 16 32 48 64 128 256; do
    png=$hicolor/${size}x$size/apps/$icon.png
    [ -f "$png" ] || fail "no ${size}px icon"
    # A PNG's width and height are the big-endian 32-bit words at bytes 16 and 20 of its header.
    read -r width height < <(od -An -tu1 -j16 -N8 "$png" |
        awk '{ print $1*16777216 + $2*65536 + $3*256 + $4, $5*16777216 + $6*65536 + $7*256 + $8 }')
    [ "$width" = "$size" ] && [ "$height" = "$size" ] || fail "the ${size}px icon is ${width}x$height"
done

[ -f "$prefix/share/metainfo/$id.metainfo.xml" ] || fail "no AppStream metainfo"

# The command line's bash completion offers exactly the options its help lists, and its manual page names each.
[ -x "$prefix/bin/mirtavo-cli" ] || fail "bin/mirtavo-cli is missing or not executable"
completion=$prefix/share/bash-completion/completions/mirtavo-cli
manual=$prefix/share/man/man1/mirtavo-cli.1.gz
[ -f "$completion" ] || fail "no bash completion for mirtavo-cli"
[ -f "$manual" ] || fail "no manual page for mirtavo-cli"
options=$(LC_ALL=C "$prefix/bin/mirtavo-cli" --help | grep -oE -- '--[a-z-]+' | sort -u)
# shellcheck disable=SC2016
completed=$(bash -c 'source "$1" && COMP_WORDS=(mirtavo-cli --) COMP_CWORD=1 && _mirtavo_cli &&
    printf "%s\n" "${COMPREPLY[@]}"' _ "$completion" | sort -u)
[ "$completed" = "$options" ] || fail "the completion offers $(echo $completed), the help lists $(echo $options)"
page=$(gzip -dc "$manual")
for option in $options; do
    grep -qF -- "${option//-/\\-}" <<<"$page" || fail "the manual page of mirtavo-cli does not name $option"
done
echo "installed tree at $prefix is complete"
