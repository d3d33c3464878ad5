"""The alphabet and keyboard map: the one table of letters, keys and layers.

Every caption of a letter on the main form (Alphabet Bar cells, key glyphs, the
Shift+Alt letters) is written from these rows, and emit_cpp() turns them into the
C++ table behind src/core/letters.h. Letters are kept as code points: several
of them (U+0958..U+095F, U+0929, U+0931, U+0934) would be split by any tool that
normalises text, and the blanks around a glyph's letter place it in its corner.

Row formats:
  LETTERS:   (N, cell code points, glyph code points, group, key P, layer, twin)
             group: "Vowels" | "Consonants" | "Various" | "NumberLine"
             layer: "Normal" | "Shift" | "Alt"
             glyph: the caption of the glyph label labelN_2. An upper twin's own
             glyph label is parked off the window; its letter is shown by the lower
             twin's glyph (see glyph_owner).
             twin:  the other letter number of a twin pair, 0 if none.
  SHIFT_ALT: (k, cell code points, glyph code points, key P) for labelASk / labelASk_2.

Other families read captions through cell_text(n), glyph_text(n), shift_alt_cell_text(k),
shift_alt_glyph_text(k) and key_legend_text(p) rather than copying letters.
"""

LETTERS = [
    # Vowels
    (1, [0x0905], [0x0905, 0x0020], "Vowels", 4, "Shift", 0),
    (2, [0x0906], [0x0906, 0x0020], "Vowels", 5, "Shift", 0),
    (3, [0x0907], [0x0907, 0x0020, 0x0020], "Vowels", 6, "Shift", 0),
    (4, [0x0908], [0x0020, 0x0908, 0x0020], "Vowels", 18, "Shift", 0),
    (5, [0x0909], [0x0020, 0x0020, 0x0909, 0x0020, 0x0020], "Vowels", 7, "Shift", 0),
    (6, [0x090A], [0x090A, 0x0020], "Vowels", 20, "Shift", 0),
    (7, [0x090B], [0x090B, 0x0020], "Vowels", 39, "Shift", 111),
    (8, [0x090D], [0x090D, 0x0020], "Vowels", 28, "Shift", 100),
    (9, [0x090E], [0x090E, 0x0020], "Vowels", 26, "Shift", 0),
    (10, [0x090F], [0x0020, 0x0020, 0x090F, 0x0020], "Vowels", 19, "Shift", 0),
    (11, [0x0910], [0x0020, 0x0020, 0x0910, 0x0020], "Vowels", 23, "Shift", 0),
    (12, [0x0911], [0x0911, 0x0020, 0x0020], "Vowels", 42, "Shift", 0),
    (13, [0x0912], [0x0912, 0x0020], "Vowels", 27, "Shift", 99),
    (14, [0x0913], [0x0913, 0x0020], "Vowels", 1, "Shift", 0),
    (15, [0x0914], [0x0914, 0x0020], "Vowels", 17, "Shift", 0),
    (16, [0x093E], [0x0020, 0x0020, 0x093E, 0x0020], "Vowels", 5, "Normal", 0),
    (17, [0x093F], [0x093F], "Vowels", 6, "Normal", 0),
    (18, [0x0940], [0x0020, 0x0940, 0x0020], "Vowels", 18, "Normal", 0),
    (19, [0x0941], [0x0020, 0x0020, 0x0941, 0x0020], "Vowels", 7, "Normal", 0),
    (20, [0x0942], [0x0942], "Vowels", 20, "Normal", 0),
    (21, [0x0943], [0x0943, 0x0020], "Vowels", 39, "Normal", 98),
    (22, [0x0962], [0x0962], "Vowels", 6, "Alt", 0),
    (23, [0x0945], [0x0945, 0x0020], "Vowels", 29, "Shift", 101),
    (24, [0x0946], [0x0946, 0x0020], "Vowels", 26, "Normal", 0),
    (25, [0x0947], [0x0020, 0x0947, 0x0020], "Vowels", 19, "Normal", 0),
    (26, [0x0948], [0x0948, 0x0020], "Vowels", 23, "Normal", 0),
    (27, [0x0949], [0x0949, 0x0020, 0x0020], "Vowels", 42, "Normal", 0),
    (28, [0x094A], [0x094A, 0x0020], "Vowels", 27, "Normal", 86),
    (29, [0x094B], [0x0020, 0x0020, 0x094B, 0x0020], "Vowels", 1, "Normal", 0),
    (30, [0x094C], [0x094C, 0x0020], "Vowels", 17, "Normal", 0),
    # Consonants
    (31, [0x0915], [0x0915, 0x0020], "Consonants", 11, "Normal", 0),
    (32, [0x0916], [0x0916, 0x0020], "Consonants", 11, "Shift", 0),
    (33, [0x0917], [0x0917, 0x0020], "Consonants", 9, "Normal", 0),
    (34, [0x0918], [0x0918, 0x0020], "Consonants", 9, "Shift", 0),
    (35, [0x0919], [0x0919, 0x0020], "Consonants", 21, "Shift", 0),
    (36, [0x091A], [0x091A, 0x0020], "Consonants", 43, "Normal", 0),
    (37, [0x091B], [0x091B, 0x0020], "Consonants", 43, "Shift", 0),
    (38, [0x091C], [0x091C, 0x0020], "Consonants", 16, "Normal", 0),
    (39, [0x091D], [0x091D, 0x0020], "Consonants", 16, "Shift", 0),
    (40, [0x091E], [0x091E, 0x0020], "Consonants", 41, "Shift", 0),
    (41, [0x091F], [0x091F, 0x0020], "Consonants", 44, "Normal", 0),
    (42, [0x0920], [0x0920, 0x0020], "Consonants", 44, "Shift", 0),
    (43, [0x0921], [0x0921, 0x0020], "Consonants", 40, "Normal", 0),
    (44, [0x0922], [0x0922, 0x0020], "Consonants", 40, "Shift", 0),
    (45, [0x0923], [0x0020, 0x0923, 0x0020], "Consonants", 3, "Shift", 0),
    (46, [0x0924], [0x0924, 0x0020], "Consonants", 12, "Normal", 0),
    (47, [0x0925], [0x0925, 0x0020], "Consonants", 12, "Shift", 0),
    (48, [0x0926], [0x0926, 0x0020], "Consonants", 15, "Normal", 0),
    (49, [0x0927], [0x0927, 0x0020], "Consonants", 15, "Shift", 0),
    (50, [0x0928], [0x0020, 0x0020, 0x0928, 0x0020], "Consonants", 22, "Normal", 0),
    (51, [0x092A], [0x092A, 0x0020], "Consonants", 8, "Normal", 0),
    (52, [0x092B], [0x092B, 0x0020], "Consonants", 8, "Shift", 0),
    (53, [0x092C], [0x0020, 0x092C, 0x0020], "Consonants", 25, "Normal", 0),
    (54, [0x092D], [0x0020, 0x092D, 0x0020], "Consonants", 25, "Shift", 0),
    (55, [0x092E], [0x0020, 0x092E, 0x0020], "Consonants", 3, "Normal", 0),
    (56, [0x092F], [0x0020, 0x092F, 0x0020], "Consonants", 47, "Normal", 0),
    (57, [0x0930], [0x0930, 0x0020], "Consonants", 10, "Normal", 0),
    (58, [0x0932], [0x0020, 0x0020, 0x0932, 0x0020], "Consonants", 14, "Normal", 0),
    (59, [0x0935], [0x0020, 0x0020, 0x0935, 0x0020], "Consonants", 2, "Normal", 0),
    (60, [0x0936], [0x0020, 0x0020, 0x0936, 0x0020], "Consonants", 13, "Shift", 0),
    (61, [0x0937], [0x0020, 0x0937, 0x0020], "Consonants", 45, "Shift", 0),
    (62, [0x0938], [0x0020, 0x0938, 0x0020], "Consonants", 13, "Normal", 0),
    (63, [0x0939], [0x0939, 0x0020], "Consonants", 21, "Normal", 0),
    (64, [0x0933], [0x0020, 0x0020, 0x0933, 0x0020], "Consonants", 14, "Shift", 0),
    # Various
    (65, [0x0902], [0x0902, 0x0020], "Various", 24, "Normal", 0),
    (66, [0x002C], [0x0020, 0x0020, 0x002C, 0x0020], "Various", 45, "Normal", 0),
    (67, [0x002E], [0x002E, 0x0020], "Various", 46, "Normal", 0),
    (68, [0x094D], [0x094D, 0x0020], "Various", 4, "Normal", 0),
    (69, [0x093C], [0x093C, 0x0020], "Various", 41, "Normal", 0),
    (70, [0x0901], [0x0901, 0x0020], "Various", 24, "Shift", 0),
    (71, [0x0929], [0x0929, 0x0020], "Various", 22, "Shift", 0),
    (72, [0x0934], [0x0020, 0x0020, 0x0020, 0x0934, 0x0020], "Various", 2, "Shift", 0),
    (73, [0x0964], [0x0020, 0x0964, 0x0020], "Various", 46, "Shift", 0),
    (74, [0x0020, 0x095F, 0x0020], [0x0020, 0x095F, 0x0020, 0x0020], "Various", 47, "Shift", 0),
    (75, [0x0931], [0x0931, 0x0020], "Various", 10, "Shift", 0),
    (76, [0x0953], [0x0020, 0x0953], "Various", 26, "Alt", 0),
    (77, [0x0954], [0x0020, 0x0954], "Various", 3, "Alt", 0),
    (78, [0x0970], [0x0020, 0x0020, 0x0970], "Various", 45, "Alt", 0),
    (79, [0x0965], [0x0020, 0x0965], "Various", 46, "Alt", 0),
    (80, [0x0958], [0x0020, 0x0958], "Various", 11, "Alt", 0),
    (81, [0x0952], [0x0020, 0x0952], "Various", 43, "Alt", 0),
    (82, [0x0963], [0x0020, 0x0963], "Various", 18, "Alt", 0),
    (83, [0x095A], [0x0020, 0x095A], "Various", 9, "Alt", 0),
    (84, [0x095B], [0x0020, 0x095B], "Various", 16, "Alt", 0),
    (85, [0x095C], [0x0020, 0x095C], "Various", 40, "Alt", 0),
    # NumberLine
    (86, [0x094A], [0x094A, 0x0020], "NumberLine", 27, "Normal", 28),
    (87, [0x0031], [0x0031, 0x0020], "NumberLine", 28, "Normal", 0),
    (88, [0x0032], [0x0020, 0x0032, 0x0020], "NumberLine", 29, "Normal", 0),
    (89, [0x0033], [0x0020, 0x0033, 0x0020], "NumberLine", 30, "Normal", 0),
    (90, [0x0034], [0x0020, 0x0034, 0x0020], "NumberLine", 31, "Normal", 0),
    (91, [0x0035], [0x0020, 0x0035, 0x0020], "NumberLine", 32, "Normal", 0),
    (92, [0x0036], [0x0020, 0x0036, 0x0020], "NumberLine", 33, "Normal", 0),
    (93, [0x0037], [0x0020, 0x0037, 0x0020], "NumberLine", 34, "Normal", 0),
    (94, [0x0038], [0x0020, 0x0038, 0x0020], "NumberLine", 35, "Normal", 0),
    (95, [0x0039], [0x0020, 0x0039, 0x0020], "NumberLine", 36, "Normal", 0),
    (96, [0x0030], [0x0020, 0x0030, 0x0020], "NumberLine", 37, "Normal", 0),
    (97, [0x002D], [0x0020, 0x002D, 0x0020], "NumberLine", 38, "Normal", 0),
    (98, [0x0943], [0x0943, 0x0020], "NumberLine", 39, "Normal", 21),
    (99, [0x0912], [0x0912, 0x0020], "NumberLine", 27, "Shift", 13),
    (100, [0x090D], [0x090D, 0x0020, 0x0020], "NumberLine", 28, "Shift", 8),
    (101, [0x0945], [0x0945, 0x0020], "NumberLine", 29, "Shift", 23),
    (102, [0x094D, 0x0930], [0x094D, 0x0930, 0x0020], "NumberLine", 30, "Shift", 0),
    (103, [0x0930, 0x094D], [0x0020, 0x0930, 0x094D, 0x0020, 0x0020], "NumberLine", 31, "Shift", 0),
    (104, [0x091C, 0x094D, 0x091E], [0x0020, 0x091C, 0x094D, 0x091E, 0x0020], "NumberLine", 32, "Shift", 0),
    (105, [0x0924, 0x094D, 0x0930], [0x0020, 0x0924, 0x094D, 0x0930, 0x0020], "NumberLine", 33, "Shift", 0),
    (106, [0x0915, 0x094D, 0x0937], [0x0020, 0x0915, 0x094D, 0x0937, 0x0020], "NumberLine", 34, "Shift", 0),
    (107, [0x0936, 0x094D, 0x0930], [0x0936, 0x094D, 0x0930, 0x0020], "NumberLine", 35, "Shift", 0),
    (108, [0x0028], [0x0020, 0x0028, 0x0020, 0x0020], "NumberLine", 36, "Shift", 0),
    (109, [0x0029], [0x0020, 0x0029, 0x0020], "NumberLine", 37, "Shift", 0),
    (110, [0x0903], [0x0020, 0x0903, 0x0020], "NumberLine", 38, "Shift", 0),
    (111, [0x090B], [0x090B, 0x0020], "NumberLine", 39, "Shift", 7),
    (112, [0x0967], [0x0020, 0x0967], "NumberLine", 28, "Alt", 0),
    (113, [0x0968], [0x0020, 0x0968], "NumberLine", 29, "Alt", 0),
    (114, [0x0969], [0x0020, 0x0969], "NumberLine", 30, "Alt", 0),
    (115, [0x096A], [0x0020, 0x096A], "NumberLine", 31, "Alt", 0),
    (116, [0x096B], [0x0020, 0x096B], "NumberLine", 32, "Alt", 0),
    (117, [0x096C], [0x0020, 0x096C], "NumberLine", 33, "Alt", 0),
    (118, [0x096D], [0x0020, 0x096D], "NumberLine", 34, "Alt", 0),
    (119, [0x096E], [0x0020, 0x096E], "NumberLine", 35, "Alt", 0),
    (120, [0x096F], [0x0020, 0x096F], "NumberLine", 36, "Alt", 0),
    (121, [0x0966], [0x0020, 0x0966, 0x0020], "NumberLine", 37, "Alt", 0),
    (122, [0x0944], [0x0944], "NumberLine", 39, "Alt", 0),
]

