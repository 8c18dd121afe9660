#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Mirtavo authors
# SPDX-License-Identifier: MIT
# run-installed.sh PREFIX PLUGIN_DIR: starts the installed program from an unrelated directory, has the probe press
# Generate with the special characters alone, and checks that the password came from the installed SpecChar.txt;
# then the same with the installed mirtavo-cli.
set -euo pipefail
export LC_ALL=C.UTF-8
prefix=$1
plugins=$2
fail() { echo "FAIL: $*" >&2; exit 1; }

elsewhere=$(mktemp -d)
trap 'rm -rf "$elsewhere"' EXIT
output=$(cd "$elsewhere" && QT_QPA_PLATFORM=offscreen QT_PLUGIN_PATH=$plugins QT_QPA_GENERIC_PLUGINS=mirtavoprobe \
    timeout 120 "$prefix/bin/mirtavo") || fail "mirtavo ended with status $?: $output"
password=$(printf '%s\n' "$output" | sed -n 's/^password://p')
[ -n "$password" ] || fail "no password was generated: $output"

# The first line of the installed file without its terminator, in the same encoding as the password (UTF-8).
specials=$(head -n 1 "$prefix/share/mirtavo/SpecChar.txt" | tr -d '\r')
from_specials() {
    [ "${#2}" -eq 64 ] || fail "$1 gave the password '$2' of ${#2} characters, not 64"
    for ((i = 0; i < ${#2}; i++)); do
        [[ "$specials" == *"${2:i:1}"* ]] || fail "'${2:i:1}' of '$2' from $1 is not in the installed '$specials'"
    done
    echo "the installed $1 generated '$2' from $prefix/share/mirtavo/SpecChar.txt"
}
from_specials mirtavo "$password"

# The command line, from the same directory, with the special characters alone.
password=$(cd "$elsewhere" && timeout 60 "$prefix/bin/mirtavo-cli" --length 64 --letters none --no-digits --specials) \
    || fail "mirtavo-cli ended with status $?"
from_specials mirtavo-cli "$password"

# A passphrase from the installed word list: each word is one of its lines, after the dice that choose it.
passphrase=$(cd "$elsewhere" && timeout 60 "$prefix/bin/mirtavo-cli" --words 4 --separator ' ') \
    || fail "mirtavo-cli --words ended with status $?"
read -ra words <<<"$passphrase"
[ "${#words[@]}" -eq 4 ] || fail "mirtavo-cli gave the passphrase '$passphrase', not of 4 words"
for word in "${words[@]}"; do
    grep -qP "^[1-6]{5}\t\Q$word\E\$" "$prefix/share/mirtavo/wordlist_en_eff.txt" ||
        fail "'$word' of '$passphrase' is not in the installed word list"
done
echo "the installed mirtavo-cli drew '$passphrase' from $prefix/share/mirtavo/wordlist_en_eff.txt"
