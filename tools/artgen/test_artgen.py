"""Tests of the art generator: recipe faults are named in one line, and drawing is repeatable.

    python3 -m unittest discover -s tools/artgen -p "test_*.py"
"""

import os
import sys
import tempfile
import unittest

# Runs from the source tree: leave no compiled files behind in it.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from artgen import collections, compose, recipe  # noqa: E402
from artgen.recipe import RecipeError  # noqa: E402


def draw(text, box=(300, 300)):
    entries = recipe.parse(text, "t.txt")
    return [compose.draw(lines, *box, "seed", collections.PARTS) for lines in entries[0].page_lines()]


class RecipeFaults(unittest.TestCase):
    def test_each_fault_is_one_line_naming_the_file_and_line(self):
        cases = [
            ("child x=1", "t.txt:1: a part before the first [kind number] header"),
            ("[card 1] a\nchild x=1 face", "t.txt:2: 'face' is not key=value"),
            ("[card 1] a\nchild x=1 x=2", "t.txt:2: 'x' is given twice"),
            ("[card 1] a\nlabel text=\"open", "t.txt:2: No closing quotation"),
            ("[card 1] a\nchild \\\nface=smile\nchildd x=1", "t.txt:4: no part called 'childd'"),
            ("[card 1] a\nchild hiar=bob", "t.txt:2: child: unknown setting 'hiar' (it takes: view, face,"),
            ("[card 1] a\nsun r=big", "t.txt:2: sun: 'r' must be a number, not 'big'"),
            ("[card 1] a\nchild armL=up", "t.txt:2: child: 'armL' must be numbers, not 'up'"),
            ("[card 1] a\nchild face=smug", "t.txt:2: child: face 'smug' is none of"),
            ("[card 1] a\nstar at=kid.handL", "t.txt:2: no part called 'star'"),
            ("[card 1] a\ntooth at=kid.handL", "t.txt:2: tooth: at=kid.handL: no part publishes that anchor"),
        ]
        for text, expected in cases:
            with self.subTest(text=text):
                with self.assertRaises(RecipeError) as caught:
                    draw(text)
                self.assertTrue(str(caught.exception).startswith(expected), str(caught.exception))

    def test_a_trailing_backslash_is_refused(self):
        with self.assertRaises(RecipeError) as caught:
            recipe.parse("[card 1] a\nchild x=1 \\", "t.txt")
        self.assertEqual(str(caught.exception), "t.txt: the last line ends in a backslash")

    def test_text_runs_on_over_spaces(self):
        entries = recipe.parse("[card 1] a\nlabel text=あれ? 朝… size=20", "t.txt")
        self.assertEqual(entries[0].shared[0].params, {"text": "あれ? 朝…", "size": 20})


class Collections(unittest.TestCase):
    def entries(self, text):
        with tempfile.TemporaryDirectory() as root:
            os.makedirs(os.path.join(root, "r"))
            with open(os.path.join(root, "r", "cards.txt"), "w", encoding="utf-8") as f:
                f.write(text)
            return collections._entries(root, "r/cards.txt", "card", 2)

    def test_every_number_once_and_of_the_right_kind(self):
        cases = [
            ("[card 1] a\n[card 1] b\n", "r/cards.txt:2: card 1 is given twice (first at r/cards.txt:1)"),
            ("[card 1] a\n", "r/cards.txt: no recipe for card 2"),
            ("[card 1] a\n[card 3] c\n", "r/cards.txt:2: card 3 is outside 1 to 2"),
            ("[item 1] a\n[card 2] b\n", "r/cards.txt:1: a [item ...] entry in the card recipes"),
        ]
        for text, expected in cases:
            with self.subTest(text=text):
                with self.assertRaises(RecipeError) as caught:
                    self.entries(text)
                self.assertEqual(str(caught.exception), expected)
        self.assertEqual([e.number for e in self.entries("[card 2] b\n[card 1] a\n")], [1, 2])


class Drawing(unittest.TestCase):
    KID = "[card 1] a\nchild id=kid x=150 y=270 armR=150\ntooth at=kid.handR\nsun x=60 y=60\n"

    def test_the_same_recipe_gives_the_same_file(self):
        self.assertEqual(draw(self.KID), draw(self.KID))

    def test_changing_one_line_leaves_the_others_drawn_alike(self):
        # Each line has its own wobble, so retouching one part does not redraw the rest.
        before = draw(self.KID)[0]
        after = draw(self.KID.replace("sun x=60", "sun x=70"))[0]
        kid = before[before.index("<g transform=\"translate(150 270)\">"):before.index("<g transform=\"translate(60 60)\">")]
        self.assertIn(kid, after)

    def test_a_part_may_sit_on_the_anchor_of_a_part_drawn_after_it(self):
        first = draw("[card 1] a\ntooth at=kid.handR\nchild id=kid x=150 y=270 armR=150\n")[0]
        last = draw("[card 1] a\nchild id=kid x=150 y=270 armR=150\ntooth at=kid.handR\n")[0]
        tooth_place = [line for line in last.splitlines() if line.startswith("<g transform=\"translate(")][-1]
        self.assertIn(tooth_place, first)

    def test_pages_share_the_lines_before_the_first_page(self):
        pages = draw("[card 1] a\nsun x=60 y=60\npage\ntooth x=1\npage\ntooth x=2\n")
        self.assertEqual(len(pages), 2)
        sun = pages[0][pages[0].index("<g transform=\"translate(60 60)\">"):pages[0].index("<g transform=\"translate(1 0)\">")]
        self.assertIn(sun, pages[1])
        self.assertNotEqual(pages[0], pages[1])


if __name__ == "__main__":
    unittest.main()