SHIFT_ALT = [
    (1, [0x090C], [0x090C], 6),
    (2, [0x0950], [0x0950], 24),
    (3, [0x093D], [0x093D], 46),
    (4, [0x095E], [0x095E], 8),
    (5, [0x0959], [0x0020, 0x0959], 11),
    (6, [0x0951], [0x0951], 44),
    (7, [0x0961], [0x0961], 18),
    (8, [0x095D], [0x095D], 40),
    (9, [0x0960], [0x0960, 0x0020], 39),
]

# Latin character of each key number P (1..26 A..Z, 27 grave accent, 28..37 the
# digits 1..9 and 0, then - = [ ] \ ; ' , . /). The legend puts one blank before
# it; the comma key has two.
KEY_CHARS = "ABCDEFGHIJKLMNOPQRSTUVWXYZ`1234567890-=[]\\;',./"
KEY_LEGENDS = {p: " " + ch for p, ch in enumerate(KEY_CHARS, 1)}
KEY_LEGENDS[45] = "  ,"

# Legend labels parked below the window (nothing reads them): name -> caption code points.
_YA_NUKTA = [0x0020, 0x095F, 0x0020, 0x0020]
PARKED_LEGENDS = {n: _YA_NUKTA for n in [48] + list(range(51, 68))}
PARKED_LEGENDS.update({53: [ord(c) for c in "53_3"], 66: [ord(c) for c in "66_3"], 67: [ord(c) for c in "67_3"]})

