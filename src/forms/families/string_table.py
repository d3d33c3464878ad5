"""The parked group box `wordList`: the string table `table` (two columns, 100 rows,
read by row and column as a store of texts) and, above it, the fill-mode box.

Rows 0-14, column 0: game-type captions in blocks of five (forward, reverse,
random; each Vowels, Consonants, Various, Number Line, All); (0, 1) the instructor's
message; rows 71 and 72 the closing lines of a game. The other rows are a
glossary and samples that nothing reads. None marks a cell without an item; an
empty string is an item without text.
"""
from uiwriter import Enum, Str

ROWS = {
    0: ("\u0905-\u094C", "forward vowels"),
    1: ("\u0915-\u0933", "for con"),
    2: ("\u0902-\u095C", "for var"),
    3: ("\u094A-\u0944", "for num"),
    4: ("\u0905-\u0944", "for all"),
    5: ("\u094C-\u0905", "rev vow"),
    6: ("\u0933-\u0915", "rev con"),
    7: ("\u095C-\u0902", "rev var"),
    8: ("\u0944-\u094A", "rev num"),
    9: ("\u0944-\u0905", "rev all"),
    10: ("\u090F \u0908 \u0962", "ran vow"),
    11: ("\u091B \u092D \u0920", "ran con"),
    12: ("\u095F \u095A \u0970", "ran var"),
    13: ("\u096B 6 \u090B", "ran num"),
    14: ("\u0965 \u0916 \u0967", "ran all"),
    15: ("", ""),
    16: ("Vowels", "\u0413\u043B\u0430\u0441\u043D\u044B\u0435"),
    17: ("Consonants", "\u0421\u043E\u0433\u043B\u0430\u0441\u043D\u044B\u0435"),
    18: ("Various", "\u0420\u0430\u0437\u043D\u044B\u0435"),
    19: ("Number Line", "\u0427\u0438\u0441\u043B\u043E\u0432\u0430\u044F \u043B\u0438\u043D\u0438\u044F"),
    20: ("Everything !!", "\u0412\u0441\u0451 !!"),
    21: ("Forward", "\u0412\u043F\u0435\u0440\u0451\u0434"),
    22: ("Reverse", "\u041D\u0430\u0437\u0430\u0434"),
    23: ("Random", "\u0421\u043B\u0443\u0447\u0430\u0439\u043D\u043E"),
    24: ("Soft", "\u041C\u044F\u0433\u043A\u0438\u0439"),
    25: ("Strict", "\u0421\u0442\u0440\u043E\u0433\u0438\u0439"),
    26: ("Golden Highlight", "\u0417\u043E\u043B\u043E\u0442\u043E\u0439 \u0412\u044B\u0434\u0435\u043B\u0438\u0442\u0435"),
    27: ("Start", "\u041D\u0430\u0447\u0430\u0442\u044C"),
    28: ("Stop", "\u041E\u0441\u0442\u0430\u043D\u043E\u0432\u0438\u0442\u044C\u0441\u044F"),
    29: ("", ""),
    30: ("Hint", "\u041F\u043E\u0434\u0441\u043A\u0430\u0437\u043A\u0430"),
    31: ("Help", "\u041F\u043E\u043C\u043E\u0449\u044C"),
    32: ("Quit", "\u0412\u044B\u0445\u043E\u0434"),
    33: ("Correct", "\u041F\u0440\u0430\u0432\u0438\u043B\u044C\u043D\u043E"),
    34: ("Incorrect", "\u041D\u0435\u043F\u0440\u0430\u0432\u0438\u043B\u044C\u043D\u043E"),
    35: ("Match This", "\u041D\u0430\u0439\u0434\u0438 \u044D\u0442\u043E"),
    36: ("Your Entry", "\u0412\u0430\u0448 \u0432\u0432\u043E\u0434"),
    37: ("Scoreboard", "\u0422\u0430\u0431\u043B\u043E"),
    38: ("Game Play", "\u0418\u0433\u0440\u0430"),
    39: ("Keyboard Options", "\u041D\u0430\u0441\u0442\u0440\u043E\u0439\u043A\u0438 \u043A\u043B\u0430\u0432\u0438\u0430\u0442\u0443\u0440\u044B"),
    40: ("Display", "\u041F\u043E\u043A\u0430\u0437\u0430\u0442\u044C"),
    41: ("None", "\u041D\u0438\u0447\u0435\u0433\u043E"),
    42: ("English", "\u0410\u043D\u0433\u043B\u0438\u0439\u0441\u043A\u0438\u0439"),
    43: ("Both", "\u041E\u0431\u0430"),
    44: ("Normal", "\u041E\u0431\u044B\u0447\u043D\u044B\u0439"),
    45: ("Big", "\u0411\u043E\u043B\u044C\u0448\u043E\u0439"),
    46: ("Animation On", "\u0410\u043D\u0438\u043C\u0430\u0446\u0438\u044F \u0432\u043A\u043B."),
    47: ("Animation Off", "\u0410\u043D\u0438\u043C\u0430\u0446\u0438\u044F \u0432\u044B\u043A\u043B."),
    48: ("Letters Displayed", "\u041F\u043E\u043A\u0430\u0437\u0430\u043D\u043D\u044B\u0435 \u0431\u0443\u043A\u0432\u044B"),
    49: ("Current Game", "\u0422\u0435\u043A\u0443\u0449\u0430\u044F \u0438\u0433\u0440\u0430"),
    50: ("Direction", "\u041D\u0430\u043F\u0440\u0430\u0432\u043B\u0435\u043D\u0438\u0435"),
    51: ("Type of Game", "\u0422\u0438\u043F \u0438\u0433\u0440\u044B"),
    52: ("Seconds", "\u0421\u0435\u043A\u0443\u043D\u0434\u044B"),
    53: ("Good job!", "\u041C\u043E\u043B\u043E\u0434\u0435\u0446!"),
    54: ("Excellent!", "\u041E\u0442\u043B\u0438\u0447\u043D\u043E!"),
    55: ("Keep going!", "\u041F\u0440\u043E\u0434\u043E\u043B\u0436\u0430\u0439!"),
    56: ("Instructions", "\u0418\u043D\u0441\u0442\u0440\u0443\u043A\u0446\u0438\u0438"),
    57: ("A - Z", ""),
    58: ("Z - A", ""),
    59: ("\u0410 - \u042F", ""),
    60: ("\u042F - \u0410", ""),
    61: ("\u0410 - \u042D", ""),
    62: ("\u042D - \u0410", ""),
    63: ("a b c", ""),
    64: ("\u0430 \u0431 \u0432", ""),
    65: ("\u0905 - \u0914", None),
    66: ("\u0915 - \u0933", None),
    67: ("\u0915 \u0916 \u0917", ""),
    68: ("Korvelin", "Korvelin"),
    69: ("Themes:", "\u0422\u0435\u043C\u044B:"),
    70: ("OK", "OK"),
    71: ("Class Over.", "\u041A\u043B\u0430\u0441\u0441 \u041D\u0430\u0434."),
    72: ("Another lesson?", "\u0414\u0440\u0443\u0433\u043E\u0439 \u0443\u0440\u043E\u043A?"),
    73: ("Advanced Keyboard Options", "\u0420\u0430\u0441\u0448\u0438\u0440\u0435\u043D\u043D\u044B\u0435 \u043D\u0430\u0441\u0442\u0440\u043E\u0439\u043A\u0438 \u043A\u043B\u0430\u0432\u0438\u0430\u0442\u0443\u0440\u044B"),
    74: ("Custom Color On", "\u0421\u0432\u043E\u0439 \u0446\u0432\u0435\u0442"),
    75: ("Reset", "\u0421\u0431\u0440\u043E\u0441"),
    76: ("Close Window", "\u0417\u0430\u043A\u0440\u044B\u0442\u044C \u043E\u043A\u043D\u043E"),
    77: ("Drag and Drop", "\u041F\u0435\u0440\u0435\u0442\u0430\u0449\u0438\u0442\u044C"),
    78: ("", ""),
    79: ("Key Color", "\u0426\u0432\u0435\u0442 \u043A\u043B\u0430\u0432\u0438\u0448"),
    80: ("Background Color", "\u0426\u0432\u0435\u0442 \u0444\u043E\u043D\u0430"),
    81: ("", "The last letter of the English alphabet is Z, of the Russian alphabet \u042F."),
    82: ("", "Closing quotation marks: type \" with Shift and the ' key."),
    83: ("Try again", "\u041F\u043E\u043F\u0440\u043E\u0431\u0443\u0439 \u0435\u0449\u0451 \u0440\u0430\u0437"),
    84: ("Well done, the game is over.", "\u0425\u043E\u0440\u043E\u0448\u043E, \u0438\u0433\u0440\u0430 \u043E\u043A\u043E\u043D\u0447\u0435\u043D\u0430."),
    85: ("", ""),
    86: ("", ""),
    87: ("", ""),
    88: ("", ""),
    89: ("", ""),
    90: ("", ""),
    91: ("", ""),
    92: ("", ""),
    93: ("", ""),
    94: ("", ""),
    95: ("", ""),
    96: ("", ""),
    97: ("", ""),
    98: ("", ""),
}
ROW_COUNT, COLUMN_COUNT = 100, 2  # row 99 holds no item

