"""The card's rarity frame: the coloured border and the paper the picture is drawn on.

It lies under the card picture in the same 300 x 300 box, so a locked card shows its black
silhouette on the rarity's own paper inside the rarity's own border.
"""

from .svg import Pen

SIZE = 300
BORDER = 16

RARITIES = [
    # label, border gradient stops, paper stops, corner mark colour
    ("NORMAL", [(0, "#E0AE76"), (1, "#B57D47")], [(0, "#FFFAEF"), (1, "#FBF0DA")], None),
    ("GIN", [(0, "#F2F5F8"), (0.5, "#B9C3CE"), (1, "#8E9BAA")], [(0, "#F8FAFC"), (1, "#E9EEF3")], "#FFFFFF"),
    ("KIN", [(0, "#FFF0A8"), (0.5, "#F2C64E"), (1, "#C9902A")], [(0, "#FFFBEA"), (1, "#FCEDBF")], "#FFF6C9"),
    ("NIJI", [(0, "#F47C7C"), (0.2, "#F7B267"), (0.4, "#F4E285"), (0.6, "#8FD694"), (0.8, "#7FB7E8"),
              (1, "#B79CE8")],
     [(0, "#FFF1F3"), (0.35, "#FFF9E6"), (0.7, "#EEF9EF"), (1, "#EEF1FD")], "#FFFFFF"),
]


def frame_svg(index):
    label, border, paper, mark = RARITIES[index]
    p = Pen(SIZE, SIZE, f"frame-{label}")
    border_fill = p.gradient(border, 0, 0, 1, 1)
    paper_fill = p.gradient(paper, 0, 0, 0.3, 1)
    p.rect(2, 2, SIZE - 4, SIZE - 4, border_fill, r=20, jitter=0.3, sw=3.4)
    if index == 0:
        # A stitched edge, like the cover of a sketchbook.
        p.rect(8, 8, SIZE - 16, SIZE - 16, None, r=15, stroke="#FFF1D6", sw=1.8, jitter=0)
    else:
        p.rect(7, 7, SIZE - 14, SIZE - 14, None, r=16, stroke="#FFFFFF", sw=1.6, jitter=0, opacity=0.8)
    p.rect(BORDER, BORDER, SIZE - 2 * BORDER, SIZE - 2 * BORDER, paper_fill, r=10, jitter=0.3, sw=2.6)
    if mark:
        for x, y in ((BORDER - 6, BORDER - 6), (SIZE - BORDER + 6, BORDER - 6), (BORDER - 6, SIZE - BORDER + 6),
                     (SIZE - BORDER + 6, SIZE - BORDER + 6)):
            p.star(x, y, 10 if index >= 2 else 8, mark, sw=1.8)
    if index == 3:
        for x, y in ((40, 40), (260, 44), (44, 262), (258, 258)):
            p.sparkle(x, y, 7, "#FFFFFF", stroke="#E8B64A", sw=1.2)
    elif index == 2:
        for x, y in ((38, 38), (262, 262)):
            p.sparkle(x, y, 6, "#FFF6C9", stroke="#D9A233", sw=1.2)
    return label, p.svg()
