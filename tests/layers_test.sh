#!/usr/bin/env bash
# Refuses any include that points up or sideways between the program's floors.
# A floor may include its own folder and any floor below it; printing and
# summaries stand side by side and may not include each other, nor may
# collection and charts (app wires those two together).
set -euo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root"

declare -A floor=(
    [platform]=1 [store]=2 [state]=3 [pictures]=4 [editing]=5 [import]=6 [undo]=6 [restore]=6
    [printing]=7 [summaries]=7 [collection]=8 [charts]=8 [app]=9 [desktop]=10
)

bad=0
for dir in "${!floor[@]}"; do
    [ -d "$dir" ] || continue
    while IFS= read -r hit; do
        file="${hit%%:*}"
        rest="${hit#*:}"
        line="${rest%%:*}"
        target="${rest#*:}"
        target="${target#*\"}"; target="${target%\"}"
        to="${target%%/*}"
        [ -n "${floor[$to]:-}" ] || continue   # system, Qt or same-folder include
        [ "$to" = "$dir" ] && continue
        if [ "${floor[$to]}" -ge "${floor[$dir]}" ]; then
            echo "$file:$line: $dir/ may not include $target (floor ${floor[$to]} >= ${floor[$dir]})"
            bad=1
        fi
    done < <(grep -rnoE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"[^"]+"' "$dir" \
                 --include='*.h' --include='*.cpp' | sed -E 's/:[[:space:]]*#[[:space:]]*include[[:space:]]+/:/')
done

# The benchmarks may borrow the tests' fakes; nothing else reaches into tests/.
while IFS= read -r hit; do
    echo "$hit: only tests/ and bench/ may include tests/"
    bad=1
done < <(grep -rnE '#[[:space:]]*include[[:space:]]+"tests/' "${!floor[@]}" --include='*.h' --include='*.cpp' 2>/dev/null || true)

if [ "$bad" -ne 0 ]; then
    echo "Floors, bottom up: platform < store < state < pictures < editing < import, undo, restore < printing, summaries < collection, charts < app"
    exit 1
fi
echo "layers: every include points down"
