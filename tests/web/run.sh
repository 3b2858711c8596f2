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
echo "web-test: passed"
