"""Game panel, scoreboard, top bar steps, instructor's corner, demo frames and arrows, Help and Quit."""
from uiwriter import Enum, Font, Pixmap, Raw, Set, Size

from richtext import document, para, span

MS = "MS Shell Dlg 2"
CENTER = Set("Qt::AlignCenter")
LEFT = Set("Qt::AlignLeft|Qt::AlignVCenter")
NOFOCUS = Enum("Qt::NoFocus")

PANEL = ("background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1,\nstop: 0 #E0E0E0, stop: 1 #FFFFFF);\n"
         "border: 1px solid gray;\nborder-radius: 1px;\n \n\nborder-width:1px;\n \nborder-radius: 10px; ")
TITLE_BAR = 'background-color: rgb(0, 0, 127);\nfont: 14pt "MS Shell Dlg 2";'
STEP_CIRCLE = ("\nbackground-color: rgb(0, 85, 255);\nfont-size: 20px;\n\ncolor: black;\n\n\nborder-radius: 25px; "
               "\n\n\n \n\n \n\n ")
DISC = 'background-color: rgb(0, 0, 127);\n  \nfont: 10pt "MS Shell Dlg 2";\n\n\n\nborder-radius: 25px; '
MESSAGE_PANEL = ('font: 11pt "MS Shell Dlg 2";\nbackground-color: red; \ncolor: blue;\n\n\nborder-width:1px;\n'
                 "border-color:black; \nborder-radius: 10px;  \n\n\nbackground-color:  qlineargradient(x1: 0, y1: 0, "
                 "x2: 0, y2: 1,\nstop: 0 #E0E0E0,                    stop: 1 #FFFFFF);")
SCORE_CAPTION = ' \ncolor: rgb(0, 0, 0);\nfont: 12pt "MS Shell Dlg 2";'
CLOCK_CAPTION = 'font: 11pt "MS Shell Dlg 2";\ncolor: rgb(0, 0, 0);'
COUNT = 'font: 14pt "MS Shell Dlg 2";'
BUTTON_12PT = 'font: 12pt "MS Shell Dlg 2";'
DIFFICULTY = 'color: rgb(0, 0, 255);\nbackground-color: rgb(255, 255, 255);\nfont: 9pt "MS Shell Dlg 2";'


def tip(*paragraphs, family=MS, size=9, extra=""):
    """A rich tool tip; plain strings are whole paragraphs in the body font."""
    return document([para(p) if isinstance(p, str) else p for p in paragraphs], family, size, extra)


def _fixed(w, h):
    return dict(sizePolicy=Raw('<sizepolicy hsizetype="Fixed" vsizetype="Fixed"><horstretch>0</horstretch>'
                               '<verstretch>0</verstretch></sizepolicy>'),
                minimumSize=Size(w, h), maximumSize=Size(w, h))


def _palette(roles):
    """The same brushes in the active, inactive and disabled groups; roles: (role, r, g, b, alpha)."""
    brushes = "".join(f'<colorrole role="{role}"><brush brushstyle="SolidPattern"><color alpha="{a}">'
                      f"<red>{r}</red><green>{g}</green><blue>{b}</blue></color></brush></colorrole>"
                      for role, r, g, b, a in roles)
    return Raw(f"<palette><active>{brushes}</active><inactive>{brushes}</inactive>"
               f"<disabled>{brushes}</disabled></palette>")


LCD_PALETTE = _palette([(role, 0, 0, 255, 255) for role in ("WindowText", "Text", "ButtonText")])
# Opaque black text on transparent black fills.
OFF_PALETTE = _palette([("WindowText", 0, 0, 0, 255), ("Button", 0, 0, 0, 0), ("Text", 0, 0, 0, 255),
                        ("ButtonText", 0, 0, 0, 255), ("Base", 0, 0, 0, 0), ("Window", 0, 0, 0, 0)])

GREETING = document([
    para(span("\u201c", "MS Shell Dlg 2,sans-serif", 10),
         span("\u0928\u092e\u0938\u094d\u0924\u0947.", size=10),
         span(" Namaste. ", "MS Shell Dlg 2,sans-serif", 10), center=True, top=12, bottom=12),
    para(span("Hello. I am your ", "MS Shell Dlg 2,sans-serif", 10), center=True, top=12, bottom=12),
    para(span("instructor.\u201d ", "MS Shell Dlg 2,sans-serif", 10), center=True, top=12, bottom=12),
], MS, 11)


