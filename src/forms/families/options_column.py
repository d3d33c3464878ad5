"""Keyboard Options column (hover size and display mode samples), instruction side panels, A key's map."""
from uiwriter import Enum, Font, Set

from richtext import document, para, span

MS = "MS Shell Dlg 2"
AU = "arial unicode ms"
CENTER = Set("Qt::AlignCenter")
NOFOCUS = Enum("Qt::NoFocus")
BOX = Enum("QFrame::Box")
TICK = "\u221a"
TICK_SHEET = 'color: rgb(0, 0, 255);\nfont: 9pt "MS Shell Dlg 2";'
CAPTION_SHEET = 'color: rgb(0, 0, 0);\nfont: 9pt "MS Shell Dlg 2";'
O_SIGN = "\u094b"
SAMPLE_LETTER = "    " + O_SIGN + " "  # pushed into the bottom-right corner like a key glyph


def _font(family, size=None):
    return Font(family=family, size=size, weight=50, italic=False, bold=False)


def _column_head(form):
    form.add("QLabel", "labelKeyboardOptions", geometry=(1012, 6, 179, 21), alignment=CENTER,
             styleSheet='background-color: rgb(0, 0, 127);\nfont: 14pt "MS Shell Dlg 2";', text="Keyboard Options")
    form.add("QPushButton", "options", geometry=(1006, 44, 93, 51), focusPolicy=NOFOCUS,
             toolTip=document([para("Madness")], MS, 9), text="Advanced\n Keybaord\nOptions")
    form.add("QFrame", "vl1_13", geometry=(1098, 28, 14, 81), frameShape=Enum("QFrame::VLine"),
             frameShadow=Enum("QFrame::Sunken"), lineWidth=1, midLineWidth=0)


def _hover_size(form):
    form.add("QLabel", "russianColor_3", geometry=(1126, 28, 71, 29), alignment=Set("Qt::AlignTop|Qt::AlignHCenter"),
             styleSheet='font: 9pt "MS Shell Dlg 2";\ncolor: black;', text="Mouseover\nSize")
    for name, x, size in (("Normal", 1126, 11), ("Big", 1174, 16)):
        form.add("QLabel", f"check{name}", geometry=(x + 8, 55, 14, 16), styleSheet=TICK_SHEET, text=TICK)
        form.add("QLabel", f"rcFont{name}", geometry=(x, 70, 26, 26), font=_font(AU, size), mouseTracking=True,
                 acceptDrops=True, frameShape=BOX, styleSheet="background-color: rgb(0, 0, 0);", alignment=CENTER,
                 text=O_SIGN)
    for name, x, w, text in (("normal", 1114, 39, "Normal"), ("big", 1170, 28, "Big")):
        form.add("QLabel", name, geometry=(x, 96, w, 15), font=Font(family=MS, size=9, weight=50),
                 mouseTracking=True, styleSheet=CAPTION_SHEET, alignment=Set("Qt::AlignBottom|Qt::AlignHCenter"),
                 text=text)


def _display_mode(form):
    form.add("QLabel", "lettersDisplayed", geometry=(1000, 128, 185, 16), alignment=CENTER, styleSheet=CAPTION_SHEET,
             text=" Letters Displayed")
    bottom_right = Set("Qt::AlignRight|Qt::AlignBottom")
    top_left = Set("Qt::AlignLeft|Qt::AlignTop")
    samples = (
        ("rcNone", (1004, 158), _font(MS, 12), bottom_right,
         dict(styleSheet='background-color: black;\nfont: 12pt "MS Shell Dlg 2";')),
        ("rcRussian", (1060, 158), _font(AU, 12), bottom_right, dict(margin=-2, text=SAMPLE_LETTER)),
        ("rcEnglish", (1126, 158), _font(AU, 10), top_left, dict(text="A")),
        ("rcBoth", (1174, 158), _font(AU, 10), top_left, dict(text="A")),
        ("rc11", (1174, 159), _font(AU, 12), bottom_right, dict(margin=-2, text=SAMPLE_LETTER)),
    )
    for name, (x, y), font, align, extra in samples:
        form.add("QLabel", name, geometry=(x, y, 26, 26), font=font, mouseTracking=True, frameShape=BOX,
                 textFormat=Enum("Qt::PlainText"), alignment=align, **extra)
    for tick, tick_x, caption, x, w, text in (("checkNone", 1012, "none", 996, 42, "None"),
                                              ("checkRussian", 1068, "russian2", 1042, 66, "Korvelin"),
                                              ("checkEnglish", 1134, "english", 1116, 48, "English"),
                                              ("checkBoth", 1182, "both", 1170, 37, "Both")):
        form.add("QLabel", tick, geometry=(tick_x, 144, 14, 16), styleSheet=TICK_SHEET, text=TICK)
        form.add("QLabel", caption, geometry=(x, 186, w, 15), mouseTracking=True, styleSheet=CAPTION_SHEET,
                 alignment=CENTER, text=text)


