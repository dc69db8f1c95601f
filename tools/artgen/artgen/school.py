"""Things of the school: desks, the blackboard, bags, stationery, lunch, sports and the stage.

Sizes suit a child of 150 units. Things that stand are drawn on y = 0 centred on x = 0; things
that are held or hang are drawn around their centre (or their grip, where the docstring says).
"""

import math

from .svg import OUTLINE, rounded_rect_path

WOOD = "#D9A66B"
METAL = "#A9B3BC"
PAPER = "#FFFDF6"
RED = "#E2483D"


def desk(p, w=80, h=56, col=WOOD, things=0):
    """A pupil's desk seen from the front; its top is at y = -h."""
    for side in (-1, 1):
        p.limb([(side * (w / 2 - 6), -h + 10), (side * (w / 2 - 6), -2)], 4, METAL, sw=2)
    p.rect(-w / 2 + 4, -h + 6, w - 8, 16, "#B98650", r=2)
    p.rect(-w / 2, -h - 6, w, 10, col, r=3)
    if things:
        p.rect(-w / 2 + 10, -h + 9, 18, 10, "#7FB3E0", r=1, sw=2)
        p.rect(-w / 2 + 30, -h + 9, 14, 10, "#F2A0B5", r=1, sw=2)
    p.anchor("top", 0, -h - 6)
    p.anchor("shelf", 0, -h + 14)



def blackboard(p, w=200, h=92, text="", size=18, tray=1):
    """A blackboard centred on the origin, with chalk writing."""
    p.rect(-w / 2 - 6, -h / 2 - 6, w + 12, h + 12, "#B98650", r=4)
    p.rect(-w / 2, -h / 2, w, h, "#3F6B52", r=2)
    if tray:
        p.rect(-w / 2 - 2, h / 2 + 2, w + 4, 6, "#B98650", r=2, sw=2)
        p.rect(w / 2 - 40, h / 2 - 2, 12, 4, "#FFFFFF", r=1, sw=1.5)
        p.rect(w / 2 - 24, h / 2 - 2, 12, 4, "#F6A5B8", r=1, sw=1.5)
    rows = [r for r in text.split("/") if r]
    for i, row in enumerate(rows):
        p.text(0, (i - (len(rows) - 1) / 2) * size * 1.25 + size * 0.35, row, size, "#F4F1E6", weight="bold")


def railing(p, w=264, h=60, col="#E9E4DA"):
    """A veranda railing across the picture, its top rail at y = -h."""
    for i in range(9):
        x = -w / 2 + 8 + i * (w - 16) / 8
        p.limb([(x, -h), (x, 0)], 4, col, sw=2)
    p.rect(-w / 2, -h - 6, w, 10, col, r=3)
    p.rect(-w / 2, -4, w, 8, col, r=2, sw=2)


def getabako(p, w=110, h=150, cols=3, rows=5, col="#D9AE77"):
    """The entrance shoe lockers: a grid of cubbies, some with shoes, standing."""
    p.rect(-w / 2, -h, w, h, col, r=2)
    cw, ch = (w - 8) / cols, (h - 8) / rows
    for r in range(rows):
        for c in range(cols):
            x, y = -w / 2 + 4 + c * cw, -h + 4 + r * ch
            p.rect(x + 2, y + 2, cw - 4, ch - 4, "#8A5A33", r=1, sw=1.6)
            if (r * cols + c) % 3 != 1:
                p.rect(x + 5, y + ch - 12, cw - 10, 7, "#FFFFFF", r=3, sw=1.4)


def goggles(p, col="#5B8FD6"):
    """Swimming goggles over the eyes, centred on the face anchor."""
    p.line([(-30, -2), (30, -2)], OUTLINE, sw=5)
    p.line([(-30, -2), (30, -2)], col, sw=3)
    for side in (-1, 1):
        p.ellipse(side * 10, 0, 9, 7, "#CDEBFA", sw=2.4)
        p.sparkle(side * 10 - 3, -2, 2.5, "#FFFFFF", sw=0.8)


def school(p, w=220, h=80, col="#F3E8D6"):
    """The school building with its clock, the ground in front at y = 0."""
    p.rect(-w / 2, -h, w, h, col, r=2)
    p.rect(-22, -h - 26, 44, 30, col, r=2)
    p.circle(0, -h - 10, 10, "#FFFFFF", sw=2)
    p.line([(0, -h - 10), (0, -h - 17)], sw=1.6)
    p.line([(0, -h - 10), (5, -h - 10)], sw=1.6)
    for r in range(2):
        for i in range(6):
            p.rect(-w / 2 + 12 + i * (w - 24) / 6, -h + 10 + r * 32, (w - 24) / 6 - 8, 18, "#CDEBFA", r=1, sw=1.6)


def kanji(p, text="夢", size=64, col=OUTLINE):
    """A character written with a brush."""
    p.text(0, size * 0.35, text, size, col, weight="bold")


def brush(p, length=60):
    """A calligraphy brush held at the origin, its tip along +y."""
    p.limb([(0, -length * 0.6), (0, length * 0.3)], 5, "#C99A62", sw=2)
    p.blob([(-4, length * 0.3), (4, length * 0.3), (1, length * 0.55), (0, length * 0.62), (-1, length * 0.55)], "#2A2420", sw=1.6)


