#!/bin/bash
# Print and PDF of All Beanies, before and after, side by side: each run in a
# child process of its own so that its peak memory is its own. Every case is
# run RUNS times (default 3), before and after taking turns to go first, and
# a table of the medians follows the raw lines.
# Run: [RUNS=3] bench/print_memory_bench.sh BEFORE_BINARY AFTER_BINARY [RECORDS...]
# (both binaries built from bench/print_memory_bench.cpp; RECORDS defaults to
# 100000 1000000)
set -u
if [ $# -lt 2 ]; then
    echo "usage: [RUNS=3] $0 BEFORE_BINARY AFTER_BINARY [RECORDS...]" >&2
    exit 2
fi
before=$1 after=$2
shift 2
sizes=("$@")
[ ${#sizes[@]} -eq 0 ] && sizes=(100000 1000000)
runs=${RUNS:-3}
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
# Qt asks for one; a private folder keeps its warning out of the figures.
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$folder}
figures=$folder/figures # one line a run: records mode which seconds loaded peak above-loaded

echo "load average at start: $(cut -d' ' -f1-3 /proc/loadavg); $runs runs a case"
for n in "${sizes[@]}"; do
    for mode in print pdf; do
        for ((r = 1; r <= runs; ++r)); do
            order="before after"
            ((r % 2 == 0)) && order="after before"
            for which in $order; do
                bin=$before
                [ "$which" = after ] && bin=$after
                line=$("$bin" "$mode" "$n" "$folder")
                status=$?
                printf '%-6s %s\n' "$which" "$line"
                if [ $status -ne 0 ]; then
                    echo "       (failed: $status)"
                    continue
                fi
                # "MODE N records: S s, loaded L MiB, peak P MiB (+D), file F MB"
                sed -nE "s/.*records: *([0-9.]+) s, loaded *(-?[0-9]+) MiB, peak *([0-9]+) MiB \(\+(-?[0-9]+)\).*/$n $mode $which \1 \2 \3 \4/p" \
                    <<<"$line" >>"$figures"
            done
        done
    done
done
echo "load average at end: $(cut -d' ' -f1-3 /proc/loadavg)"

# The median of the runs that finished (the upper one of an even count).
median() { # records mode which column
    awk -v n="$1" -v m="$2" -v w="$3" -v c="$4" '$1 == n && $2 == m && $3 == w { print $c }' "$figures" |
        sort -g | awk '{ v[NR] = $1 } END { if (NR) print v[int(NR / 2) + 1]; else print "-" }'
}
memory() { # records mode which: "peak (+above loaded)", each a median of its own
    local peak
    peak=$(median "$1" "$2" "$3" 6)
    if [ "$peak" = - ]; then
        echo "failed"
    else
        echo "$peak (+$(median "$1" "$2" "$3" 7))"
    fi
}

echo
echo "Medians of $runs runs; memory is peak RSS in MiB (+ above the loaded collection)"
printf '%9s  %-5s  %9s  %9s  %14s  %14s\n' records item "s before" "s after" "MiB before" "MiB after"
for n in "${sizes[@]}"; do
    for mode in print pdf; do
        printf '%9s  %-5s  %9s  %9s  %14s  %14s\n' "$n" "$mode" "$(median "$n" "$mode" before 4)" \
            "$(median "$n" "$mode" after 4)" "$(memory "$n" "$mode" before)" "$(memory "$n" "$mode" after)"
    done
done
