"""Ground, sky and the marks a picture diary uses: speech bubbles, motion lines, hearts, notes."""

import math

from .svg import OUTLINE

GROUND = {"grass": "#A8D58A", "floor": "#E7C89A", "road": "#C9C3BA", "sand": "#EBD29A", "snow": "#FFFFFF",
          "water": "#8CCBEB", "mat": "#D9D2A6", "tatami": "#CFD79A", "wood": "#D8AE7C", "dirt": "#D6B083"}


def ground(p, kind="grass", top=250, left=22, right=278, bottom=278, wave=3.0):
    """A band of ground from `top` down to the bottom of the picture."""
    n = 8
    pts = [(left + (right - left) * i / n, top + (wave if i % 2 else -wave) * 0.5) for i in range(n + 1)]
    pts += [(right, bottom - 6), (right - 6, bottom), (left + 6, bottom), (left, bottom - 6)]
    p.poly(pts, GROUND.get(kind, kind), jitter=0.6)
    if kind == "grass":
        for i in range(6):
            x = left + 20 + i * (right - left - 40) / 5
            y = top + 10 + (i % 2) * 8
            p.line([(x - 4, y + 4), (x - 2, y), (x, y + 4), (x + 2, y - 1), (x + 4, y + 4)], "#6FA85A", sw=2, smooth=False)


def wash(p, col="#2E3A5E", strength=0.5, top=17, bottom=283, left=17, right=283):
    """A see-through crayon wash over the paper (a night sky, a dim room). Being see-through,
    it turns only grey in a silhouette, so the black figures in front still show."""
    n = 10
    pts = [(left + (right - left) * i / n, top + (3 if i % 2 else 0)) for i in range(n + 1)]
    pts += [(right, bottom), (left, bottom)]
    p.poly(pts, col, stroke=None, jitter=1.5, opacity=strength)


def window(p, w=70, h=60, col="#CDEBFA", sky="day"):
    """A window with a cross bar, centred on the origin."""
    p.rect(-w / 2 - 5, -h / 2 - 5, w + 10, h + 10, "#E9D2AE", r=3)
    p.rect(-w / 2, -h / 2, w, h, {"day": col, "sunset": "#F7B779", "night": "#3E4C7A"}.get(sky, sky), r=2)
    p.line([(0, -h / 2), (0, h / 2)], sw=2.5)
    p.line([(-w / 2, 0), (w / 2, 0)], sw=2.5)


def sun(p, r=22, face=0, col="#F7C548", rays=8):
    """The sun with its rays; face=1 gives it a smile."""
    for i in range(rays):
        a = 2 * math.pi * i / rays
        p.line([(math.cos(a) * (r + 5), math.sin(a) * (r + 5)), (math.cos(a) * (r + 13), math.sin(a) * (r + 13))],
               "#F0A93B", sw=3.5)
    p.circle(0, 0, r, col)
    if face:
        p.line([(-9, -3), (-6, -6), (-3, -3)], sw=2.2)
        p.line([(3, -3), (6, -6), (9, -3)], sw=2.2)
        p.line([(-6, 6), (0, 10), (6, 6)], sw=2.2)


def cloud(p, w=60, col="#FFFFFF"):
    """A puffy cloud with a flat bottom, centred on the origin."""
    h = w * 0.5
    for x, y, r in ((-w * 0.3, -h * 0.05, h * 0.42), (0, -h * 0.3, h * 0.55), (w * 0.28, -h * 0.1, h * 0.45)):
        p.circle(x, y, r, col)
    p.rect(-w * 0.45, -h * 0.3, w * 0.9, h * 0.6, col, r=h * 0.3)
    p.ellipse(0, -h * 0.15, w * 0.36, h * 0.3, col, stroke=None, jitter=0)



def rain(p, w=240, h=120, n=16):
    """Rain falling over a w x h patch."""
    for i in range(n):
        x = -w / 2 + (i * 37) % w
        y = -h / 2 + (i * 53) % h
        p.line([(x, y), (x - 4, y + 12)], "#7FB7DD", sw=2.4)


