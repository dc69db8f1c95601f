"""Things of home, town and the seasons: houses and rooms, food, summer, creatures, festivals.

Standing things sit on y = 0 centred on x = 0; held or hanging things are drawn around their
centre unless the docstring says otherwise.
"""

import math

from .school import morning_glory
from .svg import OUTLINE

PAPER = "#FFFDF6"
RED = "#E2483D"


# -- houses and rooms ----------------------------------------------------------------------------

def house(p, w=120, h=80, roof="#C8574A", wall="#F6E7C8", door=1):
    """A small house; its roof ridge publishes the anchor roof."""
    p.rect(-w / 2, -h, w, h, wall, r=2)
    p.poly([(-w / 2 - 14, -h + 2), (0, -h - w * 0.42), (w / 2 + 14, -h + 2)], roof)
    if door:
        p.rect(-12, -40, 24, 40, "#B98650", r=2)
        p.dot(7, -20, 2)
    p.rect(w / 2 - 40, -h + 16, 26, 22, "#CDEBFA", r=2, sw=2.4)
    p.anchor("roof", 0, -h - w * 0.42)



def engawa(p, w=200, h=26, col="#C99A62"):
    """The veranda's wooden edge, its top at y = 0."""
    p.rect(-w / 2, 0, w, h, col, r=2)
    for i in range(5):
        p.line([(-w / 2 + i * w / 5, 2), (-w / 2 + i * w / 5, h - 2)], "#A77A45", sw=1.6)


def zabuton(p, w=56, col="#B8556B"):
    """A floor cushion seen at a slant."""
    p.rect(-w / 2, -12, w, 14, col, r=6)


def lowtable(p, w=110, col="#A7703F"):
    """A low round table, its top publishing the anchor top."""
    p.rect(-w / 2 + 8, -28, 8, 26, "#8A5A33", r=2)
    p.rect(w / 2 - 16, -28, 8, 26, "#8A5A33", r=2)
    p.ellipse(0, -32, w / 2, 8, col)
    p.anchor("top", 0, -38)


def teacup(p, r=9, col="#7FAF8A", steam=1):
    """A Japanese tea cup standing, steam rising."""
    p.poly([(-r, -r * 1.6), (r, -r * 1.6), (r * 0.8, 0), (-r * 0.8, 0)], col)
    p.ellipse(0, -r * 1.6, r, r * 0.3, "#C9E0A8")
    if steam:
        for i in (-1, 1):
            p.line([(i * 3, -r * 2), (i * 3 + 3, -r * 2.8), (i * 3 - 2, -r * 3.6)], "#B7A58C", sw=1.8)


def fusuma(p, w=70, h=170, open=0.3):
    """A sliding paper door, standing; `open` leaves a gap at its left edge to peek through."""
    gap = w * open
    p.rect(-w / 2 + gap, -h, w - gap, h, "#F3E8CF", r=1)
    p.rect(-w / 2 + gap + 6, -h + 8, w - gap - 12, h - 16, None, r=1, sw=1.8)
    p.circle(-w / 2 + gap + 10, -h / 2, 4, "#B98650", sw=1.6)
    p.anchor("gap", -w / 2 + gap / 2, -h * 0.62)


def doorway(p, w=70, h=130, col="#B98650", intercom=1):
    """A house front door with its intercom button, standing."""
    p.rect(-w / 2 - 6, -h - 6, w + 12, h + 6, "#E9D2AE", r=2)
    p.rect(-w / 2, -h, w, h, col, r=2)
    p.dot(w / 2 - 10, -h / 2, 2.6)
    if intercom:
        p.rect(w / 2 + 12, -h * 0.6, 14, 20, "#E8E4DC", r=2, sw=2)
        p.circle(w / 2 + 19, -h * 0.6 + 13, 3, "#E2483D", sw=1.5)
        p.anchor("button", w / 2 + 19, -h * 0.6 + 13)


def bath(p, w=120, h=50, col="#8CCBEB"):
    """A bathtub from the side, filled; the water surface is at y = -h + 8."""
    p.rect(-w / 2, -h, w, h, "#FFFFFF", r=12)
    p.rect(-w / 2 + 6, -h + 8, w - 12, 14, col, r=4, stroke=None)
    p.line([(-w / 2 + 6, -h + 8), (w / 2 - 6, -h + 8)], "#5FA8D6", sw=2.4)
    p.anchor("water", 0, -h + 8)



def ceiling(p, w=256, col="#FFFFFF", lamp=1):
    """A white ceiling with a lamp and its tiles, along the top of the picture."""
    p.rect(-w / 2, 0, w, 90, col, r=8, stroke=None)
    for i in range(1, 5):
        p.line([(-w / 2 + i * w / 5, 0), (-w / 2 + i * w / 5, 88)], "#E2DCCD", sw=1.6)
    p.line([(-w / 2, 44), (w / 2, 44)], "#E2DCCD", sw=1.6)
    if lamp:
        p.rect(-40, 30, 80, 16, "#FDF3C9", r=6)


def tv(p, w=70, h=50):
    """A television on its stand."""
    p.rect(-w / 2, -h - 8, w, h, "#5F6670", r=4)
    p.rect(-w / 2 + 5, -h - 3, w - 10, h - 10, "#9ED0E6", r=2, sw=2)
    p.rect(-10, -8, 20, 8, "#5F6670", r=1, sw=2)


def gameconsole(p, w=44, h=24, col="#E2483D"):
    """A hand-held game, held by both sides."""
    p.rect(-w / 2, -h / 2, w, h, col, r=6)
    p.rect(-w / 4, -h / 2 + 4, w / 2, h - 8, "#9ED0E6", r=2, sw=1.8)
    p.dot(-w / 2 + 6, 0, 2.4)
    p.dot(w / 2 - 6, 0, 2.4)


def chips(p, w=44, h=56, col="#F0A93B"):
    """A big bag of potato chips, standing, some chips spilling."""
    p.blob([(-w / 2, -h), (w / 2, -h), (w / 2 + 3, -4), (-w / 2 - 3, -4)], col)
    p.line([(-w / 2, -h + 6), (w / 2, -h + 6)], sw=1.8, dash="3 2")
    p.ellipse(0, -h / 2, w * 0.3, h * 0.18, "#F7DC8A", sw=2)
    p.text(0, -h * 0.2, "ポテト", 9, "#FFFFFF", weight="bold")
    for x in (-w * 0.7, w * 0.75):
        p.ellipse(x, -4, 7, 4.5, "#F7DC8A", sw=1.8, rot=20)




def note_paper(p, w=40, h=28, text="", size=8, col="#FFF3B0"):
    """A small folded message slip with writing."""
    p.rect(-w / 2, -h / 2, w, h, col, r=1.5)
    rows = text.split("/")
    for i, row in enumerate(rows):
        p.text(0, (i - (len(rows) - 1) / 2) * size * 1.3 + size * 0.35, row, size, weight="bold")


def handkerchief(p, w=22, col="#F4A0C8"):
    """A folded handkerchief, centred on the origin."""
    p.poly([(-w / 2, -w / 2), (w / 2, -w / 2 + 3), (w / 2 - 3, w / 2), (-w / 2 + 2, w / 2 - 2)], col)
    p.line([(-w / 2 + 3, -w / 2 + 4), (w / 2 - 4, -w / 2 + 7)], "#FFFFFF", sw=1.4, dash="2 2")


def camera(p, w=34, h=24, col="#5F6670", video=1):
    """A camera held at the origin, lens pointing right."""
    p.rect(-w / 2, -h / 2, w, h, col, r=4)
    p.circle(w / 2 + 4, 0, h * 0.38, "#9ED0E6", sw=2.4)
    if video:
        p.rect(-w / 2 + 4, -h / 2 - 7, 14, 8, col, r=1.5, sw=2)
        p.dot(-w / 2 + 6, -h / 2 + 5, 2.2, RED)


