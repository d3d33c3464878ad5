"""Rectangles of the on-screen keyboard's keys (central widget coordinates).

Every layer of a key (background, picture, legend, glyphs, phantom label, shield;
on a special key its caption) has exactly its key's rectangle.
"""

# Key number P -> (x, y, w, h). Rows at y 414, 476, 538, 600; all 54 x 54 but the
# backslash key (P 42), which is 75 wide.
KEY_RECTS = {
    # number row: grave accent, 1..9, 0, minus, equals
    27: (142, 414, 54, 54), 28: (204, 414, 54, 54), 29: (266, 414, 54, 54), 30: (328, 414, 54, 54),
    31: (390, 414, 54, 54), 32: (452, 414, 54, 54), 33: (514, 414, 54, 54), 34: (576, 414, 54, 54),
    35: (638, 414, 54, 54), 36: (700, 414, 54, 54), 37: (762, 414, 54, 54), 38: (824, 414, 54, 54),
    39: (886, 414, 54, 54),
    # upper letter row: Q W E R T Y U I O P [ ] backslash
    17: (236, 476, 54, 54), 23: (298, 476, 54, 54), 5: (362, 476, 54, 54), 18: (426, 476, 54, 54),
    20: (488, 476, 54, 54), 25: (552, 476, 54, 54), 21: (614, 476, 54, 54), 9: (676, 476, 54, 54),
    15: (738, 476, 54, 54), 16: (800, 476, 54, 54), 40: (862, 476, 54, 54), 41: (926, 476, 54, 54),
    42: (988, 476, 75, 54),
    # home row: A S D F G H J K L ; '
    1: (268, 538, 54, 54), 19: (332, 538, 54, 54), 4: (396, 538, 54, 54), 6: (458, 538, 54, 54),
    7: (520, 538, 54, 54), 8: (582, 538, 54, 54), 10: (646, 538, 54, 54), 11: (708, 538, 54, 54),
    12: (770, 538, 54, 54), 43: (832, 538, 54, 54), 44: (896, 538, 54, 54),
    # lower letter row: Z X C V B N M , . /
    26: (298, 600, 54, 54), 24: (360, 600, 54, 54), 3: (424, 600, 54, 54), 22: (488, 600, 54, 54),
    2: (550, 600, 54, 54), 14: (614, 600, 54, 54), 13: (676, 600, 54, 54), 45: (738, 600, 54, 54),
    46: (802, 600, 54, 54), 47: (866, 600, 54, 54),
}

# The eight special keys, in the order their backgrounds and pictures follow the
# 47 character keys in the background and picture lists.
# key -> (rect, background, caption, picture)
SPECIAL_KEYS = {
    "Caps Lock": ((142, 538, 119, 54), "bgCapsLock", "labelcapslock", "imgCapsLock"),
    "Space": ((472, 660, 228, 41), "bgSpacebar", "labelSpacebar", "imgSpacebar"),
    "Enter": ((958, 538, 105, 54), "bgEnter", "labelEnter", "imgEnter"),
    "right Shift": ((928, 600, 135, 54), "bgShift_right", "labelShift_right", "imgShiftRight"),
    "left Shift": ((142, 600, 148, 54), "bgShift_left", "labelShift_left", "imgShiftLeft"),
    "Alt": ((710, 660, 51, 41), "bgalt", "alt", "imgAlt"),
    "Backspace": ((948, 414, 114, 54), "bgBackSpace1", "BackSpace1", "imgBackSpace"),
    "Tab": ((142, 476, 85, 54), "bgtab1", "tab1", "imgTab"),
}

# The Shift+Alt sign at the left end of the bottom row.
SHIFT_ALT_SIGN_RECT = (142, 660, 162, 41)

# The number row (grave accent .. equals) is built without drops on its backgrounds,
# pictures and shields.
NUMBER_ROW = range(27, 40)

assert sorted(KEY_RECTS) == list(range(1, 48))
