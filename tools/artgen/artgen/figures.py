"""People: children and grown-ups from the front or the back, with poses, faces, hair and clothes.

One figure stands with its feet on y = 0, centred on x = 0. A child is about 150 units tall, a
grown-up about 220. Arms are given as angles from hanging straight down (90 = held out sideways,
180 = straight up, negative = across the body), each with an elbow bend added for the forearm;
"L" and "R" are the viewer's left and right. The figure publishes the anchors handL, handR, head
(top of the head), face (its centre), chest and feet, so a recipe can put things in its hands.
"""

import math

from .svg import OUTLINE, LINE_WIDTH

SKIN = {"light": "#FFDDBF", "tan": "#E9B98C", "brown": "#C98D5E", "stone": "#B9B3A6", "blue": "#9FD7D0",
        "grey": "#9C9C9C", "red": "#E26B5A", "green": "#A6D38A", "purple": "#B89BD6"}
HAIR = {"black": "#3A2A22", "brown": "#7A4B2E", "grey": "#A9A29A", "white": "#EDE8E0", "gold": "#E8B64A"}
CHEEK = "#F4978E"
MOUTH = "#B8443C"

CHILD = dict(head_r=27, head_cy=-113, sh_y=-85, sh_x=15, hip_y=-47, hip_x=8.5, top_w=33, bot_w=39,
             upper=19, fore=18, arm_w=8.5, leg_w=9.5, hand_r=5.6, eye_dx=9.5, cheeks=1.0)
ADULT = dict(head_r=25, head_cy=-192, sh_y=-164, sh_x=21, hip_y=-92, hip_x=11, top_w=44, bot_w=44,
             upper=34, fore=30, arm_w=10.5, leg_w=12, hand_r=6.4, eye_dx=8.5, cheeks=0.6)


def _u(angle, side):
    """Unit vector of an arm at `angle` degrees from straight down, on the viewer's side -1 or +1."""
    a = math.radians(angle)
    return side * math.sin(a), math.cos(a)


def _add(p, v, k):
    return p[0] + v[0] * k, p[1] + v[1] * k


def _colour(value, table):
    return table.get(value, value)


LONG_HAIR = ("long", "pigtails", "bob", "perm")

CHOICES = {
    "view": {"front", "back"},
    "face": {"smile", "grin", "laugh", "happy", "proud", "calm", "surprise", "shock", "cry", "sad", "worried",
             "nervous", "sleep", "determined", "shout", "angry", "funny", "tense", "wince", "wink", "dizzy", "dots",
             "blush", "pray", "ago"},
    "hair": {"short", "spiky", "side", "buzz", "bob", "pigtails", "long", "pony", "bun", "perm", "bald", "topknot",
             "none"},
    "hat": {"none", "school", "redcap", "whitecap", "cook", "swim", "straw", "hood", "hachimaki"},
    "bottom": {"shorts", "skirt", "longskirt", "pants", "suit", "none"},
    "outfit": {"none", "smock", "yukata", "kimono", "dress", "swim", "suit", "jersey", "apron", "pajama", "gym"},
    "legs": {"stand", "walk", "run", "jump", "spread", "sit", "kneel", "squat", "floor", "march", "tiptoe", "none"},
    "bag": {"none", "randoseru", "big", "backpack"},
    "sleeve": {"short", "long", "none"},
    "hands": {"show", "hidden", "hideL", "hideR"},
    "beard": {"none", "white", "stubble", "mustache"},
}


