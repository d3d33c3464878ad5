"""Keyboard backdrop and the Drag and Drop window.

The web view behind the keyboard, its picture label and the whole-window
background label; the guides and arrows that mark the two drop areas beside the
Space bar; the Drag and Drop window `frame_2` with its hints, address line and
history buttons; the two parked mirror views and their radio buttons.
"""
from uiwriter import Dynamic, Enum, Font, Pixmap, Raw, Set, Str
from richtext import document, para

PIC = ":/new/prefix1/"
NO_FOCUS = Enum("Qt::NoFocus")
LEFT_VCENTER = Set("Qt::AlignLeft|Qt::AlignVCenter")

# The backdrop starts on a blank page: nothing is fetched at start. (A start page
# given as a file address that does not exist would show WebKit's error page
# behind the keys instead of an empty view.)
START_PAGE = "about:blank"
# What GO loads when the learner leaves the address line as it is.
DEFAULT_ADDRESS = "http://www.bbc.com/news"

GUIDE_SHEET = 'border: 2px dotted black;\nfont: 16pt "MS Shell Dlg 2";\ncolor: rgb(255, 170, 0);'
GUIDES = [
    ("area2", (312, 660, 155, 2)), ("area2_2", (312, 698, 155, 2)),
    ("area2_3", (310, 663, 2, 38)), ("area2_4", (466, 663, 2, 38)),
    ("area1", (784, 660, 265, 2)), ("area1_2", (784, 698, 265, 2)),
    ("area2_5", (782, 663, 2, 38)), ("area2_6", (1046, 662, 2, 38)),
]
ARROWS = [("picArrow1", (364, 607, 55, 63)), ("picArrow2", (890, 607, 55, 63))]

HINT_SHEET = 'color: rgb(0, 0, 0);\nfont: 7.5pt "Viking-Normal";'
BUTTON_SHEET = 'font: 7pt "Viking-Normal";'


def url(address):
    return Raw(f"<url><string>{address}</string></url>")


# The web views are plain widgets in the form, stand-ins that take no part in the
# tutor's start: the web module replaces them at first use by real web views with the
# same name, geometry, stacking and properties. The properties of a web view's own
# class stay on the stand-in by name until then (render hints by their key names).
def web_view(form, name, rect, web_props, **props):
    form.add("QWidget", name, geometry=rect, **props, **{k: Dynamic(v) for k, v in web_props.items()})


def viking_tip(paragraph):
    return document([paragraph], "Viking-Normal", 7)


def hint(rect, text):
    return ("QLabel", dict(geometry=rect, font=Font(family="Viking-Normal", size=8), mouseTracking=True,
                           styleSheet=HINT_SHEET, alignment=LEFT_VCENTER, text=text))


def plain_hint(rect, text):
    return ("QLabel", dict(geometry=rect, styleSheet=HINT_SHEET, text=text))


def button(rect, text, tip):
    return ("QPushButton", dict(geometry=rect, focusPolicy=NO_FOCUS, styleSheet=BUTTON_SHEET,
                                toolTip=viking_tip(tip), text=text))


# Children of frame_2 in creation order.
WINDOW = [
    ("dragAndDrop_2", ("QLabel", dict(geometry=(122, 8, 209, 37), font=Font(family="Viking-Normal", size=11),
                                      mouseTracking=True, styleSheet='color: rgb(0, 0, 0);\nfont: 11pt "Viking-Normal";',
                                      pixmap=Pixmap(PIC + "dragDrop.png"), scaledContents=True,
                                      alignment=LEFT_VCENTER, text=""))),
    ("black_4", hint((14, 78, 265, 17), "New Image replaces old image")),
    ("black_7", hint((14, 46, 445, 25), "Drag image from your system to areas next to Spacebar")),
    ("black_8", hint((14, 132, 391, 17), "Use back and forward buttons to scroll images")),
    ("black_6", hint((14, 104, 301, 17), "Picturea area is Width: 926  height: 300")),
    ("label_2", plain_hint((14, 192, 423, 16), "Mix it up with Vovadez Irazivor ovu Didar Edivavu ")),
    ("black_9", hint((14, 162, 305, 17), "Scroll Back to the beginning to clear")),
    ("closeDragAndDrop", button((168, 332, 147, 23), "Close Window", para("Closes this window"))),
    ("forwardWebView", button((366, 332, 94, 23), "Forward >>", para("Scrolls user images forward to the end"))),
    ("backWebView", button((14, 332, 94, 23), "<< Back ", para("Scrolls user images back to beginning"))),
    ("lineEdit", ("QLineEdit", dict(geometry=(84, 302, 267, 20), enabled=False, text=DEFAULT_ADDRESS))),
    ("label", plain_hint((14, 306, 63, 16), "Set URL")),
    ("urlGo", button((366, 304, 94, 23), "GO", para(" "))),
    ("enableURL", button((14, 276, 95, 23), "Enable URL", para("Why not ?"))),
    ("label_3", ("QLabel", dict(geometry=(84, 214, 307, 31), styleSheet=HINT_SHEET,
                                pixmap=Pixmap(PIC + "youGottaBeKidding.png"), scaledContents=True,
                                alignment=Set("Qt::AlignCenter"), text=""))),
    ("label_14", plain_hint((14, 250, 445, 16), "Go to your favorite web page.  It takes about 10 seconds.")),
]

