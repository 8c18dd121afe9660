#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Mirtavo authors
# SPDX-License-Identifier: MIT
# cli-vs-pwgen.sh MIRTAVO-CLI [COUNT] [RUNS]: writes COUNT passwords of 12 characters from 62 (both cases and digits)
# to /dev/null with mirtavo-cli, with mirtavo-cli --every-class (a lowercase and an uppercase letter and a digit in
# each, as pwgen puts in a capital and a digit) and with pwgen -s, taking turns RUNS times, and prints the minimum,
# median and maximum wall-clock time of each with the user and system time of its median run, and the ratios of the
# medians. Then what one call costs: one password, RUNS times, of mirtavo-cli, pwgen, and apg and keepassxc-cli where
# they are installed, beside a program that only loads Qt Core.
set -euo pipefail
cli=${1:?usage: cli-vs-pwgen.sh MIRTAVO-CLI [COUNT] [RUNS]}
# Every run below hides the program's own output, so a program that is not there would only show as times.
if [ ! -x "$cli" ]; then
    echo "cli-vs-pwgen.sh: $cli is no program; scripts/bench.sh builds build/bench/mirtavo-cli" >&2
    exit 1
fi
count=${2:-1000000}
runs=${3:-5}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# measure NAME COMMAND...: one run, its real, user and system seconds appended to the file of NAME.
measure() {
    local name=$1 TIMEFORMAT='%R %U %S'
    shift
    { time "$@" >/dev/null 2>&1; } 2>>"$scratch/$name"
}

# summary NAME: minimum / median / maximum real time, and the user and system time of the median run.
summary() {
    sort -n "$scratch/$1" | awk -v name="$1" '{ real[NR] = $1; user[NR] = $2; sys[NR] = $3 }
        END { m = int((NR + 1) / 2)
              printf "%-12s %6.2f / %6.2f / %6.2f s   (median run: user %.2f s, system %.2f s)\n",
                     name, real[1], real[m], real[NR], user[m], sys[m] }'
}

median() {
    sort -n "$scratch/$1" | awk '{ real[NR] = $1 } END { print real[int((NR + 1) / 2)] }'
}

havepwgen=false
command -v pwgen >/dev/null && havepwgen=true
for ((run = 0; run < runs; ++run)); do
    measure mirtavo-cli "$cli" --length 12 --letters both --count "$count"
    measure every-class "$cli" --length 12 --letters both --every-class --count "$count"
    if "$havepwgen"; then
        measure pwgen pwgen -s -1 12 "$count"
    fi
done

echo "$count passwords of 12 characters from 62, to /dev/null; $runs runs each, min / median / max:"
summary mirtavo-cli
summary every-class
if "$havepwgen"; then
    summary pwgen
    awk -v cli="$(median mirtavo-cli)" -v every="$(median every-class)" -v pwgen="$(median pwgen)" 'BEGIN {
        if (pwgen > 0) {
            printf "mirtavo-cli takes %.2f of the time pwgen takes (goal: at most 0.5)\n", cli / pwgen
            printf "mirtavo-cli --every-class takes %.2f of it (goal: at most 0.25)\n", every / pwgen
        } }'
else
    echo "pwgen is not installed (scripts/install-deps.sh --test installs it): nothing to compare with"
fi

# One call: the start, one password, the end. Each command taking its turn, RUNS rounds of 20 calls each.
calls() {
    local name=$1
    shift
    { time for ((call = 0; call < 20; ++call)); do "$@" >/dev/null 2>&1; done; } 2>&1 | awk -v name="$name" \
        '{ print $1 / 20 * 1000 }' >>"$scratch/call-$name"
}
call_summary() {
    sort -n "$scratch/call-$1" | awk -v name="$1" '{ t[NR] = $1 }
        END { printf "%-28s %6.2f / %6.2f / %6.2f ms\n", name, t[1], t[int((NR + 1) / 2)], t[NR] }'
}
peers=(mirtavo-cli)
"$havepwgen" && peers+=(pwgen)
command -v apg >/dev/null && peers+=(apg)
command -v keepassxc-cli >/dev/null && peers+=(keepassxc-cli)
loadsqt=$(dirname "$cli")/bench/loadqtcore
[ -x "$loadsqt" ] && peers+=("Qt Core alone")
TIMEFORMAT='%R'
for ((run = 0; run < runs; ++run)); do
    for peer in "${peers[@]}"; do
        case $peer in
        mirtavo-cli) calls "$peer" "$cli" --length 12 --letters both ;;
        pwgen) calls "$peer" pwgen -s 12 1 ;;
        apg) calls "$peer" apg -a 1 -m 12 -x 12 -n 1 -c /dev/urandom ;;
        keepassxc-cli) calls "$peer" keepassxc-cli generate -L 12 -l -U -n ;;
        "Qt Core alone") calls "$peer" "$loadsqt" ;;
        esac
    done
done
echo "one call (one password of 12, to /dev/null); $runs rounds of 20 calls, min / median / max per call:"
for peer in "${peers[@]}"; do
    call_summary "$peer"
done
