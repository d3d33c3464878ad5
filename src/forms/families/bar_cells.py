"""Alphabet Bar cells: label1..label122, labelAS1..labelAS9 and labelAS9_3.

Each cell is a 26 x 26 tile on its section backdrop. The captions come from the
letter table (letters.py); this module only places and dresses the cells.
"""
from uiwriter import Enum, Font, Set

import letters

CELL_FONT = Font(family="arial unicode ms", size=16, weight=50, italic=False, bold=False)
BOTTOM = Set("Qt::AlignBottom|Qt::AlignHCenter")
CENTER = Set("Qt::AlignCenter")
BLACK = "background-color: rgb(0, 0, 0);"
GREY_AS2 = "  background-color: rgb(36, 36, 36);          "


def _span(a, b):
    return list(range(a, b + 1))


def _number_line_x(column):
    # The number-row columns step 26 pixels, except 25 between the 5 and 6 keys.
    return 442 + 26 * column if column <= 5 else 441 + 26 * column


def positions():
    """Cell name -> (x, y), section by section."""
    pos = {}

    def row(names, x0, y, step=26):
        for k, name in enumerate(names):
            pos[name] = (x0 + step * k, y)

    # Vowels: the Shift+Alt letter 1 stands between letters 7 and 8.
    row([f"label{n}" for n in _span(1, 7)] + ["labelAS1"] + [f"label{n}" for n in _span(8, 15)], 8, 344)
    row([f"label{n}" for n in _span(16, 30)], 34, 370)

    # Number Line: one row per layer of the number-row keys.
    pos["labelAS9_3"] = (754, 292)
    for c, n in enumerate(_span(112, 121), start=1):
        pos[f"label{n}"] = (_number_line_x(c), 318)
    pos["label122"] = (_number_line_x(12), 318)
    for c, n in enumerate(_span(99, 111)):
        pos[f"label{n}"] = (_number_line_x(c), 344)
    pos["label99"] = (443, 344)
    pos["label100"] = (469, 344)
    for c, n in enumerate(_span(86, 98)):
        pos[f"label{n}"] = (_number_line_x(c), 370)

    # Various
    row([f"labelAS{k}" for k in _span(2, 9)], 792, 292)
    row([f"label{n}" for n in _span(76, 85)], 794, 318)
    row([f"label{n}" for n in _span(70, 75)], 795, 344)
    row([f"label{n}" for n in _span(65, 69)], 794, 370)

    # Consonants: rows of up to five, each filled from the left column.
    rows = [(31, 35), (36, 40), (41, 45), (46, 50), (51, 55), (56, 59), (60, 62), (63, 64)]
    for r, (a, b) in enumerate(rows):
        row([f"label{n}" for n in _span(a, b)], 1070, 304 + 26 * r)
    for n, x in ((47, 1095), (48, 1121), (49, 1147), (50, 1173), (58, 1120), (59, 1146)):
        pos[f"label{n}"] = (x, pos[f"label{n}"][1])
    return pos


def margins():
    m = {}

    def put(value, *names):
        for name in names:
            m[name if isinstance(name, str) else f"label{name}"] = value

    put(-2, *_span(1, 12), "labelAS1")
    put(-3, 13, 14, 15)
    put(-1, 16)
    put(-3, 17, 18)
    put(1, *_span(19, 22))
    put(-3, *_span(23, 29))
    put(-4, 30)
    put(0, *_span(31, 64))
    # Various
    put(-2, 65)
    put(-3, 66)
    put(0, 67)
    put(3, 68, 69)
    put(-2, 70)
    put(0, 71)
    put(-1, 72)
    put(3, 73)
    put(0, 74, 75)
    put(-2, 76, 77, 78)
    put(0, 79, 80)
    put(2, 81)
    put(3, 82)
    put(0, 83, 84, 85)
    put(-3, "labelAS2")
    put(-2, "labelAS3", "labelAS6")
    put(0, "labelAS4", "labelAS5", "labelAS7", "labelAS8", "labelAS9")
    # Number Line
    put(-3, 86)
    put(1, 87)
    put(0, 88)
    put(-3, *_span(89, 97))
    put(1, 98)
    put(-3, *_span(99, 102))
    put(1, 103, 104)
    put(0, *_span(105, 111))
    put(-1, *_span(112, 115))
    put(1, 116)
    put(-1, *_span(117, 121))
    put(2, 122)
    put(0, "labelAS9_3")
    return m


CENTERED = {66, 78, 110, *_span(89, 97)}
BLACK_SHEET = {13, 23, 28, 54, 55, 63, 64, 66, 67, 69, 70, 72, 73, 74, 78, 79, 81, 82, 86, 115,
               *_span(90, 113), *_span(117, 122)}
NO_DROPS = {f"label{n}" for n in (46, 47, 48, 49, 58, 59, 60, 65, 69, 70, 83, 84, 85)} | \
    {"labelAS3", "labelAS4", "labelAS5", "labelAS8"}


def _caption(cps):
    return "".join(map(chr, cps))


def captions():
    texts = {f"label{row[0]}": _caption(row[1]) for row in letters.LETTERS}
    for row in letters.SHIFT_ALT:
        texts[f"labelAS{row[0]}"] = _caption(row[1])
        if row[0] == 9:
            texts["labelAS9_3"] = _caption(row[1])
    return texts


def build(form):
    pos, marg, texts = positions(), margins(), captions()
    names = [f"label{n}" for n in _span(1, 122)] + [f"labelAS{k}" for k in _span(1, 9)] + ["labelAS9_3"]
    for name in names:
        n = int(name[5:]) if name[5:].isdigit() else None
        if name == "labelAS2":
            sheet = GREY_AS2
        else:
            sheet = BLACK if n in BLACK_SHEET else ""
        props = dict(font=CELL_FONT, mouseTracking=True, styleSheet=sheet,
                     frameShape=Enum("QFrame::Box"), frameShadow=Enum("QFrame::Plain"),
                     lineWidth=1, midLineWidth=0)
        if name == "label1":
            props["textFormat"] = Enum("Qt::AutoText")
        if name in texts:
            props["text"] = texts[name]
        props["alignment"] = CENTER if n in CENTERED else BOTTOM
        props["margin"] = marg[name]
        if name not in NO_DROPS:
            props["acceptDrops"] = True
        x, y = pos[name]
        form.add("QLabel", name, geometry=(x, y, 26, 26), **props)
