#!/bin/sh
# Has the bot solve every level tessel-gen makes for a run of seeds, in basic and rotation mode.
# usage: tools/autosolve-generated.sh [BUILD_DIR] [COUNT] [FIRST_SEED]
set -eu
build=${1:-build}
count=${2:-100}
seed=${3:-1}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
for mode in basic rotation; do
    "$build/tessel-gen" --mode "$mode" --count "$count" --seed "$seed" >"$work/levels"
    n=0
    while IFS= read -r line; do
        n=$((n + 1))
        printf '%s\n' "$line" >"$work/level.json"
        if ! "$build/tessel" --headless --data-dir "$work/data" --mode "$mode" \
            --play-level "$work/level.json" --autosolve >"$work/out" 2>"$work/err"; then
            echo "$mode level $n not solved: $(cat "$work/err")" >&2
            failed=$((failed + 1))
        fi
    done <"$work/levels"
    echo "$mode: $n levels tried"
done
[ "$failed" -eq 0 ] && echo "all solved" || { echo "$failed not solved" >&2; exit 1; }