# Item properties other than the text, as .ui XML.
ITALIC_OFF = '<property name="font"><font><italic>false</italic></font></property>'
RIGHT = '<property name="textAlignment"><set>AlignRight|AlignVCenter</set></property>'
LEFT = '<property name="textAlignment"><set>AlignLeft|AlignVCenter</set></property>'
NO_BRUSH = ('<property name="background"><brush brushstyle="NoBrush"><color alpha="255">'
            "<red>0</red><green>0</green><blue>0</blue></color></brush></property>")
ITEM_PROPS = {
    (0, 1): [ITALIC_OFF], (1, 1): [ITALIC_OFF],
    (13, 0): [RIGHT, NO_BRUSH], (13, 1): [RIGHT],
    (26, 1): ['<property name="font"><font><pointsize>9</pointsize></font></property>'],
    (44, 0): [LEFT], (44, 1): [LEFT],
}


def table_xml():
    lines = ["<row/>"] * ROW_COUNT + ["<column/>"] * COLUMN_COUNT
    for row in range(ROW_COUNT):
        for col, text in enumerate(ROWS.get(row, (None, None))):
            if text is None:
                continue
            props = "".join(ITEM_PROPS.get((row, col), []))
            # An item needs at least one property to be created; an empty text creates it
            # without giving the caption step anything to set.
            props += f'<property name="text">{Str(text).xml()}</property>'
            lines.append(f'<item row="{row}" column="{col}">{props}</item>')
    return lines


def build(form):
    form.add("QGroupBox", "wordList", geometry=(364, 1016, 357, 300),
             styleSheet='color: rgb(0, 0, 255);\nfont: 12pt "MS Shell Dlg 2";', title="Word List")
    table = form.add("QTableWidget", "table", parent="wordList", geometry=(6, 102, 301, 221),
                     focusPolicy=Enum("Qt::NoFocus"), dragEnabled=True,
                     dragDropMode=Enum("QAbstractItemView::DragDrop"),
                     selectionMode=Enum("QAbstractItemView::ContiguousSelection"),
                     rowCount=ROW_COUNT, columnCount=COLUMN_COUNT)
    table.extra.extend(table_xml())
    form.add("QGroupBox", "ghFillBox", parent="wordList", geometry=(276, 136, 55, 119), title="GroupBox")
    for name, rect, text in [("rbGoldenHighlightFillOn", (4, 108, 43, 17), "on"),
                             ("rbGoldenHighlightFillOff", (4, 126, 43, 17), "off")]:
        form.add("QRadioButton", name, parent="ghFillBox", geometry=rect, focusPolicy=Enum("Qt::NoFocus"),
                 text=text)
