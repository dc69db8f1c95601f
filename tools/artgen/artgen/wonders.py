"""The walk's help items and its stranger visitors: devils, aliens, gargoyles, ninjas, a
swordswoman, the stone buddha, and the everyday things people need help with.

Items are drawn around their centre at a size that fills the 160-unit item box at s=1. People
parts stand on y = 0 like the figures they are built on.
"""

import math

from .figures import ADULT, CHILD, Figure, _arm
from .svg import OUTLINE

METAL = "#A9B3BC"
GOLD = "#F2C64E"
STONE = "#B9B3A6"


# -- help items -----------------------------------------------------------------------------------

def battery(p, charged=1):
    """A hand-sized power bank with its lightning mark and cable."""
    p.limb([(26, 40), (44, 52), (52, 30), (46, 10)], 5, "#F4F1EA", sw=2)
    p.rect(44, 2, 10, 14, "#F4F1EA", r=2, sw=2)
    p.rect(-30, -50, 60, 100, "#5B8FD6", r=12)
    p.rect(-22, -40, 44, 60, "#CFE6F7", r=6, sw=2)
    p.poly([(4, -34), (-12, -8), (0, -8), (-6, 14), (12, -14), (0, -14)], "#F7D04A", sw=2.4)
    for i in range(4):
        p.circle(-15 + i * 10, 34, 3.4, "#7CE08A" if i < (4 if charged else 1) else "#E8E4DC", sw=1.6)


def cart(p, folded=0):
    """A flat hand truck with four casters and its handle."""
    if folded:
        p.rect(-60, -10, 120, 12, "#5B8FD6", r=3)
        p.limb([(-60, -4), (-70, -4)], 6, "#5F6670", sw=2)
        return
    p.limb([(52, -4), (58, -70), (44, -76)], 6, "#5F6670", sw=2.4)
    p.rect(-62, -14, 120, 14, "#5B8FD6", r=3)
    for x in (-50, -20, 22, 46):
        p.circle(x, 8, 8, "#4A4A4A")
        p.dot(x, 8, 2.4, METAL)
    p.anchor("deck", -4, -14)
    p.anchor("grip", 48, -74)


def spray(p):
    """A can of hair-growing spray with a puff of sparkles."""
    p.rect(-22, -36, 44, 86, "#E06A9A", r=8)
    p.rect(-22, -36, 44, 14, "#F4F1EA", r=4, sw=2.4)
    p.rect(-8, -52, 16, 16, "#F4F1EA", r=3, sw=2.4)
    p.rect(4, -50, 10, 6, "#5F6670", r=1, sw=1.6)
    p.rect(-16, -8, 32, 40, "#FFFFFF", r=6, sw=2)
    for i in range(5):
        x = -10 + i * 5
        p.line([(x, 26), (x - 2, 10), (x + 1, -2)], "#7A4B2E", sw=2.4)
    for x, y, r in ((28, -56, 6), (38, -44, 4), (30, -70, 4), (44, -62, 5)):
        p.sparkle(x, y, r + 3, "#FFFFFF")


def scratch(p, scratched=1):
    """A golden lottery ticket, one panel scratched to a star."""
    p.rect(-62, -38, 124, 76, GOLD, r=8)
    p.rect(-54, -30, 108, 60, None, r=5, stroke="#FFF6C9", sw=2)
    p.text(-24, -8, "スクラッチ", 13, "#8A6A1E", weight="bold")
    for i in range(3):
        x = -38 + i * 38
        p.rect(x - 15, 4, 30, 22, "#C9C3BA" if not (scratched and i == 1) else "#FFFDF6", r=3, sw=2)
        if scratched and i == 1:
            p.star(x, 15, 9, "#F7A93B", sw=1.6)
    p.sparkle(50, -28, 9, "#FFFFFF")


def slope(p):
    """A portable ramp: a wedge of board with grip stripes."""
    p.poly([(-64, 30), (64, 30), (64, -10), (56, -16)], "#E9B44C")
    for i in range(5):
        x = -40 + i * 22
        y = 30 - (x + 64) * 0.33
        p.line([(x, 28), (x + 10, y + 6)], "#B98630", sw=2.6)
    p.rect(44, -22, 22, 8, "#5F6670", r=2, sw=2)


