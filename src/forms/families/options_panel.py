"""Advanced Keyboard Options panel: the frame `frame` and its 150 children.

Colour groups hang on the top-left corner of their Custom Color On button; the
GIF chooser, the notes column, the themes row and the furniture have their own
rectangles. Children are created in CREATION order and raised in the same
order, except `dragAndDrop`, which is raised last.
"""
from uiwriter import Enum, Font, Pixmap, Set
from richtext import document, empty, para, span

PANEL = "frame"
PIC = ":/new/prefix1/"
LEFT_VCENTER = Set("Qt::AlignLeft|Qt::AlignVCenter")
RIGHT_BOTTOM = Set("Qt::AlignRight|Qt::AlignBottom")
LETTER = "    \u094B "  # the vowel sign the key-colour swatches show in their colour
ARIAL11 = Font(family="arial unicode ms", size=11, bold=False, italic=False, weight=50)


def shell(size):
    return Font(family="MS Shell Dlg 2", size=size, bold=False, italic=False, weight=50)


CREATION = """
black ins3 korvelinGo imgEnglish swapBox russianColor_2 radioRain tnGlassSwirl mainReciever kboardColor1
imgIndia kpBGcustom keyNormalTextBox bgCustomReciever extremeKeyboard label_12 kpBGgo engTextBox ins4 bgRed
keyNormalColor3 mainColor4 kpBGcolor3 kpBGreciever kpCustom mainCustom tnLotusRays bgWhite kpBGcolor_3
swapText kboardCustom kpColor3 bgCustom tnSwirl1 korvelinReciever korvelinTextBox korvelinKeyColor4 kpColor2
tnTunnel radioVortex kpBGcolor kboardColor2 imgEnglish_2 colorMadness kpColor5 keyNormalColor5 ins1 tnNone
keyNormalCustom vl1_12 kboardReciever radioGlassSwirl label_5 tnDiscoBall kpColorReciever mouse keyNormalGo
radioSwirl bgCustomTextBox kpColor1 korvelinKeyColor3 mainColor3 radioNone engGo kpTextBox korvelinKeyColor2
vl1_15 mainColor1 tnMarbleTransparent engCustom dragAndDropButton reset kpBGcolor_2 keyNormalCustomReciever
resetArrow2 resetArrow1 tnVortex radioSheep engKeyColor2 kpBGcolor5 label_8 tnLakshmi bgBlue keyNormalColor1
radioLotusRays kpBGcolor1 radioCandle kboardColor5 vl1_20 kboardGo tnCandle engKeyColor3 korvelinCustom
engReciever radioDiscoBall ins2 radioPulsingLight tnRain mainColor5 kpBGTextBox radioSnow korvelinKeyColor5
label_4 tnTwist kpBGcolor4 dragAndDrop keyNormalColor4 radioLakshmi tnKittyWalk imgIndia_2 vl1_16
tnAnimatedLotus kpBGcolor2 engKeyColor5 radioKittyWalk tnSnow kboardColor3 radioMarbleTransparent kpBGcolor_4
kpGo bgBlack kpColor4 korvelinKeyColor1 bgGo keyNormalColor2 tnSheep mainGo kboardColor4 black_2
tnPulsingLight vl1_21 closeX radioTwist kboardTextBox mainColor2 kpBGcolor_5 engKeyColor4 radioTunnel
black_15 dottedBox engKeyColor1 mainTextBox bgGreen radioAnimatedLotus theme1 theme2 theme3 normalGif
expandGif black_3
""".split()
RAISED_LAST = "dragAndDrop"


# --- rich tooltips --------------------------------------------------------------

def calibri(*paras):
    return document(list(paras), "Calibri")


def arial(*paras):
    return document(list(paras), "arial unicode ms", 11)


def lines(*texts):
    """Paragraphs from texts; None stands for an empty paragraph."""
    return [empty() if t is None else para(t) for t in texts]


PURPLE = '"purple"'

