#!/usr/bin/env bash
# CPU of the game's own process while it sits idle in a window: starts it (under Xvfb when no
# display is set), waits for it to settle, then reads utime + stime from /proc/PID/stat over a
# span and prints the share of one core.
#
#   tools/idle-cpu.sh [--settle S] [--span S] -- TESSEL [ARGS...]
set -euo pipefail
settle=6
span=10
while [ $# -gt 0 ]; do
    case "$1" in
    --settle) settle=$2; shift 2 ;;
    --span) span=$2; shift 2 ;;
    --) shift; break ;;
    *) break ;;
    esac
done
[ $# -gt 0 ] || { echo "usage: $0 [--settle S] [--span S] -- TESSEL [ARGS...]" >&2; exit 2; }

xvfb=""
if [ -z "${DISPLAY:-}" ]; then
    display=":$((100 + RANDOM % 800))"
    Xvfb "$display" -screen 0 1280x1024x24 >/dev/null 2>&1 &
    xvfb=$!
    export DISPLAY=$display
    sleep 1
fi
data=$(mktemp -d)
SDL_AUDIODRIVER=dummy "$@" --data-dir "$data" >/dev/null 2>&1 &
game=$!
cleanup() {
    kill "$game" 2>/dev/null || true
    wait "$game" 2>/dev/null || true
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$data"
}
trap cleanup EXIT

ticks() { awk '{ print $14 + $15 }' "/proc/$game/stat"; }
sleep "$settle"
start=$(ticks)
t0=$(date +%s.%N)
sleep "$span"
end=$(ticks)
t1=$(date +%s.%N)
hz=$(getconf CLK_TCK)
awk -v a="$start" -v b="$end" -v hz="$hz" -v t0="$t0" -v t1="$t1" \
    'BEGIN { printf "cpu %.1f %% of one core (%d ticks in %.1f s)\n", 100 * (b - a) / hz / (t1 - t0), b - a, t1 - t0 }'
