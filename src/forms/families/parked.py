"""Parked state widgets: group boxes whose radio buttons hold the letter group, the
direction, the golden-highlight mirror, the fill mode and the game-type flags,
plus text stores and controls that nothing reaches. All of them lie below the
window; the string table inside `wordList` is in string_table.py.
"""
from uiwriter import Enum, Font, Raw, Set
from richtext import document, para

NO_FOCUS = Enum("Qt::NoFocus")
SHEET_A = 'font: 11pt "MS Shell Dlg 2";\ncolor: rgb(0, 0, 0);'
SHEET_B = 'color: rgb(0, 0, 0);\nfont: 11pt "MS Shell Dlg 2";'
FONT_C = Font(family="MS Shell Dlg 2", size=11, bold=False, italic=False, weight=50)


def _color(r, g, b):
    return f'<color alpha="255"><red>{r}</red><green>{g}</green><blue>{b}</blue></color>'


def _group_box_palette():
    """Blue text on a grey-to-white vertical gradient, the same in every colour group."""
    solid = f'<brush brushstyle="SolidPattern">{_color(0, 0, 255)}</brush>'
    gradient = ('<brush brushstyle="LinearGradientPattern"><gradient startx="0" starty="0" endx="0" endy="1" '
                'type="LinearGradient" spread="PadSpread" coordinatemode="ObjectBoundingMode">'
                f'<gradientstop position="0">{_color(224, 224, 224)}</gradientstop>'
                f'<gradientstop position="1">{_color(255, 255, 255)}</gradientstop></gradient></brush>')
    roles = [("WindowText", solid), ("Button", gradient), ("Text", solid), ("ButtonText", solid),
             ("Base", gradient), ("Window", gradient)]
    group = "".join(f'<colorrole role="{r}">{b}</colorrole>' for r, b in roles)
    return Raw(f"<palette><active>{group}</active><inactive>{group}</inactive><disabled>{group}</disabled></palette>")


def radio(form, name, parent, rect, text, **props):
    form.add("QRadioButton", name, parent=parent, geometry=rect, focusPolicy=NO_FOCUS, **props, text=text)


# Game-type flags in creation order: name, position, caption (all 82 x 17 but fvCo).
GAME_TYPE_FLAGS = [
    ("forVow", (8, 86), "for vow"), ("forCon", (10, 100), "for con"), ("revVow", (10, 180), "rev vow"),
    ("revCon", (12, 198), "rev con"), ("revAll", (14, 214), "rev all"), ("ranVow", (16, 274), "ran vow"),
    ("ranCon", (18, 290), "ran con"), ("ranAll", (20, 308), "ran all"), ("fvRo", (14, 368), "fin vow row"),
    ("fvCo", (14, 384), "fin vol column"), ("forVar", (14, 134), "for var"), ("forNum", (14, 150), "for num"),
    ("revVar", (20, 232), "rev var"), ("revNum", (18, 246), "rev num"), ("ranVar", (22, 324), "ran var"),
    ("ranNum", (18, 338), "ran num"),
]

LEFT_PANEL_RU = ["\u0020\u041A\u043B\u0430\u0432\u0438\u0448\u043D\u044B\u0439 \u0432\u0445\u043E\u0434\u0020",
                 "\u043E\u0441\u0432\u0435\u0449\u0430\u0435\u0442 ",
                 "\u043D\u0430 \u044D\u043A\u0440\u0430\u043D\u0435 ",
                 "\u043A\u043B\u0430\u0432\u0438\u0430\u0442\u0443\u0440\u0430 ",
                 "+ ",
                 "\u0420\u0443\u0441\u0441\u043A\u0438\u0439 \u044F\u0437\u044B\u043A ",
                 "\u0411\u0430\u0440 \u0430\u043B\u0444\u0430\u0432\u0438\u0442\u0430 "]
LEFT_PANEL_RU_TEXT = document([para(t, center=True, bottom=12) for t in LEFT_PANEL_RU], "MS Shell Dlg 2", 9)