# --- colour groups --------------------------------------------------------------
# Columns of origins, swatch x offsets per column and the receiver's offset R.
COLUMN_X = {1: 374, 2: 639, 3: 822, 4: 1008}
ROW_Y = {"upper": 92, "lower": 212}
SWATCH_DX = {1: (2, 34, 68, 102, 136), 2: (2, 34, 68, 98, 132), 3: (2, 34, 68, 98, 132),
             4: (2, 35, 67, 99, 132)}
SWATCH_DY = {"upper": -26, "lower": -28}
RECEIVER_DX = {1: 136, 2: 136, 3: 134, 4: 135}

CAPTION_PLAIN = ' \nfont: 9pt "MS Shell Dlg 2";\n\ncolor: black;'
CAPTION_TRACKED = 'color: rgb(0, 0, 0);\nfont: 9pt "MS Shell Dlg 2";'

# Each group: column, row, letter group?, caption (name, rect, text, sheet, tracked),
# custom button, line edit (text), Go, receiver (sheet, tooltip), swatches left to right
# as (name, sheet, tooltip, what's this).
GROUPS = [
    dict(col=1, row="upper", letters=True,
         caption=("black_2", (378, 42, 55, 16), "Key Color All", CAPTION_TRACKED, True),
         custom="keyNormalCustom", edit=("keyNormalTextBox", "rgb(255, 0, 255)"), go="keyNormalGo",
         receiver=("keyNormalCustomReciever",
                   'color:   rgb(255, 0, 255);\n font: 11pt "arial unicode ms"; \n\nbackground-color:   black;\n\n\n',
                   None),
         swatches=[
             ("keyNormalColor2", 'background-color:  black;\ncolor: white;\n \n font: 11pt "arial unicode ms"; ',
              arial(para("color: white")), None),
             ("keyNormalColor4", 'background-color: black;\n font: 11pt "arial unicode ms"; \ncolor: rgb(0, 255, 127);',
              arial(para("color: rgb(0, 255, 127)")), None),
             ("keyNormalColor3", 'background-color: black;\n font: 11pt "arial unicode ms"; \ncolor: brown;',
              arial(para("color: brown")), None),
             ("keyNormalColor5", 'background-color: black;\n font: 11pt "arial unicode ms"; \ncolor:  orangered;',
              arial(para("color: orangered")), None),
             ("keyNormalColor1", 'background-color:   black;\nfont: 11pt "arial unicode ms"; \ncolor: red;',
              arial(para("color: red")), None),
         ]),
    dict(col=1, row="lower", letters=False,
         caption=("black", (378, 158, 135, 16), "Key Background Color", CAPTION_TRACKED, True),
         custom="bgCustom", edit=("bgCustomTextBox", "gold"), go="bgGo",
         receiver=("bgCustomReciever", " background-color:  gold;\n\n\n",
                   calibri(*lines(" background-color:  gold", None, "Recieves new color"))),
         swatches=[
             ("bgBlack", "background-color: black;\n ", calibri(para("background-color:  black")), None),
             ("bgWhite", "background-color:  white;\n \n  ", calibri(para("background-color:  white")), None),
             ("bgBlue", "background-color: blue;\n ", calibri(para("background-color: blue")), None),
             ("bgGreen", "background-color: green;\n ", calibri(para("background-color: green")), None),
             ("bgRed", "background-color:    red;\n ", calibri(para("background-color:    red")), None),
         ]),
    dict(col=2, row="upper", letters=True,
         caption=("kpBGcolor_2", (640, 42, 53, 18), "Key Color English ", CAPTION_PLAIN, False),
         custom="engCustom", edit=("engTextBox", "green"), go="engGo",
         receiver=("engReciever",
                   'color:   green;\n\n background-color: black;\n font: 11pt "arial unicode ms"; \n\n',
                   calibri(*lines("Background-color: green", None, "Recieves new color"))),
         swatches=[
             ("engKeyColor1", 'color: white;\n background-color: black;\n font: 11pt "arial unicode ms"; ',
              calibri(para("background-color: white")), None),
             ("engKeyColor2", 'color: rgb(37, 0, 56);\n\n background-color: black;\n font: 11pt "arial unicode ms"; ',
              calibri(para("background-color: rgb(37, 0, 56)")), None),
             ("engKeyColor3", 'color: red;\n \n background-color: black;\n font: 11pt "arial unicode ms"; \n ',
              calibri(para("background-color: red"), empty()), None),
             ("engKeyColor4",
              'color: hotpink;\nbackground-color: black;\n font: 11pt "arial unicode ms"; \n \n \n ',
              calibri(para("background-color: hotpink")), None),
             ("engKeyColor5", 'color:   gold;\n background-color: black;\n font: 11pt "arial unicode ms"; ',
              calibri(para("background-color: gold")), None),
         ]),
    dict(col=2, row="lower", letters=True,
         caption=("kpBGcolor_3", (638, 158, 59, 18), " Key Color Korvelin", CAPTION_PLAIN, False),
         custom="korvelinCustom", edit=("korvelinTextBox", "green"), go="korvelinGo",
         receiver=("korvelinReciever",
                   'color:   green;\n background-color: black;\n font: 11pt "arial unicode ms"; \n\n',
                   calibri(*lines("Background-color: green", None, "Recieves new color"))),
         swatches=[
             ("korvelinKeyColor1",
              'color: rgb(255, 255, 255);\nbackground-color: black;\n font: 11pt "arial unicode ms"; ',
              calibri(para("background-color: white")), None),
             ("korvelinKeyColor2", 'color: rgb(37, 0, 56);\nbackground-color: black;\n font: 11pt "arial unicode ms"; ',
              calibri(para("background-color: rgb(37, 0, 56)")), None),
             ("korvelinKeyColor3", 'color: red;\n \nbackground-color: black;\n font: 11pt "arial unicode ms"; \n ',
              calibri(para("background-color: red"), empty()), None),
             ("korvelinKeyColor4",
              '\nbackground-color: black;\n font: 11pt "arial unicode ms"; \n color: hotpink;\n\n\n ',
              calibri(para("background-color: hotpink")), None),
             ("korvelinKeyColor5", 'color:   gold;\n background-color: black;\n font: 11pt "arial unicode ms"; ',
              calibri(para("background-color: gold")), None),
         ]),
    dict(col=3, row="upper", letters=True,
         caption=("russianColor_2", (826, 42, 160, 16), "Key Press Color",
                  '\nfont: 9pt "MS Shell Dlg 2";\n\ncolor: black;', False),
         custom="kpCustom", edit=("kpTextBox", "#6e6e6e"), go="kpGo",
         receiver=("kpColorReciever",
                   'color:   #6e6e6e;\n font: 11pt "arial unicode ms"; \n\nbackground-color:   black;\n\n\n',
                   arial(*lines("color:   #6e6e6e", None, "Recieves new color"))),
         swatches=[
             ("kpColor3", 'color:   black;\n font: 11pt "arial unicode ms"; \n\nbackground-color:   black;\n\n\n',
              arial(para("color:   black")), None),
             ("kpColor4", 'color:   orange;\n font: 11pt "arial unicode ms"; \n\nbackground-color:   black;\n\n\n',
              arial(para("color:   orange")), None),
             ("kpColor1",
              'color: rgb(0, 170, 0);\n font: 11pt "arial unicode ms"; \n\nbackground-color:   black;\n\n\n',
              arial(para("color: rgb(0, 170, 0)")), None),
             ("kpColor5",
              'color: rgb(255, 0, 255);\nfont: 11pt "arial unicode ms"; \n\nbackground-color:   black;\n\n\n',
              arial(para("color: rgb(255, 0, 255)")), None),
             ("kpColor2",
              'color: rgb(106, 146, 255);\n font: 11pt "arial unicode ms"; \n\nbackground-color:   black;\n\n\n',
              arial(para("color: rgb(106, 146, 255)")), None),
         ]),
    dict(col=3, row="lower", letters=False,
         caption=("kpBGcolor", (826, 158, 160, 18), "Key Press Background Color", CAPTION_PLAIN, False),
         custom="kpBGcustom", edit=("kpBGTextBox", "orangered"), go="kpBGgo",
         receiver=("kpBGreciever", "\nbackground-color:   orangered;\n\n\n",
                   calibri(*lines("Background-color: green", None, "Recieves new color"))),
         swatches=[
             ("kpBGcolor3", "background-color: white;\n ", calibri(para("background-color: white")), None),
             ("kpBGcolor4", "background-color: rgb(37, 0, 56);\n ", calibri(para("background-color: rgb(37, 0, 56)")),
              None),
             ("kpBGcolor2", "background-color: red;\n \n \n ", calibri(para("background-color: red"), empty()), None),
             ("kpBGcolor5", "background-color: hotpink;\n\n \n \n ", calibri(para("background-color: hotpink")), None),
             ("kpBGcolor1", "background-color:   gold;\n ", calibri(para("background-color: gold")), None),
         ]),
    dict(col=4, row="upper", letters=False,
         caption=("kpBGcolor_4", (1012, 42, 160, 18), "Keyboard Background Color", CAPTION_PLAIN, False),
         custom="kboardCustom", edit=("kboardTextBox", "orangered"), go="kboardGo",
         receiver=("kboardReciever", "\nbackground-color:   orangered;\n\n\n",
                   calibri(*lines("Background-color: green", None, "Recieves new color"))),
         swatches=[
             ("kboardColor1", "background-color: transparent;\nborder: 1px dotted black;\n ",
              calibri(para("none")), None),
             ("kboardColor3", "background-color: red;\n \n \n ", calibri(para("background-color: red"), empty()),
              calibri(para("background-color: red"))),
             ("kboardColor2", "background-color: rgb(37, 0, 56);\n ",
              calibri(para("background-color: rgb(37, 0, 56)"), para(PURPLE)), None),
             ("kboardColor4", "background-color: hotpink;\n\n \n \n ", calibri(para("background-color: hotpink")), None),
             ("kboardColor5", "background-color:   gold;\n ", calibri(para("background-color: gold")), None),
         ]),
    dict(col=4, row="lower", letters=False,
         caption=("kpBGcolor_5", (1012, 158, 160, 18), "Entire Background Color",
                  ' font: 9pt "MS Shell Dlg 2";\n\ncolor: black;', False),
         custom="mainCustom", edit=("mainTextBox", "orangered"), go="mainGo",
         receiver=("mainReciever", "\nbackground-color:   orangered;\n\n\n",
                   calibri(*lines("Background-color: green", None, "Recieves new color"))),
         swatches=[
             ("mainColor1", "background-color: transparent;\nborder: 1px dotted black;\n ",
              calibri(para("none")), None),
             ("mainColor3", "background-color: red;\n \n \n ", calibri(para("background-color: red"), empty()),
              calibri(para("background-color: red"))),
             ("mainColor2", "background-color: rgb(37, 0, 56);\n ",
              calibri(para("background-color: rgb(37, 0, 56)"), para(PURPLE)), None),
             ("mainColor4", "background-color: hotpink;\n\n \n \n ", calibri(para("background-color: hotpink")), None),
             ("mainColor5", "background-color:   gold;\n ", calibri(para("background-color: gold")), None),
         ]),
]


