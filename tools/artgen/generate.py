#!/usr/bin/env python3
"""Makes the pictures of the card, item and person collections from their recipes.

    tools/artgen/generate.py            # writes assets/art/{cards,items,people}/ and assets/symbols/*.json
    tools/artgen/generate.py --check    # exit 1 when the committed files differ from what the recipes make
    tools/artgen/generate.py --only cards --out /tmp/preview
    tools/artgen/generate.py --parts    # every part a recipe can use, with its settings

Python 3 and its standard library only. A fault in a recipe is one line naming the file and line.
"""

import argparse
import inspect
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
# Runs from the source tree: leave no compiled files behind in it.
sys.dont_write_bytecode = True
sys.path.insert(0, HERE)

from artgen import collections  # noqa: E402
from artgen.recipe import RecipeError  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(HERE))


def build(names):
    outputs = []
    for name in names:
        outputs += collections.BUILDERS[name](ROOT)
    return outputs


def stray_files(names, outputs):
    made = {path for path, _ in outputs}
    stray = []
    for name in names:
        folder = collections.ART_DIRS[name]
        full = os.path.join(ROOT, folder)
        if os.path.isdir(full):
            for f in sorted(os.listdir(full)):
                rel = f"{folder}/{f}"
                if f.endswith(".svg") and rel not in made:
                    stray.append(rel)
    return stray


def check(names, outputs):
    problems = []
    for path, text in outputs:
        full = os.path.join(ROOT, path)
        if not os.path.exists(full):
            problems.append(f"{path}: missing")
            continue
        with open(full, encoding="utf-8") as f:
            if f.read() != text:
                problems.append(f"{path}: differs from what its recipe makes")
    problems += [f"{path}: made by no recipe" for path in stray_files(names, outputs)]
    for line in problems:
        print(line, file=sys.stderr)
    if problems:
        print("run tools/artgen/generate.py and commit the result", file=sys.stderr)
        return 1
    print(f"{len(outputs)} files match their recipes")
    return 0


def write(names, outputs, out_dir):
    base = out_dir or ROOT
    changed = 0
    for path, text in outputs:
        full = os.path.join(base, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        if os.path.exists(full):
            with open(full, encoding="utf-8") as f:
                if f.read() == text:
                    continue
        with open(full, "w", encoding="utf-8") as f:
            f.write(text)
        changed += 1
    removed = 0
    if not out_dir:
        for path in stray_files(names, outputs):
            os.remove(os.path.join(ROOT, path))
            removed += 1
    print(f"{len(outputs)} files, {changed} written, {removed} removed")
    return 0


def list_parts():
    for name in sorted(collections.PARTS):
        fn = collections.PARTS[name]
        settings = [f"{p.name}={p.default!r}" for p in inspect.signature(fn).parameters.values() if p.name != "p"]
        doc = (inspect.getdoc(fn) or "").split("\n")[0]
        print(f"{name:14} {doc}")
        if settings:
            print(f"{'':14}   {' '.join(settings)}")
    return 0


def main():
    parser = argparse.ArgumentParser(description="Makes the collection pictures from their recipes.")
    parser.add_argument("--check", action="store_true", help="compare with the committed files instead of writing")
    parser.add_argument("--only", choices=sorted(collections.BUILDERS), action="append",
                        help="one collection (may be repeated); all three by default")
    parser.add_argument("--out", help="write under this folder instead of the repository")
    parser.add_argument("--parts", action="store_true", help="list the parts and their settings")
    args = parser.parse_args()
    if args.parts:
        return list_parts()
    names = args.only or sorted(collections.BUILDERS)
    try:
        outputs = build(names)
    except RecipeError as e:
        print(e, file=sys.stderr)
        return 2
    if args.check:
        return check(names, outputs)
    return write(names, outputs, args.out)


if __name__ == "__main__":
    sys.exit(main())
