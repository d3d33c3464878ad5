"""Alphabet Bar sections: backdrops, shields, game-type buttons, legend, row rules and markers."""
from uiwriter import Enum, Font, Pixmap, Set

from richtext import document, para, span

MS = "MS Shell Dlg 2"
WD3 = "Wingdings 3"
WEB = "Webdings "  # the family name ends in a blank

# A picture beside the program, not among its resources; normally absent, and then the
# backdrops show the plain grey of the window sheet.
BACKDROP_PICTURE = "../korvelin-extras/sectionBackdrop.png"

# name: backdrop rectangle, caption (name, rectangle, text), shield rectangle
SECTIONS = {
    "Everything": ((4, 258, 125, 53), ("label_10", (8, 262, 103, 18), "Everything !!"), (13, 276, 120, 38)),
    "Vowels": ((4, 316, 424, 85), ("label_9", (10, 320, 57, 18), "Vowels"), (309, 303, 122, 42)),
    "NumberLine": ((432, 289, 351, 113), ("label_13", (436, 292, 113, 18), "Number Line"), (630, 285, 123, 34)),
    "Various": ((787, 253, 275, 149), ("various", (796, 268, 67, 18), "Various"), (941, 247, 123, 39)),
    "Consonants": ((1066, 253, 140, 263), ("label_11", (1076, 283, 99, 18), "Consonants"), (1086, 246, 125, 41)),
}
CAPTION_SHEET = 'color: blue;\nfont: 12pt "MS Shell Dlg 2";\nfont-weight: bold;'

# x of the Reverse, Random and Forward buttons, and the row's y. In the Everything block
# the Random button overlaps both neighbours by a pixel.
BUTTON_ROWS = {"All": ((19, 48, 97), 282), "Vowels": ((316, 346, 396), 318),
               "NumberLine": ((638, 668, 718), 291), "Various": ((946, 976, 1026), 256),
               "Consonants": ((1092, 1122, 1172), 257)}
FORWARD, REVERSE, RANDOM = "[", "Z", "sq"  # symbol-font characters


def doc(family, size, paragraphs):
    """A rich tool tip, body font first as the tables read."""
    return document(paragraphs, family, size)


def _one(text, **kw):
    return [para(text, **kw)]


def _random_tip(first, second, size=8, top=12):
    return [para(span(first, size=size), top=top, bottom=top), para(span(second, size=size), top=top, bottom=top)]


STOPS_200 = "Stops when there are 200 correct entries. "
TOOLTIPS = {
    "pbForwardVowels": doc(WD3, 18, [para(span("Forward order", MS, 9), top=12, bottom=12)]),
    "pbReverseVowels": doc(MS, 9, _one("Reverse order", top=12, bottom=12)),
    "pbRandomVowels": doc(MS, 9, _random_tip("Random order.", "Stops at 200 correct entries.")),
    "pbForwardConsonants": doc(MS, 9, [para(span("Forward order", size=8))]),
    "pbReverseConsonants": doc(MS, 9, [para(span("Reverse order", size=8), top=12, bottom=12)]),
    "pbRandomConsonants": doc(MS, 9, _random_tip("Random order. ", STOPS_200)),
    "pbForwardVarious": doc(WD3, 18, [para(span("Forward order", MS, 9), top=12, bottom=12)]),
    "pbReverseVarious": doc(MS, 9, [para(span("Reverse order", size=8), top=12, bottom=12)]),
    "pbRandomVarious": doc(MS, 9, _random_tip("Random order. ", STOPS_200)),
    "pbForwardNumberLine": doc(MS, 9, [para(span("Forward order", size=8), top=12, bottom=12)]),
    "pbReverseNumberLine": doc(MS, 9, [para(span("Reverse order", size=8), top=12, bottom=12)]),
    "pbRandomNumberLine": doc(MS, 9, _random_tip("Random order", STOPS_200)),
    "pbForwardAll": doc(MS, 9, _one("Vowels, consonants, various, then number line. ", top=12, bottom=12)),
    "pbReverseAll": doc(MS, 9, _one("Number line, various, consonants, then vowels. ", top=12, bottom=12)),
    "pbRandomAll": doc(WEB, 16, [para(span(t, MS, 9), top=12, bottom=12)
                                 for t in ("Random order. ", STOPS_200)]),
}

LEGEND_SHEET = ('font: 11pt "MS Shell Dlg 2";\nbackground-color: rgb(243, 243, 243);\nborder-radius: 8px;\n'
                'border: 1px solid gray;\ncolor: black;')
FORWARD_LEGEND_SHEET = ('font: 11pt "MS Shell Dlg 2";\nbackground-color: rgb(243, 243, 243);\ncolor: black;\n'
                        'border-radius: 8px;\nborder: 1px solid gray;')

