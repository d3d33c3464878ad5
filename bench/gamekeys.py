#!/usr/bin/env python3
"""Writes the keys of one forward game of the whole alphabet for xbench -g: one line
per letter number 1..122, "MOD KEYSYM" (MOD: - none, S Shift, A Alt; KEYSYM an X
keysym name), from the letter table. An upper twin is typed on its lower twin's key,
which yields the same caption."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src", "forms"))
from letters import KEY_CHARS, LETTERS  # noqa: E402

SYMBOLS = {"`": "grave", "-": "minus", "=": "equal", "[": "bracketleft", "]": "bracketright",
           "\\": "backslash", ";": "semicolon", "'": "apostrophe", ",": "comma", ".": "period",
           "/": "slash"}
MODS = {"Normal": "-", "Shift": "S", "Alt": "A"}

for n, _cell, _glyph, _group, key, layer, _twin in sorted(LETTERS):
    ch = KEY_CHARS[key - 1]
    print(MODS[layer], SYMBOLS.get(ch, ch.lower()))