class Figure:
    def __init__(self, pen, age="child", view="front", face="smile", look=0.0, hair="short", hcol="black",
                 hat="none", top="#7FB3E0", sleeve="short", bottom="shorts", bcol="#3E5A8C", outfit="none",
                 arm_l=(8, 0), arm_r=(8, 0), legs="stand", lean=0.0, tilt=0.0, skin="light", bag="none",
                 bagcol="#C8413B", tag=False, glasses=False, hands="show", socks="#FFFFFF", shoes="#E9E4DA",
                 tears=False, sweat=False, blush=False, brows="none", beard="none", cheeks=None, fat=1.0):
        for key, value in (("view", view), ("face", face), ("hair", hair), ("hat", hat), ("bottom", bottom),
                           ("outfit", outfit), ("legs", legs), ("bag", bag), ("sleeve", sleeve), ("hands", hands),
                           ("beard", beard)):
            if value not in CHOICES[key]:
                raise ValueError(f"{key} '{value}' is none of {', '.join(sorted(CHOICES[key]))}")
        self.p = pen
        self.k = dict(CHILD if age == "child" else ADULT)
        self.age = age
        self.view = view
        self.face = face
        self.look = look
        self.hair = hair
        self.hcol = _colour(hcol, HAIR)
        self.hat = hat
        self.top = top
        self.sleeve = sleeve
        self.bottom = bottom
        self.bcol = bcol
        self.outfit = outfit
        self.arm_l = arm_l
        self.arm_r = arm_r
        self.legs = legs
        self.lean = lean
        self.tilt = tilt
        self.skin = _colour(skin, SKIN)
        self.bag = bag
        self.bagcol = bagcol
        self.tag = tag
        self.glasses = glasses
        self.hands = hands
        self.socks = socks
        self.shoes = shoes
        self.tears = tears
        self.sweat = sweat
        self.blush = blush
        self.brows = brows
        self.beard = beard
        self.cheek_amount = self.k["cheeks"] if cheeks is None else cheeks
        self.fat = fat
        if age == "old":
            self.k["head_cy"] += 6
            self.k["sh_y"] += 8
        # Sitting and kneeling lower the whole upper body onto shorter legs.
        self.drop = {"sit": 0.3, "floor": 0.78, "kneel": 0.42, "squat": 0.5, "tiptoe": -0.14}.get(legs, 0.0) * -self.k["hip_y"]

    # -- the whole figure --------------------------------------------------------------------

    def draw(self):
        p, k = self.p, self.k
        if self.view == "front" and self.hair in LONG_HAIR:
            with p.group(y=self.drop):
                with p.group(x=0, y=k["hip_y"], r=self.lean):
                    with p.group(x=0, y=-k["hip_y"]):
                        self._behind_legs()
        if self.legs != "none":
            self._legs()
            self._bottoms()
        # The upper body overlaps the tops of the legs: drawn once more above them.
        with p.group(y=self.drop):
            with p.group(x=0, y=k["hip_y"], r=self.lean):
                with p.group(x=0, y=-k["hip_y"]):
                    if self.view == "back":
                        self._torso()
                        self._arms()
                        self._head_back()
                        self._bag_back()
                    else:
                        self._torso()
                        self._bag_front()
                        self._arms()
                        self._head_front()
        p.anchor("feet", 0, 0)

    # Long hair falls behind the body, and behind the legs of a sitting figure: drawn first.
    def _behind_legs(self):
        neck = self._neck()
        with self.p.group(x=0, y=neck, r=self.tilt):
            with self.p.group(x=0, y=-neck):
                self._hair_behind()

    # -- legs and bottoms ---------------------------------------------------------------------

    def _leg_points(self, side):
        k = self.k
        hx, hy = side * k["hip_x"], k["hip_y"] + 4 + self.drop
        legs = self.legs
        if legs == "walk":
            return [(hx, hy), (hx + side * 3, hy * 0.45), (hx + side * (5 if side < 0 else 1), -3 if side < 0 else -8)]
        if legs == "run":
            if side < 0:
                return [(hx, hy), (hx - 12, hy * 0.55), (hx - 6, hy * 0.15)]
            return [(hx, hy), (hx + 7, hy * 0.5), (hx + 13, -3)]
        if legs == "jump":
            return [(hx, hy), (hx + side * 12, hy * 0.5), (hx + side * 6, hy * 0.12)]
        if legs == "spread":
            return [(hx, hy), (hx + side * 8, hy * 0.5), (hx + side * 15, -3)]
        if legs == "sit":
            return [(hx, hy), (hx + side * 3, hy + 9), (hx + side * 3, -3)]
        if legs == "kneel":
            return [(hx, hy), (hx + side * 4, -7), (hx + side * 8, -3)]
        if legs == "squat":
            return [(hx, hy), (hx + side * 14, hy - 6), (hx + side * 8, -3)]
        if legs == "floor":
            return [(hx, hy), (hx + side * 8, hy + 2), (hx + side * 12, -4)]
        if legs == "tiptoe":
            return [(hx, hy), (hx + side * 0.5, hy * 0.5), (hx + side, -8)]
        if legs == "march":
            if side < 0:
                return [(hx, hy), (hx - 3, hy * 0.55), (hx - 2, hy * 0.3)]
            return [(hx, hy), (hx + 2, hy * 0.5), (hx + 2, -3)]
        return [(hx, hy), (hx + side * 0.5, hy * 0.5), (hx + side * 1, -3)]

    def _legs(self):
        p, k = self.p, self.k
        long_legs = self.bottom == "pants" or self.outfit in ("suit", "jersey", "pajama", "yukata", "kimono")
        leg_colour = self.bcol if long_legs else self.skin
        if self.outfit == "jersey":
            leg_colour = self.top
        if self.outfit == "pajama":
            leg_colour = self.top
        for side in (-1, 1):
            pts = self._leg_points(side)
            p.limb(pts, k["leg_w"], leg_colour)
            if self.socks and not long_legs and self.age == "child" and self.legs not in ("floor",):
                a, b = pts[-2], pts[-1]
                p.limb([_add(b, (a[0] - b[0], a[1] - b[1]), 0.45), b], k["leg_w"] - 0.5, self.socks)
            foot = pts[-1]
            if self.legs == "tiptoe":
                p.ellipse(foot[0], foot[1] - 1, k["leg_w"] * 0.55, k["leg_w"] * 0.9, self.shoes)
            elif self.legs == "floor":
                p.ellipse(foot[0], foot[1] - 1, k["leg_w"] * 0.7, k["leg_w"] * 0.85, self.shoes)
            elif self.shoes:
                p.ellipse(foot[0] + side * 2.5, foot[1] + 0.5, k["leg_w"] * 0.95, k["leg_w"] * 0.5, self.shoes)

    def _bottoms(self):
        p, k = self.p, self.k
        y0 = k["hip_y"] - 6 + self.drop
        w = k["bot_w"] / 2
        if self.outfit in ("smock", "yukata", "kimono", "dress"):
            return
        if self.outfit == "swim" and self.bottom == "suit":
            return
        if self.bottom == "skirt":
            p.blob([(-w, y0), (w, y0), (w + 7, y0 + 22), (-w - 7, y0 + 22)], self.bcol)
        elif self.bottom == "longskirt":
            p.blob([(-w, y0), (w, y0), (w + 9, y0 + 52), (-w - 9, y0 + 52)], self.bcol)
        elif self.bottom == "shorts":
            p.blob([(-w, y0), (w, y0), (w + 2, y0 + 17), (2, y0 + 17), (0, y0 + 11), (-2, y0 + 17),
                    (-w - 2, y0 + 17)], self.bcol, jitter=0.3)
        elif self.bottom == "pants":
            p.blob([(-w, y0), (w, y0), (w + 1, y0 + 14), (-w - 1, y0 + 14)], self.bcol)

    # -- torso ---------------------------------------------------------------------------------

    def _torso(self):
        p, k = self.p, self.k
        tw, bw = k["top_w"] / 2 * self.fat, k["bot_w"] / 2 * self.fat
        top, hip = k["sh_y"] - 3, k["hip_y"]
        o = self.outfit
        if o == "smock":
            p.blob([(-tw, top), (tw, top), (bw + 6, hip + 26), (-bw - 6, hip + 26)], "#FFFFFF")
            p.line([(0, top + 8), (0, hip + 24)], sw=1.8)
            for yy in (top + 16, top + 30):
                p.dot(3.5, yy, 1.6)
        elif o in ("yukata", "kimono"):
            p.blob([(-tw, top), (tw, top), (bw + 4, -6 + self.drop * 0), (-bw - 4, -6)], self.top)
            for i in range(6):
                p.dot(-tw * 0.5 + (i % 3) * tw * 0.5, top + 14 + (i // 3) * 26, 2.6, "#FFFFFF", 0.8)
            p.poly([(-7, top), (0, top + 16), (7, top)], None, closed=False, sw=2.2)
            p.rect(-bw - 1, hip - 10, 2 * bw + 2, 11, self.bcol, r=2)
        elif o == "dress":
            p.blob([(-tw, top), (tw, top), (bw + 10, hip + 22), (-bw - 10, hip + 22)], self.top)
        elif o == "swim":
            if self.bottom == "suit":
                p.blob([(-tw, top + 4), (tw, top + 4), (bw, hip + 4), (0, hip + 10), (-bw, hip + 4)], self.bcol)
            else:
                p.blob([(-tw, top), (tw, top), (bw, hip), (-bw, hip)], self.skin)
                p.line([(-5, top + 16), (-3, top + 18)], sw=1.6)
                p.line([(5, top + 16), (3, top + 18)], sw=1.6)
        else:
            p.blob([(-tw, top), (tw, top), (bw, hip), (-bw, hip)], self.top)
        if o == "suit":
            p.poly([(-6, top), (0, top + 14), (6, top)], "#FFFFFF", sw=2)
            p.poly([(-2.5, top + 6), (2.5, top + 6), (3.5, top + 34), (0, top + 40), (-3.5, top + 34)], "#C8413B", sw=1.8)
            p.line([(-tw + 4, top + 4), (-3, top + 44)], sw=1.8)
            p.line([(tw - 4, top + 4), (3, top + 44)], sw=1.8)
        elif o == "jersey":
            p.line([(0, top + 4), (0, hip - 2)], sw=1.8)
            p.line([(-tw + 1, top + 2), (-bw + 1, hip - 2)], "#FFFFFF", sw=2.5)
            p.line([(tw - 1, top + 2), (bw - 1, hip - 2)], "#FFFFFF", sw=2.5)
        elif o == "apron":
            p.rect(-tw * 0.55, top + 10, tw * 1.1, hip - top - 6, "#FFF3DC", r=3, sw=2.2)
            p.blob([(-bw, hip - 4), (bw, hip - 4), (bw + 3, hip + 26), (-bw - 3, hip + 26)], "#FFF3DC", sw=2.2)
            p.line([(-tw * 0.55, top + 10), (-tw + 3, top)], sw=2)
            p.line([(tw * 0.55, top + 10), (tw - 3, top)], sw=2)
        elif o == "pajama":
            for i in range(3):
                p.dot(0, top + 12 + i * 12, 2, "#FFFFFF")
            p.line([(0, top + 4), (0, hip - 2)], sw=1.6)
        elif o == "gym":
            p.poly([(-7, top), (0, top + 8), (7, top)], None, closed=False, sw=2)
        elif o == "none" and self.age == "child" and self.top:
            p.line([(-6, top + 1), (0, top + 6), (6, top + 1)], sw=1.8)
        if self.tag:
            p.rect(-tw + 5, top + 12, 12, 8, "#FFFFFF", r=1.5, sw=1.6)
            p.line([(-tw + 7, top + 16), (-tw + 15, top + 16)], "#C8413B", sw=1.4)
        p.anchor("chest", 0, top + 16)
        p.anchor("belly", 0, hip - 8)

    # -- arms ----------------------------------------------------------------------------------

    def _arm_points(self, side, arm):
        k = self.k
        a, b = arm
        s = (side * (k["top_w"] / 2 * self.fat - 2.5), k["sh_y"] + 1)
        e = _add(s, _u(a, side), k["upper"])
        h = _add(e, _u(a + b, side), k["fore"])
        return s, e, h

    def _arms(self):
        p, k = self.p, self.k
        long_sleeve = self.sleeve == "long" or self.outfit in ("smock", "suit", "jersey", "pajama", "yukata", "kimono")
        bare = self.sleeve == "none" or self.outfit == "swim"
        sleeve_colour = "#FFFFFF" if self.outfit == "smock" else self.top
        for side, arm, name in ((-1, self.arm_l, "handL"), (1, self.arm_r, "handR")):
            s, e, h = self._arm_points(side, arm)
            hidden = self.hands == "hidden" or (self.hands == "hideL" and side < 0) or (self.hands == "hideR" and side > 0)
            if long_sleeve:
                end = h if hidden else _add(e, (h[0] - e[0], h[1] - e[1]), 1 / k["fore"] * (k["fore"] - 4))
                p.limb([s, e, end], k["arm_w"] + (2 if self.outfit in ("smock", "yukata", "kimono") else 0), sleeve_colour)
            else:
                p.limb([s, e, h], k["arm_w"] - 0.5, self.skin)
                if not bare:
                    p.limb([s, _add(s, (e[0] - s[0], e[1] - s[1]), 0.62)], k["arm_w"] + 1, sleeve_colour)
            if not hidden:
                p.circle(h[0], h[1], k["hand_r"], self.skin, sw=LINE_WIDTH * 0.85)
            p.anchor(name, h[0], h[1])
            p.anchor(name.replace("hand", "elbow"), e[0], e[1])

    # -- heads ---------------------------------------------------------------------------------

    def _neck(self):
        """Where the head turns when it tilts."""
        return self.k["head_cy"] + self.k["head_r"] * 0.9

    def _head_front(self):
        p, k = self.p, self.k
        neck = self._neck()
        with p.group(x=0, y=neck, r=self.tilt):
            with p.group(x=0, y=-neck):
                cy, r = k["head_cy"], k["head_r"]
                lx = self.look * r * 0.28
                # Ears, then the head itself.
                if self.hair not in LONG_HAIR or self.age != "child":
                    for side in (-1, 1):
                        p.ellipse(side * (r - 1) + lx * 0.3, cy + 3, 5, 6.5, self.skin, sw=LINE_WIDTH * 0.85)
                p.ellipse(0, cy, r * 1.04, r, self.skin)
                self._face(cy, r, lx)
                self._hair_front(cy, r, lx)
                self._hat_front(cy, r)
                if self.glasses:
                    for side in (-1, 1):
                        p.circle(side * k["eye_dx"] + lx, cy + 3, 6.5, None, sw=2)
                    p.line([(-k["eye_dx"] + 6.5 + lx, cy + 3), (k["eye_dx"] - 6.5 + lx, cy + 3)], sw=2)
                p.anchor("head", 0, cy - r)
                p.anchor("face", lx, cy + 2)
                p.anchor("mouth", lx, cy + r * 0.5)

    def _head_back(self):
        p, k = self.p, self.k
        neck = self._neck()
        with p.group(x=0, y=neck, r=self.tilt):
            with p.group(x=0, y=-neck):
                cy, r = k["head_cy"], k["head_r"]
                if self.hair in ("bald",):
                    p.ellipse(0, cy, r * 1.04, r, self.skin)
                else:
                    for side in (-1, 1):
                        p.ellipse(side * (r - 1), cy + 3, 5, 6.5, self.skin, sw=LINE_WIDTH * 0.85)
                    p.ellipse(0, cy, r * 1.04, r, self.skin)
                    low = {"short": 0.45, "spiky": 0.45, "buzz": 0.5, "bob": 0.75, "pigtails": 0.55,
                           "pony": 0.5, "long": 1.6, "bun": 0.45, "perm": 0.7, "side": 0.45}.get(self.hair, 0.45)
                    pts = []
                    for i in range(15):
                        t = math.radians(180 + 180 * i / 14)
                        pts.append((1.1 * r * math.cos(t), cy + 1.08 * r * math.sin(t)))
                    pts += [(r * 1.08, cy + r * low), (0, cy + r * low + 3), (-r * 1.08, cy + r * low)]
                    p.blob(pts, self.hcol, jitter=0.5)
                    if self.hair == "pigtails":
                        for side in (-1, 1):
                            p.ellipse(side * (r + 6), cy + 10, 8, 13, self.hcol, rot=side * 20)
                    if self.hair == "pony":
                        p.ellipse(0, cy + r * 0.55, 8, 14, self.hcol)
                    if self.hair == "bun":
                        p.circle(0, cy - r * 0.65, 10, self.hcol)
                self._hat_front(cy, r, back=True)
                p.anchor("head", 0, cy - r)
                p.anchor("face", 0, cy + 2)
                p.anchor("mouth", 0, cy + r * 0.5)

    def _face(self, cy, r, lx):
        p, k = self.p, self.k
        f = self.face
        ex, ey = k["eye_dx"] * r / k["head_r"], cy + 3
        my = cy + r * 0.48
        # Cheeks first, so the eyes and mouth sit on them.
        if self.cheek_amount > 0:
            amount = 1.5 if self.blush or f == "blush" else 1.0
            for side in (-1, 1):
                p.ellipse(side * (ex + 6) + lx, ey + 9, 5.5 * self.cheek_amount * amount, 3.4 * self.cheek_amount * amount,
                          CHEEK, stroke=None, opacity=0.55)
        brows = self.brows
        if brows == "none":
            brows = {"sad": "sad", "worried": "sad", "cry": "sad", "determined": "angry", "shout": "angry",
                     "nervous": "sad", "tense": "sad", "angry": "angry", "pray": "sad"}.get(f, "none")
        if brows == "angry":
            for side in (-1, 1):
                p.line([(side * (ex + 5) + lx, ey - 10), (side * (ex - 4) + lx, ey - 6)], sw=2.6)
        elif brows == "sad":
            for side in (-1, 1):
                p.line([(side * (ex + 5) + lx, ey - 6), (side * (ex - 3) + lx, ey - 10)], sw=2.4)
        elif brows == "up":
            for side in (-1, 1):
                p.line([(side * (ex + 5) + lx, ey - 9), (side * ex + lx, ey - 11.5), (side * (ex - 4) + lx, ey - 9)], sw=2.2)

        def eye_dots(rr=3.0, shine=True):
            for side in (-1, 1):
                x = side * ex + lx + self.look * 1.5
                p.ellipse(x, ey, rr * 0.9, rr * 1.15, OUTLINE, stroke=None, jitter=0.1)
                if shine:
                    p.dot(x + 0.9, ey - 1.2, rr * 0.33, "#FFFFFF")

        def eye_arcs(up=True):
            for side in (-1, 1):
                x = side * ex + lx
                d = -4 if up else 3
                p.line([(x - 4, ey + 1), (x, ey + 1 + d), (x + 4, ey + 1)], sw=2.4, jitter=0.1)

        def eye_squeeze():
            for side in (-1, 1):
                x = side * ex + lx
                p.line([(x - side * 4, ey - 3), (x + side * 3, ey), (x - side * 4, ey + 3)], sw=2.4, smooth=False, jitter=0.1)

        def smile(w=6.0, depth=4.0):
            p.line([(lx - w, my - 1), (lx, my + depth - 1), (lx + w, my - 1)], sw=2.4, jitter=0.1)

        def open_mouth(w=7.0, h=8.0, round_=False):
            if round_:
                p.ellipse(lx, my + 1, w * 0.6, h * 0.6, MOUTH, sw=2.2)
            else:
                p.blob([(lx - w, my - 2), (lx + w, my - 2), (lx + w * 0.6, my + h), (lx - w * 0.6, my + h)], MOUTH, sw=2.2)

        if f in ("smile", "blush", "pray"):
            eye_dots()
            smile()
        elif f == "grin":
            eye_dots()
            open_mouth()
        elif f == "laugh":
            eye_arcs(True)
            open_mouth(8, 10)
        elif f in ("happy", "proud"):
            eye_arcs(True)
            smile(6, 5)
        elif f == "calm":
            eye_arcs(False)
            smile(4, 2.5)
        elif f == "surprise":
            eye_dots(3.8)
            open_mouth(6, 7, round_=True)
        elif f == "shock":
            for side in (-1, 1):
                p.circle(side * ex + lx, ey, 5, "#FFFFFF", sw=2)
                p.dot(side * ex + lx, ey, 1.8)
            open_mouth(7, 9, round_=True)
        elif f == "cry":
            eye_squeeze()
            open_mouth(7, 8)
            self.tears = True
        elif f == "sad":
            eye_dots(2.8)
            p.line([(lx - 5, my + 2), (lx, my - 1.5), (lx + 5, my + 2)], sw=2.4, jitter=0.1)
        elif f in ("worried", "nervous"):
            eye_dots(2.8)
            p.line([(lx - 6, my + 1), (lx - 3, my - 1), (lx, my + 1), (lx + 3, my - 1), (lx + 6, my + 1)], sw=2.2, jitter=0.1)
            if f == "nervous":
                self.sweat = True
        elif f == "sleep":
            eye_arcs(False)
            p.ellipse(lx, my + 1, 2.6, 3.2, MOUTH, sw=1.8)
        elif f == "determined":
            eye_dots(3.2)
            p.line([(lx - 5, my), (lx + 5, my)], sw=2.6, jitter=0.1)
        elif f == "shout":
            eye_dots(3.2)
            open_mouth(8, 11)
        elif f == "angry":
            eye_dots(3)
            p.line([(lx - 5, my + 2), (lx, my - 1), (lx + 5, my + 2)], sw=2.6, jitter=0.1)
        elif f == "funny":
            for side in (-1, 1):
                x = side * ex + lx
                p.circle(x, ey, 4.5, "#FFFFFF", sw=2)
                p.dot(x - side * 2, ey, 2)
            p.blob([(lx - 6, my - 1), (lx + 6, my - 1), (lx + 2, my + 3), (lx - 2, my + 3)], MOUTH, sw=2)
            p.ellipse(lx + 1, my + 6, 3.5, 5, "#F08A8A", sw=1.8)
        elif f == "tense":
            eye_dots(3.6)
            p.line([(lx - 6, my), (lx - 2, my + 1), (lx + 2, my - 1), (lx + 6, my)], sw=2.4, jitter=0.1)
            self.sweat = True
        elif f == "wince":
            eye_squeeze()
            p.rect(lx - 6, my - 2, 12, 6, "#FFFFFF", r=1.5, sw=2)
        elif f == "wink":
            p.ellipse(-ex + lx, ey, 2.7, 3.4, OUTLINE, stroke=None)
            p.line([(ex + lx - 4, ey), (ex + lx, ey - 3), (ex + lx + 4, ey)], sw=2.4, jitter=0.1)
            open_mouth(6, 6)
        elif f == "dizzy":
            for side in (-1, 1):
                x = side * ex + lx
                p.line([(x - 3, ey - 3), (x + 3, ey + 3)], sw=2.2)
                p.line([(x + 3, ey - 3), (x - 3, ey + 3)], sw=2.2)
            p.line([(lx - 5, my + 1), (lx - 2, my - 1), (lx + 2, my + 1), (lx + 5, my - 1)], sw=2.2, jitter=0.1)
        elif f == "dots":
            eye_dots(2.4, shine=False)
            p.line([(lx - 3, my), (lx + 3, my)], sw=2.2)
        elif f == "ago":
            eye_squeeze()
            p.blob([(lx - 8, my - 2), (lx + 8, my - 2), (lx + 7, my + 24), (lx - 7, my + 24)], MOUTH, sw=2.2)
        if self.tears:
            for side in (-1, 1):
                x = side * (ex + 1) + lx
                p.blob([(x, ey + 4), (x + side * 2.5, ey + 12), (x + side * 1.5, ey + 20), (x - side * 1.5, ey + 14)],
                       "#8FD0F2", sw=1.6)
        if self.sweat:
            x, y = r * 0.85, cy - r * 0.35
            p.blob([(x, y - 7), (x + 4, y + 2), (x, y + 5), (x - 4, y + 2)], "#BFE6F7", sw=1.6)
        if self.beard == "white":
            p.blob([(-r * 0.7, my - 4), (r * 0.7, my - 4), (r * 0.45, my + 16), (0, my + 24), (-r * 0.45, my + 16)],
                   "#F4F1EA", sw=2.2)
            smile(4, 2)
        elif self.beard == "stubble":
            for i in range(9):
                p.dot(lx - 9 + i * 2.3 + (i % 2) * 0.6, my + 6 + (i % 3), 0.9, OUTLINE, 0.6)
        elif self.beard == "mustache":
            p.blob([(lx - 9, my - 3), (lx, my - 6), (lx + 9, my - 3), (lx, my - 1.5)], self.hcol, sw=1.8)

    # -- hair ------------------------------------------------------------------------------------

    def _hair_behind(self):
        p, k = self.p, self.k
        cy, r = k["head_cy"], k["head_r"]
        if self.hair == "long":
            p.blob([(-r - 4, cy - 6), (r + 4, cy - 6), (r + 8, cy + r * 1.9), (-r - 8, cy + r * 1.9)], self.hcol)
        elif self.hair in ("bob", "perm"):
            p.blob([(-r - 6, cy - 8), (r + 6, cy - 8), (r + 7, cy + r * 0.75), (-r - 7, cy + r * 0.75)], self.hcol)
        elif self.hair == "pigtails":
            for side in (-1, 1):
                p.blob([(side * (r - 2), cy - 2), (side * (r + 13), cy + 2), (side * (r + 14), cy + 24),
                        (side * (r + 5), cy + 30)], self.hcol)
                p.circle(side * (r + 1), cy + 2, 4, "#E0566A", sw=1.8)

    def _cap(self, cy, r, fringe, lx, spiky=False, part=False):
        """Hair over the top of the head down to `fringe` (a fraction of r above the centre)."""
        pts = []
        for i in range(13):
            t = math.radians(180 + 180 * i / 12)
            pts.append((1.1 * r * math.cos(t), cy + 1.1 * r * math.sin(t)))
        side_y = cy + r * 0.05
        pts.append((r * 1.08, side_y))
        fy = cy - r * fringe
        n = 6
        for i in range(n + 1):
            x = r * 0.95 - 1.9 * r * i / n + lx * 0.5
            y = fy + (r * 0.18 if i % 2 else 0) if spiky else fy + (2 if i % 2 else -1)
            if part and i == 2:
                y -= r * 0.25
            pts.append((x, y))
        pts.append((-r * 1.08, side_y))
        return pts

    def _hair_front(self, cy, r, lx):
        p = self.p
        h = self.hair
        if h in ("short", "spiky"):
            p.blob(self._cap(cy, r, 0.35, lx, spiky=True), self.hcol)
            if h == "spiky":
                p.poly([(-4, cy - r - 2), (2, cy - r - 12), (5, cy - r)], self.hcol, sw=2.4)
        elif h == "side":
            p.blob(self._cap(cy, r, 0.42, lx, part=True), self.hcol)
        elif h == "buzz":
            p.blob(self._cap(cy, r, 0.6, lx), self.hcol, jitter=0.3)
        elif h in ("bob", "pigtails", "long"):
            pts = self._cap(cy, r, 0.3, lx)
            p.blob(pts, self.hcol)
            for side in (-1, 1):
                p.blob([(side * r * 1.05, cy - 4), (side * r * 0.82, cy - 2), (side * r * 0.88, cy + r * 0.62),
                        (side * r * 1.1, cy + r * 0.58)], self.hcol, jitter=0.3)
        elif h == "pony":
            p.blob(self._cap(cy, r, 0.32, lx), self.hcol)
            p.blob([(r * 0.6, cy - r * 0.9), (r + 14, cy - r * 0.4), (r + 10, cy + r * 0.5), (r * 0.9, cy - 2)], self.hcol)
            p.circle(r * 0.85, cy - r * 0.6, 4, "#E0566A", sw=1.8)
        elif h == "bun":
            p.circle(0, cy - r * 1.05, 10, self.hcol)
            p.blob(self._cap(cy, r, 0.55, lx), self.hcol)
        elif h == "perm":
            for i in range(9):
                t = math.radians(180 + 180 * i / 8)
                p.circle(1.0 * r * math.cos(t), cy + 0.95 * r * math.sin(t), 8, self.hcol, sw=2.2)
        elif h == "bald":
            for side in (-1, 1):
                p.blob([(side * r * 0.98, cy - 6), (side * r * 1.12, cy - 2), (side * r * 1.08, cy + 8),
                        (side * r * 0.92, cy + 5)], self.hcol, sw=2.2)
        elif h == "topknot":
            p.blob(self._cap(cy, r, 0.45, lx), self.hcol)
            p.ellipse(0, cy - r - 6, 5, 8, self.hcol)

    # -- hats ----------------------------------------------------------------------------------

    def _hat_front(self, cy, r, back=False):
        p = self.p
        h = self.hat
        if h == "school":
            p.blob([(-r * 0.95, cy - r * 0.3), (-r * 0.8, cy - r * 1.1), (0, cy - r * 1.3), (r * 0.8, cy - r * 1.1),
                    (r * 0.95, cy - r * 0.3)], "#F7D04A")
            p.ellipse(0, cy - r * 0.3, r * 1.35, r * 0.22, "#F7D04A")
            p.line([(-r * 0.9, cy - r * 0.5), (r * 0.9, cy - r * 0.5)], "#E0A92E", sw=2.6)
        elif h in ("redcap", "whitecap"):
            col = "#E2483D" if h == "redcap" else "#FFFFFF"
            p.blob([(-r * 1.05, cy - r * 0.25), (-r * 0.85, cy - r * 1.05), (0, cy - r * 1.2), (r * 0.85, cy - r * 1.05),
                    (r * 1.05, cy - r * 0.25)], col)
            if not back:
                p.ellipse(0, cy - r * 0.28, r * 0.9, r * 0.16, col)
        elif h == "cook":
            p.blob([(-r * 1.05, cy - r * 0.15), (-r * 1.15, cy - r * 1.0), (0, cy - r * 1.35), (r * 1.15, cy - r * 1.0),
                    (r * 1.05, cy - r * 0.15)], "#FFFFFF")
        elif h == "swim":
            p.blob([(-r * 1.08, cy - r * 0.05), (-r * 0.9, cy - r * 1.05), (0, cy - r * 1.18), (r * 0.9, cy - r * 1.05),
                    (r * 1.08, cy - r * 0.05), (0, cy - r * 0.35)], "#3C6FC4")
        elif h == "straw":
            p.ellipse(0, cy - r * 0.55, r * 1.6, r * 0.3, "#F0D08A")
            p.blob([(-r * 0.8, cy - r * 0.6), (-r * 0.7, cy - r * 1.2), (r * 0.7, cy - r * 1.2), (r * 0.8, cy - r * 0.6)], "#F0D08A")
            p.line([(-r * 0.8, cy - r * 0.68), (r * 0.8, cy - r * 0.68)], "#C8413B", sw=3)
        elif h == "hood":
            p.blob([(-r * 1.2, cy + r * 0.5), (-r * 1.25, cy - r * 0.6), (0, cy - r * 1.3), (r * 1.25, cy - r * 0.6),
                    (r * 1.2, cy + r * 0.5), (r * 0.9, cy + r * 0.2), (r * 0.85, cy - r * 0.5), (0, cy - r * 0.9),
                    (-r * 0.85, cy - r * 0.5), (-r * 0.9, cy + r * 0.2)], self.top)
        elif h == "hachimaki":
            p.line([(-r * 1.02, cy - r * 0.45), (r * 1.02, cy - r * 0.45)], OUTLINE, sw=8)
            p.line([(-r * 1.02, cy - r * 0.45), (r * 1.02, cy - r * 0.45)], "#FFFFFF", sw=5.5)
            p.dot(0, cy - r * 0.45, 2.3, "#E2483D")

    # -- bags ----------------------------------------------------------------------------------

    def _bag_back(self):
        p, k = self.p, self.k
        if self.bag == "randoseru":
            w = k["top_w"] * 0.62
            p.rect(-w, k["sh_y"] - 6, 2 * w, 48, self.bagcol, r=9)
            p.blob([(-w, k["sh_y"] - 4), (w, k["sh_y"] - 4), (w, k["sh_y"] + 22), (0, k["sh_y"] + 26),
                    (-w, k["sh_y"] + 22)], self.bagcol, jitter=0.3)
            p.rect(-4, k["sh_y"] + 20, 8, 7, "#E8C25A", r=1.5, sw=1.8)
        elif self.bag == "big":
            w = k["top_w"] * 0.95
            p.rect(-w, k["sh_y"] - 10, 2 * w, 78, self.bagcol, r=12)
            p.blob([(-w, k["sh_y"] - 8), (w, k["sh_y"] - 8), (w, k["sh_y"] + 34), (0, k["sh_y"] + 40),
                    (-w, k["sh_y"] + 34)], self.bagcol, jitter=0.3)
            p.rect(-5, k["sh_y"] + 34, 10, 9, "#E8C25A", r=1.5, sw=1.8)
        elif self.bag == "backpack":
            w = k["top_w"] * 0.55
            p.rect(-w, k["sh_y"] - 2, 2 * w, 40, self.bagcol, r=12)
            p.rect(-w * 0.7, k["sh_y"] + 18, 1.4 * w, 16, self.bagcol, r=5, sw=2)

    def _bag_front(self):
        p, k = self.p, self.k
        if self.bag in ("randoseru", "big", "backpack"):
            tw = k["top_w"] / 2
            col = self.bagcol
            if self.bag != "backpack":
                w = k["top_w"] * (0.62 if self.bag == "randoseru" else 0.95)
                for side in (-1, 1):
                    if w > tw:
                        p.rect(side * w - (6 if side > 0 else -0) - (0 if side > 0 else 6), k["sh_y"] - 4, 6, 40, col, r=2, sw=2)
            for side in (-1, 1):
                p.limb([(side * (tw - 7), k["sh_y"] - 3), (side * (tw - 6), k["sh_y"] + 22)], 5, col, sw=2)


def child(p, view="front", face="smile", look=0.0, hair="short", hcol="black", hat="none", top="#7FB3E0",
          sleeve="short", bottom="shorts", bcol="#3E5A8C", outfit="none", armL=(8, 0), armR=(8, 0), legs="stand",
          lean=0.0, tilt=0.0, skin="light", bag="none", bagcol="#C8413B", tag=0, glasses=0, hands="show",
          socks="#FFFFFF", shoes="#E9E4DA", tears=0, sweat=0, blush=0, brows="none"):
    """A child of about 150 units, feet on the origin."""
    Figure(p, "child", view=view, face=face, look=look, hair=hair, hcol=hcol, hat=hat, top=top, sleeve=sleeve,
           bottom=bottom, bcol=bcol, outfit=outfit, arm_l=_arm(armL), arm_r=_arm(armR), legs=legs, lean=lean,
           tilt=tilt, skin=skin, bag=bag, bagcol=bagcol, tag=bool(tag), glasses=bool(glasses), hands=hands,
           socks=socks, shoes=shoes, tears=bool(tears), sweat=bool(sweat), blush=bool(blush), brows=brows).draw()


def adult(p, view="front", face="smile", look=0.0, hair="side", hcol="black", hat="none", top="#8E7CC3",
          sleeve="long", bottom="pants", bcol="#4B4B5E", outfit="none", armL=(8, 0), armR=(8, 0), legs="stand",
          lean=0.0, tilt=0.0, skin="light", bag="none", bagcol="#7A5A44", glasses=0, hands="show", shoes="#6B4B3A",
          tears=0, sweat=0, blush=0, brows="none", beard="none", age="adult", fat=1.0, cheeks=-1.0):
    """A grown-up of about 220 units, feet on the origin (age=old stoops a little)."""
    Figure(p, "old" if age == "old" else "adult", view=view, face=face, look=look, hair=hair, hcol=hcol, hat=hat,
           top=top, sleeve=sleeve, bottom=bottom, bcol=bcol, outfit=outfit, arm_l=_arm(armL), arm_r=_arm(armR),
           legs=legs, lean=lean, tilt=tilt, skin=skin, bag=bag, bagcol=bagcol, glasses=bool(glasses), hands=hands,
           socks=None, shoes=shoes, tears=bool(tears), sweat=bool(sweat), blush=bool(blush), brows=brows,
           beard=beard, cheeks=None if cheeks < 0 else cheeks, fat=fat).draw()


def _arm(v):
    if isinstance(v, (int, float)):
        return (float(v), 0.0)
    if len(v) == 1:
        return (float(v[0]), 0.0)
    return (float(v[0]), float(v[1]))


PARTS = {"child": child, "adult": adult}