# Pictures of the Drag and Drop window, hidden until the learner opens it: the form
# leaves them out and the tutor decodes each when its label is first shown.
AT_FIRST_SHOW = frozenset({"dragAndDrop_2", "label_3"})


def build(form):
    form.add("QLabel", "main1", geometry=(-12, -8, 1244, 734), styleSheet="background-color: transparent;", text="")
    form.add("QLabel", "imgBack", geometry=(138, 407, 928, 298), enabled=False, font=Font(family="Calibri"),
             mouseTracking=True, acceptDrops=True, autoFillBackground=False,
             styleSheet="background-repeat: repeat;\nbackground-color: rgb(255, 85, 0);",
             frameShape=Enum("QFrame::Box"), scaledContents=True, alignment=Set("Qt::AlignCenter"),
             wordWrap=True, text="")
    # Drops on the backdrop reach the stand-in, which hands them on to the real view.
    web_view(form, "webView", (138, 410, 928, 298),
             dict(url=url(START_PAGE), zoomFactor=1.0,
                  renderHints=Str("SmoothPixmapTransform|TextAntialiasing", notr=True)),
             sizePolicy=Raw('<sizepolicy hsizetype="Fixed" vsizetype="Fixed">'
                            "<horstretch>0</horstretch><verstretch>0</verstretch></sizepolicy>"),
             focusPolicy=NO_FOCUS, acceptDrops=True, autoFillBackground=False,
             styleSheet="border-width: 1px;\nborder-color: black;\nborder-radius: 20px;\ncolor: blue;\n"
                        "background-color: transparent;")
    for name, rect in GUIDES:
        form.add("QLabel", name, geometry=rect, styleSheet=GUIDE_SHEET, alignment=Set("Qt::AlignCenter"), text="")
    for name, rect in ARROWS:
        form.add("QLabel", name, geometry=rect, styleSheet="", pixmap=Pixmap(PIC + "arrow2.png"), text="")

    form.add("QFrame", "frame_2", geometry=(416, 294, 473, 363), frameShape=Enum("QFrame::WinPanel"),
             frameShadow=Enum("QFrame::Raised"),
             styleSheet="background-color: #E0E0E0;\nbackground-color: rgb(108, 54, 0);\n"
                        "background-color: rgb(170, 85, 0);\nbackground-color: rgb(217, 108, 0);\n"
                        "background-color: tan;")
    for name, (cls, props) in WINDOW:
        props = dict(props)
        if name in AT_FIRST_SHOW:
            del props["pixmap"]
        form.add(cls, name, parent="frame_2", geometry=props.pop("geometry"), **props)

    # Parked below the window. Neither the radios nor the mirror views may hold the
    # keyboard focus: a hidden radio that has it swallows the Space bar.
    form.add("QRadioButton", "wvBack", geometry=(10, 980, 45, 17), focusPolicy=NO_FOCUS, text="back")
    form.add("QRadioButton", "wvForward", geometry=(72, 980, 61, 17), focusPolicy=NO_FOCUS, text="forward")
    web_view(form, "webView_2", (18, 1000, 54, 54), dict(url=url("about:blank")), focusPolicy=NO_FOCUS)
    web_view(form, "webView_3", (84, 1000, 54, 54), dict(url=url("about:blank")), focusPolicy=NO_FOCUS)