def moon(p, r=20, col="#F8E08E"):
    """A crescent moon."""
    p.path(f"M0 {-r}A{r} {r} 0 1 0 {r * 0.9:.1f} {r * 0.45:.1f}A{r * 0.8:.1f} {r * 0.8:.1f} 0 0 1 0 {-r}Z", col)


def stars(p, n=5, w=200, h=60, col="#F8E08E"):
    """A few stars over a w x h patch."""
    for i in range(n):
        x = -w / 2 + (i * 61) % w
        y = -h / 2 + (i * 29) % h
        p.star(x, y, 5 + (i % 3) * 2, col)


def snow(p, n=14, w=240, h=220):
    """Snowflakes over a w x h patch."""
    for i in range(n):
        x = -w / 2 + (i * 47) % w
        y = -h / 2 + (i * 71) % h
        p.circle(x, y, 3 + (i % 3), "#FFFFFF", sw=1.5)


def bubble(p, text="", w=90, h=44, tail=(-20, 30), size=18, col="#FFFFFF", shout=0):
    """A speech bubble centred on the origin; the tail points to (tail) from the centre."""
    tx, ty = tail
    if shout:
        pts = []
        for i in range(22):
            a = 2 * math.pi * i / 22
            rr = 1.0 if i % 2 else 1.22
            pts.append((math.cos(a) * w / 2 * rr, math.sin(a) * h / 2 * rr))
        p.poly(pts, col, jitter=0.4)
    else:
        bx = max(-w / 2 + 10, min(w / 2 - 10, tx * 0.4))
        by = h / 2 if ty > 0 else -h / 2
        p.poly([(bx - 8, by * 0.8), (tx, ty), (bx + 8, by * 0.8)], col, jitter=0.2)
        p.ellipse(0, 0, w / 2, h / 2, col, jitter=0.4)
        p.poly([(bx - 6.5, by * 0.78), (tx * 0.96, ty * 0.96), (bx + 6.5, by * 0.78)], col, stroke=None, jitter=0)
    rows = text.split("/")
    for i, row in enumerate(rows):
        p.text(0, size * 0.36 + (i - (len(rows) - 1) / 2) * size * 1.1, row, size, weight="bold")


def label(p, text="", size=20, col=OUTLINE, weight="bold", halo="none", anchor="middle"):
    """Hand-written text: a word on the picture, a sound, a mark on a paper."""
    p.text(0, size * 0.35, text, size, col, anchor=anchor, weight=weight, outline=None if halo == "none" else halo)


def motion(p, n=3, length=30, gap=10, col=OUTLINE, sw=2.6):
    """Speed lines trailing to the left of the origin."""
    for i in range(n):
        y = (i - (n - 1) / 2) * gap
        p.line([(-6 - i % 2 * 6, y), (-6 - length - i % 2 * 6, y)], col, sw=sw)


def shine(p, r=26, n=8, col="#F0A93B", sw=3.0, inner=0.6):
    """Short rays all around the origin: surprise, a discovery, a glow."""
    for i in range(n):
        a = 2 * math.pi * i / n - math.pi / 2
        p.line([(math.cos(a) * r * inner, math.sin(a) * r * inner), (math.cos(a) * r, math.sin(a) * r)], col, sw=sw)


def shock(p, r=22, col=OUTLINE):
    """Three short strokes above a head: a start, a fright."""
    for a in (-130, -90, -50):
        t = math.radians(a)
        p.line([(math.cos(t) * r * 0.6, math.sin(t) * r * 0.6), (math.cos(t) * r, math.sin(t) * r)], col, sw=2.6)


def trail(p, to=(60.0, -40.0), bend=30.0, col=OUTLINE, sw=2.2):
    """A dotted path from the origin to `to`, bowed sideways by `bend`: something thrown."""
    tx, ty = to
    mx, my = tx / 2, ty / 2
    length = math.hypot(tx, ty) or 1
    cx, cy = mx - ty / length * bend, my + tx / length * bend
    pts = [((1 - t) ** 2 * 0 + 2 * (1 - t) * t * cx + t * t * tx, 2 * (1 - t) * t * cy + t * t * ty)
           for t in (i / 10 for i in range(11))]
    p.line(pts, col, sw=sw, dash="2 6")