def ink(p, r=7):
    """A splash of black ink."""
    p.blob([(0, -r), (r * 0.4, -r * 0.4), (r, 0), (r * 0.4, r * 0.5), (0, r), (-r * 0.6, r * 0.5), (-r, -r * 0.1),
            (-r * 0.4, -r * 0.5)], "#2A2420", sw=1.4)
    p.dot(r * 1.5, -r * 0.8, r * 0.25, "#2A2420")


def teacherdesk(p, w=120, h=60, col="#C99A62"):
    """The teacher's desk or a podium seen from the front, its top at y = -h."""
    p.rect(-w / 2 + 6, -h + 4, w - 12, h - 6, "#B98650", r=2)
    p.rect(-w / 2, -h - 4, w, 10, col, r=3)
    p.anchor("top", 0, -h - 4)



def book(p, w=34, h=44, col="#7FB3E0", open=0, title="", size=9):
    """A book centred on the origin: closed and upright, or open flat."""
    if open:
        p.blob([(0, -h / 2 + 4), (-w, -h / 2), (-w, h / 2), (0, h / 2 + 3)], PAPER)
        p.blob([(0, -h / 2 + 4), (w, -h / 2), (w, h / 2), (0, h / 2 + 3)], PAPER)
        for i in range(4):
            y = -h / 2 + 10 + i * (h - 16) / 3
            p.line([(-w + 6, y), (-6, y + 2)], "#B7A58C", sw=1.6)
            p.line([(6, y + 2), (w - 6, y)], "#B7A58C", sw=1.6)
        return
    p.rect(-w / 2, -h / 2, w, h, col, r=3)
    p.line([(-w / 2 + 5, -h / 2 + 1), (-w / 2 + 5, h / 2 - 1)], sw=1.8)
    if title:
        p.rect(-w / 2 + 9, -h / 2 + 7, w - 14, size + 6, PAPER, r=1.5, sw=1.6)
        p.text(2, -h / 2 + 7 + size + 1, title, size, weight="bold")


def paper(p, w=80, h=100, lines=5, text="", size=12, score="", name="", col=PAPER, grid=0):
    """A printed sheet (a test, a letter, a diary page) centred on the origin."""
    p.rect(-w / 2, -h / 2, w, h, col, r=2)
    top = -h / 2 + 10
    if name != "":
        p.rect(-w / 2 + 8, top - 2, w * 0.55, 14, PAPER, r=1, sw=1.6)
        p.text(-w / 2 + 12, top + 9, name, 10, anchor="start", weight="bold")
        top += 20
    if grid:
        n = int(grid)
        cell = (w - 16) / n
        for i in range(n + 1):
            p.line([(-w / 2 + 8 + i * cell, top), (-w / 2 + 8 + i * cell, top + cell * n)], "#B7A58C", sw=1, jitter=0)
            p.line([(-w / 2 + 8, top + i * cell), (w / 2 - 8, top + i * cell)], "#B7A58C", sw=1, jitter=0)
    else:
        n = int(lines)
        for i in range(n):
            y = top + 6 + i * (h / 2 - 10 - top - 6) / max(1, n - 1)
            p.line([(-w / 2 + 8, y), (w / 2 - 8, y)], "#B7A58C", sw=1.6)
    rows = [r for r in text.split("/") if r]
    for i, row in enumerate(rows):
        p.text(0, -h / 2 + 22 + i * size * 1.4, row, size, weight="bold")
    if score:
        p.text(w / 2 - 16, -h / 2 + 26, score, 20, RED, weight="bold")