def swatch_label(rect, sheet, letters, tooltip=None, whats_this=None):
    """One swatch or receiver: a 22 x 22 tile label; key-colour swatches show a letter."""
    props = dict(geometry=rect)
    props["font"] = ARIAL11 if letters else Font(family="Calibri")
    props.update(mouseTracking=True, styleSheet=sheet, frameShape=Enum("QFrame::Box"),
                 textFormat=Enum("Qt::PlainText"), alignment=RIGHT_BOTTOM)
    if tooltip is not None:
        props["toolTip"] = tooltip
    if whats_this is not None:
        props["whatsThis"] = whats_this
    props["text"] = LETTER if letters else ""
    return ("QLabel", props)


def colour_group_widgets(g):
    x0, y0 = COLUMN_X[g["col"]], ROW_Y[g["row"]]
    entries = {}
    name, rect, text, sheet, tracked = g["caption"]
    cap = dict(geometry=rect)
    if tracked:
        cap.update(font=shell(9), mouseTracking=True)
    cap.update(styleSheet=sheet, alignment=LEFT_VCENTER, text=text)
    entries[name] = ("QLabel", cap)
    custom_sheet = 'font: 8pt "MS Shell Dlg 2";' + ("\n\n" if g["custom"] == "kpCustom" else "")
    entries[g["custom"]] = ("QPushButton", dict(geometry=(x0, y0, 160, 20), focusPolicy=Enum("Qt::NoFocus"),
                                               styleSheet=custom_sheet, text="Custom Color On"))
    edit, start = g["edit"]
    entries[edit] = ("QLineEdit", dict(geometry=(x0, y0 + 24, 98, 20), enabled=False,
                                     focusPolicy=Enum("Qt::ClickFocus"), text=start, maxLength=50,
                                     cursorPosition=len(start)))
    entries[g["go"]] = ("QPushButton", dict(geometry=(x0 + 100, y0 + 24, 32, 20), focusPolicy=Enum("Qt::NoFocus"),
                                           styleSheet='font: 8pt "MS Shell Dlg 2";', text="Go",
                                           autoDefault=False, default=False, flat=False))
    rname, rsheet, rtip = g["receiver"]
    entries[rname] = swatch_label((x0 + RECEIVER_DX[g["col"]], y0 + 24, 22, 22), rsheet, g["letters"], rtip)
    for dx, (sname, ssheet, stip, swhat) in zip(SWATCH_DX[g["col"]], g["swatches"]):
        entries[sname] = swatch_label((x0 + dx, y0 + SWATCH_DY[g["row"]], 22, 22), ssheet, g["letters"], stip, swhat)
    return entries