def oval(p, rx=20.0, ry=14.0, col="#FFFFFF", outline=1):
    """A plain filled oval: a pebble, a blob of putty, a shadow."""
    p.ellipse(0, 0, rx, ry, col, stroke=OUTLINE if outline else None)



def stroke(p, to=(40.0, 0.0), col=OUTLINE, sw=3.0):
    """A single soft line from the origin to `to`."""
    p.line([(0, 0), (to[0] / 2, to[1] / 2), to], col, sw=sw)


def heart(p, r=10, col="#F0677E"):
    """A heart, centred on the origin."""
    p.path(f"M0 {r * 0.9:.1f}C{-r * 1.6:.1f} {-r * 0.2:.1f} {-r * 0.6:.1f} {-r * 1.3:.1f} 0 {-r * 0.45:.1f}"
           f"C{r * 0.6:.1f} {-r * 1.3:.1f} {r * 1.6:.1f} {-r * 0.2:.1f} 0 {r * 0.9:.1f}Z", col, sw=2.2)


def note(p, r=6, col=OUTLINE):
    """A music note."""
    p.ellipse(0, 0, r * 1.2, r * 0.85, col, stroke=None, rot=-20)
    p.line([(r * 1.05, -1), (r * 1.05, -r * 4)], col, sw=2.2)
    p.line([(r * 1.05, -r * 4), (r * 2.4, -r * 3.2)], col, sw=2.2)


def zzz(p, size=14):
    """Rising Zs of sleep."""
    for i, s in enumerate((size, size * 0.8, size * 0.62)):
        p.text(i * size * 0.8, -i * size * 0.9, "Z", s, OUTLINE, weight="bold", font="Noto Sans CJK JP")


def drop(p, r=6, col="#BFE6F7"):
    """A drop of water or sweat."""
    p.blob([(0, -r * 1.3), (r * 0.75, r * 0.3), (0, r), (-r * 0.75, r * 0.3)], col, sw=1.8)


def mark(p, text="！", size=26, col="#E2483D"):
    """A bold ！ or ？ beside someone."""
    p.text(0, size * 0.35, text, size, col, weight="bold", font="Noto Sans CJK JP", outline="#FFFFFF")


def sparkles(p, n=4, w=60, h=40, col="#FFFFFF"):
    """A few four-pointed glints over a w x h patch."""
    for i in range(n):
        x = -w / 2 + (i * 37) % max(1, w)
        y = -h / 2 + (i * 23) % max(1, h)
        p.sparkle(x, y, 6 + (i % 2) * 3, col)


def steam(p, n=3, h=24, col="#FFFFFF"):
    """Wavy lines rising from the origin: steam, a smell, heat."""
    for i in range(n):
        x = (i - (n - 1) / 2) * 9
        p.line([(x, 0), (x + 4, -h * 0.33), (x - 3, -h * 0.66), (x + 2, -h)], col, sw=3.4)


def dust(p, w=50, h=30, col="#FFFFFF"):
    """A puff of powder or smoke."""
    for i in range(6):
        a = 2 * math.pi * i / 6
        p.circle(math.cos(a) * w * 0.3, math.sin(a) * h * 0.3, w * 0.22, col, sw=1.8, opacity=0.95)
    p.circle(0, 0, w * 0.28, col, stroke=None)


PARTS = {name: fn for name, fn in [
    ("ground", ground), ("wash", wash), ("window", window), ("sun", sun), ("cloud", cloud),
    ("rain", rain), ("moon", moon), ("stars", stars), ("snow", snow),
    ("bubble", bubble), ("label", label), ("motion", motion), ("shine", shine), ("shock", shock),
    ("oval", oval), ("stroke", stroke), ("trail", trail), ("heart", heart), ("note", note), ("zzz", zzz), ("drop", drop), ("mark", mark),
    ("sparkles", sparkles), ("steam", steam), ("dust", dust)]}
