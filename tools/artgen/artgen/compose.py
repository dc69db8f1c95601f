"""Draws a recipe's lines onto a pen: looks up each part, checks its settings, places it."""

import inspect
import random
from contextlib import nullcontext

from .recipe import PLACEMENT, RecipeError
from .svg import Pen


def _check_params(fn, line):
    sig = inspect.signature(fn).parameters
    known = [name for name in sig if name != "p"]
    out = {}
    for key, value in line.params.items():
        if key in PLACEMENT:
            continue
        if key not in sig:
            raise RecipeError(f"{line.where}: {line.part}: unknown setting '{key}' (it takes: {', '.join(known) or 'none'})")
        default = sig[key].default
        if isinstance(default, str) and not isinstance(value, str):
            value = str(value).rstrip("0").rstrip(".") if isinstance(value, float) else str(value)
        elif isinstance(default, (int, float)) and not isinstance(default, bool) and not isinstance(value, (int, float)):
            raise RecipeError(f"{line.where}: {line.part}: '{key}' must be a number, not '{value}'")
        elif isinstance(default, tuple) and isinstance(value, str):
            raise RecipeError(f"{line.where}: {line.part}: '{key}' must be numbers, not '{value}'")
        out[key] = value
    return out


def _placement(line, anchors, final):
    get = line.params.get
    x, y = float(get("x", 0)), float(get("y", 0))
    ref = get("at")
    if ref is not None:
        if ref in anchors:
            ax, ay = anchors[ref]
            x, y = ax + float(get("dx", 0)), ay + float(get("dy", 0))
        elif final:
            raise RecipeError(f"{line.where}: {line.part}: at={ref}: no part publishes that anchor")
    sy = get("sy")
    return dict(x=x, y=y, s=float(get("s", 1)), r=float(get("rot", 0)), flip=bool(get("flip", 0)),
                sy=None if sy is None else float(sy), opacity=float(get("opacity", 1)))


def draw(lines, width, height, seed, parts, clip=None):
    """SVG text of one picture. Runs the lines until the anchors they use stop moving, so a part
    may sit on an anchor of a part drawn after it. `clip` (x, y, w, h) cuts everything to a window."""
    anchors = {}
    for attempt in range(4):
        final = attempt == 3
        pen = Pen(width, height, seed)
        found = {}
        with pen.window(*clip) if clip else nullcontext():
            for index, line in enumerate(lines):
                fn = parts.get(line.part)
                if fn is None:
                    raise RecipeError(f"{line.where}: no part called '{line.part}'")
                params = _check_params(fn, line)
                pen.rng = random.Random(f"{seed}:{index}")
                pen.anchors = {}
                with pen.group(**_placement(line, anchors, final)):
                    try:
                        fn(pen, **params)
                    except ValueError as e:
                        raise RecipeError(f"{line.where}: {line.part}: {e}") from None
                name = line.params.get("id")
                if name:
                    for key, point in pen.anchors.items():
                        found[f"{name}.{key}"] = point
        if found == anchors or final:
            # One more check that every reference resolves.
            for line in lines:
                ref = line.params.get("at")
                if ref is not None and ref not in found:
                    raise RecipeError(f"{line.where}: {line.part}: at={ref}: no part publishes that anchor")
            return pen.svg()
        anchors = found
    raise AssertionError("unreachable")
