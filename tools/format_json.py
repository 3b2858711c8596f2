#!/usr/bin/env python3
"""Rewrites JSON resource files in the house layout: two-space indents, with any array or object
that fits on one line kept on one line (vectors, colours, small components stay readable).

usage: tools/format_json.py FILE...      (rewrites in place; --check only reports)
"""
import json
import sys

WIDTH = 100


def dump(value, indent=0):
    compact = json.dumps(value, ensure_ascii=False, separators=(", ", ": "))
    if len(compact) + indent <= WIDTH or not isinstance(value, (list, dict)) or not value:
        return compact
    pad = " " * (indent + 2)
    if isinstance(value, list):
        items = [pad + dump(v, indent + 2) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"
    items = [pad + json.dumps(k, ensure_ascii=False) + ": " + dump(v, indent + 2)
             for k, v in value.items()]
    return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"


def main(args):
    check = "--check" in args
    files = [a for a in args if a != "--check"]
    changed = []
    for path in files:
        with open(path, encoding="utf-8") as f:
            text = f.read()
        try:
            data = json.loads(text)
        except json.JSONDecodeError as e:
            print(f"{path}: not valid JSON: {e}", file=sys.stderr)
            return 1
        formatted = dump(data) + "\n"
        if formatted != text:
            changed.append(path)
            if not check:
                with open(path, "w", encoding="utf-8") as f:
                    f.write(formatted)
    for path in changed:
        print(("needs formatting: " if check else "formatted: ") + path)
    return 1 if check and changed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