def tent(p, w=130, h=96, col="#F0A93B", door=1, inside=0):
    """A pop-up dome tent standing, its door open."""
    p.path(f"M{-w / 2} 0C{-w / 2} {-h * 1.25:.1f} {w / 2} {-h * 1.25:.1f} {w / 2} 0Z", col)
    p.line([(-w * 0.25, -h * 0.86), (-w * 0.38, 0)], "#C87A24", sw=2)
    p.line([(w * 0.25, -h * 0.86), (w * 0.38, 0)], "#C87A24", sw=2)
    if door:
        p.path(f"M{-w * 0.2:.1f} 0C{-w * 0.2:.1f} {-h * 0.8:.1f} {w * 0.2:.1f} {-h * 0.8:.1f} {w * 0.2:.1f} 0Z",
               "#5A3A2A" if not inside else "#FFE7A6")
    p.anchor("door", 0, -h * 0.3)


def jaw(p):
    """A padded chin supporter with its head strap."""
    p.path("M-46 -40C-56 10 -30 44 0 44C30 44 56 10 46 -40", None, OUTLINE, sw=16)
    p.path("M-46 -40C-56 10 -30 44 0 44C30 44 56 10 46 -40", None, "#F4F1EA", sw=11)
    p.blob([(-30, 10), (30, 10), (26, 40), (0, 50), (-26, 40)], "#9ED0E6")
    p.line([(-18, 28), (18, 28)], "#FFFFFF", sw=2, dash="3 3")
    p.rect(-54, -52, 20, 14, "#5B8FD6", r=3, sw=2)
    p.rect(34, -52, 20, 14, "#5B8FD6", r=3, sw=2)


def soap(p, bubbles=1):
    """A bar of soap with bubbles rising."""
    p.rect(-46, -18, 92, 48, "#F7D8E6", r=16)
    p.rect(-36, -10, 72, 30, None, r=10, stroke="#E9A9C4", sw=2)
    p.text(0, 10, "つるつる", 14, "#C66A92", weight="bold")
    if bubbles:
        for x, y, r in ((-36, -34, 10), (-12, -46, 14), (18, -36, 9), (38, -54, 11), (-28, -62, 7), (6, -68, 8)):
            p.circle(x, y, r, "#E8F7FD", sw=2)
            p.dot(x - r * 0.35, y - r * 0.35, r * 0.22, "#FFFFFF")


def towel(p, col="#8FD0F2"):
    """A thick folded bath towel, warm from the sun."""
    p.rect(-56, -30, 112, 66, col, r=10)
    p.rect(-56, -4, 112, 40, "#B7E2F7", r=10)
    for i in range(3):
        p.line([(-50, 8 + i * 9), (50, 8 + i * 9)], "#FFFFFF", sw=2, opacity=0.8)
    with p.group(x=40, y=-46):
        for i in range(8):
            a = math.radians(i * 45)
            p.line([(math.cos(a) * 13, math.sin(a) * 13), (math.cos(a) * 19, math.sin(a) * 19)], "#F0A93B", sw=2.6)
        p.circle(0, 0, 10, "#F7C548")


def magicpencil(p):
    """The pencil that gets work done: diagonal, with speed lines and sparkles."""
    with p.group(x=-52, y=44, r=-40):
        p.rect(0, -9, 96, 18, "#F2C94C", r=2)
        p.line([(4, 0), (92, 0)], "#FFFFFF", sw=1.6, opacity=0.6)
        p.poly([(96, -9), (124, -2.5), (124, 2.5), (96, 9)], "#F3D9AE")
        p.poly([(122, -3.2), (132, 0), (122, 3.2)], OUTLINE, sw=1.2)
        p.rect(-10, -9, 12, 18, "#F0A0C0", r=3)
    for i in range(3):
        p.line([(-60 + i * 8, 6 - i * 14), (-36 + i * 8, -14 - i * 14)], OUTLINE, sw=2.4)
    for x, y in ((40, -52), (56, -30), (24, -62)):
        p.sparkle(x, y, 8, "#FFF6C9")


def selfiestick(p, length=120, phone=1):
    """An extending selfie stick from its grip at the origin up and to the right, a phone at its end."""
    a = math.radians(-60)
    ex, ey = math.cos(a) * length, math.sin(a) * length
    p.limb([(0, 0), (ex * 0.35, ey * 0.35)], 7, "#5F6670", sw=2)
    p.limb([(ex * 0.35, ey * 0.35), (ex * 0.7, ey * 0.7)], 5, METAL, sw=2)
    p.limb([(ex * 0.7, ey * 0.7), (ex, ey)], 3.5, METAL, sw=2)
    if phone:
        with p.group(x=ex, y=ey, r=30):
            p.rect(-11, -18, 22, 36, "#3E4550", r=4)
            p.rect(-8, -14, 16, 26, "#9ED0E6", r=2, sw=1.6)
    p.anchor("phone", ex, ey)