RULE_GREY = "border: 1px solid rgb(36, 36, 36);\nbackground-color: rgb(36, 36, 36);"
RULE_GREEN = "border: 1px solid rgb(0, 170, 0);\nbackground-color: rgb(0, 85, 0);"
RULE_BLUE = "border: 1px solid blue;\nbackground-color: rgb(0, 0, 255);"
RULES = {"b7": ((755, 296, 252, 3), RULE_GREY), "b3": ((755, 312, 252, 3), RULE_GREY),
         "g3": ((458, 321, 596, 3), RULE_GREEN), "g4": ((458, 338, 596, 3), RULE_GREEN),
         "b4": ((8, 347, 954, 3), RULE_BLUE), "b5": ((8, 364, 954, 3), RULE_BLUE)}

MARKERS = {
    "label_6": ((440, 323, 31, 16), 'font: 11pt "MS Shell Dlg 2";\nfont-weight: bold;\ncolor: rgb(0, 170, 0);', "Alt"),
    "shift": ((960, 348, 45, 16), 'color: blue;\nfont: 11pt "MS Shell Dlg 2";\nfont-weight: bold;', "Shift"),
    "shift2": ((1004, 298, 33, 15), 'color: rgb(36, 36, 36);\nfont: 10pt "MS Shell Dlg 2";\nfont-weight: bold;',
               "Shift"),
    # The font shorthand after the weight resets it: the plus sign is drawn in normal weight.
    "alt2_2": ((1034, 298, 9, 15), 'color: black;\nfont-weight: bold;\nfont: 10pt "MS Shell Dlg 2";', "+"),
    "alt3": ((1042, 298, 23, 15), 'font: 10pt "MS Shell Dlg 2";\nfont-weight: bold;\ncolor: rgb(36, 36, 36);', "Alt"),
    "label_7": ((193, 395, 21, 16), 'font: 8pt "MS Shell Dlg 2";\nfont-weight: bold;\ncolor: rgb(0, 170, 0);', "Alt"),
    "shift_2": ((216, 395, 29, 16), 'color: blue;\nfont: 8pt "MS Shell Dlg 2";\nfont-weight: bold;', "Shift"),
}


def build(form):
    for sec, (back, (cap_name, cap_rect, cap_text), shield) in SECTIONS.items():
        form.add("QLabel", f"bg{sec}", geometry=back, pixmap=Pixmap(BACKDROP_PICTURE), scaledContents=False)
        form.add("QLabel", f"shield{sec}", geometry=shield, frameShape=Enum("QFrame::NoFrame"))
        form.add("QLabel", cap_name, geometry=cap_rect, styleSheet=CAPTION_SHEET, text=cap_text)

    for group, (xs, y) in BUTTON_ROWS.items():
        for x, (name, w, caption) in zip(xs, (("Reverse", 30, REVERSE), ("Random", 50, RANDOM),
                                              ("Forward", 30, FORWARD))):
            button = f"pb{name}{group}"
            form.add("QPushButton", button, geometry=(x, y, w, 25), focusPolicy=Enum("Qt::NoFocus"),
                     toolTip=TOOLTIPS[button], text=caption)

    # Legend of the three symbols in the top bar.
    for name, x, sheet, caption, tip in (("reverse", 196, LEGEND_SHEET, "Reverse", "Reverse order"),
                                         ("reverse_2", 260, LEGEND_SHEET, "Random", "Random order"),
                                         ("forward", 324, FORWARD_LEGEND_SHEET, "Forward", "Forward order")):
        form.add("QLabel", name, geometry=(x, 59, 64, 18), styleSheet=sheet, alignment=Set("Qt::AlignCenter"),
                 toolTip=doc(MS, 11, _one(tip)), text=caption)
    legend_buttons = (
        ("pbReverseVowels_2", (216, 80, 30, 25), doc(WD3, 18, [para(span("Reverse ORder", MS, 9))]), REVERSE),
        ("pbRandomVowels_2", (268, 80, 50, 25),
         doc(WEB, 16, [para(span(t, MS, 9), top=12, bottom=12)
                       for t in ("Random order.", "Stops at 200 correct entries.")]), RANDOM),
        ("pbForwardVowels_2", (341, 80, 30, 25), doc(MS, 9, _one("Forward order", top=12, bottom=12)), FORWARD),
    )
    for name, rect, tip, caption in legend_buttons:
        form.add("QPushButton", name, geometry=rect, focusPolicy=Enum("Qt::NoFocus"), toolTip=tip, text=caption)

    for name, (rect, sheet) in RULES.items():
        form.add("QLabel", name, geometry=rect, font=Font(family="Calibri"), mouseTracking=True, acceptDrops=True,
                 styleSheet=sheet, frameShape=Enum("QFrame::Box"), alignment=Set("Qt::AlignRight|Qt::AlignBottom"))

    for name, (rect, sheet, caption) in MARKERS.items():
        form.add("QLabel", name, geometry=rect, styleSheet=sheet, text=caption)