def build(form):
    form.add("QGroupBox", "letCharBoth", geometry=(822, 896, 119, 177), title="GroupBox")
    for name, rect, text in [("rbVowels", (6, 112, 82, 17), "Vowles"),
                             ("rbConsonants", (6, 132, 107, 17), "Consonants"),
                             ("rbAll", (10, 154, 51, 17), "All"),
                             ("rbVarious", (14, 188, 89, 17), "Various"),
                             ("rbNumberLine", (12, 218, 117, 17), "Number Line")]:
        radio(form, name, "letCharBoth", rect, text, styleSheet=SHEET_A)

    form.add("QGroupBox", "groupBox", geometry=(170, 848, 209, 193), enabled=True, palette=_group_box_palette(),
             mouseTracking=True, focusPolicy=NO_FOCUS,
             styleSheet=' \ncolor: rgb(0, 0, 255);\nfont: 12pt "MS Shell Dlg 2";', flat=False, checkable=False,
             title="Match Game")
    radio(form, "rbReverse_2", "groupBox", (14, 124, 101, 21), "Reverse", font=FONT_C, styleSheet=SHEET_B)
    radio(form, "rbRandom_2", "groupBox", (10, 146, 271, 21), "Random  Stops at 99 Correct", styleSheet=SHEET_B)
    radio(form, "rbForward_2", "groupBox", (13, 100, 121, 21), "Forward ", font=FONT_C, styleSheet=SHEET_B)

    form.add("QGroupBox", "gbPushButtons", geometry=(704, 814, 103, 347), title="GroupBox")
    for name, (x, y), text in GAME_TYPE_FLAGS:
        radio(form, name, "gbPushButtons", (x, y, 97 if name == "fvCo" else 82, 17), text)

    form.add("QGroupBox", "gbGoldHigh", geometry=(296, 1052, 71, 91), title="GroupBox")
    radio(form, "rbGoldenHighlight", "gbGoldHigh", (4, 108, 82, 17), "gh1")
    radio(form, "rbGoldenHighlight2", "gbGoldHigh", (6, 132, 82, 17), "gh2")

    form.add("QGroupBox", "groupBoxCompanionLabels", geometry=(964, 874, 91, 65), title="")
    form.add("QPushButton", "pbGoldenHighlight_Fill", parent="groupBoxCompanionLabels", geometry=(22, 90, 45, 35),
             mouseTracking=True, focusPolicy=NO_FOCUS, checkable=True, text="Prior")

    form.add("QRadioButton", "forAll", geometry=(760, 852, 82, 17), focusPolicy=NO_FOCUS, text="for all")

    form.add("QLabel", "letterOfAlphabet2", geometry=(142, 800, 141, 23),
             styleSheet='font: 11pt "MS Shell Dlg 2";\n \ncolor: blue;\n\n\nborder-width:1px;\nborder-color:black; '
                        "\nborder-radius: 10px;  \n\n\n\n ",
             alignment=Set("Qt::AlignLeft|Qt::AlignBottom"), text="letterOfAlphabet2")
    form.add("QTextEdit", "textEdit", geometry=(1076, 859, 331, 61), font=FONT_C, focusPolicy=NO_FOCUS,
             autoFillBackground=False, styleSheet='font: 11pt "MS Shell Dlg 2"; \ncolor: blue;\n\n \n ',
             verticalScrollBarPolicy=Enum("Qt::ScrollBarAlwaysOff"),
             horizontalScrollBarPolicy=Enum("Qt::ScrollBarAlwaysOff"), tabChangesFocus=False,
             lineWrapMode=Enum("QTextEdit::WidgetWidth"), lineWrapColumnOrWidth=0, readOnly=True,
             tabStopDistance=80.0, html=document([para(" ")], "MS Shell Dlg 2", 11))
    form.add("QSlider", "demoSlider", geometry=(388, 966, 111, 19), font=Font(size=12), mouseTracking=True,
             focusPolicy=NO_FOCUS, minimum=0, maximum=1, orientation=Enum("Qt::Horizontal"),
             tickPosition=Enum("QSlider::TicksBelow"), tickInterval=2)
    form.add("QPushButton", "insOnOff", geometry=(294, 1272, 75, 26), focusPolicy=NO_FOCUS, checkable=True,
             text="Turn Off")
    form.add("QPushButton", "clearScores", geometry=(216, 1062, 51, 31), focusPolicy=NO_FOCUS,
             styleSheet='font: 11pt "MS Shell Dlg 2";\ncolor: rgb(0, 0, 0);\n', text="Clear Scores")
    form.add("QLabel", "instructorTitleOnOff", geometry=(276, 1225, 121, 41),
             styleSheet='color: rgb(0, 0, 0);\nfont: 12pt "MS Shell Dlg 2";',
             text=document([para("  Instructor", center=True), para("Omvela", center=True)], "MS Shell Dlg 2", 12))
    form.add("QLabel", "labelGoldenHighlight_Eng", geometry=(46, 1142, 91, 69), styleSheet="color: rgb(0, 0, 0);",
             text="Golden\nHighlight")
    form.add("QLabel", "labelGoldenHighlight_Rus", geometry=(116, 1152, 85, 57), styleSheet="color: rgb(0, 0, 0);",
             text="\u0417\u043E\u043B\u043E\u0442\u043E\u0439\n\u0412\u044B\u0434\u0435\u043B\u0438\u0442\u0435")

    # An empty 2 x 2 widget inside the window carrying a layout with no items.
    w = form.add("QWidget", "layoutWidget", geometry=(38, 6, 2, 2))
    w.extra.append('<layout class="QHBoxLayout" name="horizontalLayout">'
                   '<property name="spacing"><number>6</number></property>'
                   '<property name="leftMargin"><number>0</number></property>'
                   '<property name="topMargin"><number>0</number></property>'
                   '<property name="rightMargin"><number>0</number></property>'
                   '<property name="bottomMargin"><number>0</number></property></layout>')


def finish(form):
    """The Russian variant of the left instruction side panel belongs to that panel's
    family; its caption is kept here with the other parked captions, and the label
    is built here if that family leaves it out."""
    name = "labelInstructionsLeft_r"
    if name not in form.widgets:
        form.add("QLabel", name, geometry=(192, 1126, 101, 191),
                 styleSheet='color: rgb(0, 0, 0);\nfont: 9pt "MS Shell Dlg 2";')
    w = form.widgets[name]
    if not any(k == "text" for k, _ in w.props):
        w.props.append(("text", LEFT_PANEL_RU_TEXT))
