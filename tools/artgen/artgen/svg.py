"""The pen every part draws with: SVG elements in a hand-drawn style.

Outlines wobble a little (a seeded random jitter, so the same recipe always gives the same file),
corners are rounded, and every filled shape carries the soft brown outline that keeps a black
silhouette readable. Coordinates are those of the document; parts draw around their own origin
inside `group()` blocks, which also track the transform so parts can publish anchor points.
"""

import math
import random
from contextlib import contextmanager

OUTLINE = "#4A3428"
LINE_WIDTH = 3.0


def num(v):
    """A coordinate as short, stable text: one decimal, no trailing zero."""
    s = f"{v:.1f}"
    if s.endswith(".0"):
        s = s[:-2]
    return "0" if s == "-0" else s


def rounded_rect_path(x, y, w, h, r):
    return (f"M{num(x + r)} {num(y)}H{num(x + w - r)}A{num(r)} {num(r)} 0 0 1 {num(x + w)} {num(y + r)}"
            f"V{num(y + h - r)}A{num(r)} {num(r)} 0 0 1 {num(x + w - r)} {num(y + h)}H{num(x + r)}"
            f"A{num(r)} {num(r)} 0 0 1 {num(x)} {num(y + h - r)}V{num(y + r)}A{num(r)} {num(r)} 0 0 1 {num(x + r)} {num(y)}Z")


class Matrix:
    """An affine transform (a, b, c, d, e, f) as in SVG."""

    def __init__(self, a=1.0, b=0.0, c=0.0, d=1.0, e=0.0, f=0.0):
        self.m = (a, b, c, d, e, f)

    def __mul__(self, o):
        a, b, c, d, e, f = self.m
        A, B, C, D, E, F = o.m
        return Matrix(a * A + c * B, b * A + d * B, a * C + c * D, b * C + d * D,
                      a * E + c * F + e, b * E + d * F + f)

    def apply(self, x, y):
        a, b, c, d, e, f = self.m
        return a * x + c * y + e, b * x + d * y + f

    @staticmethod
    def place(x=0.0, y=0.0, s=1.0, r=0.0, flip=False, sy=None):
        """Translate to (x, y), rotate by r degrees, scale by s (and sy), mirror when flip."""
        t = Matrix(1, 0, 0, 1, x, y)
        if r:
            rad = math.radians(r)
            t = t * Matrix(math.cos(rad), math.sin(rad), -math.sin(rad), math.cos(rad), 0, 0)
        sx = -s if flip else s
        return t * Matrix(sx, 0, 0, s if sy is None else sy, 0, 0)


def _transform_text(x, y, s, r, flip, sy):
    parts = []
    if x or y:
        parts.append(f"translate({num(x)} {num(y)})")
    if r:
        parts.append(f"rotate({num(r)})")
    sx = -s if flip else s
    syv = s if sy is None else sy
    if sx != 1 or syv != 1:
        parts.append(f"scale({sx:g} {syv:g})" if sx != syv else f"scale({sx:g})")
    return " ".join(parts)