def otoshidama(p, w=30, h=46, col="#F29BB6"):
    """A New Year money envelope, standing upright around its centre."""
    p.rect(-w / 2, -h / 2, w, h, col, r=2)
    p.text(0, -h / 2 + 17, "お", 12, "#FFFFFF", weight="bold")
    p.text(0, -h / 2 + 30, "年", 12, "#FFFFFF", weight="bold")
    p.text(0, -h / 2 + 43, "玉", 12, "#FFFFFF", weight="bold")
    p.circle(0, -h / 2 + 4, 2.6, "#F7D04A", sw=1.2)



def piggy(p, r=26, col="#F4A0B5"):
    """A piggy bank standing, with its coin slot."""
    p.ellipse(0, -r, r * 1.2, r, col)
    for x in (-r * 0.6, r * 0.5):
        p.rect(x - 5, -r * 0.3, 10, r * 0.35, col, r=2, sw=2)
    p.ellipse(r * 1.15, -r * 1.0, r * 0.28, r * 0.35, col, sw=2)
    p.dot(r * 1.1, -r * 1.05, 1.8)
    p.dot(r * 1.22, -r * 0.95, 1.8)
    p.poly([(-r * 0.3, -r * 1.9), (-r * 0.15, -r * 2.3), (0, -r * 1.9)], col, sw=2)
    p.rect(-r * 0.5, -r * 1.95, r * 0.6, 4, OUTLINE, r=1.5, stroke=None)
    p.dot(r * 0.6, -r * 1.25, 2.2)


def fan(p, h=90, col="#8FCBEA"):
    """An electric fan standing, blades turning."""
    p.ellipse(0, -4, 24, 6, "#FFFFFF")
    p.limb([(0, -6), (0, -h + 30)], 6, "#FFFFFF", sw=2)
    p.circle(0, -h + 20, 28, "#FFFFFF")
    for a in (0, 120, 240):
        t = math.radians(a + 20)
        p.ellipse(math.cos(t) * 13, -h + 20 + math.sin(t) * 13, 12, 7, col, rot=a + 20, sw=2)
    p.circle(0, -h + 20, 5, "#FFFFFF", sw=2)
    for r in (28,):
        for k in range(8):
            t = math.radians(k * 45)
            p.line([(math.cos(t) * 8, -h + 20 + math.sin(t) * 8), (math.cos(t) * r, -h + 20 + math.sin(t) * r)],
                   "#C9C3BA", sw=1)


def katorisenko(p, r=20):
    """A mosquito coil in its pig-shaped holder, smoke curling."""
    p.ellipse(0, -r, r * 1.1, r, "#C9DDB0")
    p.ellipse(r * 1.0, -r, r * 0.25, r * 0.45, "#C9DDB0", sw=2)
    p.circle(r * 1.0, -r, 3, OUTLINE, stroke=None)
    p.circle(0, -r, r * 0.55, "#4F7A3E", sw=2)
    p.line([(r * 1.1, -r * 1.5), (r * 1.3, -r * 2.2), (r * 1.0, -r * 2.9), (r * 1.3, -r * 3.6)], "#B7A58C", sw=2)


def tarai(p, w=100, h=26, col="#B9C4CC", melon=1):
    """A washing tub of cold water with a watermelon cooling in it."""
    if melon:
        p.circle(-6, -h - 6, 24, "#3E8C45")
        for i in range(5):
            x = -22 + i * 8
            p.line([(x, -h - 26), (x + 3, -h - 12), (x, -h + 10)], "#1F5A2A", sw=2.6)
    p.ellipse(0, -h, w / 2, 8, "#8CCBEB")
    p.poly([(-w / 2, -h), (w / 2, -h), (w / 2 - 8, 0), (-w / 2 + 8, 0)], col)
    p.line([(-w / 2, -h), (w / 2, -h)], sw=2.4)


def suika(p, r=30):
    """A slice of watermelon, its rind down."""
    p.path(f"M{-r} 0A{r} {r} 0 0 0 {r} 0Z", "#3E8C45")
    p.path(f"M{-r + 5} 0A{r - 5} {r - 5} 0 0 0 {r - 5} 0Z", "#E9524B", stroke=None)
    p.line([(-r + 4, 0), (r - 4, 0)], sw=2.2)
    for i in range(5):
        a = math.radians(25 + i * 32)
        p.ellipse(math.cos(a) * r * 0.55, math.sin(a) * r * 0.45, 1.6, 2.6, OUTLINE, stroke=None)


def lantern(p, h=40, col="#E96F3E", lit=1):
    """A festival paper lantern hanging from the origin."""
    p.line([(0, 0), (0, 6)], sw=1.8)
    p.rect(-8, 6, 16, 5, OUTLINE, r=1, stroke=None)
    p.ellipse(0, 6 + h / 2, h * 0.38, h * 0.5, col)
    for i in range(1, 4):
        y = 6 + i * h / 4
        p.line([(-h * 0.32, y), (h * 0.32, y)], "#B8322E", sw=1.4)
    p.rect(-8, 6 + h - 2, 16, 5, OUTLINE, r=1, stroke=None)
    if lit:
        p.circle(0, 6 + h / 2, h * 0.55, "#FFE58A", stroke=None, opacity=0.35)


def lanterns(p, n=5, w=230, col="#E96F3E"):
    """A string of lanterns across the top of a night scene."""
    p.line([(-w / 2, 0), (0, 12), (w / 2, 0)], sw=1.8)
    for i in range(int(n)):
        x = -w / 2 + 20 + i * (w - 40) / max(1, n - 1)
        y = 12 - abs(x) / (w / 2) * 12
        with p.group(x=x, y=y):
            lantern(p, 30, col if i % 2 == 0 else "#F7C548")


def coin(p, r=14, text="500", col="#E8C25A"):
    """A coin facing us, centred on the origin."""
    p.circle(0, 0, r, col)
    p.circle(0, 0, r * 0.75, None, "#B68E2E", sw=1.4)
    if text:
        p.text(0, r * 0.3, text, r * 0.72, "#8A6A1E", weight="bold")


def teruteru(p, r=18, upside=0, face=1):
    """A paper weather charm hanging by its string from the origin (upside down when asked)."""
    p.line([(0, 0), (0, 12 if not upside else 60)], sw=1.8)
    with p.group(y=12 + r if not upside else 60 + r, r=180 if upside else 0):
        p.blob([(-r * 0.6, r * 0.5), (-r * 1.3, r * 2.1), (0, r * 1.8), (r * 1.3, r * 2.1), (r * 0.6, r * 0.5)], "#FFFFFF")
        p.circle(0, 0, r, "#FFFFFF")
        p.line([(-r * 0.7, r * 0.75), (r * 0.7, r * 0.75)], RED, sw=2.4)
        if face:
            p.dot(-r * 0.35, -r * 0.1, 2.2)
            p.dot(r * 0.35, -r * 0.1, 2.2)
            p.line([(-r * 0.3, r * 0.3), (0, r * 0.45), (r * 0.3, r * 0.3)], sw=1.8)


def sparkler(p, length=70, ball=1, sparks=1, drop=0):
    """A sparkler held at the origin, hanging down with its glowing bead at the end."""
    p.line([(0, 0), (2, length * 0.5), (0, length)], "#C35A8C", sw=2.4)
    end = (0, length + 6)
    if ball and not drop:
        p.circle(end[0], end[1], 7, "#FF8A3D", sw=1.8)
        p.circle(end[0], end[1], 3, "#FFE58A", stroke=None)
    if sparks:
        for i in range(10):
            a = math.radians(i * 36 + 10)
            r0, r1 = 12, 26 + (i % 3) * 6
            x0, y0 = end[0] + math.cos(a) * r0, end[1] + math.sin(a) * r0
            x1, y1 = end[0] + math.cos(a) * r1, end[1] + math.sin(a) * r1
            p.line([(x0, y0), ((x0 + x1) / 2 + 3, (y0 + y1) / 2), (x1, y1)], "#F7A93B", sw=2, smooth=False)
    if drop:
        p.line([(end[0] + 2, end[1] + 4), (end[0] + 2, end[1] + 16)], "#F7A93B", sw=1.6, dash="2 3")
        p.circle(end[0] + 2, end[1] + 24, 6, "#FF8A3D", sw=1.8)
    p.anchor("ball", end[0], end[1])