def _top_bar(form):
    steps = [
        ("circleOne", 200, STEP_CIRCLE, "1"),
        ("Games", 238, DISC + "\n\n", "Select\nGame"),
        ("Games_2", 282, DISC + "\n\n", "from\nbelow"),
        ("Games_3", 324, DISC + "\n\n", "above\neach\nbox"),
        ("circleTwo", 474, STEP_CIRCLE, "2"),
        ("startGame", 510, DISC, "Start\nGame"),
        ("circleThree", 662, STEP_CIRCLE, "3"),
        ("startGame_2", 698, DISC, "Difficulty"),
        ("circleFour", 888, STEP_CIRCLE, "4"),
        ("startGame_3", 924, DISC, "Can't\nfind\nit?"),
    ]
    for name, x, sheet, caption in steps:
        form.add("QLabel", name, geometry=(x, 5, 51, 51), styleSheet=sheet, alignment=CENTER, text=caption)
    for name, x in (("vl1_8", 408), ("vl1_9", 612), ("vl1_10", 844)):
        form.add("QFrame", name, geometry=(x, 3, 21, 95), styleSheet="", frameShape=Enum("QFrame::VLine"),
                 frameShadow=Enum("QFrame::Sunken"), lineWidth=1, midLineWidth=0)


def _match_controls(form):
    form.add("QPushButton", "start", geometry=(444, 66, 71, 35), focusPolicy=NOFOCUS,
             font=Font(family=MS, size=16, weight=50, italic=False, bold=False),
             styleSheet='font: 16pt "MS Shell Dlg 2";\n \n\ncolor: rgb(0, 94, 0);\n',
             toolTip=tip(para(span("Starts game", size=9)), para(span("Disables animation", size=9)), size=16),
             text="Start")
    form.add("QPushButton", "stop", geometry=(520, 66, 71, 35), focusPolicy=NOFOCUS,
             styleSheet='font: 16pt "MS Shell Dlg 2";\ncolor: maroon;\n\n',
             toolTip=tip("Stops game", "Enables animation"), text="Stop")
    form.add("QPushButton", "soft", geometry=(760, 9, 60, 21), focusPolicy=NOFOCUS, mouseTracking=True,
             checkable=True, styleSheet="",
             toolTip=tip("Changes difficulty to Soft.", "Entry is made after space bar is pressed.",
                         "Best for beginners."), text="Soft")
    form.add("QPushButton", "strict", geometry=(760, 33, 60, 19), focusPolicy=NOFOCUS, mouseTracking=True,
             checkable=True, styleSheet="",
             toolTip=tip("Strict difficulty.", "Entry is made after any key is pressed.",
                         "Best for more advanced users."), text="Strict")
    form.add("QLabel", "displaySoft", geometry=(653, 60, 175, 43), styleSheet=DIFFICULTY,
             text="  Soft difficulty:\n     Use your computer's\n     spacebar for entry.")
    form.add("QLabel", "displayStrict", geometry=(653, 60, 175, 43), styleSheet=DIFFICULTY,
             text="  Strict difficulty:\n     Entry made afer any \n     key is pressed. Be careful.")
    form.add("QPushButton", "hint", geometry=(910, 60, 43, 20), focusPolicy=NOFOCUS, mouseTracking=True,
             checkable=True, styleSheet="",
             toolTip=tip("Letter to be matched flashes 3 times.", extra=" color: gold;"), text="Hint")
    form.add("QPushButton", "goldenHighlight", geometry=(884, 82, 94, 20), focusPolicy=NOFOCUS, mouseTracking=True,
             checkable=True, styleSheet="background-color: rgb(255, 85, 0);",
             toolTip=tip("Highlights the key containing the character to be matched in the colors of "
                         "everybody's favorite food, Jalebi.", extra=" background-color: orange; color: green;"),
             text="Jalebi Highlight")


def _game_play(form):
    form.add("QLabel", "gamePlay", geometry=(472, 134, 228, 114), styleSheet=PANEL)
    form.add("QLabel", "GamePlay", geometry=(522, 124, 121, 21), styleSheet=TITLE_BAR, alignment=CENTER,
             text="Game Play")
    form.add("QLabel", "matchThis", geometry=(489, 150, 81, 20),
             styleSheet='color: rgb(0, 0, 0);\nfont: 12pt "MS Shell Dlg 2";', text="Match This")
    form.add("QLabel", "yourEntry", geometry=(612, 150, 81, 21),
             styleSheet='color: rgb(0, 0, 0);\n \nfont: 12pt "MS Shell Dlg 2";', openExternalLinks=False,
             text="Your Entry")
    form.add("QLineEdit", "leMatch", geometry=(496, 174, 61, 61), enabled=False, focusPolicy=NOFOCUS,
             styleSheet=' font: 24pt "arial unicode ms";', alignment=CENTER,
             toolTip=tip("Character to find on your computer's keyboard", family="arial unicode ms"))
    form.add("QLineEdit", "leUser", geometry=(620, 174, 61, 61), enabled=False, focusPolicy=NOFOCUS,
             styleSheet=' \n font: 24pt "arial unicode ms";', alignment=CENTER,
             toolTip=tip("Character you entered from your computer's keyboard", family="arial unicode ms"))