def ropeladder(p, rolled=1):
    """A rope ladder: a coil with the end hanging, rungs showing."""
    if rolled:
        p.circle(0, -10, 44, "#D9B36A", sw=3)
        p.circle(0, -10, 30, None, "#B98A3A", sw=8)
        p.circle(0, -10, 30, None, "#E9C98A", sw=5)
        p.circle(0, -10, 14, "#FFFDF6", sw=2.4)
    for side in (-1, 1):
        p.line([(side * 14, 30), (side * 14, 66)], "#B98A3A", sw=4)
    for y in (40, 56):
        p.limb([(-14, y), (14, y)], 5, "#A77A45", sw=2)



def fuelcan(p, full=1, col="#B05FC0"):
    """A jerrycan of galaxy gasoline with a planet on its label."""
    p.rect(-38, -44, 76, 96, col, r=8)
    p.rect(-20, -62, 16, 20, "#F7D04A", r=3)
    p.limb([(6, -44), (10, -58), (30, -58), (34, -44)], 6, col, sw=2)
    p.circle(0, 6, 22, "#2E3A70", sw=2.4)
    p.circle(-4, 4, 10, "#F0A93B", sw=2)
    p.ellipse(-4, 4, 18, 5, None, "#F7D04A", sw=2, rot=-20)
    for x, y in ((12, -6), (10, 18), (-14, 20)):
        p.star(x, y, 3.5, "#FFFFFF", sw=1)
    if full:
        p.sparkle(40, -50, 8, "#FFF6C9")


def halo(p, r=40, glow=1):
    """The angel's golden ring, seen at a slant."""
    if glow:
        p.ellipse(0, 0, r * 1.35, r * 0.7, "#FFF6C9", stroke=None, opacity=0.7)
    p.ellipse(0, 0, r, r * 0.36, None, OUTLINE, sw=r * 0.32)
    p.ellipse(0, 0, r, r * 0.36, None, GOLD, sw=r * 0.22)
    p.line([(-r * 0.6, -r * 0.2), (-r * 0.2, -r * 0.33)], "#FFFFFF", sw=2)


def cloak(p, w=120, h=120, pattern=1):
    """The hiding cloth: it shows the street behind it, its edges rippling."""
    pts = [(-w / 2, -h / 2), (-w / 4, -h / 2 - 6), (0, -h / 2), (w / 4, -h / 2 - 6), (w / 2, -h / 2),
           (w / 2 + 6, 0), (w / 2, h / 2), (w / 4, h / 2 + 8), (0, h / 2), (-w / 4, h / 2 + 8), (-w / 2, h / 2),
           (-w / 2 - 6, 0)]
    p.blob(pts, "#CFE3D6")
    if pattern:
        with p.clipped("M{} {}H{}V{}H{}Z".format(-w / 2 + 4, -h / 2 + 4, w / 2 - 4, h / 2 - 4, -w / 2 + 4)):
            p.rect(-w / 2 - 4, -h * 0.15, w * 0.4, h * 0.7, "#E9C98A", r=0, sw=2)
            p.rect(-w * 0.08, -h * 0.3, w * 0.34, h * 0.85, "#F2A08A", r=0, sw=2)
            p.rect(w * 0.28, -h * 0.05, w * 0.3, h * 0.6, "#A9C7E8", r=0, sw=2)
            for x in (-w * 0.38, -w * 0.28, 0.0, w * 0.12, w * 0.36):
                p.rect(x, -h * 0.02, 8, 10, "#FFF6C9", r=1, sw=1.4)
            p.line([(-w / 2, h * 0.28), (w / 2, h * 0.28)], sw=2)
    p.blob(pts, None, jitter=0.2)
    p.sparkle(w * 0.38, -h * 0.38, 8, "#FFFFFF")


def bond(p):
    """A tube of stone glue with a stone chip stuck back on."""
    p.blob([(-56, -14), (30, -16), (40, -8), (40, 8), (30, 16), (-56, 14), (-60, 0)], "#9C9C9C")
    p.rect(-60, -16, 10, 32, "#6B6B6B", r=2, sw=2)
    p.rect(40, -7, 16, 14, "#E2483D", r=2, sw=2)
    p.text(-10, 6, "いし", 15, "#FFFFFF", weight="bold")
    p.blob([(-20, -56), (6, -60), (14, -40), (-14, -30)], STONE)
    p.line([(-14, -46), (8, -46)], "#F7D04A", sw=3)
    p.sparkle(28, -52, 7, "#FFFFFF")