def bell(p, w=90):
    """A temple bell hanging in its frame, with the striking log."""
    p.rect(-w * 0.7, -w * 1.45, w * 1.4, 10, "#6B4B3A", r=2)
    p.blob([(-w * 0.3, -w * 1.3), (w * 0.3, -w * 1.3), (w * 0.42, -w * 0.4), (w * 0.5, -w * 0.28),
            (-w * 0.5, -w * 0.28), (-w * 0.42, -w * 0.4)], "#8B7B5A")
    for i in range(3):
        p.line([(-w * 0.36, -w * (1.1 - i * 0.25)), (w * 0.36, -w * (1.1 - i * 0.25))], "#6A5B3E", sw=2)
    p.line([(-w * 0.8, -w * 0.75), (-w * 0.5, -w * 0.72)], "#6B4B3A", sw=8)
    p.line([(-w * 0.8, -w * 1.45), (-w * 0.8, -w * 0.75)], sw=1.6)



# -- food and sweets -----------------------------------------------------------------------------

def onigiri(p, r=16):
    """A rice ball with its strip of seaweed."""
    p.blob([(0, -r), (r, r * 0.7), (-r, r * 0.7)], "#FFFFFF")
    p.rect(-r * 0.45, r * 0.1, r * 0.9, r * 0.65, "#2F3B33", r=1.5, sw=1.6)


def bento(p, w=86, h=56, open=1, note=0):
    """A lunch box seen from above: rice balls, egg, sausage and greens."""
    p.rect(-w / 2, -h / 2, w, h, "#E2483D" if not open else "#F2B441", r=8)
    if open:
        p.rect(-w / 2 + 5, -h / 2 + 5, w - 10, h - 10, "#FFFFFF", r=5, sw=2)
        with p.group(x=-w * 0.22, y=2):
            onigiri(p, 13)
        p.rect(w * 0.02, -h * 0.3, 18, 12, "#F7DC5A", r=3, sw=1.8)
        p.ellipse(w * 0.3, -h * 0.22, 8, 5, "#E06A5A", sw=1.8, rot=-20)
        p.circle(w * 0.2, h * 0.18, 7, "#7CC36A", sw=1.8)
        p.circle(w * 0.33, h * 0.2, 6, "#E2483D", sw=1.8)
    if note:
        with p.group(r=-12):
            note_paper(p, 30, 20, "たのしんで/おいで", 6, "#FFF3B0")


def dagashi(p, kind="gum"):
    """A cheap sweet from the corner shop: gum strips, a chocolate or a candy."""
    if kind == "gum":
        for i in range(3):
            p.rect(-14 + i * 10, -10, 9, 22, ["#F08AB0", "#8FD0F2", "#F7D04A"][i], r=2, sw=1.8)
    elif kind == "choco":
        p.rect(-16, -9, 32, 18, "#8A5A33", r=2)
        p.rect(-16, -9, 12, 18, "#E2483D", r=2, sw=1.8)
    else:
        p.circle(0, 0, 8, "#F08AB0")
        p.poly([(-8, 0), (-16, -6), (-16, 6)], "#F08AB0", sw=1.8)
        p.poly([(8, 0), (16, -6), (16, 6)], "#F08AB0", sw=1.8)


def popsicle(p, h=60, col="#9ED9E8", bite=0, atari=0, eaten=0):
    """An ice bar on its stick, held at the stick's end (the origin), pointing up."""
    p.rect(-4, -22, 8, 22, "#E9CFA0", r=2, sw=2)
    if atari:
        p.text(0, -6, "あ", 7, RED, weight="bold")
    if eaten:
        return
    top = -22 - h + 14
    if bite:
        p.blob([(-14, -20), (14, -20), (14, top + 10), (6, top + 2), (2, top + 10), (-4, top + 2), (-14, top + 6)], col)
    else:
        p.rect(-14, top, 28, h - 12, col, r=8)
    p.line([(-8, top + 10), (-8, -28)], "#FFFFFF", sw=2.4, opacity=0.7)



def apple(p, r=18, peeled=0.0):
    """An apple; `peeled` turns part of it pale with a spiral of peel hanging down."""
    p.circle(0, 0, r, "#E9524B" if peeled < 0.9 else "#FFF1C9")
    if peeled > 0:
        p.path(f"M{-r * 0.9:.1f} 2A{r} {r} 0 0 0 {r * 0.9:.1f} 2Z", "#FFF1C9", sw=2)
        p.line([(r * 0.6, r * 0.9), (r * 0.9, r * 1.6), (r * 0.3, r * 2.1), (r * 0.9, r * 2.7), (r * 0.4, r * 3.2)],
               "#E9524B", sw=4)
    p.line([(0, -r), (2, -r - 8)], "#7A4B2E", sw=2.6)
    p.ellipse(7, -r - 4, 6, 3, "#7CC36A", rot=-20, sw=1.8)


def knife(p, length=40):
    """A small kitchen knife, its handle at the origin, blade to +x."""
    p.rect(-16, -4, 16, 8, "#8A5A33", r=2)
    p.blob([(0, -4), (length, -3), (length + 4, 0), (0, 4)], "#D8DEE3", jitter=0.2)


def plate(p, w=60, col="#FFFFFF"):
    """A plain round plate seen at a slant."""
    p.ellipse(0, 0, w / 2, w * 0.14, col)


def carrot(p, length=46):
    """A carrot lying along +x from its leaves at the origin."""
    p.blob([(4, -7), (length, -1), (length, 1), (4, 7)], "#F08A3A")
    for i in range(3):
        p.line([(12 + i * 10, -4), (15 + i * 10, -1)], "#C86A2A", sw=1.6)
    for a in (-30, 0, 30):
        t = math.radians(180 + a)
        p.limb([(4, 0), (4 + math.cos(t) * 16, math.sin(t) * 16)], 4, "#6FBF5E", sw=1.6)


def basket(p, w=60, h=36, col="#E2483D", veg=1):
    """A supermarket basket with its handles, standing, vegetables peeking out."""
    if veg:
        p.circle(-12, -h - 2, 10, "#F08A3A")
        p.ellipse(10, -h - 4, 8, 14, "#7CC36A")
    p.poly([(-w / 2, -h), (w / 2, -h), (w / 2 - 6, 0), (-w / 2 + 6, 0)], col)
    for i in range(1, 4):
        y = -h + i * h / 4
        p.line([(-w / 2 + 4, y), (w / 2 - 4, y)], "#B8322E", sw=1.4)
    p.line([(-w / 2 + 6, -h), (-w / 4, -h - 22), (w / 4, -h - 22), (w / 2 - 6, -h)], col, sw=3)


def shelf(p, w=120, h=110, col="#E9D2AE"):
    """A shop shelf of goods, standing."""
    p.rect(-w / 2, -h, w, h, col, r=2)
    cols = ["#F08A3A", "#7CC36A", "#E9524B", "#F7D04A", "#8FCBEA"]
    for r in range(3):
        y = -h + 8 + r * h / 3
        p.line([(-w / 2, y + h / 3 - 8), (w / 2, y + h / 3 - 8)], sw=2)
        for i in range(5):
            p.circle(-w / 2 + 14 + i * (w - 28) / 4, y + h / 3 - 18, 9, cols[(i + r) % 5], sw=2)


# -- nature and the seasons ----------------------------------------------------------------------