# --- GIF decoration chooser -----------------------------------------------------
KITTY = [para(span("Centipede cat ", size=9)), para(span('or "Centicat"', size=9))]
NONE_TEXT = "Clears  keyboad of all of those nasty little gifs"
SWAP_LINES = ("Swaps gif positions from on the keys to behind the keyboard.",
              "Clicking again returns gifs to on the keys.")

# thumbnail, rect, picture, radio, rect, caption, radio tooltip, thumbnail tooltip
CHOICES = [
    ("tnCandle", (21, 42, 25, 25), "candle.png", "radioCandle", (57, 46, 55, 17), "Candle", None, None),
    ("tnKittyWalk", (7, 72, 53, 23), "kittyWalk.gif", "radioKittyWalk", (57, 77, 67, 17), "Cat Walk",
     document(KITTY, "MS Shell Dlg 2", 8.25), calibri(*KITTY)),
    ("tnDiscoBall", (21, 104, 25, 25), "discoBallSmall.gif", "radioDiscoBall", (57, 108, 67, 17), "Disco Ball",
     None, None),
    ("tnGlassSwirl", (21, 134, 25, 25), "glassSwirl.gif", "radioGlassSwirl", (57, 138, 73, 17), "Glass Swirl",
     None, None),
    ("tnAnimatedLotus", (21, 164, 25, 25), "animatedLotus.gif", "radioAnimatedLotus", (57, 166, 53, 17), "Lotus",
     None, None),
    ("tnLakshmi", (21, 194, 25, 25), "lakshmi.gif", "radioLakshmi", (57, 202, 63, 17), "Lakshmi", None, None),
    ("tnLotusRays", (139, 42, 25, 25), "lotusRays.gif", "radioLotusRays", (172, 48, 79, 17), "Lotus Rays",
     None, None),
    ("tnMarbleTransparent", (139, 72, 25, 25), "marbleTransparent.gif", "radioMarbleTransparent",
     (172, 77, 57, 17), "Marble", None, None),
    ("tnPulsingLight", (139, 104, 25, 25), "pulsingLight25x25.png", "radioPulsingLight", (172, 108, 59, 17),
     "Pulsing", None, None),
    ("tnRain", (139, 134, 25, 25), "rain25x25.png", "radioRain", (172, 138, 53, 17), "Rain", None, None),
    ("tnSheep", (139, 164, 25, 30), "bouncingSheep.gif", "radioSheep", (172, 166, 53, 17), "Sheep",
     "Sheep !!!", calibri(para("Sheep !!!"))),
    ("tnSnow", (139, 194, 25, 25), "snow.gif", "radioSnow", (172, 202, 65, 17), "Snow", None, None),
    ("tnSwirl1", (249, 42, 25, 25), "swirl1.gif", "radioSwirl", (286, 48, 51, 17), "Swirl ", None, None),
    ("tnTunnel", (249, 72, 25, 25), "tunnel.gif", "radioTunnel", (286, 77, 57, 17), "Tunnel", None, None),
    ("tnTwist", (249, 104, 25, 25), "twistSmall.gif", "radioTwist", (286, 108, 57, 17), "Twist", None, None),
    ("tnVortex", (249, 134, 25, 25), "vortexSmall.gif", "radioVortex", (286, 138, 57, 17), "Vortex", None, None),
    ("tnNone", (249, 164, 22, 22), None, "radioNone", (286, 166, 49, 17), "None",
     document([para(span(NONE_TEXT, size=9))], "MS Shell Dlg 2", 8.25),
     calibri(para(span(NONE_TEXT, size=9)), empty(extra=" font-size:9pt;"))),
]