def sword(p, length=130, shine=1, hilt="#E8C25A", blade="#DDE6EE"):
    """The hero's sword, point up, its grip at the origin."""
    if shine:
        for i in range(8):
            a = math.radians(i * 45 + 22)
            cx, cy = 0, -length * 0.55
            p.line([(cx + math.cos(a) * 30, cy + math.sin(a) * 44), (cx + math.cos(a) * 42, cy + math.sin(a) * 60)],
                   "#F7D04A", sw=3)
    p.rect(-5, -2, 10, 26, "#7A4B2E", r=3)
    p.circle(0, 28, 6, hilt, sw=2)
    p.rect(-26, -10, 52, 10, hilt, r=4)
    p.blob([(-8, -10), (8, -10), (7, -length + 16), (0, -length), (-7, -length + 16)], blade, jitter=0.2)
    p.line([(0, -14), (0, -length + 18)], "#FFFFFF", sw=2)
    p.circle(0, -5, 3.4, "#E2483D", sw=1.4)


def phone(p, lit=0):
    """A smartphone held at its centre; dark, or lit with a map."""
    p.rect(-13, -22, 26, 44, "#3E4550", r=5)
    p.rect(-10, -18, 20, 34, "#9ED0E6" if lit else "#1E2228", r=2, sw=1.6)
    if lit:
        p.line([(-8, 6), (-2, -4), (4, 2), (8, -10)], "#E2483D", sw=2)
        p.dot(8, -10, 2.6, "#E2483D")


def moneybag(p, r=26):
    """A fat sack of money with its tie and a coin mark."""
    p.blob([(-r * 0.4, -r * 1.1), (r * 0.4, -r * 1.1), (r * 1.1, -r * 0.1), (r * 0.9, r * 0.9), (-r * 0.9, r * 0.9),
            (-r * 1.1, -r * 0.1)], "#D9B36A")
    p.poly([(-r * 0.5, -r * 1.1), (-r * 0.7, -r * 1.6), (0, -r * 1.3), (r * 0.7, -r * 1.6), (r * 0.5, -r * 1.1)], "#D9B36A")
    p.line([(-r * 0.45, -r * 1.05), (r * 0.45, -r * 1.05)], "#E2483D", sw=3.4)
    p.circle(0, 0, r * 0.45, GOLD, sw=2)
    p.text(0, r * 0.2, "¥", r * 0.6, "#8A6A1E", weight="bold")


def bags(p, n=3):
    """Shopping bags stacked as carried: bulging, handles up."""
    cols = ["#F2A08A", "#A9C7E8", "#F7D04A", "#A6D38A"]
    for i in range(int(n)):
        x = -22 + i * 22
        y = -(i % 2) * 10
        p.rect(x - 16, y - 36, 32, 38, cols[i % 4], r=4)
        p.line([(x - 8, y - 36), (x - 6, y - 48), (x + 6, y - 48), (x + 8, y - 36)], sw=2.4)
        if i == 1:
            p.ellipse(x - 4, y - 42, 7, 9, "#7CC36A", sw=2)


def wheelchair(p, col="#5B8FD6"):
    """A wheelchair from the side, facing right: big wheel, caster, seat, back and handles."""
    p.circle(-8, -34, 34, None, OUTLINE, sw=7)
    p.circle(-8, -34, 34, None, "#D5DCE2", sw=4)
    p.circle(-8, -34, 26, None, METAL, sw=2)
    for a in range(0, 180, 45):
        t = math.radians(a)
        p.line([(-8 + math.cos(t) * 26, -34 + math.sin(t) * 26), (-8 - math.cos(t) * 26, -34 - math.sin(t) * 26)], METAL, sw=1.4)
    p.circle(-8, -34, 5, METAL, sw=2)
    p.circle(40, -8, 8, "#4A4A4A")
    p.limb([(40, -16), (36, -40), (-30, -40), (-36, -96), (-48, -100)], 4, METAL, sw=2)
    p.rect(-30, -48, 66, 9, col, r=3)
    p.rect(-40, -94, 12, 50, col, r=3)
    p.limb([(30, -40), (44, -24), (52, -22)], 3, METAL, sw=1.8)
    p.anchor("seat", 0, -48)


def step(p, w=70, h=26, col="#C9C3BA"):
    """A kerb step standing on y = 0."""
    p.rect(-w / 2, -h, w, h, col, r=2)
    p.line([(-w / 2 + 4, -h + 6), (w / 2 - 4, -h + 6)], "#B0A89C", sw=1.6)