def stampcard(p, w=92, h=70, done=7, cells=10, title="たいそう"):
    """A morning-exercise card: a grid of days, the done ones stamped red."""
    p.rect(-w / 2, -h / 2, w, h, PAPER, r=3)
    p.text(0, -h / 2 + 14, title, 10, weight="bold")
    cols = 5
    rows = (int(cells) + cols - 1) // cols
    cw, ch = (w - 12) / cols, (h - 26) / rows
    for i in range(int(cells)):
        x = -w / 2 + 6 + (i % cols) * cw
        y = -h / 2 + 20 + (i // cols) * ch
        p.rect(x, y, cw - 2, ch - 2, "#FFFFFF", r=1, sw=1.4)
        if i < done:
            p.circle(x + cw / 2 - 1, y + ch / 2 - 1, min(cw, ch) * 0.32, None, RED, sw=2)


def hanamaru(p, r=22, col=RED):
    """The red flower circle a teacher draws on good work."""
    petals = 7
    pts = []
    for i in range(petals * 6):
        a = 2 * math.pi * i / (petals * 6)
        rr = r * (1 + 0.18 * math.cos(a * petals))
        pts.append((math.cos(a) * rr, math.sin(a) * rr))
    p.poly(pts + [pts[0]], None, col, sw=3.2, closed=False, jitter=0.2)
    p.line([(r * 0.45 * math.cos(t / 5), r * 0.45 * math.sin(t / 5)) for t in range(0, 34, 3)], col, sw=3)


def stamp(p, text="よくできました", r=18, col=RED):
    """A stamped red seal with its words."""
    p.circle(0, 0, r, None, col, sw=2.6)
    p.circle(0, 0, r - 4, None, col, sw=1.2)
    rows = text.split("/")
    for i, row in enumerate(rows):
        p.text(0, (i - (len(rows) - 1) / 2) * r * 0.55 + r * 0.14, row, r * 0.36, col, weight="bold")


def pencil(p, length=70, col="#F2C94C", tip=1):
    """A pencil lying along +x from its blunt end at the origin."""
    w = 9
    body = length - 16
    p.rect(0, -w / 2, body, w, col, r=1.5)
    p.line([(2, 0), (body - 2, 0)], "#FFFFFF", sw=1.2, opacity=0.5)
    p.poly([(body, -w / 2), (length - 4, -1.5), (length - 4, 1.5), (body, w / 2)], "#F3D9AE")
    if tip:
        p.poly([(length - 5, -1.8), (length, 0), (length - 5, 1.8)], OUTLINE, sw=1.2)
    p.anchor("tip", length, 0)


def hexpencil(p, length=90, col="#4FA35E", numbers=1):
    """A fat hexagonal pencil with dice numbers on its sides, for rolling."""
    pencil(p, length, col)
    if numbers:
        for i, n in enumerate("1 2 3".split()):
            p.text(14 + i * 16, 3.5, n, 9, "#FFFFFF", weight="bold")


def eraser(p, w=36, h=18, text="", col="#FFFFFF", sleeve="#5B8FD6", used=0.0):
    """An eraser centred on the origin with its paper sleeve; `used` wears down its left end."""
    left = -w / 2 + used * w * 0.5
    p.rect(left, -h / 2, w / 2 - left, h, col, r=4)
    p.rect(-w / 2 + w * 0.35, -h / 2 - 1, w * 0.5, h + 2, sleeve, r=1.5)
    if text:
        p.text(-w / 2 + w * 0.6, 3.5, text, 9, "#FFFFFF", weight="bold")


def shitajiki(p, w=52, h=68, col="#9ED9E8"):
    """A plastic pencil board, held by its bottom edge."""
    p.rect(-w / 2, -h, w, h, col, r=5, opacity=0.95)
    p.line([(-w / 2 + 8, -h + 10), (-w / 2 + 18, -h + 24)], "#FFFFFF", sw=3)
    p.star(w / 4, -h / 2, 8, "#F7D04A")


def pencase(p, w=86, h=28, col="#5B8FD6", open=1):
    """A gadget pencil case with buttons, a sharpener popping out and a lens."""
    p.rect(-w / 2, -h, w, h, col, r=6)
    for i in range(4):
        p.circle(-w / 2 + 12 + i * 13, -h / 2, 4.5, ["#E2483D", "#F7D04A", "#6FC07A", "#FFFFFF"][i], sw=1.8)
    p.circle(w / 2 - 16, -h / 2, 8, "#CDEBFA", sw=2)
    p.sparkle(w / 2 - 18, -h / 2 - 2, 3, "#FFFFFF", sw=1)
    if open:
        p.rect(-10, -h - 22, 22, 18, "#F7D04A", r=3)
        p.circle(1, -h - 13, 4, "#FFFFFF", sw=1.8)
        for a in (-60, -90, -120):
            t = math.radians(a)
            p.line([(1 + math.cos(t) * 16, -h - 13 + math.sin(t) * 16), (1 + math.cos(t) * 22, -h - 13 + math.sin(t) * 22)], sw=2)


def nametag(p, text="", w=40, h=26, col="#FFFFFF"):
    """A name badge with its safety pin, centred on the origin."""
    p.rect(-w / 2, -h / 2, w, h, col, r=3)
    p.rect(-w / 2 + 3, -h / 2 + 3, w - 6, 7, "#F4A0A0", r=1, sw=1.4)
    if text:
        p.text(0, h / 2 - 4, text, 11, weight="bold")
    p.line([(-w / 2 - 2, -h / 2 - 4), (w / 2 + 2, -h / 2 - 4)], METAL, sw=2.6)
    p.circle(w / 2 + 4, -h / 2 - 4, 3, None, METAL, sw=2)


def kuji(p, w=34, h=22, open=0, text=""):
    """A folded paper lot; open shows the number inside."""
    if open:
        p.rect(-w / 2, -h / 2, w, h, PAPER, r=1.5)
        p.line([(0, -h / 2), (0, h / 2)], "#CFC2A8", sw=1.4)
        if text:
            p.text(0, 5, text, 13, RED, weight="bold")
    else:
        p.poly([(-w / 2, -h / 2), (w / 2, -h / 2 + 3), (w / 2 - 2, h / 2), (-w / 2 + 2, h / 2 - 2)], PAPER)
        p.line([(-w / 2 + 2, 0), (w / 2 - 2, 2)], "#CFC2A8", sw=1.4)


def recorder(p, length=80, col="#F4EBD6"):
    """A recorder from its mouthpiece at the origin down along +y."""
    p.rect(-6, 0, 12, 16, col, r=4)
    p.rect(-5, 14, 10, length - 26, col, r=3)
    p.rect(-7, length - 14, 14, 14, col, r=5)
    for i in range(6):
        p.dot(0, 22 + i * (length - 42) / 5, 1.8)
    p.anchor("end", 0, length)


def harmonica(p, w=70, h=26, col="#5B8FD6"):
    """A keyboard harmonica in its case, centred on the origin."""
    p.rect(-w / 2, -h / 2, w, h, col, r=5)
    p.rect(-w / 2 + 6, -h / 2 + 5, w - 12, h - 10, "#FFFFFF", r=1, sw=1.8)
    for i in range(9):
        x = -w / 2 + 10 + i * (w - 20) / 8
        p.line([(x, -h / 2 + 5), (x, h / 2 - 5)], sw=1)
        if i % 3 != 2:
            p.rect(x + 1.5, -h / 2 + 5, 3, (h - 10) * 0.55, OUTLINE, r=0, stroke=None, jitter=0)


def paintset(p, w=60, h=40, col="#2F7BC0"):
    """A painting set bag, standing."""
    p.rect(-w / 2, -h, w, h, col, r=5)
    p.limb([(-w / 4, -h), (-w / 6, -h - 14), (w / 6, -h - 14), (w / 4, -h)], 3, "#1F5A91", sw=2)
    for i, c in enumerate(("#E2483D", "#F7D04A", "#6FC07A")):
        p.rect(-w / 2 + 10 + i * 14, -h + 12, 8, 18, c, r=2, sw=1.8)


def flowerpot(p, col="#D77B4F", h=34, flower=1, vine=1, fcol="#8E7CE0"):
    """A morning-glory pot with its stake and vine, standing."""
    p.poly([(-20, -h), (20, -h), (14, 0), (-14, 0)], col)
    p.rect(-22, -h - 6, 44, 8, col, r=2)
    if vine:
        p.line([(0, -h - 4), (0, -h - 80)], "#B9A27A", sw=2.6)
        p.line([(0, -h - 6), (5, -h - 20), (-5, -h - 32), (5, -h - 46), (-5, -h - 60), (3, -h - 74)], "#5FA04E", sw=2.4)
        for x, y in ((6, -h - 22), (-7, -h - 40), (7, -h - 56)):
            p.blob([(x, y), (x + 10 * (1 if x > 0 else -1), y - 8), (x + 12 * (1 if x > 0 else -1), y + 4)], "#7CC36A", sw=1.8)
    if flower:
        morning_glory(p, 0, -h - 78, 11, fcol)


def morning_glory(p, x, y, r, col):
    pts = []
    for i in range(10):
        a = 2 * math.pi * i / 10
        rr = r if i % 2 == 0 else r * 0.88
        pts.append((x + math.cos(a) * rr, y + math.sin(a) * rr))
    p.blob(pts, col)
    p.circle(x, y, r * 0.32, "#FFFFFF", sw=1.4)


def broom(p, length=110, col="#E0B75E"):
    """A broom held upright, its handle top at the origin."""
    p.limb([(0, 0), (0, length - 30)], 4, "#C08B4E", sw=2)
    p.poly([(-6, length - 32), (6, length - 32), (18, length), (-18, length)], col)
    for i in range(5):
        x = -12 + i * 6
        p.line([(x * 0.4, length - 28), (x, length - 2)], "#B98A3A", sw=1.4)
    p.anchor("end", 0, length)


def dustpan(p, w=40, col="#E2483D"):
    """A dustpan standing on its edge, handle up."""
    p.poly([(-w / 2, 0), (w / 2, 0), (w / 2 - 4, -18), (-w / 2 + 4, -18)], col)
    p.limb([(0, -18), (0, -44)], 4, col, sw=2)


def zokin(p, w=36, h=26, col="#FFFFFF"):
    """A floor cloth, folded and stitched."""
    p.rect(-w / 2, -h / 2, w, h, col, r=2)
    p.line([(-w / 2 + 4, -h / 2 + 4), (w / 2 - 4, h / 2 - 4)], "#5B8FD6", sw=1.4, dash="3 2")
    p.line([(w / 2 - 4, -h / 2 + 4), (-w / 2 + 4, h / 2 - 4)], "#5B8FD6", sw=1.4, dash="3 2")


def bucket(p, col="#5B8FD6", w=34, h=30):
    """A cleaning bucket standing, its handle up."""
    p.poly([(-w / 2, -h), (w / 2, -h), (w / 2 - 5, 0), (-w / 2 + 5, 0)], col)
    p.line([(-w / 2, -h), (-w / 4, -h - 14), (w / 4, -h - 14), (w / 2, -h)], METAL, sw=2)


def boarderaser(p, w=34, h=16):
    """A blackboard eraser, felt side down, centred on the origin."""
    p.rect(-w / 2, -h / 2, w, h * 0.55, "#C99A62", r=2)
    p.rect(-w / 2, -h / 2 + h * 0.5, w, h * 0.5, "#E8E2D8", r=1.5)


def stove(p, w=56, h=64, lit=1):
    """The classroom's kerosene stove with its guard."""
    p.rect(-w / 2, -h, w, h - 6, "#D8DEE3", r=6)
    p.rect(-w / 2 + 8, -h + 14, w - 16, h - 30, "#E96F3E" if lit else "#8F8F8F", r=4)
    for i in range(4):
        p.line([(-w / 2 + 12 + i * (w - 24) / 3, -h + 14), (-w / 2 + 12 + i * (w - 24) / 3, -20)], OUTLINE, sw=1.6)
    p.ellipse(0, -h, w / 2 - 2, 6, "#BFC7CE")
    p.rect(-w / 2 - 14, -h * 0.75, w + 28, h * 0.75, None, r=4, sw=2.4)
    for i in range(5):
        x = -w / 2 - 14 + i * (w + 28) / 4
        p.line([(x, -h * 0.75), (x, 0)], METAL, sw=2)
    if lit:
        p.circle(0, -h + 34, 8, "#F7C548", stroke=None, opacity=0.8)


def portrait(p, w=56, h=68, hair="#EFEAE0"):
    """A framed composer's portrait on the music-room wall, centred on the origin; its eyes look out."""
    p.rect(-w / 2 - 5, -h / 2 - 5, w + 10, h + 10, "#B98650", r=2)
    p.rect(-w / 2, -h / 2, w, h, "#5D6B7A", r=1)
    p.blob([(-w / 2 + 6, h / 2), (-w / 2 + 8, h / 2 - 16), (w / 2 - 8, h / 2 - 16), (w / 2 - 6, h / 2)], "#2F2A30", sw=2)
    for i in range(7):
        a = math.radians(200 + 140 * i / 6)
        p.circle(math.cos(a) * 17, -4 + math.sin(a) * 17, 7, hair, sw=1.8)
    p.ellipse(0, -2, 13, 16, "#F1D3B3", sw=2)
    for side in (-1, 1):
        p.circle(side * 5, -4, 2.8, "#FFFFFF", sw=1.2)
        p.dot(side * 5 + 1, -4, 1.5)
    p.line([(-4, 7), (4, 7)], sw=1.6)


def anatomy(p, h=170):
    """The science room's model: one half skin, one half muscles."""
    s = h / 170
    with p.group(s=s):
        p.limb([(0, 0), (0, -20)], 6, METAL, sw=2)
        p.rect(-20, -4, 40, 6, METAL, r=2)
        for side, col in ((-1, "#F1D3B3"), (1, "#E07A6A")):
            p.limb([(side * 8, -60), (side * 10, -24)], 9, col)
            p.limb([(side * 18, -128), (side * 28, -96), (side * 30, -72)], 8, col)
        p.blob([(-20, -132), (0, -134), (0, -58), (-16, -58)], "#F1D3B3")
        p.blob([(0, -134), (20, -132), (16, -58), (0, -58)], "#E07A6A")
        p.circle(8, -110, 6, "#C84B3C", sw=1.8)
        p.ellipse(8, -88, 7, 9, "#9C6BC4", sw=1.8)
        p.path("M0 -160A17 18 0 0 0 0 -124Z", "#F1D3B3")
        p.path("M0 -160A17 18 0 0 1 0 -124Z", "#E07A6A")
        p.circle(-7, -144, 2.4, OUTLINE, stroke=None)
        p.circle(7, -144, 5, "#FFFFFF", sw=1.8)
        p.dot(7, -144, 2)
        p.line([(-6, -133), (6, -133)], sw=1.8)
        p.anchor("head", 0, -160)



def milk(p, h=34, col="#5B8FD6"):
    """A school milk carton standing, with its straw."""
    w = h * 0.55
    p.rect(-w / 2, -h, w, h, "#FFFFFF", r=1.5)
    p.poly([(-w / 2, -h), (0, -h - w * 0.5), (w / 2, -h)], "#FFFFFF")
    p.rect(-w / 2, -h * 0.62, w, h * 0.3, col, r=0, sw=1.6)
    p.text(0, -h * 0.42, "牛乳", h * 0.2, "#FFFFFF", weight="bold")
    p.line([(w * 0.2, -h - w * 0.3), (w * 0.45, -h - w * 1.3)], "#F0A0C0", sw=3)


def agepan(p, w=60, h=24):
    """Sugar-coated fried bread on a plate."""
    p.ellipse(0, h * 0.4, w * 0.7, h * 0.38, "#FFFFFF")
    p.rect(-w / 2, -h / 2, w, h, "#D99A4E", r=h * 0.45)
    for i in range(12):
        p.dot(-w / 2 + 6 + (i * 13) % (w - 10), -h / 2 + 4 + (i * 7) % (h - 8), 1.6, "#FFFFFF")


def pepper(p, r=18, face=0):
    """A green pepper, with a stubborn face when face=1."""
    p.blob([(-r, -r * 0.4), (-r * 0.5, -r), (0, -r * 0.75), (r * 0.5, -r), (r, -r * 0.4), (r * 0.85, r * 0.6),
            (r * 0.3, r), (-r * 0.3, r), (-r * 0.85, r * 0.6)], "#4FA35E")
    p.limb([(0, -r * 0.75), (2, -r * 1.2)], 4, "#3F7A42", sw=1.8)
    p.line([(-r * 0.5, -r * 0.3), (-r * 0.35, r * 0.5)], "#8FD08F", sw=2.4)
    if face:
        p.line([(-r * 0.45, -r * 0.1), (-r * 0.15, 0)], sw=2.2)
        p.line([(r * 0.45, -r * 0.1), (r * 0.15, 0)], sw=2.2)
        p.dot(-r * 0.28, r * 0.12, 2.2)
        p.dot(r * 0.28, r * 0.12, 2.2)
        p.line([(-r * 0.25, r * 0.5), (r * 0.25, r * 0.5)], sw=2.2)


def pudding(p, r=16):
    """A cup of caramel pudding, standing."""
    p.poly([(-r, 0), (r, 0), (r * 0.7, -r * 1.4), (-r * 0.7, -r * 1.4)], "#F7DC8A")
    p.ellipse(0, -r * 1.4, r * 0.7, r * 0.22, "#A5622E")
    p.ellipse(0, 0, r * 1.05, r * 0.25, "#FFFFFF", sw=2)


def curry(p, w=70):
    """A plate of curry and rice."""
    p.ellipse(0, 0, w / 2, w * 0.22, "#FFFFFF")
    p.blob([(-w * 0.34, -2), (-w * 0.1, -w * 0.14), (w * 0.05, -w * 0.02), (-w * 0.12, w * 0.1)], "#FFFFFF", sw=2)
    p.blob([(w * 0.02, -w * 0.1), (w * 0.34, -w * 0.08), (w * 0.36, w * 0.08), (-w * 0.05, w * 0.12)], "#D08A2E", sw=2)
    p.rect(w * 0.12, -w * 0.02, 8, 6, "#F08A4B", r=1, sw=1.4)
    p.rect(w * 0.24, w * 0.02, 7, 6, "#F7E3A0", r=1, sw=1.4)


def hardbread(p, w=50, h=30):
    """A bread roll forgotten for months: grey, cracked and hard."""
    p.blob([(-w / 2, 0), (-w * 0.4, -h * 0.8), (0, -h), (w * 0.4, -h * 0.8), (w / 2, 0)], "#B9A27A")
    for x in (-10, 2, 12):
        p.line([(x, -h * 0.85), (x + 3, -h * 0.5), (x - 1, -h * 0.25)], sw=1.8)
    for x, y in ((-14, -8), (8, -12), (16, -6)):
        p.dot(x, y, 2.2, "#7E9A6A")


def tetsubo(p, w=110, h=90):
    """A horizontal bar on its two posts, the bar at y = -h."""
    for side in (-1, 1):
        p.limb([(side * w / 2, 0), (side * w / 2, -h - 6)], 6, "#E2483D", sw=2)
    p.limb([(-w / 2, -h), (w / 2, -h)], 4, METAL, sw=2)
    p.anchor("bar", 0, -h)


def heightmeter(p, h=170):
    """The measuring stand with its sliding head plate."""
    p.rect(-30, -6, 60, 8, "#C99A62", r=2)
    p.rect(-6, -h, 12, h - 4, "#E9D2AE", r=2)
    for i in range(10):
        p.line([(-6, -20 - i * (h - 30) / 9), (0, -20 - i * (h - 30) / 9)], sw=1.6)
    p.anchor("top", 0, -h)


def headplate(p, w=44):
    """The height meter's sliding head plate, centred on the origin."""
    p.rect(-w / 2, -4, w, 8, "#E9D2AE", r=2)


def pool(p, w=256, h=70, lanes=2):
    """Pool water with lane ropes, its surface at y = 0."""
    p.rect(-w / 2, 0, w, h, "#8CCBEB", r=6)
    for i in range(int(lanes)):
        y = 18 + i * 22
        p.line([(-w / 2 + 4, y), (w / 2 - 4, y)], "#E2483D", sw=4, dash="6 6")
    for i in range(4):
        x = -w / 2 + 30 + i * 60
        p.line([(x, 8), (x + 10, 6), (x + 20, 8)], "#FFFFFF", sw=2.4)


def footbath(p, w=150, h=50):
    """The disinfecting tank before the pool, water to the waist."""
    p.rect(-w / 2, -h, w, h, "#D5DCE2", r=4)
    p.rect(-w / 2 + 6, -h + 8, w - 12, 12, "#7FD6C8", r=2, sw=2)
    p.text(0, -8, "しょうどく", 11, weight="bold")


def hyakumasu(p, w=90, filled=0.5):
    """A hundred-cell sum sheet: ten by ten boxes, some filled in."""
    p.rect(-w / 2, -w / 2, w, w, PAPER, r=2)
    cell = (w - 10) / 10
    for i in range(11):
        p.line([(-w / 2 + 5 + i * cell, -w / 2 + 5), (-w / 2 + 5 + i * cell, w / 2 - 5)], "#B7A58C", sw=1, jitter=0)
        p.line([(-w / 2 + 5, -w / 2 + 5 + i * cell), (w / 2 - 5, -w / 2 + 5 + i * cell)], "#B7A58C", sw=1, jitter=0)
    n = int(filled * 100)
    for k in range(n):
        r, c = divmod(k, 10)
        p.line([(-w / 2 + 6.5 + c * cell, -w / 2 + 9 + r * cell), (-w / 2 + 4 + (c + 1) * cell, -w / 2 + 7 + r * cell)],
               OUTLINE, sw=1.2, jitter=0.3)


def startline(p, w=264):
    """The white start line drawn across the track."""
    p.rect(-w / 2, -4, w, 8, "#FFFFFF", r=2, sw=2)


def tamaire(p, h=150, balls=6):
    """The ball-toss basket on its pole, with balls flying up."""
    p.limb([(0, 0), (0, -h)], 5, "#E9D2AE", sw=2)
    p.poly([(-22, -h - 20), (22, -h - 20), (14, -h + 4), (-14, -h + 4)], "#FFFFFF")
    for i in range(4):
        p.line([(-22 + i * 14.6, -h - 20), (-14 + i * 9.3, -h + 4)], "#B7A58C", sw=1.2)
    for i in range(int(balls)):
        p.circle(-40 + (i * 29) % 80, -h + 30 + (i * 17) % 60, 7, RED if i % 2 else "#FFFFFF", sw=2)
    p.anchor("basket", 0, -h - 12)


def ball(p, r=8, col=RED):
    """A ball-toss ball."""
    p.circle(0, 0, r, col)


def baton(p, length=40, col=RED):
    """A relay baton along +x from its middle at the origin."""
    p.rect(-length / 2, -5, length, 10, col, r=4)


def pistol(p):
    """A starting pistol held by its grip at the origin, barrel up and to the right."""
    p.rect(-5, -6, 12, 20, "#5F6670", r=2)
    p.rect(-6, -16, 36, 11, "#7C848E", r=3)
    p.rect(24, -14, 6, 7, "#5F6670", r=1, sw=1.5)


def flag(p, h=60, col=RED, w=34):
    """A small flag on its pole, standing."""
    p.limb([(0, 0), (0, -h)], 3, "#C08B4E", sw=1.8)
    p.poly([(0, -h), (w, -h + 10), (0, -h + 22)], col)


def tree_costume(p, face="determined"):
    """A child inside the school-play tree costume: a trunk, a round crown of leaves, a face hole."""
    p.rect(-22, -70, 44, 70, "#B07A4A", r=6)
    for i in range(3):
        p.line([(-14 + i * 14, -60), (-12 + i * 14, -8)], "#8A5A33", sw=2)
    for a in range(0, 360, 45):
        t = math.radians(a)
        p.circle(math.cos(t) * 34, -118 + math.sin(t) * 30, 22, "#6FBF5E")
    p.circle(0, -118, 36, "#6FBF5E", stroke=None)
    p.ellipse(0, -114, 20, 22, "#FFDDBF")
    if face == "determined":
        p.line([(-11, -126), (-3, -122)], sw=2.4)
        p.line([(11, -126), (3, -122)], sw=2.4)
    p.dot(-7, -116, 2.6)
    p.dot(7, -116, 2.6)
    p.line([(-5, -103), (5, -103)], sw=2.4)
    for side in (-1, 1):
        p.limb([(side * 18, -60), (side * 44, -84)], 7, "#B07A4A")
        p.circle(side * 48, -88, 8, "#6FBF5E", sw=2)


def riser(p, w=240, steps=2, h=18):
    """Stage risers, the top of the front step at y = 0."""
    for i in range(int(steps) - 1, -1, -1):
        p.rect(-w / 2 + i * 10, -i * h, w - i * 20, h + 2, "#C99A62" if i % 2 else "#D9AE77", r=2)


def curtain(p, w=256, h=60):
    """Stage curtains drawn at the top of the picture."""
    p.rect(-w / 2, 0, w, 16, "#B8322E", r=2)
    for side in (-1, 1):
        p.blob([(side * w / 2, 0), (side * (w / 2 - 40), 0), (side * (w / 2 - 18), h), (side * w / 2, h + 20)], "#C8413B")


def bus(p, w=200, h=74, col="#F2B441", faces="", windows=5):
    """A coach from the side, its wheels on y = 0, windows along its length; `faces` puts a
    passenger in each window (a comma list of faces, "-" for an empty seat, "adult:face" for a grown-up)."""
    from .figures import Figure
    p.rect(-w / 2, -h - 10, w, h, col, r=14)
    p.rect(-w / 2, -28, w, 10, "#FFFFFF", r=2, sw=2)
    n = int(windows)
    seats = faces.split(",") if faces else []
    hairs = ["short", "bob", "spiky", "pigtails", "side"]
    tops = ["#7FB3E0", "#F2A0B5", "#A6D38A", "#F7D04A", "#8E7CC3"]
    wh = h * 0.55
    for i in range(n):
        x = -w / 2 + 12 + i * (w - 24) / n
        ww = (w - 24) / n - 6
        p.rect(x, -h - 2, ww, wh, "#CDEBFA", r=4, sw=2)
        if i < len(seats) and seats[i] != "-":
            face = seats[i]
            age = "child"
            if face.startswith("adult:"):
                age, face = "adult", face[6:]
            with p.clipped(rounded_rect_path(x + 1.5, -h - 0.5, ww - 3, wh - 3, 3)):
                head_cy, head_r = (113, 27) if age == "child" else (192, 25)
                s = wh * 0.3 / head_r
                with p.group(x=x + ww / 2, y=-h - 2 + wh * 0.48 + head_cy * s, s=s):
                    Figure(p, age, face=face, hair=hairs[i % 5] if age == "child" else "bob",
                           top=tops[i % 5], arm_l=(160, 0) if face in ("laugh", "grin") and i % 2 else (8, 0)).draw()
            p.rect(x, -h - 2, ww, wh, None, r=4, sw=2)
    for x in (-w / 2 + 38, w / 2 - 38):
        p.circle(x, -8, 14, "#4A4A4A")
        p.circle(x, -8, 5, METAL, sw=2)
    p.anchor("windows", 0, -h + 13)


def futon(p, w=90, h=30, col="#F3E3C3", pattern="#E2A0A0"):
    """A futon laid out, seen at a slant, its foot at y = 0."""
    p.rect(-w / 2, -h, w, h, col, r=8)
    for i in range(3):
        p.dot(-w / 3 + i * w / 3, -h / 2, 4, pattern)
    p.anchor("pillow", 0, -h)


def bokuto(p, length=110, text="洞爺湖"):
    """A souvenir wooden sword, lying along +x from the end of its grip at the origin."""
    p.rect(0, -4, 30, 8, "#9A6A3E", r=2)
    p.ellipse(31, 0, 4, 9, "#6B4B3A", sw=2)
    p.blob([(34, -4), (length - 8, -3.5), (length, 0), (length - 8, 3.5), (34, 4)], "#E2B97C", jitter=0.2)
    if text:
        p.text(60, 3, text, 7, weight="bold")


def rollbook(p, w=70, h=50, text="出席簿", name=""):
    """The class register, open at its corner where a first name is written."""
    p.rect(-w / 2, -h / 2, w, h, "#4A6FA5", r=3)
    p.text(0, -h / 2 + 18, text, 12, "#FFFFFF", weight="bold")
    if name:
        p.rect(w / 2 - 44, h / 2 - 20, 40, 16, PAPER, r=1.5, sw=1.6)
        p.text(w / 2 - 24, h / 2 - 8, name, 10, RED, weight="bold")



def shikishi(p, w=110, h=110, n=6):
    """A signing board crowded with friends' messages in many colours."""
    p.rect(-w / 2, -h / 2, w, h, PAPER, r=2)
    cols = ["#E2483D", "#2F7BC0", "#4FA35E", "#F0A93B", "#B05FC0", "#E06A9A"]
    words = ["ずっと", "友だち", "ずっと", "友だち", "元気で", "ずっと"]
    for i in range(int(n)):
        x = -w / 2 + 24 + (i % 2) * (w / 2 - 8)
        y = -h / 2 + 22 + (i // 2) * (h - 30) / 3
        p.text(x, y, words[i % len(words)], 12, cols[i % len(cols)], weight="bold", rot=(-8 if i % 2 else 6))


def report(p, w=70, h=90, text="こつこつがんばる/人です"):
    """The report card, folded open on the teacher's comment."""
    p.rect(-w, -h / 2, w, h, "#F7E9D0", r=2)
    p.rect(0, -h / 2, w, h, PAPER, r=2)
    for i in range(3):
        p.rect(-w + 10, -h / 2 + 12 + i * 24, w - 20, 16, "#FFFFFF", r=1, sw=1.4)
        p.text(-w / 2, -h / 2 + 24 + i * 24, "◎", 11, RED, weight="bold")
    rows = text.split("/")
    for i, row in enumerate(rows):
        p.text(w / 2, -h / 2 + 24 + i * 16, row, 10, weight="bold")
    p.line([(8, h / 2 - 18), (w - 8, h / 2 - 18)], "#B7A58C", sw=1.4)


def libcard(p, w=110, h=140, names="さとう/たかはし/やまだ せんぱい/"):
    """A library book's lending card in its pocket, a familiar name among the borrowers."""
    p.rect(-w / 2, -h / 2, w, h, "#F7E9D0", r=2)
    p.text(0, -h / 2 + 16, "としょカード", 11, weight="bold")
    rows = names.split("/")
    for i in range(5):
        y = -h / 2 + 34 + i * 20
        p.line([(-w / 2 + 8, y + 6), (w / 2 - 8, y + 6)], "#B7A58C", sw=1.4)
        if i < len(rows) and rows[i]:
            special = "せんぱい" in rows[i]
            p.text(0, y + 2, rows[i], 11, RED if special else OUTLINE, weight="bold")
            if special:
                p.ellipse(0, y - 2, w * 0.44, 10, None, RED, sw=2)
    p.rect(-w / 2 - 4, h / 2 - 40, w + 8, 44, "#E9B44C", r=2)


def bunshu(p, w=80, h=100, title="しょうらいのゆめ"):
    """A page of the graduation book: the title and a drawing box."""
    p.rect(-w / 2, -h / 2, w, h, PAPER, r=2)
    p.text(0, -h / 2 + 16, title, 10, weight="bold")
    p.rect(-w / 2 + 8, -h / 2 + 24, w - 16, h * 0.45, "#FFFFFF", r=1, sw=1.4)
    for i in range(3):
        y = h / 2 - 30 + i * 10
        p.line([(-w / 2 + 8, y), (w / 2 - 8, y)], "#B7A58C", sw=1.2)
    p.anchor("picture", 0, -h / 2 + 24 + h * 0.225)


PARTS = {name: fn for name, fn in [
    ("desk", desk), ("blackboard", blackboard), ("railing", railing), ("getabako", getabako), ("goggles", goggles), ("school", school), ("kanji", kanji), ("brush", brush), ("ink", ink), ("teacherdesk", teacherdesk),
    ("book", book), ("paper", paper), ("stampcard", stampcard), ("hanamaru", hanamaru), ("stamp", stamp),
    ("pencil", pencil), ("hexpencil", hexpencil), ("eraser", eraser), ("shitajiki", shitajiki),
    ("pencase", pencase), ("nametag", nametag), ("kuji", kuji), ("recorder", recorder),
    ("harmonica", harmonica), ("paintset", paintset), ("flowerpot", flowerpot), ("broom", broom),
    ("dustpan", dustpan), ("zokin", zokin), ("bucket", bucket), ("boarderaser", boarderaser),
    ("stove", stove), ("portrait", portrait), ("anatomy", anatomy), ("milk", milk),
    ("agepan", agepan), ("pepper", pepper), ("pudding", pudding), ("curry", curry),
    ("hardbread", hardbread), ("tetsubo", tetsubo), ("heightmeter", heightmeter), ("headplate", headplate),
    ("pool", pool), ("footbath", footbath), ("hyakumasu", hyakumasu), ("startline", startline), ("tamaire", tamaire), ("ball", ball),
    ("baton", baton), ("pistol", pistol), ("flag", flag), ("tree_costume", tree_costume), ("riser", riser),
    ("curtain", curtain), ("bus", bus), ("futon", futon), ("bokuto", bokuto), ("rollbook", rollbook),
    ("shikishi", shikishi), ("report", report), ("libcard", libcard), ("bunshu", bunshu)]}