SPECIAL_KEY_CAPTIONS = {
    "BackSpace1": "Backspace",
    "tab1": "Tab",
    "labelcapslock": "Caps Lock",
    "labelEnter": "Enter",
    "labelShift_left": "Shift",
    "labelShift_right": "Shift",
    "labelSpacebar": "Space",
    "alt": "Alt",
}

# Home-row marks on F (bottom right) and J (bottom left).
HOME_ROW_MARKS = {"underscore_left": "_ ", "underscore_right": " _"}

TWIN_PAIRS = sorted((n, tw) for (n, _c, _g, _grp, _k, _l, tw) in LETTERS if tw > n)


def text(cps):
    return "".join(chr(cp) for cp in cps)


def row(n):
    r = LETTERS[n - 1]
    assert r[0] == n
    return r


def cell_text(n):
    """Caption of Alphabet Bar cell labelN: the letter N itself."""
    return text(row(n)[1])


def glyph_text(n):
    """Caption of the key glyph label labelN_2."""
    return text(row(n)[2])


def glyph_owner(n):
    """Letter number whose glyph label shows letter N on the keyboard (the lower twin of a pair)."""
    tw = row(n)[6]
    return tw if 0 < tw < n else n


def shift_alt_cell_text(k):
    """Caption of labelASk (and of labelAS9_3 for k = 9)."""
    return text(SHIFT_ALT[k - 1][1])