def ramp(p, w=90, h=26, col="#E9B44C"):
    """The portable slope laid against a step, rising to the right."""
    p.poly([(-w / 2, 0), (w / 2, -h), (w / 2, 0)], col)
    for i in range(4):
        x = -w / 2 + 16 + i * 18
        p.line([(x, -h * (x + w / 2) / w + 2), (x + 6, -h * (x + 6 + w / 2) / w + 2)], "#B98630", sw=2)



def lid(p, r=50, rot=0.0):
    """A round iron manhole lid face-on, with its grid pattern."""
    with p.group(r=rot):
        p.circle(0, 0, r, "#7C848E")
        p.circle(0, 0, r * 0.78, None, "#5F6670", sw=2)
        for i in range(-2, 3):
            p.line([(i * r * 0.28, -r * 0.7), (i * r * 0.28, r * 0.7)], "#5F6670", sw=1.8)
            p.line([(-r * 0.7, i * r * 0.28), (r * 0.7, i * r * 0.28)], "#5F6670", sw=1.8)


def bubbles(p, n=10, w=120, h=140):
    """Soap foam all over: round bubbles of many sizes."""
    for i in range(int(n)):
        x = -w / 2 + (i * 47) % w
        y = -h / 2 + (i * 31) % h
        r = 7 + (i * 5) % 9
        p.circle(x, y, r, "#F2FBFF", sw=2)
        p.dot(x - r * 0.35, y - r * 0.35, r * 0.2, "#FFFFFF")


def wings(p, kind="bat", span=60, col="#5E3B6E", chipped=0):
    """A pair of wings spreading from the origin: bat, angel or stone (one chipped)."""
    for side in (-1, 1):
        if kind == "angel":
            pts = [(side * 4, 0), (side * span * 0.5, -span * 0.6), (side * span, -span * 0.5),
                   (side * span * 0.9, -span * 0.1), (side * span * 0.7, span * 0.15), (side * span * 0.35, span * 0.25)]
            p.blob(pts, "#FFFFFF")
            for k in range(3):
                p.line([(side * span * (0.35 + k * 0.18), -span * 0.25), (side * span * (0.3 + k * 0.18), span * 0.1)],
                       "#D5DCE2", sw=1.8)
        else:
            tip = span * (0.55 if (chipped and side > 0) else 1.0)
            pts = [(side * 4, -4), (side * tip * 0.5, -span * 0.55), (side * tip, -span * 0.65)]
            if chipped and side > 0:
                pts += [(side * tip * 0.85, -span * 0.3), (side * tip, -span * 0.15)]
            else:
                pts += [(side * tip * 0.9, -span * 0.2), (side * tip * 0.72, -span * 0.02), (side * tip * 0.56, -span * 0.14),
                        (side * tip * 0.38, span * 0.06)]
            pts.append((side * 6, span * 0.12))
            p.poly(pts, col, jitter=0.4)
            p.line([(side * 6, -2), (side * tip * 0.5, -span * 0.5)], sw=1.6)


def horns(p, r=26, col="#F4F1EA"):
    """Two small horns on a head of radius r, around its top centre at the origin."""
    for side in (-1, 1):
        p.poly([(side * r * 0.32, r * 0.16), (side * r * 0.62, -r * 0.6), (side * r * 0.72, r * 0.3)], col, sw=2.4)


def antennae(p, r=26, col="#7CE08A"):
    """An alien's two antennae on a head of radius r, around its top centre at the origin."""
    for side in (-1, 1):
        p.line([(side * r * 0.3, r * 0.1), (side * r * 0.6, -r * 0.7)], sw=2.6)
        p.circle(side * r * 0.6, -r * 0.8, 5, col, sw=2)


def tail(p, length=40, col="#5E3B6E"):
    """A devil's tail curling out to the right from the origin."""
    p.line([(0, 0), (length * 0.5, length * 0.2), (length * 0.8, -length * 0.3), (length, -length * 0.6)], OUTLINE, sw=6)
    p.line([(0, 0), (length * 0.5, length * 0.2), (length * 0.8, -length * 0.3), (length, -length * 0.6)], col, sw=3.2)
    p.poly([(length - 7, -length * 0.55), (length + 4, -length * 0.9), (length + 6, -length * 0.5)], col, sw=2)