def tree(p, h=120, col="#7CC36A", kind="round", trunk="#A77A45"):
    """A tree standing: round, a cherry in blossom, an autumn maple or a bare winter tree."""
    p.limb([(0, 0), (0, -h * 0.55)], h * 0.12, trunk)
    crown = {"sakura": "#F7C6D2", "autumn": "#F0A93B", "round": col, "bare": None}[kind]
    if crown is None:
        for a in (-40, 0, 35):
            t = math.radians(-90 + a)
            p.limb([(0, -h * 0.5), (math.cos(t) * h * 0.35, -h * 0.5 + math.sin(t) * h * 0.35)], 4, trunk)
        return
    cy, r = -h * 0.7, h * 0.32
    bumps(p, 0, cy, r * 1.1, r, crown)
    if kind == "sakura":
        for i in range(7):
            a = 2 * math.pi * i / 7
            p.circle(math.cos(a) * r * 0.55, cy + math.sin(a) * r * 0.5, 4, "#FFFFFF", sw=1.4)
    p.anchor("crown", 0, cy)


def bumps(p, cx, cy, rx, ry, col, n=9):
    """A soft, bumpy mass (a crown of leaves, a cloud of smoke): outlined circles round the edge,
    their inner outlines covered by one fill."""
    br = (rx + ry) / 2 * 0.42
    for i in range(n):
        a = 2 * math.pi * i / n + 0.3
        p.circle(cx + math.cos(a) * (rx - br * 0.55), cy + math.sin(a) * (ry - br * 0.55), br, col)
    p.ellipse(cx, cy, rx - br * 0.45, ry - br * 0.45, col, stroke=None, jitter=0)


def petals(p, n=8, w=200, h=120, col="#F7C6D2"):
    """Cherry petals drifting over a w x h patch."""
    for i in range(int(n)):
        x = -w / 2 + (i * 53) % w
        y = -h / 2 + (i * 37) % h
        p.ellipse(x, y, 4.5, 3, col, sw=1.4, rot=i * 40)


def bush(p, w=60, col="#7CC36A"):
    """A round bush standing."""
    bumps(p, 0, -w * 0.22, w / 2, w * 0.26, col, 7)


def leaf(p, r=10, col="#F0A93B"):
    """A fallen leaf along x."""
    p.blob([(-r, 0), (0, -r * 0.6), (r, 0), (0, r * 0.6)], col, sw=1.8)
    p.line([(-r * 0.8, 0), (r * 0.8, 0)], "#B06A2A", sw=1.2)


def leafpile(p, w=150, h=50):
    """A heap of swept fallen leaves."""
    p.blob([(-w / 2, 0), (-w * 0.3, -h * 0.7), (0, -h), (w * 0.3, -h * 0.75), (w / 2, 0)], "#D9822E")
    cols = ["#F0A93B", "#E9524B", "#F7C548", "#C86A2A"]
    for i in range(14):
        x = -w * 0.4 + (i * 29) % (w * 0.8)
        y = -h * 0.15 - (i * 17) % (h * 0.7)
        with p.group(x=x, y=y, r=i * 37):
            leaf(p, 8, cols[i % 4])


def acorn(p, r=7):
    """An acorn in its cap, centred on the origin."""
    p.ellipse(0, 2, r * 0.85, r, "#B5763A", sw=2)
    p.path(f"M{-r:.1f} 0A{r} {r * 0.7:.1f} 0 0 1 {r:.1f} 0Z", "#7A5A3A", sw=2)
    p.line([(0, -r * 0.6), (1, -r * 1.1)], sw=2)


def acorns(p, n=7, w=60, h=30):
    """A handful of acorns scattered over a w x h patch."""
    for i in range(int(n)):
        with p.group(x=-w / 2 + (i * 23) % w, y=-h / 2 + (i * 13) % h, r=(i * 41) % 60 - 30):
            acorn(p, 7)


def puddle(p, w=80, h=18):
    """A rain puddle seen at a slant."""
    p.ellipse(0, 0, w / 2, h / 2, "#9ED0E6")
    p.line([(-w * 0.25, -1), (w * 0.05, -2)], "#FFFFFF", sw=2)


def splash(p, r=26):
    """Water jumping up around the origin."""
    for a in (-150, -120, -90, -60, -30):
        t = math.radians(a)
        p.blob([(math.cos(t) * r * 0.5, math.sin(t) * r * 0.5), (math.cos(t) * r + 3, math.sin(t) * r),
                (math.cos(t) * r - 3, math.sin(t) * r)], "#9ED0E6", sw=1.6)
    for x in (-r, r):
        p.circle(x * 0.9, -r * 0.9, 3.4, "#9ED0E6", sw=1.4)


def pond(p, w=160, h=40):
    """A pond seen at a slant."""
    p.ellipse(0, 0, w / 2, h / 2, "#7FB8C9")
    for i in range(3):
        p.line([(-w * 0.3 + i * w * 0.25, -4), (-w * 0.2 + i * w * 0.25, -5)], "#FFFFFF", sw=2)


def footprints(p, n=5, step=30, col="#D5E3EE"):
    """Footprints in snow leading up and to the right from the origin."""
    for i in range(int(n)):
        x, y = i * step * 0.6, -i * step * 0.55
        side = 8 if i % 2 else -8
        p.ellipse(x + side, y, 6, 9, col, sw=1.6, rot=20)



# -- creatures ------------------------------------------------------------------------------

def cicada_shell(p, r=12):
    """A cicada's empty shell, brown and glossy, its back split."""
    p.ellipse(0, 0, r * 0.8, r * 1.3, "#C8893A")
    p.circle(0, -r * 1.2, r * 0.55, "#C8893A", sw=2)
    p.dot(-r * 0.3, -r * 1.3, 1.8)
    p.dot(r * 0.3, -r * 1.3, 1.8)
    for side in (-1, 1):
        for k in range(3):
            p.line([(side * r * 0.6, -r * 0.4 + k * r * 0.5), (side * r * 1.3, -r * 0.7 + k * r * 0.6)], sw=1.8)
    p.line([(0, -r * 0.9), (0, r * 0.2)], "#FFF1C9", sw=2)


def bugcage(p, w=80, h=56, col="#6FC07A", contents="none", n=6):
    """A plastic insect cage, standing; contents: shells, beetle or none."""
    p.rect(-w / 2, -h, w, h, "#E4F3F7", r=4, opacity=0.95)
    for i in range(1, 8):
        x = -w / 2 + i * w / 8
        p.line([(x, -h + 4), (x, -4)], "#B7D3DB", sw=1.2)
    if contents == "shells":
        for i in range(int(n)):
            with p.group(x=-w * 0.35 + (i * 19) % (w * 0.7), y=-12 - (i * 11) % (h - 26), r=(i * 50) % 90 - 45):
                cicada_shell(p, 7)
    elif contents == "beetle":
        with p.group(y=-h * 0.4):
            beetle(p, 14)
    p.rect(-w / 2 - 3, -h - 8, w + 6, 10, col, r=3)
    p.line([(-w / 4, -h - 8), (-w / 6, -h - 22), (w / 6, -h - 22), (w / 4, -h - 8)], col, sw=3.4)


def beetle(p, r=16, col="#7A4A2A"):
    """A rhinoceros beetle from above, horn forward (up)."""
    for side in (-1, 1):
        for k in range(3):
            p.line([(side * r * 0.5, -r * 0.2 + k * r * 0.45), (side * r * 1.2, -r * 0.4 + k * r * 0.6),
                    (side * r * 1.4, k * r * 0.7)], sw=2.2)
    p.ellipse(0, r * 0.35, r * 0.8, r * 1.0, col)
    p.line([(0, -r * 0.4), (0, r * 1.3)], sw=1.8)
    p.ellipse(0, -r * 0.7, r * 0.55, r * 0.45, col)
    p.limb([(0, -r * 1.0), (0, -r * 1.8), (-r * 0.3, -r * 2.1)], 4, col, sw=2)
    p.sparkle(-r * 0.35, r * 0.1, 4, "#FFFFFF", sw=1)


