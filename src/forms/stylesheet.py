"""The main window style sheet: two class rules and one rule per styled widget."""


def _rule(selector, *decls):
    return selector + "\n{\n" + "".join("\t" + d + "\n" for d in decls) + "}\n"


# The key glyphs smaller than 17 pt. The hover keeps each glyph's size class, so the
# generator writes these sets into korvelin_numbers.h for the code as well.
GLYPH_16PT = {9, 12, 18, 27, 29, 32, 64}
GLYPH_15PT = {14, 17, 72, 108, 109} | set(range(87, 97))


def glyph_point_size(n):
    """Point size of key glyph N in the sheet (the hover fonts follow the same classes)."""
    if n in GLYPH_16PT:
        return 16
    if n in GLYPH_15PT:
        return 15
    return 17


def main_window_sheet():
    game_fwd = ['font: 18pt "Wingdings 3";']
    game_rnd = ['font: 16pt "Webdings ";']
    rules = [
        _rule("QLabel", "font-size: 20px;", "background-color: transparent;", "color: white;",
              "border-width:  1px;", "border-color: black;", "border-radius: 10px;", "font-family: Calibri;"),
        _rule("QLabel#korvelinKeyColor1", "background-color: black;", 'font: 16pt "arial unicode ms";'),
    ]
    for sec in ("Vowels", "Consonants", "Various", "NumberLine", "Everything"):
        rules.append(_rule(f"QLabel#bg{sec}", "background-color: rgb(170, 170, 170);"))
    groups = ("Vowels", "Consonants", "Various", "NumberLine", "All")
    for d in ("Forward", "Reverse"):
        for g in groups:
            rules.append(_rule(f"QPushButton#pb{d}{g}", *game_fwd))
    for g in groups:
        rules.append(_rule(f"QPushButton#pbRandom{g}", *game_rnd))
    rules.append(_rule("QPushButton#pbForwardVowels_2", *game_fwd))
    rules.append(_rule("QPushButton#pbReverseVowels_2", *game_fwd))
    rules.append(_rule("QPushButton#pbRandomVowels_2", *game_rnd))
    rules.append(_rule("QPushButton", "text-align: center;", 'font: 9pt "MS Shell Dlg 2";'))
    for sel in ("QLineEdit#leMatch", "QLineEdit#leUser", "QLabel#labelCorrect", "QLabel#labelIncorrect"):
        rules.append(_rule(sel, "border: 2px solid grey;", "background-color: white;", "color: black;"))
    for p in range(1, 48):
        rules.append(_rule(f"QLabel#bg{p}", "background-color:  black;"))
    for name in [f"labelAS{k}" for k in range(1, 10)] + ["labelAS9_3"]:
        rules.append(_rule(f"QLabel#{name}", "background-color: rgb(36, 36, 36);", 'font: 16pt "arial unicode ms";'))
    rules.append(_rule("QLabel#Shift_Alt_Sign", "background-color: rgb(36, 36, 36);"))
    for k in range(1, 10):
        rules.append(_rule(f"QLabel#labelAS{k}_2", "background-color:transparent;", "color: rgb(255, 255, 255);",
                           'font: 15pt "arial unicode ms";'))
    for name in ("rcRussian", "rc11"):
        rules.append(_rule(f"QLabel#{name}", "background-color: black;", 'font: 12pt "arial unicode ms";'))
    rules.append(_rule("QLabel#rcFontNormal", "background-color: black;", 'font: 11pt "arial unicode ms";',
                       "color: red;"))
    rules.append(_rule("QLabel#rcFontBig", "background-color: black;", 'font: 16pt "arial unicode ms";',
                       "color: red;"))
    rules.append(_rule("QLabel#rcEnglish", "background-color: black;", 'font: 10pt "arial unicode ms";'))
    rules.append(_rule("QLabel#rcBoth", 'font: 10pt "arial unicode ms";'))
    for n in range(1, 123):
        rules.append(_rule(f"QLabel#label{n}", "background-color: black;", "color: rgb(255, 255, 255);",
                           'font: 16pt "arial unicode ms";'))
    for n in range(1, 123):
        rules.append(_rule(f"QLabel#label{n}_2", "background-color: transparent;",
                           f'font: {glyph_point_size(n)}pt "arial unicode ms";'))
    for p in range(1, 48):
        rules.append(_rule(f"QLabel#label{p}_3", "background-color:  transparent;"))
    assert len(rules) == 394, len(rules)
    return "\n".join(rules)
