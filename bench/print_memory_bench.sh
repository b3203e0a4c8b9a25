#!/bin/bash
# Print and PDF of All Beanies, before and after, side by side: each case in a
# child process of its own so that its peak memory is its own.
# Run: bench/print_memory_bench.sh BEFORE_BINARY AFTER_BINARY [RECORDS...]
# (both binaries built from bench/print_memory_bench.cpp; RECORDS defaults to
# 100000 1000000)
set -u
before=$1 after=$2
shift 2
sizes=("$@")
[ ${#sizes[@]} -eq 0 ] && sizes=(100000 1000000)
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
# Qt asks for one; a private folder keeps its warning out of the figures.
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$folder}
for n in "${sizes[@]}"; do
    for mode in print pdf; do
        for which in before after; do
            bin=$before
            [ $which = after ] && bin=$after
            printf '%-6s ' "$which"
            "$bin" "$mode" "$n" "$folder" || echo "(failed: $?)"
        done
    done
done