def chooser_widgets():
    entries = {}
    for tn, trect, pic, radio, rrect, caption, rtip, ttip in CHOICES:
        t = dict(geometry=trect)
        if pic is None:
            t["styleSheet"] = "border: 1px dotted black;"
        else:
            t.update(pixmap=Pixmap(PIC + pic), scaledContents=True)
        if ttip is not None:
            t["toolTip"] = ttip
        t["text"] = ""
        entries[tn] = ("QLabel", t)
        r = dict(geometry=rrect, focusPolicy=Enum("Qt::NoFocus"))
        if rtip is not None:
            r["toolTip"] = rtip
        r["text"] = caption
        entries[radio] = ("QRadioButton", r)
    return entries


def line(rect, shape):
    return ("QFrame", dict(geometry=rect, frameShape=Enum(f"QFrame::{shape}"), frameShadow=Enum("QFrame::Sunken"),
                           lineWidth=1, midLineWidth=0))


def picture(rect, pic, sheet=None, **more):
    props = dict(geometry=rect, pixmap=Pixmap(PIC + pic), scaledContents=True)
    if sheet is not None:
        props["styleSheet"] = sheet
    props.update(more)
    props["text"] = ""
    return ("QLabel", props)


def note(rect, size, sheet, text):
    return ("QLabel", dict(geometry=rect, font=shell(size), mouseTracking=True, styleSheet=sheet,
                           alignment=LEFT_VCENTER, text=text))