def trident(p, length=110, col="#5F6670"):
    """A small pitchfork held at the origin, pointing up."""
    p.limb([(0, 40), (0, -length + 40)], 4, "#8A5A33", sw=2)
    top = -length + 40
    p.line([(-12, top - 18), (-12, top), (12, top), (12, top - 18)], OUTLINE, sw=6, smooth=False)
    p.line([(-12, top - 18), (-12, top), (12, top), (12, top - 18)], col, sw=3, smooth=False)
    p.line([(0, top), (0, top - 22)], OUTLINE, sw=6)
    p.line([(0, top), (0, top - 22)], col, sw=3)


def devil(p, face="worried", angel=0, halo_=0, armL=(20, 0), armR=(20, 0)):
    """The new devil: a small red-purple imp with horns, bat wings and a tail."""
    k = CHILD
    top = k["head_cy"] - k["head_r"]
    with p.group(y=k["sh_y"] + 6):
        wings(p, "angel" if angel else "bat", 62, "#5E3B6E")
    with p.group(x=16, y=k["hip_y"] - 4):
        tail(p, 44, "#5E3B6E")
    Figure(p, "child", face=face, hair="buzz", top="#5E3B6E", bcol="#3A2A4A", arm_l=_arm(armL), arm_r=_arm(armR),
           skin="#E8877A", socks="#5E3B6E", shoes="#3A2A4A").draw()
    with p.group(y=top):
        horns(p, k["head_r"], "#F4F1EA")
    if halo_:
        with p.group(y=top - 14):
            halo(p, 24, 0)
    p.anchor("head", 0, top)


def alien(p, face="worried", child=0, armL=(20, 0), armR=(20, 0)):
    """A visitor from planet Exo: teal skin, antennae, big eyes, a silver suit."""
    kind = "child" if child else "adult"
    k = CHILD if child else ADULT
    Figure(p, kind, face=face, hair="none", top="#C9D1DA", sleeve="long", bottom="pants", bcol="#C9D1DA",
           outfit="jersey", arm_l=_arm(armL), arm_r=_arm(armR), skin="#9FD7D0", socks=None, shoes="#7C848E").draw()
    top = k["head_cy"] - k["head_r"]
    with p.group(y=top):
        antennae(p, k["head_r"], "#F7D04A")
    p.star(0, k["sh_y"] + 16, 6, "#F7D04A", sw=1.6)
    p.anchor("head", 0, top)


def gargoyle(p, face="sad", size="adult", chipped=1, beard=0, armL=(30, 40), armR=(30, 40)):
    """A stone gargoyle: grey, horned, bat-winged, crouching; one wing chipped when troubled."""
    kind = "child" if size == "child" else "adult"
    k = CHILD if kind == "child" else ADULT
    with p.group(y=k["sh_y"] + 4):
        wings(p, "bat", 80 if kind == "adult" else 56, "#9C978C", chipped)
    Figure(p, kind, face=face, hair="none", top=STONE, sleeve="none", bottom="shorts", bcol="#A39D91",
           outfit="swim", arm_l=_arm(armL), arm_r=_arm(armR), legs="squat" if kind == "adult" else "stand",
           skin="stone", socks=None, shoes=STONE, beard="white" if beard else "none", cheeks=0.0).draw()
    drop = 0.5 * -k["hip_y"] if kind == "adult" else 0
    top = k["head_cy"] - k["head_r"] + drop
    with p.group(y=top):
        horns(p, k["head_r"], "#8F897E")
    p.anchor("head", 0, top)


def ninja(p, face="worried", col="#34405E", kind="ninja", armL=(20, 0), armR=(20, 0), legs="stand"):
    """A ninja in a hood that leaves only the eyes: ninja (navy), kunoichi (plum), chibi (small)."""
    age = "child" if kind == "chibi" else "adult"
    k = dict(CHILD if age == "child" else ADULT)
    hair = "pony" if kind == "kunoichi" else "bald"
    f = Figure(p, age, face=face, hair=hair, hcol=col, top=col, sleeve="long", bottom="pants", bcol=col,
               outfit="jersey", arm_l=_arm(armL), arm_r=_arm(armR), legs=legs, socks=None, shoes="#2A2A2A", cheeks=0.0)
    f.draw()
    cy, r = k["head_cy"] + f.drop, k["head_r"]
    # The hood over all but a band across the eyes.
    p.path(f"M{-r * 1.06:.1f} {cy - 2:.1f}A{r * 1.06:.1f} {r:.1f} 0 0 1 {r * 1.06:.1f} {cy - 2:.1f}"
           f"L{r * 1.0:.1f} {cy - 6:.1f}L{-r * 1.0:.1f} {cy - 6:.1f}Z", col)
    p.path(f"M{-r * 1.06:.1f} {cy + 9:.1f}L{r * 1.06:.1f} {cy + 9:.1f}A{r * 1.06:.1f} {r:.1f} 0 0 1 {-r * 1.06:.1f} {cy + 9:.1f}Z", col)
    p.line([(-r, cy - 8), (r, cy - 8)], "#E2483D" if kind != "ninja" else "#C9D1DA", sw=4)
    p.limb([(r * 0.9, cy - 8), (r + 12, cy - 2)], 3, "#E2483D" if kind != "ninja" else "#C9D1DA", sw=1.6)
    p.limb([(-k["top_w"] / 2 + 2, k["sh_y"] + 4 + f.drop), (k["top_w"] / 2 - 2, k["hip_y"] - 6 + f.drop)], 3.4, "#8A6A4A", sw=1.6)
    p.anchor("head", 0, cy - r)


