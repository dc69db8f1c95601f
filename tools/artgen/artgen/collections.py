"""The three collections: which recipes they read, where their art goes, the symbols they make.

Every output is a (path relative to the repository, text) pair, so writing and checking the
committed files are the same walk.
"""

import json
import os

from . import compose, figures, frames, life, recipe, scene, school, wonders

PARTS = {}
for module in (figures, scene, school, life, wonders):
    for name, fn in module.PARTS.items():
        if name in PARTS:
            raise AssertionError(f"part '{name}' is defined twice")
        PARTS[name] = fn

CARD_COUNT = 103
CARD_BOX = (300, 300)
# The picture stays inside the rarity frame's paper (whose rounded corners the grounds leave free).
CARD_WINDOW = (17, 17, 266, 266)
ITEM_COUNT = 18
ITEM_BOX = (160, 160)
PERSON_FRAMES = 52
PERSON_BOX = (200, 280)


def _read(root, rel):
    with open(os.path.join(root, rel), encoding="utf-8") as f:
        return f.read()


def _entries(root, rel, kind, count):
    entries = recipe.parse(_read(root, rel), rel)
    by_number = {}
    for e in entries:
        if e.kind != kind:
            raise recipe.RecipeError(f"{e.where}: a [{e.kind} ...] entry in the {kind} recipes")
        if not 1 <= e.number <= count:
            raise recipe.RecipeError(f"{e.where}: {kind} {e.number} is outside 1 to {count}")
        if e.number in by_number:
            raise recipe.RecipeError(f"{e.where}: {kind} {e.number} is given twice (first at {by_number[e.number].where})")
        by_number[e.number] = e
    missing = [n for n in range(1, count + 1) if n not in by_number]
    if missing:
        raise recipe.RecipeError(f"{rel}: no recipe for {kind} {', '.join(map(str, missing))}")
    return [by_number[n] for n in range(1, count + 1)]


def _symbols_file(symbols):
    """The symbols as JSON, one symbol to a line, in a stable order."""
    lines = [f"    {json.dumps(name, ensure_ascii=False)}: {json.dumps(body, ensure_ascii=False)}"
             for name, body in symbols]
    return '{\n  "symbols": {\n' + ",\n".join(lines) + "\n  }\n}\n"


def _picture_clip(frames_, extra=None):
    clip = {"type": "clip", "frames": len(frames_), "actions": {"1": ["stop"]}}
    if extra:
        clip.update(extra)
    clip["layers"] = [{"name": "picture", "keyframes": frames_}]
    return clip


def cards(root):
    content = json.loads(_read(root, "assets/data/cards.json"))["cards"]
    outputs, symbols, keyframes = [], [], []
    for e in _entries(root, "tools/artgen/recipes/cards.txt", "card", CARD_COUNT):
        title = content[e.number - 1]["title"].replace("\n", "")
        if e.title != title:
            raise recipe.RecipeError(f"{e.where}: card {e.number} is 「{title}」, not 「{e.title}」")
        pages = e.page_lines()
        if len(pages) == 1:
            name = f"NetaCard{e.number:03d}"
            path = f"art/cards/card{e.number:03d}.svg"
            outputs.append((f"assets/{path}", compose.draw(pages[0], *CARD_BOX, f"card{e.number}", PARTS, CARD_WINDOW)))
            symbols.append((name, {"type": "shape", "parts": [{"svg": path}]}))
            keyframes.append({"frame": e.number, "symbol": name})
            continue
        if not 2 <= len(pages) <= 4:
            raise recipe.RecipeError(f"{e.where}: a card has 2 to 4 pages, not {len(pages)}")
        page_frames = []
        for k, lines in enumerate(pages, 1):
            name = f"NetaCard{e.number:03d}Page{k}"
            path = f"art/cards/card{e.number:03d}_{k}.svg"
            outputs.append((f"assets/{path}", compose.draw(lines, *CARD_BOX, f"card{e.number}", PARTS, CARD_WINDOW)))
            symbols.append((name, {"type": "shape", "parts": [{"svg": path}]}))
            page_frames.append({"frame": k, "symbol": name})
        pages_name = f"NetaPages{e.number:03d}"
        symbols.append((pages_name, _picture_clip(page_frames)))
        keyframes.append({"frame": e.number, "symbol": pages_name, "name": "image"})
    frame_keys = []
    labels = {}
    for i in range(len(frames.RARITIES)):
        label, svg = frames.frame_svg(i)
        path = f"art/cards/frame_{label.lower()}.svg"
        outputs.append((f"assets/{path}", svg))
        symbols.append((f"NetaFrame{label.capitalize()}", {"type": "shape", "parts": [{"svg": path}]}))
        frame_keys.append({"frame": i + 1, "symbol": f"NetaFrame{label.capitalize()}"})
        labels[label] = i + 1
    symbols.append(("NetaFrame", _picture_clip(frame_keys, {"labels": labels})))
    symbols.append(("NetaImage", _picture_clip(keyframes)))
    outputs.append(("assets/symbols/cards.json", _symbols_file(sorted(symbols))))
    return outputs


