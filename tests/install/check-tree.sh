#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Mirtavo authors
# SPDX-License-Identifier: MIT
# check-tree.sh PREFIX: the installed tree holds everything a desktop needs to list, show and start Mirtavo.
set -euo pipefail
prefix=$1
id=org.example.mirtavo.Mirtavo
fail() { echo "FAIL: $*" >&2; exit 1; }

[ -x "$prefix/bin/mirtavo" ] || fail "bin/mirtavo is missing or not executable"
[ -s "$prefix/share/mirtavo/SpecChar.txt" ] || fail "share/mirtavo/SpecChar.txt is missing"
for file in wordlist_en_eff.txt wordlist_en_eff.txt.license; do
    [ -s "$prefix/share/mirtavo/$file" ] || fail "share/mirtavo/$file is missing"
done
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

# The command line's completions offer exactly the options its help lists, and its manual page names each. bash's and
# fish's are asked as the shells ask them; zsh's, which only a terminal drives, must at least parse and name them.
[ -x "$prefix/bin/mirtavo-cli" ] || fail "bin/mirtavo-cli is missing or not executable"
bash_completion=$prefix/share/bash-completion/completions/mirtavo-cli
fish_completion=$prefix/share/fish/vendor_completions.d/mirtavo-cli.fish
# The package's own, or under another prefix zsh's folder for what is installed locally.
for zsh_completion in "$prefix"/share/zsh/{vendor-completions,site-functions}/_mirtavo-cli; do
    [ ! -f "$zsh_completion" ] || break
done
manual=$prefix/share/man/man1/mirtavo-cli.1.gz
for file in "$bash_completion" "$fish_completion" "$zsh_completion" "$manual"; do
    [ -f "$file" ] || fail "no ${file#"$prefix"/} for mirtavo-cli"
done
case $prefix in
*/usr) [[ $zsh_completion == */vendor-completions/* ]] || fail "the package's zsh completion is in $zsh_completion" ;;
esac
options=$(LC_ALL=C "$prefix/bin/mirtavo-cli" --help | grep -oE -- '--[a-z-]+' | sort -u)
same_options() {
    [ "$2" = "$options" ] || fail "the $1 completion offers $(echo $2), the help lists $(echo $options)"
}
# shellcheck disable=SC2016
same_options bash "$(bash -c 'source "$1" && COMP_WORDS=(mirtavo-cli --) COMP_CWORD=1 && _mirtavo_cli &&
    printf "%s\n" "${COMPREPLY[@]}"' _ "$bash_completion" | sort -u)"
if command -v fish >/dev/null; then
    same_options fish "$(fish --no-config -c 'source $argv[1]; complete -C"mirtavo-cli --"' "$fish_completion" |
        cut -f1 | sort -u)"
fi
if command -v zsh >/dev/null; then
    zsh -n "$zsh_completion" || fail "the zsh completion does not parse"
fi
same_options zsh "$(grep -oE -- '--[a-z][a-z-]*' "$zsh_completion" | sort -u)"
page=$(gzip -dc "$manual")
for option in $options; do
    grep -qF -- "${option//-/\\-}" <<<"$page" || fail "the manual page of mirtavo-cli does not name $option"
done
echo "installed tree at $prefix is complete"
