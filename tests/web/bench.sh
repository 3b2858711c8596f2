#!/usr/bin/env bash
# The web build's figures (make web-bench): what the page downloads, gzipped, and the wasm
# headless game's --autoplay time against the native game's. Figures only; nothing here passes
# or fails on speed. Further figures (headless Chromium) go below as functions of their own.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
NATIVE=${NATIVE:-$ROOT/build/tessel}
WEB_BUILD=${WEB_BUILD:-$ROOT/build-web}
SITE=${SITE:-$WEB_BUILD/site}
LEVELS=${LEVELS:-60}
RUNS=${RUNS:-3}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

download_size() {
    echo "web-bench: what the page downloads (gzip -9 as a server would send it)"
    python3 - "$SITE" <<'PY'
import gzip, os, sys
site = sys.argv[1]
total_raw = total_gz = 0
rows = []
for folder, _, names in os.walk(site):
    for name in names:
        path = os.path.join(folder, name)
        rel = os.path.relpath(path, site)
        if rel.startswith("licences/"):
            continue  # read by nobody who only plays
        data = open(path, "rb").read()
        gz = len(gzip.compress(data, 9))
        rows.append((gz, len(data), rel))
        total_raw += len(data)
        total_gz += gz
for gz, raw, rel in sorted(rows, reverse=True):
    print(f"  {rel:28} {raw / 1e6:7.3f} MB  {gz / 1e6:7.3f} MB gzipped")
print(f"  {'total':28} {total_raw / 1e6:7.3f} MB  {total_gz / 1e6:7.3f} MB gzipped (goal: under 2.5 MB)")
PY
}

# The best of RUNS runs, in seconds of wall-clock time.
best_time() {
    local best=""
    for _ in $(seq "$RUNS"); do
        rm -rf "$WORK/data" && mkdir "$WORK/data"
        local start end
        start=$(date +%s.%N)
        # shellcheck disable=SC2086
        "$@" --headless $RUN --data-dir "$WORK/data" > /dev/null 2>&1
        end=$(date +%s.%N)
        best=$(python3 -c "a='$best'; t=$end-$start; print(f'{min(float(a), t) if a else t:.3f}')")
    done
    echo "$best"
}

autoplay_time() {
    echo "web-bench: --autoplay $LEVELS, best of $RUNS (wall clock, from start to exit)"
    local native wasm native0 wasm0
    native=$(RUN="--autoplay $LEVELS" best_time "$NATIVE")
    wasm=$(RUN="--autoplay $LEVELS" best_time node --no-experimental-fetch "$WEB_BUILD/tessel-node.js" --resources "$ROOT/resources")
    native0=$(RUN="--frames 1" best_time "$NATIVE")
    wasm0=$(RUN="--frames 1" best_time node --no-experimental-fetch "$WEB_BUILD/tessel-node.js" --resources "$ROOT/resources")
    python3 -c "print(f'  native {$native:.3f} s, wasm under node {$wasm:.3f} s: {$wasm / $native:.2f}x (goal: under 2x)')"
    python3 -c "print(f'  of which starting up (--frames 1): native {$native0:.3f} s, wasm {$wasm0:.3f} s; the rest {($wasm - $wasm0) / ($native - $native0):.2f}x')"
}

# Headless Chromium as a 390 x 844 phone at pixel ratio 3: from navigation to the first frame
# the player can touch, and the frame times while the level-1 tutorial animates.
chromium_figures() {
    echo "web-bench: headless Chromium, 390 x 844 at pixel ratio 3"
    if [ ! -d "$ROOT/tests/web/node_modules/playwright-core" ]; then
        (cd "$ROOT/tests/web" && npm install --no-audit --no-fund --silent)
    fi
    node "$ROOT/tests/web/chromium.js" bench "$SITE" | sed 's/^/  /'
}

download_size
autoplay_time
chromium_figures