def swordswoman(p, face="worried", armL=(20, 0), armR=(20, 0)):
    """The lost swordswoman: a long ponytail, a blue tunic with a breastplate and a red cape."""
    k = ADULT
    with p.group(y=k["sh_y"] - 2):
        p.blob([(-26, 0), (26, 0), (40, 150), (0, 158), (-40, 150)], "#C8413B")
    Figure(p, "adult", face=face, hair="pony", hcol="#E8B64A", top="#4A6FA5", sleeve="long", bottom="pants",
           bcol="#3E4A6A", arm_l=_arm(armL), arm_r=_arm(armR), socks=None, shoes="#7A4B2E").draw()
    p.blob([(-20, k["sh_y"] + 2), (20, k["sh_y"] + 2), (18, k["sh_y"] + 40), (0, k["sh_y"] + 46), (-18, k["sh_y"] + 40)],
           "#D5DCE2")
    p.line([(-22, k["hip_y"] - 4), (22, k["hip_y"] - 4)], "#7A4B2E", sw=6)
    p.rect(8, k["hip_y"] - 10, 10, 12, "#E8C25A", r=2, sw=1.6)
    p.anchor("head", 0, k["head_cy"] - k["head_r"])


def jizo(p, face="calm", glow=0, coins=0):
    """The little stone buddha of the street corner, with its red bib, hands together."""
    if glow:
        p.circle(0, -92, 64, "#FFF3B8", stroke=None, opacity=0.8)
        for i in range(12):
            a = math.radians(i * 30)
            p.line([(math.cos(a) * 70, -92 + math.sin(a) * 70), (math.cos(a) * 86, -92 + math.sin(a) * 86)], "#F2C64E", sw=3)
    p.rect(-52, -16, 104, 16, "#9C978C", r=3)
    p.blob([(-36, -16), (-40, -70), (-26, -96), (26, -96), (40, -70), (36, -16)], STONE)
    p.circle(0, -124, 32, STONE)
    p.blob([(-30, -98), (30, -98), (24, -70), (0, -60), (-24, -70)], "#E2483D")
    p.line([(-20, -96), (20, -96)], "#B8322E", sw=2)
    p.blob([(-8, -66), (8, -66), (4, -40), (-4, -40)], "#A39D91", sw=2.4)
    if face == "calm":
        p.line([(-16, -128), (-10, -124), (-4, -128)], sw=2.4)
        p.line([(4, -128), (10, -124), (16, -128)], sw=2.4)
        p.line([(-6, -112), (0, -109), (6, -112)], sw=2.2)
    else:
        p.line([(-16, -126), (-10, -131), (-4, -126)], sw=2.4)
        p.line([(4, -126), (10, -131), (16, -126)], sw=2.4)
        p.blob([(-7, -114), (7, -114), (0, -106)], "#B8443C", sw=2)
    p.dot(0, -138, 2.4, "#8F897E")
    p.ellipse(-18, -116, 5, 3, "#F4978E", stroke=None, opacity=0.5)
    p.ellipse(18, -116, 5, 3, "#F4978E", stroke=None, opacity=0.5)
    if coins:
        for i, (x, y) in enumerate(((-60, -30), (-44, -10), (54, -24), (66, -46), (40, -4))):
            p.circle(x, y, 9, GOLD, sw=2)
            p.dot(x, y, 2.2, "#B68E2E")
    p.anchor("head", 0, -156)


