#!/usr/bin/env bash
# cli-vs-pwgen.sh MIRTAVO-CLI [COUNT] [RUNS]: writes COUNT passwords of 12 characters from 62 (both cases and digits)
# to /dev/null with mirtavo-cli and with pwgen -s, the two taking turns RUNS times, and prints the minimum, median and
# maximum wall-clock time of each with the user and system time of its median run, and the ratio of the medians.
set -euo pipefail
cli=$1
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
    if "$havepwgen"; then
        measure pwgen pwgen -s -1 12 "$count"
    fi
done

echo "$count passwords of 12 characters from 62, to /dev/null; $runs runs each, min / median / max:"
summary mirtavo-cli
if "$havepwgen"; then
    summary pwgen
    awk -v cli="$(median mirtavo-cli)" -v pwgen="$(median pwgen)" 'BEGIN {
        if (pwgen > 0) printf "mirtavo-cli takes %.2f of the time pwgen takes (goal: at most 0.5)\n", cli / pwgen }'
else
    echo "pwgen is not installed (scripts/install-deps.sh --test installs it): nothing to compare with"
fi