def _kaiti(text, size=None):
    return span(text, "KaiTi", size)


LEFT_PANEL = document([para(*runs, center=True, top=12) for runs in (
    (_kaiti("Keyboard", 9), " ", _kaiti("entry", 9), " "),
    (_kaiti("lights up", 9), " "),
    (_kaiti("keyboard", 9), _kaiti(" ", 12), _kaiti("&", 9), " "),
    (_kaiti("Alphabet", 9), " ", _kaiti("Bar.", 9), " "),
)], MS, 8)
# The body is 9pt already, so the words change only the family.
RIGHT_PANEL = document([para(*runs, center=True, top=12) for runs in (
    (_kaiti("Mouse over "),),
    (_kaiti("Korvelin "),),
    (_kaiti("Alphabet Bar "),),
    (_kaiti("or keyboard to"),),
    (" ", _kaiti("find its match")),
)], MS, 9)
# The left panel's second-language twin; parked below the window and never shown.
LEFT_PANEL_R = document([para(t, center=True, bottom=12) for t in (
    " \u041a\u043b\u0430\u0432\u0438\u0448\u043d\u044b\u0439 \u0432\u0445\u043e\u0434 ",
    "\u043e\u0441\u0432\u0435\u0449\u0430\u0435\u0442 ",
    "\u043d\u0430 \u044d\u043a\u0440\u0430\u043d\u0435 ",
    "\u043a\u043b\u0430\u0432\u0438\u0430\u0442\u0443\u0440\u0430 ",
    "+ ",
    "\u0420\u0443\u0441\u0441\u043a\u0438\u0439 \u044f\u0437\u044b\u043a ",
    "\u0411\u0430\u0440 \u0430\u043b\u0444\u0430\u0432\u0438\u0442\u0430 ",
)], MS, 9)


def _side_panels(form):
    panel_8pt = 'color: rgb(0, 0, 0);\nfont: 8pt "MS Shell Dlg 2";'
    panel_9pt = 'color: rgb(0, 0, 0);\nfont: 9pt "MS Shell Dlg 2";'
    form.add("QPushButton", "buttonInstructionsLeft", geometry=(10, 524, 41, 16), focusPolicy=NOFOCUS, text="<")
    form.add("QLabel", "labelInstructionsLeft", geometry=(6, 559, 111, 101), styleSheet=panel_8pt, text=LEFT_PANEL)
    form.add("QLabel", "labelInstructionsLeft_r", geometry=(192, 1126, 101, 191), styleSheet=panel_9pt,
             text=LEFT_PANEL_R)
    form.add("QPushButton", "buttonInstructionsRight", geometry=(1164, 524, 41, 16), focusPolicy=NOFOCUS, text="<")
    form.add("QLabel", "labelInstructionsRight", geometry=(1094, 540, 111, 117), styleSheet=panel_9pt,
             text=RIGHT_PANEL)


def _a_keys_map(form):
    """One sample key tile (the Z key) with a caption beside each corner's layer."""
    form.add("QPushButton", "aKeysMap", geometry=(10, 406, 41, 16), focusPolicy=NOFOCUS, text="<")
    face = 'background-color: transparent;\ncolor: white;\nfont: {}pt "arial unicode ms";'
    layers = (
        ("aKeysMap5", _font("Calibri"), CENTER, "background-color: rgb(0, 0, 0);", None),
        ("aKeysMap4", _font(AU, 13), Set("Qt::AlignLeft|Qt::AlignTop"), face.format(13), " Z"),
        ("aKeysMap3", _font(AU, 16), Set("Qt::AlignRight|Qt::AlignBottom"), face.format(16), "\u0946 "),
        ("aKeysMap2", _font(AU, 16), Set("Qt::AlignRight|Qt::AlignTop"), face.format(16), "\u090e "),
        ("aKeysMap1", _font(AU, 16), Set("Qt::AlignLeft|Qt::AlignBottom"),
         'font: 16pt "arial unicode ms";\nbackground-color: transparent;\ncolor: white;', " \u0953"),
    )
    for name, font, align, sheet, text in layers:
        extra = {} if text is None else {"text": text}
        form.add("QLabel", name, geometry=(27, 430, 54, 54), font=font, mouseTracking=True, styleSheet=sheet,
                 frameShape=BOX, alignment=align, margin=0, indent=-1, **extra)
    small = 'color: rgb(0, 0, 0);\nfont: 8pt "MS Shell Dlg 2";'
    for name, rect, text in (("aKeysMapShift", (86, 434, 35, 13), "Shift"),
                             ("aKeysMapNormal", (86, 465, 35, 13), "Normal"),
                             ("aKeysMapAlt", (7, 465, 19, 16), "Alt"),
                             ("aKeysMapText", (24, 486, 61, 16), "A key's map")):
        form.add("QLabel", name, geometry=rect, styleSheet=small, text=text)


def build(form):
    _column_head(form)
    _hover_size(form)
    _display_mode(form)
    _side_panels(form)
    _a_keys_map(form)