def crayfish(p, r=18, col="#D9452E"):
    """A red crayfish, claws raised, seen from above."""
    p.ellipse(0, r * 0.6, r * 0.45, r * 0.9, col)
    for i in range(3):
        p.line([(-r * 0.4, r * 0.3 + i * r * 0.35), (r * 0.4, r * 0.3 + i * r * 0.35)], "#A8321F", sw=1.6)
    p.poly([(-r * 0.5, r * 1.4), (0, r * 1.9), (r * 0.5, r * 1.4)], col, sw=2)
    p.ellipse(0, -r * 0.2, r * 0.5, r * 0.6, col)
    for side in (-1, 1):
        p.limb([(side * r * 0.3, -r * 0.5), (side * r * 0.9, -r * 1.0)], 4, col, sw=2)
        p.blob([(side * r * 0.7, -r * 1.0), (side * r * 1.3, -r * 1.8), (side * r * 0.9, -r * 2.0), (side * r * 1.1, -r * 1.3)], col)
        p.line([(side * r * 0.15, -r * 0.7), (side * r * 0.4, -r * 1.8)], sw=1.4)
    p.dot(-r * 0.2, -r * 0.55, 2)
    p.dot(r * 0.2, -r * 0.55, 2)


def stick(p, length=90, col="#C08B4E"):
    """A thin stick or rod held at the origin, lying along +x."""
    p.limb([(0, 0), (length, 0)], 3, col, sw=1.8)
    p.anchor("end", length, 0)


def surume(p, length=44):
    """Dried squid tied on a string: the bait, hanging from the origin."""
    p.line([(0, -80), (0, 0)], sw=1.6)
    p.blob([(-10, 0), (10, 0), (12, length * 0.7), (0, length), (-12, length * 0.7)], "#EFD7A8")
    for x in (-8, -3, 3, 8):
        p.line([(x, length * 0.95), (x * 1.3, length * 1.25)], "#D9B98A", sw=2.6)


def kitten(p, r=20, col="#F0B46A"):
    """A kitten sitting, face towards us."""
    p.ellipse(0, -r * 0.9, r * 0.9, r * 0.95, col)
    p.line([(r * 0.7, -r * 0.4), (r * 1.4, -r * 0.8), (r * 1.3, -r * 1.3)], col, sw=5)
    p.circle(0, -r * 2.1, r * 0.8, col)
    for side in (-1, 1):
        p.poly([(side * r * 0.7, -r * 2.4), (side * r * 0.75, -r * 3.05), (side * r * 0.2, -r * 2.75)], col, sw=2.2)
    p.dot(-r * 0.3, -r * 2.15, 2.4)
    p.dot(r * 0.3, -r * 2.15, 2.4)
    p.line([(-r * 0.15, -r * 1.85), (0, -r * 1.75), (r * 0.15, -r * 1.85)], sw=1.8)
    for side in (-1, 1):
        p.line([(side * r * 0.45, -r * 1.9), (side * r * 1.0, -r * 1.95)], sw=1.2)
    p.anchor("head", 0, -r * 2.9)


def box(p, w=70, h=44, col="#D9AE77", open=1, text=""):
    """A cardboard box standing, its flaps open."""
    p.rect(-w / 2, -h, w, h, col, r=2)
    if open:
        p.poly([(-w / 2, -h), (-w / 2 - 14, -h - 16), (-w / 4, -h - 12), (-w / 4 + 4, -h)], "#E8C291")
        p.poly([(w / 2, -h), (w / 2 + 14, -h - 16), (w / 4, -h - 12), (w / 4 - 4, -h)], "#E8C291")
    if text:
        p.text(0, -h / 2 + 5, text, 12, weight="bold")


def dog(p, r=26, col="#E3B277", face="smile", tail="down", bone=0):
    """A dog standing side-on, facing right, its feet on y = 0."""
    s = r / 26
    with p.group(s=s):
        for x in (-28, -14, 18, 30):
            p.limb([(x, -30), (x + 1, -3)], 9, col)
        if tail == "up":
            p.limb([(-34, -44), (-48, -64), (-46, -76)], 7, col)
        else:
            p.limb([(-34, -40), (-46, -32), (-50, -20)], 7, col)
        p.ellipse(0, -42, 40, 18, col)
        p.circle(36, -64, 20, col)
        p.ellipse(54, -58, 12, 9, col, sw=2.6)
        p.dot(64, -61, 3.4)
        p.ellipse(28, -70, 8, 15, "#B47A45", rot=-15)
        if face == "sad":
            p.line([(38, -72), (44, -68)], sw=2.2)
            p.dot(42, -66, 2.6)
            p.line([(50, -50), (56, -51)], sw=2)
        else:
            p.dot(42, -68, 3)
            p.line([(48, -50), (54, -48), (58, -51)], sw=2.2)
        p.rect(20, -54, 10, 8, "#E2483D", r=2, sw=1.8, jitter=0.1)
        if bone:
            with p.group(x=64, y=-46, r=-10):
                jerky(p, 30)
        p.anchor("head", 36, -84)
        p.anchor("mouth", 62, -50)


def jerky(p, length=40, col="#B5683A"):
    """A bone-shaped treat centred on the origin, lying along x."""
    L = length / 2
    k = length / 40
    knob = 7.5 * k
    shapes = [("rect", -L + knob, -5 * k, 2 * (L - knob), 10 * k, 3 * k)]
    for sx in (-1, 1):
        for sy in (-1, 1):
            shapes.append(("circle", sx * (L - knob * 0.6), sy * 5 * k, knob))
    p.union(shapes, col)
    p.line([(-L + knob * 2, -1.5 * k), (L - knob * 2, -1.5 * k)], "#D9925A", sw=2 * k)


# -- getting about and playing -----------------------------------------------------------------

def bicycle(p, col="#E2483D", wheels=0, r=26):
    """A child's bicycle from the side, facing right; wheels=1 adds the training wheels."""
    for x in (-36, 36):
        p.circle(x, -r, r, None, OUTLINE, sw=6)
        p.circle(x, -r, r, None, "#5F6670", sw=3)
        p.circle(x, -r, 3.4, "#A9B3BC", sw=1.6)
    if wheels:
        p.limb([(-36, -r), (-44, -12)], 3, "#A9B3BC", sw=1.6)
        p.circle(-46, -9, 9, "#F4F1EA", sw=2.4)
    p.limb([(-36, -r), (-6, -r), (24, -r - 34), (-14, -r - 34), (-6, -r)], 4, col, sw=2)
    p.limb([(36, -r), (26, -r - 42), (18, -r - 48)], 4, col, sw=2)
    p.limb([(14, -r - 50), (30, -r - 48)], 4, "#5F6670", sw=2)
    p.rect(-26, -r - 42, 22, 7, "#3E4550", r=3, sw=2)
    p.limb([(-15, -r - 36), (-15, -r - 10)], 3, "#A9B3BC", sw=1.6)
    p.anchor("seat", -15, -r - 42)
    p.anchor("bars", 22, -r - 48)
    p.anchor("back", -22, -r - 38)


def tooth(p, r=9):
    """A baby tooth, white, centred on the origin."""
    p.blob([(-r, -r * 0.8), (0, -r * 1.1), (r, -r * 0.8), (r * 0.8, r * 0.3), (r * 0.45, r * 1.1), (0, r * 0.4),
            (-r * 0.45, r * 1.1), (-r * 0.8, r * 0.3)], "#FFFFFF", sw=2.2)


def rucksack(p, col="#F2A08A", w=40, h=46, full=1):
    """An excursion rucksack standing, stuffed full."""
    p.rect(-w / 2, -h, w, h, col, r=12)
    p.rect(-w * 0.35, -h * 0.5, w * 0.7, h * 0.38, col, r=6, sw=2)
    p.blob([(-w / 2 + 2, -h + 8), (0, -h - 6), (w / 2 - 2, -h + 8)], col, sw=2)
    if full:
        p.rect(-6, -h - 14, 12, 10, "#F7D04A", r=2, sw=1.8)


