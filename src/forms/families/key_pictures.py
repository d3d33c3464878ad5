"""Key pictures (where the GIF decorations play), phantom labels (the black covers of
display mode None), the home-row marks, the Shift+Alt sign and the parked char1..char9."""
from uiwriter import Enum, Font, Set

import letters
from keygrid import KEY_RECTS, NUMBER_ROW, SHIFT_ALT_SIGN_RECT, SPECIAL_KEYS
from richtext import document, para

CENTRED = Set("Qt::AlignCenter")
BOX = Enum("QFrame::Box")
CALIBRI = Font(family="Calibri")

# Phantom labels displayNone1, displayNone1_2.. in the order they are numbered: along
# the rows in alternating direction, then Space, Alt and the Shift+Alt sign.
# A number is a key tile P (V, P 22, has two covers), a string a special key.
PHANTOM_COVERS = (
    list(range(27, 40)) + ["Backspace"]
    + [42, 41, 40, 16, 15, 9, 21, 25, 20, 18, 5, 23, 17, "Tab"]
    + ["Caps Lock", 1, 19, 4, 6, 7, 8, 10, 11, 12, 43, 44, "Enter"]
    + ["right Shift", 47, 46, 45, 13, 14, 2, 22, 22, 3, 24, 26, "left Shift"]
    + ["Space", "Alt", "Shift+Alt sign"]
)
assert len(PHANTOM_COVERS) == 57

# Parked labels nothing touches: (x, y), 54 x 54.
PARKED_CHARS = [(34, 972), (108, 950), (18, 1048), (90, 1042), (20, 1104), (92, 1098), (22, 1218),
                (106, 1216), (46, 1270)]

SHIFT_ALT_SIGN_TEXT = document(
    [para("Shift+Alt"), para("Not accessable on all systems."), para("Not part of game play.")],
    "MS Shell Dlg 2", 8)


def phantom_name(i):
    return "displayNone1" if i == 1 else f"displayNone1_{i}"


def cover_rect(cover):
    if isinstance(cover, int):
        return KEY_RECTS[cover]
    if cover == "Shift+Alt sign":
        return SHIFT_ALT_SIGN_RECT
    return SPECIAL_KEYS[cover][0]


def picture(form, name, rect, drops=True, number_row=False, sheet=None):
    props = dict(font=CALIBRI, mouseTracking=True)
    if drops:
        props["acceptDrops"] = True
    if sheet is not None:
        props["styleSheet"] = sheet
    props.update(frameShape=BOX, alignment=CENTRED)
    if number_row:
        props.update(margin=0, indent=-1)
    form.add("QLabel", name, geometry=rect, text="", **props)


def build(form):
    for p, rect in KEY_RECTS.items():
        in_number_row = p in NUMBER_ROW
        picture(form, f"img{p}", rect, drops=not in_number_row, number_row=in_number_row)
    for key, (rect, _bg, _caption, name) in SPECIAL_KEYS.items():
        transparent = "background-color: transparent;" if key in ("Alt", "right Shift") else None
        picture(form, name, rect, sheet=transparent)

    for i, cover in enumerate(PHANTOM_COVERS, 1):
        form.add("QLabel", phantom_name(i), geometry=cover_rect(cover), font=CALIBRI, mouseTracking=True,
                 styleSheet="background-color: rgb(0, 0, 0);", frameShape=BOX, alignment=CENTRED,
                 margin=0, indent=-1, text="")

    for name, p, alignment in (("underscore_left", 6, "Qt::AlignRight|Qt::AlignBottom"),
                               ("underscore_right", 10, "Qt::AlignLeft|Qt::AlignBottom")):
        form.add("QLabel", name, geometry=KEY_RECTS[p], font=CALIBRI, mouseTracking=True, acceptDrops=True,
                 styleSheet="background-color:  transparent;", frameShape=BOX, alignment=Set(alignment),
                 margin=2, text=letters.HOME_ROW_MARKS[name])

    form.add("QLabel", "Shift_Alt_Sign", geometry=SHIFT_ALT_SIGN_RECT,
             font=Font(family="MS Shell Dlg 2", size=8, weight=50, italic=False, bold=False),
             mouseTracking=True, acceptDrops=True, styleSheet='\nfont: 8pt "MS Shell Dlg 2";\n',
             frameShape=BOX, alignment=CENTRED, text=SHIFT_ALT_SIGN_TEXT)

    for i, (x, y) in enumerate(PARKED_CHARS, 1):
        form.add("QLabel", f"char{i}", geometry=(x, y, 54, 54), font=CALIBRI, mouseTracking=True,
                 styleSheet="background-color: transparent;", frameShape=BOX,
                 alignment=Set("Qt::AlignRight|Qt::AlignTop"), text="char1")