def shift_alt_glyph_text(k):
    return text(SHIFT_ALT[k - 1][2])


def key_legend_text(p):
    return KEY_LEGENDS[p]


def parked_legend_text(n):
    return text(PARKED_LEGENDS[n])


def _check():
    assert [r[0] for r in LETTERS] == list(range(1, 123))
    assert [r[0] for r in SHIFT_ALT] == list(range(1, 10))
    assert len(KEY_CHARS) == 47
    for n, cell, glyph, grp, key, layer, tw in LETTERS:
        assert 1 <= key <= 47 and layer in ("Normal", "Shift", "Alt"), n
        # A glyph caption is its letter with nudging blanks around it.
        assert [c for c in glyph if c != 0x20] == [c for c in cell if c != 0x20], n
        if tw:
            other = LETTERS[tw - 1]
            assert other[6] == n and other[1] == cell and other[4:6] == (key, layer), n


_check()


def _u16(cps):
    return "u\"" + "".join("\\u%04X" % cp for cp in cps) + "\""


def emit_cpp():
    rows = [f"    {{{n}, {_u16(c)}, {_u16(g)}, Group::{grp}, {key}, Layer::{lay}, {tw}}},"
            for (n, c, g, grp, key, lay, tw) in LETTERS]
    sa = [f"    {{{k}, {_u16(c)}, {_u16(g)}, {key}}}," for (k, c, g, key) in SHIFT_ALT]
    legends = [f"    {_u16([ord(ch) for ch in KEY_LEGENDS[p]])}," for p in range(1, 48)]
    text = ("// Generated by tools/genform.py from src/forms/letters.py. Do not edit.\n"
            '#include "core/letters.h"\n\nnamespace kv {\n\n'
            "const std::array<Letter, 122> kLetters = {{\n" + "\n".join(rows) + "\n}};\n\n"
            "const std::array<ShiftAltLetter, 9> kShiftAltLetters = {{\n" + "\n".join(sa) + "\n}};\n\n"
            "const std::array<const char16_t *, 47> kKeyLegends = {{\n" + "\n".join(legends) + "\n}};\n\n"
            "} // namespace kv\n")
    return [("letter_table.cpp", text)]
