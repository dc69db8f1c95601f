"""Reads recipe files: one entry per picture, one line per part.

    # a comment
    [card 9] 補助輪が取れた日
    road       y=262
    page
    bike       x=150 y=250 wheels=1
    child      id=kid x=150 y=240 armL=70,20 face=grin
    hand       at=kid.handL dx=6
    page
    ...

A header names the entry's kind, number and title (checked against the game's content). Each
part line is a part's name and key=value settings; values are numbers, lists of numbers
("70,20"), colours ("#C8413B") or words; text runs on over spaces up to the next key=value. Every part takes the
placement keys x, y, s (scale), sy, rot (degrees), flip, opacity, id (names its anchors) and at
(puts the part on another part's anchor, moved by dx, dy). Lines before the first "page" are
drawn on every page; an entry without "page" is one picture. A line ending in a backslash goes
on on the next line.
"""

import re
import shlex

PLACEMENT = {"x", "y", "s", "sy", "rot", "flip", "opacity", "id", "at", "dx", "dy"}


class RecipeError(Exception):
    pass


class Line:
    def __init__(self, where, part, params):
        self.where = where
        self.part = part
        self.params = params


class Entry:
    def __init__(self, kind, number, title, where):
        self.kind = kind
        self.number = number
        self.title = title
        self.where = where
        self.shared = []
        self.pages = []

    def page_lines(self):
        """The lines of each picture: one list, or one per page."""
        if not self.pages:
            return [self.shared]
        return [self.shared + page for page in self.pages]


def _value(text):
    if re.fullmatch(r"-?\d+", text):
        return int(text)
    if re.fullmatch(r"-?\d*\.\d+|-?\d+\.\d*", text):
        return float(text)
    if "," in text and all(re.fullmatch(r"-?\d*\.?\d+", t) for t in text.split(",")):
        return tuple(float(t) for t in text.split(","))
    return text


HEADER = re.compile(r"\[(\w+) (\d+)\]\s*(.*)")


def parse(text, file_name):
    entries = []
    current = None
    pending = ""
    start = 0
    for number, raw in enumerate(text.splitlines(), 1):
        line = raw.rstrip()
        if pending:
            line = pending + " " + line.strip()
        else:
            start = number
        if line.endswith("\\"):
            pending = line[:-1]
            continue
        pending = ""
        stripped = line.strip()
        if not stripped or stripped.startswith("#"):
            continue
        where = f"{file_name}:{start}"
        header = HEADER.fullmatch(stripped)
        if header:
            current = Entry(header.group(1), int(header.group(2)), header.group(3).strip(), where)
            entries.append(current)
            continue
        if current is None:
            raise RecipeError(f"{where}: a part before the first [kind number] header")
        if stripped == "page":
            current.pages.append([])
            continue
        try:
            words = shlex.split(stripped)
        except ValueError as e:
            raise RecipeError(f"{where}: {e}") from None
        params = {}
        last = None
        for word in words[1:]:
            if "=" not in word and last == "text":
                params["text"] += " " + word
                continue
            if "=" not in word:
                raise RecipeError(f"{where}: '{word}' is not key=value")
            key, value = word.split("=", 1)
            if key in params:
                raise RecipeError(f"{where}: '{key}' is given twice")
            params[key] = value if key in ("text", "at", "id") else _value(value)
            last = key
        target = current.pages[-1] if current.pages else current.shared
        target.append(Line(where, words[0], params))
    if pending:
        raise RecipeError(f"{file_name}: the last line ends in a backslash")
    return entries