class Pen:
    """Collects the elements of one SVG document."""

    def __init__(self, width, height, seed):
        self.width = width
        self.height = height
        self.rng = random.Random(seed)
        self.out = []
        self.defs = []
        self.matrix = Matrix()
        self.anchors = {}
        self._ids = 0

    # -- structure ---------------------------------------------------------------------------

    @contextmanager
    def group(self, x=0.0, y=0.0, s=1.0, r=0.0, flip=False, sy=None, opacity=1.0):
        t = _transform_text(x, y, s, r, flip, sy)
        attrs = f' transform="{t}"' if t else ""
        if opacity < 1:
            attrs += f' opacity="{opacity:g}"'
        self.out.append(f"<g{attrs}>")
        keep = self.matrix
        self.matrix = keep * Matrix.place(x, y, s, r, flip, sy)
        try:
            yield
        finally:
            self.matrix = keep
            self.out.append("</g>")

    @contextmanager
    def clipped(self, d):
        """Everything drawn inside is cut to the path `d` (in the current coordinates)."""
        cid = self.new_id("c")
        self.defs.append(f'<clipPath id="{cid}"><path d="{d}"/></clipPath>')
        self.out.append(f'<g clip-path="url(#{cid})">')
        try:
            yield
        finally:
            self.out.append("</g>")

    @contextmanager
    def window(self, x, y, w, h):
        """Everything drawn inside is cut to the rectangle: a nested viewport, which renders
        faster than a clip path."""
        self.out.append(f'<svg x="{num(x)}" y="{num(y)}" width="{num(w)}" height="{num(h)}" '
                        f'viewBox="{num(x)} {num(y)} {num(w)} {num(h)}" overflow="hidden">')
        try:
            yield
        finally:
            self.out.append("</svg>")

    def anchor(self, name, x, y):
        """Publishes a point of the current part, in document coordinates."""
        self.anchors[name] = self.matrix.apply(x, y)

    def new_id(self, stem):
        self._ids += 1
        return f"{stem}{self._ids}"

    def gradient(self, stops, x1=0, y1=0, x2=0, y2=1, radial=False):
        """A gradient definition; returns its url() fill. Stops: [(offset, colour), ...]."""
        gid = self.new_id("g")
        body = "".join(f'<stop offset="{o:g}" stop-color="{c}"/>' for o, c in stops)
        if radial:
            self.defs.append(f'<radialGradient id="{gid}" cx="{x1:g}" cy="{y1:g}" r="{x2:g}">{body}</radialGradient>')
        else:
            self.defs.append(f'<linearGradient id="{gid}" x1="{x1:g}" y1="{y1:g}" x2="{x2:g}" y2="{y2:g}">{body}</linearGradient>')
        return f"url(#{gid})"

    def svg(self):
        head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.width}" height="{self.height}" '
                f'viewBox="0 0 {self.width} {self.height}">')
        defs = f"<defs>{''.join(self.defs)}</defs>" if self.defs else ""
        return "\n".join([head + defs] + self.out + ["</svg>"]) + "\n"

    # -- wobble ------------------------------------------------------------------------------

    def _j(self, amount):
        return self.rng.uniform(-amount, amount) if amount else 0.0

    def _jitter(self, pts, amount):
        return [(x + self._j(amount), y + self._j(amount)) for x, y in pts]

    @staticmethod
    def _smooth_closed(pts):
        """A closed curve through the midpoints of the polygon, its corners as control points."""
        n = len(pts)
        mids = [((pts[i][0] + pts[(i + 1) % n][0]) / 2, (pts[i][1] + pts[(i + 1) % n][1]) / 2) for i in range(n)]
        d = [f"M{num(mids[-1][0])} {num(mids[-1][1])}"]
        for i in range(n):
            c, m = pts[i], mids[i]
            d.append(f"Q{num(c[0])} {num(c[1])} {num(m[0])} {num(m[1])}")
        return "".join(d) + "Z"

    @staticmethod
    def _smooth_open(pts):
        if len(pts) == 2:
            return f"M{num(pts[0][0])} {num(pts[0][1])}L{num(pts[1][0])} {num(pts[1][1])}"
        d = [f"M{num(pts[0][0])} {num(pts[0][1])}"]
        for i in range(1, len(pts) - 1):
            c = pts[i]
            m = ((pts[i][0] + pts[i + 1][0]) / 2, (pts[i][1] + pts[i + 1][1]) / 2)
            if i == len(pts) - 2:
                m = pts[-1]
            d.append(f"Q{num(c[0])} {num(c[1])} {num(m[0])} {num(m[1])}")
        return "".join(d)

    @staticmethod
    def _straight(pts, closed):
        d = f"M{num(pts[0][0])} {num(pts[0][1])}" + "".join(f"L{num(x)} {num(y)}" for x, y in pts[1:])
        return d + ("Z" if closed else "")

    def _paint(self, d, fill, stroke, sw, opacity, extra=""):
        attrs = [f'd="{d}"', f'fill="{fill or "none"}"']
        if stroke:
            attrs.append(f'stroke="{stroke}" stroke-width="{sw:g}" stroke-linejoin="round" stroke-linecap="round"')
        if opacity < 1:
            attrs.append(f'opacity="{opacity:g}"')
        if extra:
            attrs.append(extra)
        self.out.append(f"<path {' '.join(attrs)}/>")

    # -- shapes ------------------------------------------------------------------------------

    def blob(self, pts, fill, stroke=OUTLINE, sw=LINE_WIDTH, jitter=0.6, opacity=1.0):
        """A closed rounded shape whose corners are the given points."""
        self._paint(self._smooth_closed(self._jitter(pts, jitter)), fill, stroke, sw, opacity)

    def poly(self, pts, fill, stroke=OUTLINE, sw=LINE_WIDTH, jitter=0.5, opacity=1.0, closed=True):
        """A shape (or, open, a line) with straight sides."""
        self._paint(self._straight(self._jitter(pts, jitter), closed), fill if closed else None, stroke, sw, opacity)

    def ellipse(self, cx, cy, rx, ry, fill, stroke=OUTLINE, sw=LINE_WIDTH, rot=0.0, jitter=None, opacity=1.0):
        n = max(10, min(28, int((rx + ry) / 2.2)))
        amount = min(rx, ry) * 0.03 + 0.3 if jitter is None else jitter
        c, s = math.cos(math.radians(rot)), math.sin(math.radians(rot))
        pts = []
        # Control points sit outside the curve; 1.03 keeps the drawn radius close to the asked one.
        k = 1.0 / math.cos(math.pi / n)
        phase = self.rng.uniform(0, 2 * math.pi)
        for i in range(n):
            t = phase + 2 * math.pi * i / n
            x, y = rx * k * math.cos(t), ry * k * math.sin(t)
            pts.append((cx + x * c - y * s, cy + x * s + y * c))
        self._paint(self._smooth_closed(self._jitter(pts, amount)), fill, stroke, sw, opacity)

    def circle(self, cx, cy, r, fill, stroke=OUTLINE, sw=LINE_WIDTH, jitter=None, opacity=1.0):
        self.ellipse(cx, cy, r, r, fill, stroke, sw, 0.0, jitter, opacity)

    def rect(self, x, y, w, h, fill, r=4.0, stroke=OUTLINE, sw=LINE_WIDTH, jitter=0.5, opacity=1.0):
        """A rectangle with rounded corners of radius r (0: sharp)."""
        if r <= 0:
            self.poly([(x, y), (x + w, y), (x + w, y + h), (x, y + h)], fill, stroke, sw, jitter, opacity)
            return
        r = min(r, w / 2, h / 2)
        pts = []
        for cx, cy, a0 in ((x + w - r, y + r, -90), (x + w - r, y + h - r, 0), (x + r, y + h - r, 90), (x + r, y + r, 180)):
            for k in (0, 1, 2):
                a = math.radians(a0 + 45 * k)
                pts.append((cx + r * 1.08 * math.cos(a), cy + r * 1.08 * math.sin(a)))
        self._paint(self._smooth_closed(self._jitter(pts, jitter)), fill, stroke, sw, opacity)

    def line(self, pts, color=OUTLINE, sw=LINE_WIDTH, smooth=True, jitter=0.4, opacity=1.0, dash=None):
        pts = self._jitter(pts, jitter)
        d = self._smooth_open(pts) if smooth else self._straight(pts, False)
        extra = f'stroke-dasharray="{dash}"' if dash else ""
        self._paint(d, None, color, sw, opacity, extra)

    def limb(self, pts, width, fill, outline=OUTLINE, sw=LINE_WIDTH, smooth=True):
        """A thick outlined stroke: an arm, a leg, a rope, a handle."""
        pts = self._jitter(pts, 0.3)
        d = self._smooth_open(pts) if smooth else self._straight(pts, False)
        self._paint(d, None, outline, width + 2 * sw * 0.8, 1.0)
        self._paint(d, None, fill, width, 1.0)

    def dot(self, cx, cy, r, fill=OUTLINE, opacity=1.0):
        self.out.append(f'<circle cx="{num(cx)}" cy="{num(cy)}" r="{num(r)}" fill="{fill}"'
                        + (f' opacity="{opacity:g}"' if opacity < 1 else "") + "/>")

    def path(self, d, fill=None, stroke=OUTLINE, sw=LINE_WIDTH, opacity=1.0):
        """A path written out by hand, for the few shapes no helper makes."""
        self._paint(d, fill, stroke, sw, opacity)

    def text(self, x, y, s, size, fill=OUTLINE, anchor="middle", weight="normal", rot=0.0,
             font="Klee One", outline=None):
        esc = s.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
        t = f' transform="rotate({num(rot)} {num(x)} {num(y)})"' if rot else ""
        halo = (f' stroke="{outline}" stroke-width="{size / 6:g}" stroke-linejoin="round" paint-order="stroke"'
                if outline else "")
        self.out.append(f'<text x="{num(x)}" y="{num(y)}" font-family="{font}" font-size="{size:g}" '
                        f'font-weight="{weight}" fill="{fill}" text-anchor="{anchor}"{halo}{t}>{esc}</text>')

    def union(self, shapes, fill, stroke=OUTLINE, sw=LINE_WIDTH):
        """Overlapping circles and rounded boxes drawn as one shape with one outline:
        ("circle", cx, cy, r) or ("rect", x, y, w, h, corner)."""
        def paths():
            for s in shapes:
                if s[0] == "circle":
                    _, cx, cy, r = s
                    yield (f"M{num(cx - r)} {num(cy)}A{num(r)} {num(r)} 0 1 0 {num(cx + r)} {num(cy)}"
                           f"A{num(r)} {num(r)} 0 1 0 {num(cx - r)} {num(cy)}Z")
                else:
                    _, x, y, w, h, r = s
                    yield rounded_rect_path(x, y, w, h, min(r, w / 2, h / 2))
        for d in paths():
            self._paint(d, None, stroke, sw * 2, 1.0)
        for d in paths():
            self._paint(d, fill, None, 0, 1.0)

    def star(self, cx, cy, r, fill, points=5, inner=0.45, stroke=OUTLINE, sw=LINE_WIDTH * 0.8, rot=0.0):
        pts = []
        for i in range(points * 2):
            a = math.radians(rot - 90 + 180 * i / points)
            rr = r if i % 2 == 0 else r * inner
            pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
        self.poly(pts, fill, stroke, sw, jitter=0.3)

    def sparkle(self, cx, cy, r, fill="#FFFFFF", stroke=OUTLINE, sw=1.6):
        """A four-pointed glint."""
        q = r * 0.22
        pts = [(cx, cy - r), (cx + q, cy - q), (cx + r, cy), (cx + q, cy + q),
               (cx, cy + r), (cx - q, cy + q), (cx - r, cy), (cx - q, cy - q)]
        self.poly(pts, fill, stroke, sw, jitter=0.2)