def _masked_pictures(entries, kind, box, clip, check, one_picture):
    """One picture per entry as frame n of `clip`, which carries a hidden `iconMask` over the box.

    `kind` names the entries (item, person): their art, symbols and messages."""
    outputs, symbols, keyframes = [], [], []
    for e in entries:
        check(e)
        if e.pages:
            raise recipe.RecipeError(f"{e.where}: {one_picture}")
        title = kind.capitalize()
        name = f"{title}Picture{e.number:02d}"
        path = f"art/{ART_FOLDERS[kind]}/{kind}{e.number:02d}.svg"
        outputs.append((f"assets/{path}", compose.draw(e.shared, *box, f"{kind}{e.number}", PARTS)))
        symbols.append((name, {"type": "shape", "parts": [{"svg": path}]}))
        keyframes.append({"frame": e.number, "symbol": name})
    mask = f"{title}IconMask"
    symbols.append((mask, {"type": "shape", "parts": [{"rect": [0, 0, *box], "color": "#000000"}]}))
    symbols.append((clip, _picture_clip(keyframes, {
        "children": [{"symbol": mask, "name": "iconMask", "visible": False}]})))
    outputs.append((f"assets/symbols/{ART_FOLDERS[kind]}.json", _symbols_file(sorted(symbols))))
    return outputs


ART_FOLDERS = {"item": "items", "person": "people"}


def items(root):
    content = json.loads(_read(root, "assets/data/items.json"))["items"]

    def check(e):
        title = content[e.number - 1]["title"]
        if e.title != title:
            raise recipe.RecipeError(f"{e.where}: item {e.number} is 「{title}」, not 「{e.title}」")

    entries = _entries(root, "tools/artgen/recipes/items.txt", "item", ITEM_COUNT)
    return _masked_pictures(entries, "item", ITEM_BOX, "Item", check, "an item has one picture, without pages")


def _frame_owners(people):
    """Which person constants show each frame of the person clip."""
    owners = {}
    for person in people:
        for f in person["frame"] + person["frame2"]:
            owners.setdefault(f, set()).add(person["constant"])
    return owners


def people(root):
    owners = _frame_owners(json.loads(_read(root, "assets/data/people.json"))["people"])

    def check(e):
        who = e.title.split()[0] if e.title else ""
        expected = owners.get(e.number, set())
        if who == "-":
            if expected:
                raise recipe.RecipeError(f"{e.where}: frame {e.number} is shown by {', '.join(sorted(expected))}")
        elif who not in expected:
            known = ", ".join(sorted(expected)) or "nobody (write '-')"
            raise recipe.RecipeError(f"{e.where}: frame {e.number} is shown by {known}, not {who or '(nobody named)'}")

    entries = _entries(root, "tools/artgen/recipes/people.txt", "frame", PERSON_FRAMES)
    return _masked_pictures(entries, "person", PERSON_BOX, "PersonImage", check,
                            "a person frame has one picture, without pages")


BUILDERS = {"cards": cards, "items": items, "people": people}
ART_DIRS = {"cards": "assets/art/cards", "items": "assets/art/items", "people": "assets/art/people"}