def _scoreboard(form):
    form.add("QLabel", "labelScoreboard", geometry=(4, 16, 179, 192), styleSheet=PANEL)
    form.add("QLabel", "scoreboard", geometry=(22, 6, 141, 21), styleSheet=TITLE_BAR, alignment=CENTER,
             text="Scoreboard")
    form.add("QLCDNumber", "lcd", geometry=(52, 40, 71, 41), **_fixed(71, 41), palette=LCD_PALETTE,
             mouseTracking=True, styleSheet=" \n \nborder-color: rgb(0, 0, 255);", frameShape=Enum("QFrame::Box"),
             frameShadow=Enum("QFrame::Sunken"), lineWidth=1, midLineWidth=0, smallDecimalPoint=False,
             digitCount=3, segmentStyle=Enum("QLCDNumber::Filled"))
    form.add("QSlider", "lcdSlider", geometry=(52, 90, 71, 19), **_fixed(71, 19), mouseTracking=True,
             focusPolicy=NOFOCUS, minimum=1, maximum=2, value=1, orientation=Enum("Qt::Horizontal"),
             tickPosition=Enum("QSlider::NoTicks"), tickInterval=1)
    form.add("QLabel", "off", geometry=(24, 82, 49, 31), palette=OFF_PALETTE, mouseTracking=True,
             styleSheet=CLOCK_CAPTION, alignment=LEFT, toolTip=tip("Stops timer"), text="Off ")
    form.add("QLabel", "on", geometry=(110, 84, 45, 29), mouseTracking=True, styleSheet=CLOCK_CAPTION,
             alignment=CENTER, toolTip=tip("Starts timer"), text="On")
    form.add("QLabel", "correct", geometry=(18, 126, 59, 16), styleSheet=SCORE_CAPTION, alignment=CENTER,
             text="Correct")
    form.add("QLabel", "incorrect", geometry=(100, 124, 71, 16), styleSheet=SCORE_CAPTION + "\n", alignment=CENTER,
             text="Incorrect")
    form.add("QLabel", "labelCorrect", geometry=(16, 146, 60, 51), styleSheet=COUNT, frameShape=Enum("QFrame::Box"),
             frameShadow=Enum("QFrame::Sunken"), lineWidth=5, midLineWidth=0, alignment=CENTER, text="0")
    form.add("QLabel", "labelIncorrect", geometry=(110, 146, 60, 51), styleSheet=COUNT, alignment=CENTER, text="0")


def _current_game(form):
    form.add("QLabel", "currentGame", geometry=(202, 140, 147, 21), styleSheet=TITLE_BAR, alignment=CENTER,
             text="Current Game")
    form.add("QLabel", "type", geometry=(202, 168, 123, 18), alignment=CENTER, text="Number Line",
             styleSheet='font: 12pt "MS Shell Dlg 2";\nbackground-color: #1589FF;  \n'
                        "background-color:   rgb(0, 85, 255);\nborder-radius: 8px; ")
    form.add("QLabel", "direction", geometry=(202, 192, 107, 18), alignment=CENTER, text="Direction",
             styleSheet='font: 12pt "MS Shell Dlg 2"; \nbackground-color:  #1589FF;\n'
                        "background-color:   rgb(0, 85, 255);\nborder-radius: 8px; ")
    form.add("QLabel", "typeOfGame", geometry=(202, 216, 85, 37), alignment=CENTER, text="A - \u042f",
             styleSheet='font: 18pt "arial unicode ms"; \n \nbackground-color: blue;\n \ncolor: rgb(255, 255, 255);\n'
                        "border-width:  1px;\n\nborder-color: black; \n\nborder-radius: 8px; \n\n \n\n")
    # The animation switch's caption is split over two overlapping discs.
    form.add("QLabel", "circleFour_2", geometry=(342, 174, 51, 51), alignment=CENTER, text="     Animation",
             styleSheet="\nbackground-color: rgb(0, 85, 255);\nfont-size: 20px;\n\ncolor: black;\n\n\n"
                        'border-radius: 25px; \nfont: 10pt "MS Shell Dlg 2";\n\n \n\n \n\n ')
    form.add("QLabel", "startGame_4", geometry=(378, 174, 51, 51), styleSheet=DISC, alignment=LEFT, text="ation")
    form.add("QPushButton", "animationOn", geometry=(352, 230, 30, 20), focusPolicy=NOFOCUS,
             toolTip=tip("Enables animation"), text="On")
    form.add("QPushButton", "animationOff", geometry=(390, 230, 30, 20), focusPolicy=NOFOCUS,
             toolTip=tip("Disables animation"), text="Off")


