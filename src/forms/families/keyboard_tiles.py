"""Key tiles: backgrounds, legends and shields of the 47 character keys, the eight
special keys' backgrounds and captions, and the legend labels parked below the window."""
from uiwriter import Enum, Font, Set

import letters
from keygrid import KEY_RECTS, NUMBER_ROW, SPECIAL_KEYS

CENTRED = Set("Qt::AlignCenter")
TOP_LEFT = Set("Qt::AlignLeft|Qt::AlignTop")
TOP_RIGHT = Set("Qt::AlignRight|Qt::AlignTop")

# Legends that let drags through (the rest of the number row and the punctuation keys do not).
LEGENDS_WITH_DROPS = set(range(1, 13)) | set(range(14, 28)) | {43}

# Shields with an (empty) caption of their own; the others get no caption step.
CAPTIONED_SHIELDS = {1, 10, 11, 14}

# Special keys: own sheets of background and caption, given line by line.
SPECIAL_SHEETS = {
    "Caps Lock": ("color: rgb(255, 255, 255);\nbackground-color: rgb(0, 0, 0);",
                  "color: rgb(255, 255, 255);\nbackground-color:  transparent;"),
    "Space": ("background-color: rgb(0, 0, 0);\ncolor: rgb(255, 255, 255);",
              "background-color: transparent;\ncolor: rgb(255, 255, 255);"),
    "Enter": ("background-color: rgb(0, 0, 0);\ncolor: rgb(255, 255, 255);",
              "background-color:   transparent;\ncolor: rgb(255, 255, 255);"),
    "right Shift": ("background-color: rgb(0, 0, 0);\n",
                    "background-color:   transparent;\ncolor: rgb(255, 255, 255);\nborder:  2px  solid  blue ;"),
    "left Shift": ("background-color: rgb(0, 0, 0);\n",
                   "color: rgb(255, 255, 255);\nbackground-color: transparent;\nborder:  2px  solid  blue ;"),
    "Alt": ("background-color: rgb(0, 0, 0);",
            "color: rgb(255, 255, 255);\nbackground-color: transparent;\nborder:  2px  solid  green;"),
    "Backspace": ("background-color: rgb(0, 0, 0);\ncolor: rgb(255, 255, 255);",
                  "background-color:    transparent;\ncolor: rgb(255, 255, 255);"),
    "Tab": ("color: rgb(255, 255, 255);\nbackground-color: rgb(0, 0, 0);",
            "color: rgb(255, 255, 255);\nbackground-color:  transparent;\n"),
}
SPECIAL_WITH_DROPS = {"Caps Lock", "left Shift", "Alt", "Tab"}

# Parked legends: number -> (x, y, own sheet or None); all 54 x 54.
PARKED = {
    48: (10, 906, None), 51: (18, 878, None), 52: (88, 876, None),
    53: (92, 918, "background-color: transparent;"), 54: (168, 868, "background-color: transparent;"),
    55: (248, 862, "background-color: transparent;"), 56: (334, 858, "background-color: transparent;"),
    57: (468, 906, "background-color: transparent;"), 58: (396, 894, "background-color: transparent;"),
    59: (394, 922, None), 60: (466, 920, "background-color: transparent;"),
    61: (548, 916, "background-color: transparent;"), 62: (616, 914, "background-color: transparent;"),
    63: (610, 982, "background-color: transparent;"), 64: (744, 902, None), 65: (824, 892, None),
    66: (892, 890, None), 67: (896, 926, None),
}


def tile_label(form, name, rect, alignment, drops=False, sheet=None, **more):
    """A label of the keyboard: the shared Calibri font, mouse tracking, box frame."""
    props = dict(font=Font(family="Calibri"), mouseTracking=True)
    if drops:
        props["acceptDrops"] = True
    if sheet is not None:
        props["styleSheet"] = sheet
    props.update(frameShape=Enum("QFrame::Box"), alignment=alignment)
    props.update(more)
    return form.add("QLabel", name, geometry=rect, **props)


def build(form):
    for p, rect in KEY_RECTS.items():
        tile_label(form, f"bg{p}", rect, CENTRED, drops=p not in NUMBER_ROW, text="")
        tile_label(form, f"label{p}_3", rect, TOP_LEFT, drops=p in LEGENDS_WITH_DROPS,
                   text=letters.key_legend_text(p))
        shield_caption = {"text": ""} if p in CAPTIONED_SHIELDS else {}
        tile_label(form, f"shield{p}", rect, CENTRED, drops=p not in NUMBER_ROW,
                   sheet="background-color:  transparent;", **shield_caption)
    for key, (rect, bg, caption, _picture) in SPECIAL_KEYS.items():
        bg_sheet, caption_sheet = SPECIAL_SHEETS[key]
        drops = key in SPECIAL_WITH_DROPS
        tile_label(form, bg, rect, CENTRED, drops=drops, sheet=bg_sheet, text="")
        tile_label(form, caption, rect, CENTRED, drops=drops, sheet=caption_sheet,
                   text=letters.SPECIAL_KEY_CAPTIONS[caption])
    for n, (x, y, sheet) in PARKED.items():
        tile_label(form, f"label{n}_3", (x, y, 54, 54), TOP_RIGHT, sheet=sheet,
                   text=letters.parked_legend_text(n))