def inhole(p, w=170, face="shout", depth=70):
    """Someone down an open manhole: the dark hole, the person from the chest up, arms raised."""
    rx, ry = w / 2, w * 0.16
    p.ellipse(0, 0, rx + 12, ry + 8, "#8A8F96")
    p.ellipse(0, 0, rx, ry, "#2A2420")
    # Cut below the hole's near rim, so only what is above the road shows.
    with p.clipped(f"M{-rx - 20:.1f} {-300}H{rx + 20:.1f}V0A{rx:.1f} {ry:.1f} 0 0 1 {-rx:.1f} 0H{-rx - 20:.1f}Z"):
        with p.group(y=depth, s=1.45):
            Figure(p, "child", face=face, hair="short", top="#7FB3E0", arm_l=(150, 20), arm_r=(150, 20)).draw()
    p.anchor("top", 0, -ry)


def towel_wrap(p, w=70, h=70, col="#8FD0F2"):
    """A bath towel wrapped round a body, centred on its middle."""
    p.rect(-w / 2, -h / 2, w, h, col, r=12)
    for i in range(3):
        p.line([(-w / 2 + 6, -h / 2 + 16 + i * 16), (w / 2 - 6, -h / 2 + 16 + i * 16)], "#FFFFFF", sw=2, opacity=0.8)


def eyes_peek(p, lashes=0):
    """Two eyes looking out of a gap in the hiding cloth."""
    p.rect(-30, -11, 60, 22, "#34405E", r=8, sw=2.4)
    for side in (-1, 1):
        p.ellipse(side * 12, 0, 7, 6, "#FFFFFF", sw=1.6)
        p.dot(side * 12 + 1, 0, 3)
        if lashes:
            p.line([(side * 12 - 6, -6), (side * 12 - 9, -10)], sw=1.6)
            p.line([(side * 12 + 6, -6), (side * 12 + 9, -10)], sw=1.6)


def ninjafeet(p, col="#34405E"):
    """A pair of feet in split-toed boots showing under the hiding cloth, standing on y = 0."""
    for x in (-18, 18):
        p.limb([(x, -48), (x, -6)], 12, col)
        p.ellipse(x + (4 if x > 0 else -4), -3, 12, 6, "#2A2A2A")


def patch(p, col="#D9B36A"):
    """A square patch sewn on worn clothes."""
    p.rect(-8, -8, 16, 16, col, r=1.5, sw=1.8)
    p.line([(-6, -6), (6, -6)], sw=1, dash="2 2")


def wallet(p, empty=1):
    """A worn wallet opened wide; empty lets a moth fly out."""
    p.rect(-30, -18, 60, 36, "#8A5A33", r=4)
    p.line([(0, -18), (0, 18)], "#6B4B3A", sw=2)
    p.rect(-26, -14, 22, 28, "#A77A45", r=2, sw=1.8)
    if empty:
        with p.group(x=18, y=-38):
            p.ellipse(-6, 0, 7, 5, "#EFE6D2", sw=1.6, rot=-20)
            p.ellipse(6, 0, 7, 5, "#EFE6D2", sw=1.6, rot=20)
            p.line([(0, -4), (0, 5)], sw=1.8)
        p.line([(8, -26), (14, -32)], sw=1.2, dash="2 2")


def notebook_blank(p, w=46, h=58, col="#F2A0B5", text="しゅくだい"):
    """A homework notebook, its cover up, centred on the origin."""
    p.rect(-w / 2, -h / 2, w, h, col, r=3)
    p.rect(-w / 2 + 6, -h / 2 + 8, w - 12, 14, "#FFFFFF", r=1.5, sw=1.6)
    p.text(0, -h / 2 + 19, text, 7, weight="bold")


PARTS = {name: fn for name, fn in [
    ("battery", battery), ("cart", cart), ("spray", spray), ("scratch", scratch), ("slope", slope),
    ("tent", tent), ("jaw", jaw), ("soap", soap), ("towel", towel), ("magicpencil", magicpencil),
    ("selfiestick", selfiestick), ("ropeladder", ropeladder), ("fuelcan", fuelcan),
    ("halo", halo), ("cloak", cloak), ("bond", bond), ("sword", sword), ("phone", phone),
    ("moneybag", moneybag), ("bags", bags), ("wheelchair", wheelchair), ("step", step), ("ramp", ramp),
    ("lid", lid), ("bubbles", bubbles), ("wings", wings), ("horns", horns),
    ("antennae", antennae), ("tail", tail), ("trident", trident), ("devil", devil), ("alien", alien),
    ("gargoyle", gargoyle), ("ninja", ninja), ("swordswoman", swordswoman), ("jizo", jizo), ("inhole", inhole), ("towel_wrap", towel_wrap), ("eyes_peek", eyes_peek), ("ninjafeet", ninjafeet), ("patch", patch),
    ("wallet", wallet),
    ("notebook_blank", notebook_blank)]}