def swirl(p, r=50, col=OUTLINE, sw=3.4, start=200, sweep=250):
    """A curved arrow going round the origin: a turn, a spin."""
    pts = []
    for i in range(12):
        a = math.radians(start + sweep * i / 11)
        pts.append((math.cos(a) * r, math.sin(a) * r))
    p.line(pts, col, sw=sw)
    a = math.radians(start + sweep)
    tx, ty = math.cos(a) * r, math.sin(a) * r
    d = math.radians(start + sweep + 90)
    dx, dy = math.cos(d), math.sin(d)
    nx, ny = -dy, dx
    p.poly([(tx + dx * 10, ty + dy * 10), (tx + nx * 7, ty + ny * 7), (tx - nx * 7, ty - ny * 7)], col, stroke=None)


def janken(p, kind="rock", col="#FFDDBF"):
    """A hand thrown in rock-paper-scissors, wrist at the origin, pointing up."""
    if kind == "rock":
        p.rect(-14, -30, 28, 26, col, r=10)
        for i in range(3):
            p.line([(-8 + i * 8, -30), (-8 + i * 8, -22)], sw=1.6)
    elif kind == "scissors":
        p.rect(-13, -22, 26, 20, col, r=8)
        p.rect(-10, -48, 8, 30, col, r=4, sw=2.4)
        p.rect(2, -46, 8, 28, col, r=4, sw=2.4)
    else:
        p.rect(-16, -26, 32, 24, col, r=8)
        for i in range(4):
            p.rect(-15 + i * 8, -46 + abs(i - 1.5) * 3, 7, 24, col, r=3.5, sw=2.2)
        p.rect(14, -24, 8, 16, col, r=3.5, sw=2.2)
    p.rect(-10, -4, 20, 10, col, r=2, sw=2.4)


def umbrella(p, col="#5B8FD6", open=1, broken=0):
    """An umbrella held at its handle (the origin): open above, or closed and pointing up."""
    if open:
        top = -96
        p.limb([(0, 0), (0, top + 6)], 3.4, "#8A5A33", sw=1.8)
        pts = [(-54, top + 40)]
        for i in range(5):
            x0 = -54 + i * 21.6
            pts += [(x0 + 10.8, top + 32 + (10 if broken and i == 3 else 0)), (x0 + 21.6, top + 40)]
        pts += [(40, top + 8), (0, top - 4), (-40, top + 8)]
        p.blob(pts, col, jitter=0.4)
        for x in (-32, -11, 11, 32):
            p.line([(0, top), (x, top + 34)], "#FFFFFF", sw=1.4, opacity=0.6)
        p.limb([(0, 0), (0, 8), (6, 12)], 3.4, "#8A5A33", sw=1.8)
        p.anchor("top", 0, top - 4)
    else:
        p.limb([(0, 0), (0, 4), (-6, 8)], 3.4, "#8A5A33", sw=1.8)
        bend = 10 if broken else 0
        p.blob([(-5, -8), (5, -8), (3 + bend * 0.3, -60), (bend, -88), (-3 + bend * 0.3, -60)], col, jitter=0.2)
        p.line([(0, -88 - bend * 0.2), (bend * 1.1, -96)], sw=2)
        p.anchor("tip", bend, -94)


def crosswalk(p, w=256, h=48, stripes=5, lava=0):
    """A zebra crossing seen at a slant, its near edge at y = 0; lava=1 turns the road to magma."""
    p.rect(-w / 2, -h, w, h, "#E9653B" if lava else "#6B6F75", r=2, jitter=0.2)
    if lava:
        for i in range(9):
            p.circle(-w / 2 + 12 + (i * 31) % (w - 20), -h + 8 + (i * 13) % (h - 14), 3 + i % 3, "#F7C548", sw=1.4)
    for i in range(int(stripes)):
        x = -w / 2 + 14 + i * (w - 28) / stripes
        p.poly([(x, -h + 4), (x + (w - 28) / stripes * 0.55, -h + 4), (x + (w - 28) / stripes * 0.62, -4),
                (x + 4, -4)], "#FFFFFF", jitter=0.3)


def sprout(p):
    """A seedling's first two leaves on their stem, standing."""
    p.line([(0, 0), (0, -22)], "#5FA04E", sw=3)
    p.blob([(0, -20), (-16, -30), (-20, -22), (-4, -16)], "#7CC36A", sw=2.2)
    p.blob([(0, -20), (16, -30), (20, -22), (4, -16)], "#7CC36A", sw=2.2)


def vines(p, w=110, h=110):
    """Two plants' vines knotted together in one tangle, centred on the origin."""
    for k, col in enumerate(("#5FA04E", "#4E8F3E")):
        pts = [(-w / 2 + k * w * 0.1, h / 2)]
        for i in range(8):
            pts.append((math.sin(i * 1.7 + k * 2) * w * 0.4, h / 2 - (i + 1) * h / 8))
        p.line(pts, col, sw=3)
    for i in range(6):
        x, y = math.sin(i * 2.3) * w * 0.35, -h / 2 + i * h / 6
        p.blob([(x, y), (x + 12, y - 8), (x + 14, y + 4)], "#7CC36A", sw=1.8)
    morning_glory(p, -w * 0.2, -h * 0.3, 10, "#8E7CE0")
    morning_glory(p, w * 0.25, -h * 0.1, 10, "#F06A9A")


def factory(p, w=110, h=90):
    """A factory with its saw-tooth roof and a chimney, standing."""
    p.rect(w * 0.2, -h - 40, 16, h, "#C9C3BA", r=2)
    for i in range(3):
        p.circle(w * 0.2 + 8 + i * 8, -h - 48 - i * 12, 6 + i * 2, "#FFFFFF", sw=1.6)
    p.rect(-w / 2, -h * 0.6, w, h * 0.6, "#E9E4DA", r=2)
    for i in range(3):
        x = -w / 2 + i * w / 3
        p.poly([(x, -h * 0.6), (x + w / 3, -h * 0.6), (x + w / 3, -h * 0.9)], "#8FA3B8", sw=2.2)
    for i in range(3):
        p.rect(-w / 2 + 10 + i * w / 3, -h * 0.45, 18, 14, "#CDEBFA", r=1, sw=1.8)


def pen(p, length=64, col="#5B8FD6"):
    """A ballpoint pen with a factory's name, lying along +x from its top at the origin."""
    p.rect(0, -5, length - 10, 10, col, r=4)
    p.poly([(length - 10, -4), (length, 0), (length - 10, 4)], "#D8DEE3", sw=2)
    p.rect(4, -8, 18, 4, "#D8DEE3", r=1.5, sw=1.6)
    p.text(length / 2 - 2, 3.2, "工場", 7, "#FFFFFF", weight="bold")


def onimask(p, r=26):
    """A red ogre's paper mask: horns, bushy brows, fangs; centred on the face it covers."""
    for side in (-1, 1):
        p.poly([(side * r * 0.35, -r * 0.8), (side * r * 0.6, -r * 1.5), (side * r * 0.75, -r * 0.7)], "#F7D04A", sw=2.2)
    p.ellipse(0, 0, r * 1.05, r, "#E2483D")
    for side in (-1, 1):
        p.line([(side * r * 0.6, -r * 0.4), (side * r * 0.15, -r * 0.25)], sw=4)
        p.circle(side * r * 0.36, -r * 0.05, r * 0.16, "#FFFFFF", sw=1.8)
        p.dot(side * r * 0.36, -r * 0.05, r * 0.07)
    p.blob([(-r * 0.5, r * 0.35), (r * 0.5, r * 0.35), (r * 0.3, r * 0.65), (-r * 0.3, r * 0.65)], "#B8322E", sw=2)
    for side in (-1, 1):
        p.poly([(side * r * 0.32, r * 0.35), (side * r * 0.22, r * 0.55), (side * r * 0.12, r * 0.35)], "#FFFFFF", sw=1.4)
    p.ellipse(0, -r * 1.0, r * 0.9, r * 0.3, "#3A2A22", sw=2)