def sheet_shell(size, tail=""):
    return f'color: rgb(0, 0, 0);\nfont: {size}pt "MS Shell Dlg 2";{tail}'


WINGDINGS3 = 'font: 18pt "Wingdings 3";\ncolor: rgb(0, 0, 0);'
FLAG_SHEET = ' \nfont: 9pt "MS Shell Dlg 2";\n\ncolor: black;'


def theme_tip(*paras):
    return document(list(paras), "MS Shell Dlg 2", 9)


def furniture_widgets():
    no_focus = Enum("Qt::NoFocus")
    s = {
        # GIF side
        "extremeKeyboard": picture((64, 2, 213, 35), "extreme1.png", sheet_shell(16)),
        "dottedBox": ("QFrame", dict(geometry=(244, 160, 103, 65), frameShape=Enum("QFrame::Box"),
                                     frameShadow=Enum("QFrame::Raised"))),
        "swapBox": picture((248, 194, 26, 26), "swap.png",
                           toolTip=calibri(*(para(span(t, size=9)) for t in SWAP_LINES))),
        "swapText": ("QLabel", dict(geometry=(280, 194, 61, 29), font=shell(9), mouseTracking=True,
                                    styleSheet=sheet_shell(9), alignment=LEFT_VCENTER,
                                    toolTip=document([para(span(t, family="Calibri")) for t in SWAP_LINES],
                                                     "MS Shell Dlg 2", 9),
                                    text=document([para("Swaps gifs"), para("    position")], "MS Shell Dlg 2", 9))),
        # Their focus policy is taken away: a button that keeps the focus eats the Space bar.
        "normalGif": ("QPushButton", dict(geometry=(182, 226, 77, 20), focusPolicy=no_focus, text="Normal gif")),
        "expandGif": ("QPushButton", dict(geometry=(258, 226, 77, 20), focusPolicy=no_focus, text="Expand gif")),
        "vl1_16": line((3, 242, 355, 19), "HLine"),
        "dragAndDrop": picture((62, 254, 209, 35), "dragDrop.png", 'color: rgb(0, 0, 0);\nfont: 10pt "Viking-Normal";',
                               font=Font(family="Viking-Normal", size=10, bold=False, italic=False, weight=50),
                               mouseTracking=True, alignment=LEFT_VCENTER),
        "dragAndDropButton": ("QPushButton", dict(geometry=(273, 261, 73, 23), focusPolicy=no_focus,
                                                  styleSheet='font: 7pt "Viking-Normal";', text="More >>>")),
        "vl1_12": line((348, 53, 21, 234), "VLine"),
        # notes column
        "colorMadness": picture((630, 2, 193, 30), "transparent_text_effectCov.png", sheet_shell(16)),
        "mouse": ("QLabel", dict(geometry=(566, 64, 33, 27),
                                 font=Font(family="Wingdings", size=22, bold=False, italic=False, weight=50),
                                 mouseTracking=True,
                                 styleSheet='color: rgb(0, 0, 0);\nfont: 22pt "Wingdings";\n\ncolor: rgb(255, 85, 0);\n',
                                 alignment=LEFT_VCENTER, text="8")),
        "label_5": ("QLabel", dict(geometry=(542, 69, 24, 18), styleSheet=WINGDINGS3, text="Z")),
        "label_4": ("QLabel", dict(geometry=(604, 68, 24, 18), styleSheet=WINGDINGS3, text="[")),
        "label_12": ("QLabel", dict(geometry=(534, 92, 21, 18), styleSheet=WINGDINGS3, text="Z")),
        "black_15": note((578, 92, 27, 17), 12, sheet_shell(12), "or"),
        "label_8": ("QLabel", dict(geometry=(612, 92, 21, 18), styleSheet=WINGDINGS3, text="[")),
        "ins1": note((542, 122, 89, 25), 7, sheet_shell(7),
                     document([para("Keep in mind", center=True)], "MS Shell Dlg 2", 9)),
        "ins2": note((542, 146, 89, 41), 7, sheet_shell(7, "\n \n "),
                     document([para("Dark colors ", center=True), para("sit back", center=True)], "MS Shell Dlg 2", 9)),
        "ins3": note((542, 188, 89, 33), 8, sheet_shell(8),
                     document([para("Light colors", center=True), para(" sit close", center=True)], "MS Shell Dlg 2", 9)),
        "ins4": note((542, 224, 89, 63), 8, sheet_shell(8),
                     document([para(span(t, size=9), center=True) for t in
                               ("There are more ", "Korvelin", "than English", "characters")], "MS Shell Dlg 2", 8)),
        "vl1_21": line((800, 50, 21, 204), "VLine"),
        "vl1_20": line((986, 50, 21, 202), "VLine"),
        "vl1_15": line((1012, 138, 147, 21), "HLine"),
        # flags beside the captions
        "imgEnglish_2": picture((440, 36, 37, 25), "english.gif", FLAG_SHEET, alignment=LEFT_VCENTER),
        "imgIndia_2": picture((492, 36, 37, 25), "india.gif", FLAG_SHEET, alignment=LEFT_VCENTER),
        "imgEnglish": picture((700, 40, 37, 25), "english.gif", FLAG_SHEET, alignment=LEFT_VCENTER),
        "imgIndia": picture((700, 154, 37, 25), "india.gif", FLAG_SHEET, alignment=LEFT_VCENTER),
        # themes row, reset and closing
        "black_3": note((663, 263, 50, 16), 9, sheet_shell(9), "Themes:"),
        "theme1": ("QPushButton", dict(geometry=(715, 261, 119, 23), focusPolicy=no_focus, toolTip=theme_tip(
            para("Key Color English:  #0174DF;"), para("Key Color Korvelin:  rgb(37, 0, 56);"),
            para("Key Background Color: black;"), empty(), para("Key Press Color: rgb(37, 0, 56);"),
            para("Key Press Background-color: black;"), empty(), para("Keyboard Background-color: rgb(37, 0, 56);"),
            para("Entire Background-color: rgb(37, 0, 56);")), text="Sprites at Night ")),
        "theme2": ("QPushButton", dict(geometry=(835, 261, 75, 23), focusPolicy=no_focus, toolTip=theme_tip(
            para("Key Color English:  rgb(37, 0, 56);"), para("Key Color Korvelin:  red;"),
            para("Key Background Color: black;"), empty(), para("Key Press Color: maroon;"),
            para("Key Press Background-color: black;"), para(" "), para("Keyboard Background-color: red;"),
            para("Entire Background-color: red;")), text="Simply Red")),
        "theme3": ("QPushButton", dict(geometry=(910, 261, 87, 23), focusPolicy=no_focus, toolTip=theme_tip(
            para("Key Color English:  red;"), para("Key Color Korvelin:  red;"),
            para("Key Background Color: white;"), empty(), para("Key Press Color: lightsteelblue;"),
            para("Key Press Background-color: white;"), empty(), para("Keyboard Background-color: transparent;"),
            para("Entire Background-color:  transparent;")), text="Winter Bird")),
        "resetArrow1": picture((1011, 261, 44, 23), "setForward.gif"),
        "reset": ("QPushButton", dict(geometry=(1054, 261, 67, 23), focusPolicy=no_focus,
                                      styleSheet="color: rgb(170, 0, 0);\n ", text="Reset ")),
        "resetArrow2": picture((1121, 261, 44, 23), "setBack.gif"),
        "closeX": ("QPushButton", dict(geometry=(1076, 4, 99, 27), focusPolicy=no_focus,
                                       styleSheet='font: 10pt "MS Shell Dlg 2";\n \n ', text="Close Window")),
    }
    return s


