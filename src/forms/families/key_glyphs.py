"""Key glyphs: the letters on the key tiles, one label per letter (label1_2..label122_2)
and per Shift+Alt letter (labelAS1_2..labelAS9_2), in the corner of the letter's layer.

The glyph of an upper twin is parked below the window; the lower twin's glyph on
the tile shows the letter of both.
"""
from uiwriter import Enum, Font, Set

import letters
from keygrid import KEY_RECTS
from stylesheet import glyph_point_size

LAYER_ALIGNMENT = {
    "Normal": Set("Qt::AlignRight|Qt::AlignBottom"),
    "Shift": Set("Qt::AlignRight|Qt::AlignTop"),
    "Alt": Set("Qt::AlignLeft|Qt::AlignBottom"),
    "ShiftAlt": Set("Qt::AlignCenter"),
}

# The blanks of a caption, the margin and the indent together place each letter in
# its corner; only the glyphs listed here have a margin or indent of their own.
MARGINS = {
    1: -3, 2: -3, 3: -4, 5: -3, 6: -2, 7: -3, 8: -3, 10: -1, 11: -1, 13: -4, 15: -1, 18: -3,
    19: 1, 20: 4, 21: 1, 22: 3, 23: -2, 24: -4, 25: -4, 26: -4, 28: -3, 29: -2, 30: -2, 31: -2,
    32: -2, 41: -1, 43: -1, 45: -1, 50: -2, 51: -2, 52: -1, 57: -1, 60: -1, 62: -1, 65: -2,
    66: 3, 71: -2, 74: -5, 75: -2, 76: -2, 78: -4, 79: -1, 80: -1, 82: -1, 85: -1,
    102: -4, 103: -4, 104: -3, 105: -3, 106: -2, 107: -3, 108: -2, 109: -2, 110: -5, 122: 2,
}
INDENTS = {17: 0, 28: -2, 79: -2, 102: -1}
SHIFT_ALT_MARGINS = {1: 1, 3: -1, 4: -1, 5: -1, 6: -5, 7: -1, 8: -1}
SHIFT_ALT_INDENTS = {1: 0, 9: -1}

# Parked glyphs of the upper twins: letter -> (x, y, margin); 54 x 54, 17 pt.
PARKED_TWINS = {86: (336, 874, -2), 98: (352, 874, 2), 99: (338, 874, -5),
                100: (346, 874, -3), 101: (338, 874, -3), 111: (344, 874, -3)}


def glyph(form, name, rect, layer, size, margin, indent, text):
    props = dict(
        font=Font(family="arial unicode ms", size=size, weight=50, italic=False, bold=False),
        mouseTracking=True,
        styleSheet="background-color: transparent;",
        frameShape=Enum("QFrame::Box"),
        alignment=LAYER_ALIGNMENT[layer],
    )
    if margin is not None:
        props["margin"] = margin
    if indent is not None:
        props["indent"] = indent
    form.add("QLabel", name, geometry=rect, text=text, **props)


def build(form):
    for n, _cell, _glyph, _group, key, layer, _twin in letters.LETTERS:
        if letters.glyph_owner(n) != n:
            x, y, margin = PARKED_TWINS[n]
            glyph(form, f"label{n}_2", (x, y, 54, 54), layer, 17, margin, None, letters.glyph_text(n))
        else:
            glyph(form, f"label{n}_2", KEY_RECTS[key], layer, glyph_point_size(n), MARGINS.get(n),
                  INDENTS.get(n), letters.glyph_text(n))
    for k, _cell, _glyph, key in letters.SHIFT_ALT:
        glyph(form, f"labelAS{k}_2", KEY_RECTS[key], "ShiftAlt", 15, SHIFT_ALT_MARGINS.get(k),
              SHIFT_ALT_INDENTS.get(k), letters.shift_alt_glyph_text(k))