def beans(p, n=8, w=80, h=40):
    """Roasted soybeans flying."""
    for i in range(int(n)):
        p.ellipse(-w / 2 + (i * 37) % w, -h / 2 + (i * 23) % h, 4, 3.2, "#E9C98A", sw=1.4)


def masu(p, w=30):
    """The square wooden measure that holds the beans."""
    p.poly([(-w / 2, -w * 0.6), (w / 2, -w * 0.6), (w * 0.42, 0), (-w * 0.42, 0)], "#E9C98A")
    for i in range(4):
        p.ellipse(-w * 0.3 + i * w * 0.2, -w * 0.62, 3.6, 2.8, "#F3DDB0", sw=1.2)


def thermometer(p, length=30):
    """A thermometer held in the mouth, pointing out along +x from the origin."""
    p.rect(0, -3, length, 6, "#FFFFFF", r=3, sw=1.8)
    p.rect(length - 12, -2, 10, 4, "#5B8FD6", r=2, stroke=None)


def kotatsu(p, w=150, h=40, col="#E96F3E"):
    """A heated table under its quilt, the table top at y = -h - 10."""
    p.blob([(-w / 2 - 10, 0), (-w / 2, -h), (w / 2, -h), (w / 2 + 10, 0)], col)
    for i in range(3):
        p.line([(-w / 2 + 10 + i * w / 3, -h + 4), (-w / 2 + 4 + i * w / 3, -4)], "#F7C548", sw=2, dash="4 4")
    p.rect(-w / 2 - 4, -h - 10, w + 8, 12, "#B98650", r=2)
    p.anchor("top", 0, -h - 10)


def mikan(p, r=10):
    """A mandarin orange."""
    p.circle(0, 0, r, "#F39C4B")
    p.ellipse(0, -r * 0.9, 3, 2, "#6FBF5E", sw=1.2)


def clock(p, r=24, hour=12, minute=0):
    """A wall clock showing a time, centred on the origin."""
    p.circle(0, 0, r, "#FFFFFF")
    for i in range(12):
        a = math.radians(i * 30)
        p.dot(math.sin(a) * r * 0.8, -math.cos(a) * r * 0.8, 1.4)
    ah = math.radians((hour % 12) * 30 + minute * 0.5)
    am = math.radians(minute * 6)
    p.line([(0, 0), (math.sin(ah) * r * 0.5, -math.cos(ah) * r * 0.5)], sw=3)
    p.line([(0, 0), (math.sin(am) * r * 0.75, -math.cos(am) * r * 0.75)], sw=2.2)


def kadomatsu(p):
    """The New Year's pine and bamboo, standing."""
    p.rect(-18, -36, 36, 36, "#C99A62", r=3)
    for x, h in ((-8, 70), (0, 84), (8, 64)):
        p.poly([(x - 4, -36), (x + 4, -36), (x + 4, -h + 4), (x - 4, -h)], "#7CC36A", sw=2)
    p.circle(-18, -40, 9, "#5FA04E", sw=1.8)
    p.circle(18, -40, 9, "#5FA04E", sw=1.8)


def uwabaki(p, dirty=0):
    """A pair of indoor school shoes, side by side: white, or grey with smell lines."""
    col = "#B9B3A6" if dirty else "#FFFFFF"
    for x in (-22, 22):
        p.blob([(x - 18, 0), (x - 18, -14), (x - 6, -22), (x + 10, -20), (x + 18, -8), (x + 18, 0)], col)
        p.rect(x - 16, -22, 20, 10, "#E2483D", r=3, sw=1.8)
        p.line([(x - 18, -2), (x + 18, -2)], "#E2483D", sw=3)
    if dirty:
        for x in (-20, 0, 20):
            p.line([(x, -30), (x + 5, -42), (x - 2, -52), (x + 4, -62)], "#9A8F7A", sw=2.4)


def stopwatch(p, r=22):
    """A stopwatch running."""
    p.rect(-5, -r - 10, 10, 8, "#A9B3BC", r=2, sw=2)
    p.circle(0, 0, r, "#E9E4DA")
    p.circle(0, 0, r * 0.78, "#FFFFFF", sw=1.8)
    p.line([(0, 0), (r * 0.45, -r * 0.5)], "#E2483D", sw=2.4)
    p.dot(0, 0, 2.4)


def mic(p, h=100):
    """A speech microphone on its stand, standing."""
    p.ellipse(0, -2, 20, 5, "#5F6670")
    p.limb([(0, -2), (0, -h)], 3, "#A9B3BC", sw=1.8)
    p.ellipse(0, -h - 8, 7, 10, "#3E4550", sw=2)


def rocket(p, h=60):
    """A child's crayon rocket, point up, centred on the origin."""
    p.blob([(-10, h * 0.3), (-10, -h * 0.2), (0, -h * 0.5), (10, -h * 0.2), (10, h * 0.3)], "#FFFFFF", sw=2)
    p.circle(0, -h * 0.1, 5, "#8FCBEA", sw=1.6)
    for side in (-1, 1):
        p.poly([(side * 10, h * 0.05), (side * 18, h * 0.35), (side * 10, h * 0.3)], "#E2483D", sw=1.8)
    p.poly([(-6, h * 0.3), (0, h * 0.5), (6, h * 0.3)], "#F7A93B", sw=1.6)


def curtain_side(p, w=60, h=160, col="#F3F7FA"):
    """A sickroom curtain hanging in folds from its rail at the origin."""
    pts = [(0, 0), (w, 0)]
    for i in range(7):
        pts.append((w - i * w / 6 + (4 if i % 2 else -2), h))
    p.poly(pts, col)
    for i in range(1, 4):
        p.line([(i * w / 4, 4), (i * w / 4 - 3, h - 4)], "#CBD5DD", sw=1.6)


def diary(p, w=130, h=90, text="", col="#F7C6D2"):
    """An exchange diary lying open, its page written in big letters."""
    p.rect(-w / 2 - 5, -h / 2 - 5, w + 10, h + 10, col, r=6)
    p.rect(-w / 2, -h / 2, w / 2, h, "#FFFDF6", r=2, sw=2)
    p.rect(0, -h / 2, w / 2, h, "#FFFDF6", r=2, sw=2)
    for i in range(4):
        y = -h / 2 + 16 + i * 18
        p.line([(-w / 2 + 6, y), (-6, y)], "#E8C6D2", sw=1.4)
    rows = text.split("/")
    for i, row in enumerate(rows):
        p.text(w / 4, (i - (len(rows) - 1) / 2) * 18 + 6, row, 14, weight="bold")


def hair_up(p, n=9, h=34, col="#3A2A22"):
    """Hair standing straight up off a head, charged by a pencil board."""
    for i in range(int(n)):
        x = -28 + i * 56 / (n - 1)
        p.line([(x, 0), (x * 1.15 + (2 if i % 2 else -2), -h * 0.5), (x * 1.3, -h - (i % 3) * 4)], col, sw=2.6)


def bird(p, w=20, col=OUTLINE):
    """A far-off bird (a crow at dusk): a soft V."""
    p.line([(-w / 2, -w * 0.2), (-w * 0.2, -w * 0.3), (0, 0), (w * 0.2, -w * 0.3), (w / 2, -w * 0.2)], col, sw=2.6)


def speakerpole(p, h=200):
    """A town loudspeaker on its pole, sounding the five o'clock chime."""
    p.limb([(0, 0), (0, -h)], 6, "#A9B3BC", sw=2)
    for side in (-1, 1):
        with p.group(x=side * 6, y=-h + 20, r=side * 20):
            p.poly([(0, -6), (side * 26, -16), (side * 26, 16), (0, 6)], "#E9E4DA", sw=2.2)
    p.anchor("speaker", 0, -h + 10)