def _instructor(form):
    for name, picture in (("piclabel1", "viDown.png"), ("piclabel1_2", "viUp.png")):
        form.add("QLabel", name, geometry=(850, 134, 144, 99), styleSheet="",
                 pixmap=Pixmap(":/new/prefix1/" + picture), scaledContents=False)
    form.add("QLabel", "instructorTitle", geometry=(852, 228, 117, 19),
             font=Font(family=MS, size=10, weight=50, italic=True, bold=False),
             styleSheet='font: 10pt "MS Shell Dlg 2";\ncolor: rgb(0, 0, 0);\nfont-style:italic;', alignment=LEFT,
             text="Instructor Omvela")
    top_left = Set("Qt::AlignLeft|Qt::AlignTop")
    form.add("QLabel", "display2", geometry=(712, 136, 134, 92), styleSheet=MESSAGE_PANEL, alignment=top_left)
    form.add("QLabel", "display3", geometry=(712, 142, 134, 86), styleSheet=MESSAGE_PANEL, alignment=top_left,
             text=GREETING)
    form.add("QLabel", "cake2", geometry=(772, 162, 75, 49),
             styleSheet="border-width:1px;\nborder-color:black; \nborder-radius: 10px;  \n\n\n\n\n\n ",
             pixmap=Pixmap(":/new/prefix1/jalebiYum.png"), scaledContents=False,
             alignment=Set("Qt::AlignLeft|Qt::AlignBottom"))


def _options_backdrop(form):
    form.add("QLabel", "labelOptions", geometry=(998, 12, 209, 192), styleSheet=PANEL)
    form.add("QFrame", "vl1_11", geometry=(1016, 112, 168, 20), styleSheet="", frameShape=Enum("QFrame::HLine"),
             frameShadow=Enum("QFrame::Sunken"), lineWidth=1, midLineWidth=0)


def _demo(form):
    frames = (("demo1", (192, 2, 215, 108), "border: 1px solid black;\n\n "),
              ("demo2", (430, 2, 179, 108), "border: 1px solid black;"),
              ("demo3", (636, 2, 204, 108), "border: 1px solid black;"),
              ("demo4", (868, 2, 127, 108), "border: 1px solid black;"))
    for name, rect, sheet in frames:
        form.add("QLabel", name, geometry=rect, styleSheet=sheet)
    for name, x, y in (("arrow1", 10, 200), ("arrow2", 346, 258), ("arrow3", 704, 230), ("arrow4", 934, 194),
                       ("arrow5", 1118, 196)):
        form.add("QLabel", name, geometry=(x, y, 55, 63), styleSheet="", pixmap=Pixmap(":/new/prefix1/arrow2.png"))
    form.add("QLabel", "arrow6", geometry=(938, 42, 69, 59), styleSheet='font: 58pt "Wingdings 3";\ncolor: red;',
             text="_")


def _window_buttons(form):
    form.add("QPushButton", "helpButton", geometry=(4, 662, 111, 41), focusPolicy=NOFOCUS, styleSheet=BUTTON_12PT,
             toolTip=tip(para("Opens  first window. ", top=12, bottom=12),
                         para("User encouraged to visit \u201cInstructions.\u201d ", top=12, bottom=12)),
             text="Help")
    form.add("QPushButton", "pbQuit", geometry=(1096, 662, 111, 41), focusPolicy=NOFOCUS, styleSheet=BUTTON_12PT,
             toolTip=tip(para(span("Closes all windows", size=9)), size=12), text="Quit")


def build(form):
    _top_bar(form)
    _match_controls(form)
    _game_play(form)
    _scoreboard(form)
    _current_game(form)
    _instructor(form)
    _options_backdrop(form)
    _demo(form)
    _window_buttons(form)
