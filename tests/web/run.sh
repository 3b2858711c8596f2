#!/usr/bin/env bash
# The web build's checks (make web-test; make web builds what they need first).
#   node: the unit tests of what differs between the toolchains (floating-point text, JSON
#   readers, formats, the cipher's vectors), built with emscripten.
#   node: the wasm headless game's --autoplay from an empty data folder prints the same levels,
#   stars and summary as the native game's (the timing field aside), and each reads the other's
#   profile (the same cipher on both sides).
# Further checks (headless Chromium) go below as functions of their own and are called at the end.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
NATIVE=${NATIVE:-$ROOT/build/tessel}
WEB_BUILD=${WEB_BUILD:-$ROOT/build-web}
LEVELS=${LEVELS:-60}
POINTER_TRACE=${POINTER_TRACE:-$(dirname "$NATIVE")/tessel-pointer-trace}
SHOTS=${SHOTS:-$WEB_BUILD/screenshots}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

wasm() {
    node --no-experimental-fetch "$WEB_BUILD/tessel-node.js" --resources "$ROOT/resources" "$@"
}

# The level line the bot reports first: where a run on an existing folder starts.
first_level() {
    grep -m1 '"level"' "$1" | python3 -c 'import json,sys; d=json.loads(sys.stdin.read()); print(d["world"], d["level"])'
}

node_unit_tests() {
    echo "web-test: unit tests under node"
    node --no-experimental-fetch "$WEB_BUILD/tessel-web-tests.js" --gtest_brief=1
}

node_autoplay() {
    echo "web-test: --autoplay $LEVELS, native and wasm"
    mkdir -p "$WORK/native" "$WORK/wasm"
    "$NATIVE" --headless --autoplay "$LEVELS" --data-dir "$WORK/native" > "$WORK/native.out"
    wasm --headless --autoplay "$LEVELS" --data-dir "$WORK/wasm" > "$WORK/wasm.out"
    python3 "$ROOT/tests/web/compare_autoplay.py" "$WORK/native.out" "$WORK/wasm.out"
}

node_profiles_cross() {
    echo "web-test: each build goes on from the other's profile"
    "$NATIVE" --headless --autoplay 1 --data-dir "$WORK/wasm" > "$WORK/native-on-wasm.out"
    wasm --headless --autoplay 1 --data-dir "$WORK/native" > "$WORK/wasm-on-native.out"
    for run in native-on-wasm wasm-on-native; do
        folder=$([ $run = native-on-wasm ] && echo wasm || echo native)
        if [ -e "$WORK/$folder/profile.dat.bad" ] || [ ! -s "$WORK/$folder/profile.dat" ]; then
            echo "web-test: $run: the profile was not read" >&2
            exit 1
        fi
        start=$(first_level "$WORK/$run.out")
        if [ "$start" = "basic-world-01 1" ]; then
            echo "web-test: $run started afresh instead of going on ($start)" >&2
            exit 1
        fi
        echo "web-test: $run goes on at $start"
    done
}

# The npm side of the browser checks (playwright-core only; the browser is Debian's chromium).
browser_tools() {
    if [ ! -d "$ROOT/tests/web/node_modules/playwright-core" ]; then
        (cd "$ROOT/tests/web" && npm install --no-audit --no-fund --silent)
    fi
}

# Headless Chromium as a 390 x 844 phone at pixel ratio 3 (tests/web/chromium.js), then its
# level-2 picture against the native game's at the same canvas size.
chromium_checks() {
    browser_tools
    local trace="$WORK/trace"
    mkdir -p "$trace/data"
    echo "web-test: the QA bot's touches on level 1, native, for the browser to replay"
    "$POINTER_TRACE" 1170 2532 "$trace/data" "$ROOT/resources" 2> "$trace/all.txt" > /dev/null
    grep -E '^[0-9]+ (move|down|up|leave) ' "$trace/all.txt" > "$trace/touches.txt"
    node "$ROOT/tests/web/chromium.js" test "$WEB_BUILD/site" "$trace/touches.txt" "$SHOTS"
    echo "web-test: the page's level 2 matches the native game's at 1170 x 2532 (PSNR >= 30 dB)"
    "$NATIVE" --screenshot "$WORK/native-level.png" --size 1170x2532 --frames 150 \
        --data-dir "$trace/data" --screen game 2> /dev/null
    local psnr
    convert "$WORK/native-level.png" -alpha off "$SHOTS/native-level.png"
    psnr=$(compare -metric PSNR "$SHOTS/native-level.png" "$SHOTS/level.png" null: 2>&1 || true)
    echo "web-test: PSNR $psnr dB"
    if ! python3 -c "import sys; sys.exit(0 if float('$psnr') >= 30 else 1)"; then
        echo "web-test: the page's picture differs from the native one ($psnr dB)" >&2
        exit 1
    fi
}

node_unit_tests
# The wasm's profile through OpenSSL's command line, with the key the web build was made with:
# a third cipher apart from both builds' own.
node_profile_openssl() {
    command -v openssl > /dev/null || { echo "web-test: no openssl, profile check skipped"; return; }
    local key
    key=$(sed -n 's/^TESSEL_PROFILE_KEY:STRING=//p' "$WEB_BUILD/CMakeCache.txt")
    base64 -d "$WORK/wasm/profile.dat" | openssl enc -d -aes-128-ecb -K "$key" > "$WORK/profile.json"
    python3 - "$WORK/profile.json" "$WORK/wasm.out" <<'PY'
import json, sys
profile = json.load(open(sys.argv[1], encoding="utf-8"))
summary = [json.loads(l) for l in open(sys.argv[2]) if l.startswith('{"summary"')][-1]
player = profile.get("player", {}) if isinstance(profile, dict) else {}
if player.get("stars") != summary["stars"]:
    sys.exit(f"web-test: the wasm's profile holds {player.get('stars')} stars, "
             f"the bot reported {summary['stars']}")
print(f"web-test: the wasm's profile deciphers with openssl ({player['stars']} stars, "
      f"{player.get('levelsCompleted')} levels)")
PY
}

node_autoplay
node_profile_openssl
node_profiles_cross
chromium_checks
echo "web-test: passed (screenshots in $SHOTS)"