def base(p, w=170, h=90, sign="ひみつきち"):
    """A den of cardboard walls with a rug for a door curtain and a flag on top, standing."""
    p.rect(-w / 2, -h, w, h, "#D9AE77", r=2)
    p.line([(-w * 0.15, -h), (-w * 0.12, 0)], "#B98650", sw=1.8)
    p.line([(w * 0.2, -h), (w * 0.22, 0)], "#B98650", sw=1.8)
    p.poly([(-w / 2 - 8, -h), (0, -h - 28), (w / 2 + 8, -h)], "#C99A62")
    p.rect(-24, -h + 22, 48, h - 22, "#8E5A9E", r=2)
    for i in range(3):
        p.line([(-20, -h + 34 + i * 16), (20, -h + 34 + i * 16)], "#F7D04A", sw=2, dash="4 3")
    p.rect(-w / 2 + 8, -h + 10, 46, 18, PAPER, r=1, sw=1.6)
    p.text(-w / 2 + 31, -h + 23, sign, 8, weight="bold")
    p.limb([(w * 0.3, -h - 6), (w * 0.3, -h - 50)], 3, "#C08B4E", sw=1.6)
    p.poly([(w * 0.3, -h - 50), (w * 0.3 + 26, -h - 42), (w * 0.3, -h - 34)], "#E2483D", sw=2)
    p.anchor("door", 0, -h * 0.45)


def banner(p, w=200, h=34, text="そつぎょうしき", col="#FFFFFF"):
    """A paper banner hung across the top, with its words."""
    p.rect(-w / 2, -h / 2, w, h, col, r=2)
    p.text(0, h * 0.18, text, h * 0.5, weight="bold")
    for side in (-1, 1):
        p.circle(side * (w / 2 + 6), 0, 9, "#F06A9A", sw=2)


def corsage(p, col="#F06A9A"):
    """A rosette pinned to a chest."""
    for i in range(6):
        a = math.radians(i * 60)
        p.circle(math.cos(a) * 5, math.sin(a) * 5, 4.5, col, sw=1.6)
    p.circle(0, 0, 4, "#F7D04A", sw=1.4)
    p.poly([(-3, 6), (-6, 18), (0, 14), (6, 18), (3, 6)], "#FFFFFF", sw=1.4)



def coolpad(p):
    """A cooling sheet on a forehead, centred on its middle."""
    p.rect(-16, -6, 32, 12, "#CDEBFA", r=4, sw=1.8)


def furin(p, col="#8FCBEA"):
    """A glass wind bell hanging from the origin, its paper strip swaying."""
    p.line([(0, 0), (0, 8)], sw=1.6)
    p.path("M-12 22C-12 4 12 4 12 22Z", col)
    p.line([(0, 22), (2, 34)], sw=1.4)
    p.rect(-4, 34, 10, 22, "#FFF3B0", r=1, sw=1.6)


def easel(p, w=110, h=80, text="じゆうけんきゅう"):
    """A project poster on its stand, the poster centred at y = -h / 2 - 40."""
    for side in (-1, 1):
        p.limb([(side * w * 0.3, 0), (side * w * 0.2, -h - 40)], 4, "#B98650", sw=2)
    p.rect(-w / 2, -h - 40, w, h, "#FFFDF6", r=2)
    p.text(0, -h - 22, text, 11, weight="bold")
    p.circle(-w * 0.22, -h + 2, 12, "#F0A93B", sw=2)
    p.rect(w * 0.02, -h - 10, w * 0.34, 24, "#8FCBEA", r=2, sw=2)
    p.line([(-w * 0.4, -48), (w * 0.4, -48)], "#B7A58C", sw=1.6)


def ayatori(p, w=36):
    """A cat's-cradle string between two hands' worth of fingers, centred on the origin."""
    pts = [(-w / 2, -8), (w / 2, 8), (-w / 2, 8), (w / 2, -8), (-w / 2, -8)]
    p.line(pts, "#E2483D", sw=2, smooth=False)
    p.line([(-w / 2, 0), (w / 2, 0)], "#E2483D", sw=2)


def drawing(p, w=70, h=56):
    """A crayon drawing on a sheet: a house under a sun."""
    p.rect(-w / 2, -h / 2, w, h, "#FFFDF6", r=2)
    p.circle(w / 2 - 14, -h / 2 + 13, 7, "#F7C548", sw=1.6)
    p.rect(-w / 4, -2, w / 3, h / 3, "#F2A08A", r=1, sw=1.6)
    p.poly([(-w / 4 - 4, -2), (-w / 4 + w / 6, -h / 4), (-w / 4 + w / 3 + 4, -2)], "#E2483D", sw=1.6)


def pot(p, w=70, h=40, col="#B9C4CC"):
    """A big soup pot standing, steaming, a ladle in it."""
    p.rect(-w / 2, -h, w, h, col, r=6)
    p.ellipse(0, -h, w / 2, 6, "#E8A860")
    for side in (-1, 1):
        p.rect(side * (w / 2 + 4) - 4, -h + 8, 8, 6, col, r=2, sw=2)
    p.limb([(10, -h - 2), (22, -h - 30)], 3, "#A9B3BC", sw=1.8)



PARTS = {name: fn for name, fn in [
    ("house", house), ("engawa", engawa), ("zabuton", zabuton), ("lowtable", lowtable),
    ("teacup", teacup), ("fusuma", fusuma), ("doorway", doorway), ("bath", bath), ("ceiling", ceiling), ("tv", tv), ("gameconsole", gameconsole), ("chips", chips), ("note_paper", note_paper), ("handkerchief", handkerchief), ("camera", camera),
    ("otoshidama", otoshidama), ("piggy", piggy), ("fan", fan),
    ("katorisenko", katorisenko), ("tarai", tarai), ("suika", suika), ("lantern", lantern),
    ("lanterns", lanterns), ("coin", coin), ("teruteru", teruteru), ("sparkler", sparkler), ("bell", bell),
    ("onigiri", onigiri), ("bento", bento), ("dagashi", dagashi),
    ("popsicle", popsicle), ("apple", apple), ("knife", knife), ("plate", plate),
    ("carrot", carrot), ("basket", basket), ("shelf", shelf), ("tree", tree), ("petals", petals),
    ("bush", bush), ("leaf", leaf), ("leafpile", leafpile), ("acorn", acorn), ("acorns", acorns),
    ("puddle", puddle), ("splash", splash), ("pond", pond), ("footprints", footprints), ("cicada_shell", cicada_shell), ("bugcage", bugcage), ("beetle", beetle), ("crayfish", crayfish),
    ("stick", stick), ("surume", surume), ("kitten", kitten), ("box", box), ("dog", dog), ("jerky", jerky),
    ("bicycle", bicycle), ("tooth", tooth), ("rucksack", rucksack), ("swirl", swirl), ("janken", janken),
    ("umbrella", umbrella), ("crosswalk", crosswalk), ("ayatori", ayatori), ("drawing", drawing), ("pot", pot),
    ("sprout", sprout), ("vines", vines), ("curtain_side", curtain_side), ("diary", diary), ("hair_up", hair_up), ("onimask", onimask), ("beans", beans), ("masu", masu), ("thermometer", thermometer), ("kotatsu", kotatsu),
    ("mikan", mikan), ("clock", clock), ("kadomatsu", kadomatsu), ("uwabaki", uwabaki), ("stopwatch", stopwatch),
    ("mic", mic), ("rocket", rocket), ("factory", factory), ("pen", pen), ("bird", bird), ("speakerpole", speakerpole), ("base", base), ("banner", banner), ("corsage", corsage),
    ("coolpad", coolpad), ("furin", furin), ("easel", easel)]}
