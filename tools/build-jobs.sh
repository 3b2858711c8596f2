#!/bin/sh
# How many compile jobs this machine can run at once: one per core, but no more than its free
# memory holds at about 1 GB a job (a batch of eight files takes nearly that), and at least one.
# Usage: build-jobs.sh [MEMINFO [CORES]]   (defaults: /proc/meminfo and nproc)
meminfo=${1:-/proc/meminfo}
cores=${2:-$(nproc 2>/dev/null || echo 2)}
case "$cores" in '' | *[!0-9]*) cores=1 ;; esac
jobs=$cores
kib=$(awk '/^MemAvailable:/ { print $2; exit }' "$meminfo" 2>/dev/null)
case "$kib" in
'' | *[!0-9]*) ;;  # no figure (not Linux): the cores decide
*)
    gib=$((kib / 1048576))
    [ "$gib" -lt "$jobs" ] && jobs=$gib
    ;;
esac
[ "$jobs" -ge 1 ] || jobs=1
echo "$jobs"
