#!/usr/bin/env bash
# Runs the writes bench of two builds back to back in the same session and
# prints their medians side by side.
#   bench/writes_bench.sh BEFORE_BINARY AFTER_BINARY [records ...]
set -euo pipefail
before=$1 after=$2
shift 2
b=$(mktemp) a=$(mktemp)
trap 'rm -f "$b" "$a"' EXIT
"$before" "$@" > "$b"
"$after" "$@" > "$a"
printf '%-8s %-28s %10s %10s\n' records step "before ms" "after ms"
paste -d' ' "$b" <(awk '{print $NF}' "$a") |
  awk '{n=NF; a=$n; b=$(n-1); $n=""; $(n-1)=""; sub(/ +$/, ""); r=$1; $1=""; sub(/^ +/, "");
        printf "%-8s %-28s %10s %10s\n", r, $0, b, a}'
