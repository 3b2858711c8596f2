#!/usr/bin/env python3
"""Compares two --autoplay reports (one JSON object a line): the same lines in the same order,
the timing field "seconds" aside. Other lines (log messages) are not compared.

    compare_autoplay.py NATIVE.out WASM.out
"""

import json
import sys


def report(path):
    lines = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            try:
                value = json.loads(line)
            except ValueError:
                continue
            if isinstance(value, dict):
                value.pop("seconds", None)
                lines.append(value)
    return lines


def main():
    native, wasm = report(sys.argv[1]), report(sys.argv[2])
    if not native or "summary" not in native[-1]:
        sys.exit(f"compare_autoplay: {sys.argv[1]} has no summary")
    for i, (a, b) in enumerate(zip(native, wasm)):
        if a != b:
            sys.exit(f"compare_autoplay: line {i + 1} differs\n  native: {json.dumps(a)}\n"
                     f"  wasm:   {json.dumps(b)}")
    if len(native) != len(wasm):
        sys.exit(f"compare_autoplay: native printed {len(native)} lines, wasm {len(wasm)}")
    print(f"compare_autoplay: the same {len(native)} lines ({native[-1].get('levels')} levels, "
          f"{native[-1].get('stars')} stars)")


if __name__ == "__main__":
    main()
