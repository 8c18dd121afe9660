#!/usr/bin/env bash
# run-installed.sh PREFIX PLUGIN_DIR: starts the installed program from an unrelated directory, has the probe press
# Generate with the special characters alone, and checks that the password came from the installed SpecChar.txt.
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
[ "${#password}" -eq 64 ] || fail "the password '$password' has ${#password} characters, not 64"
for ((i = 0; i < ${#password}; i++)); do
    character=${password:i:1}
    [[ "$specials" == *"$character"* ]] || fail "'$character' of '$password' is not in the installed '$specials'"
done
echo "the installed mirtavo generated '$password' from $prefix/share/mirtavo/SpecChar.txt"