# The labels korvelin::loadGifs gives a movie before the window is first shown: the
# movie replaces the picture, so the form leaves the picture out rather than decode it
# for nobody (the tables keep it as the label's picture of record).
MOVIE_LABELS = frozenset("""
tnSwirl1 tnKittyWalk tnPulsingLight tnSnow tnRain tnCandle tnDiscoBall tnAnimatedLotus tnSheep imgEnglish
imgIndia imgEnglish_2 imgIndia_2 tnGlassSwirl tnLotusRays tnTunnel tnVortex tnTwist resetArrow2 resetArrow1
""".split())

# Pictures of this panel, hidden until the learner opens it: the form leaves them out and
# the tutor decodes each when its label is first shown (kv::pictureAtFirstShow).
AT_FIRST_SHOW = frozenset({"dragAndDrop", "tnLakshmi"})


def entries():
    out = {}
    for g in GROUPS:
        out.update(colour_group_widgets(g))
    out.update(chooser_widgets())
    out.update(furniture_widgets())
    return out


def build(form):
    form.add("QFrame", PANEL, geometry=(18, 1, 1179, 292), styleSheet="background-color:     #E0E0E0; \n\n\n\n\n\n\n\n",
             frameShape=Enum("QFrame::WinPanel"), frameShadow=Enum("QFrame::Raised"), lineWidth=1, midLineWidth=0)
    table = entries()
    if sorted(table) != sorted(CREATION):
        raise SystemExit(f"options_panel: children and creation order differ: "
                         f"{sorted(set(table) ^ set(CREATION))}")
    for name in CREATION:
        cls, props = table[name]
        props = dict(props)
        geometry = props.pop("geometry")
        if name in MOVIE_LABELS or name in AT_FIRST_SHOW:
            del props["pixmap"]
        form.add(cls, name, parent=PANEL, geometry=geometry, **props)
    form.get(PANEL).zorder = [n for n in CREATION if n != RAISED_LAST] + [RAISED_LAST]
