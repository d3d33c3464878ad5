#!/usr/bin/env python3
"""Writes the Instructions window's form (instructions.ui) from its tables in
src/windows/instructions: frames.py (the picture tabs' children and the places of
the help frames) and texts.py (the five rich texts).

Usage: geninstructions.py --tables SRC/windows/instructions --out BUILD/gen
"""
import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import uiwriter  # noqa: E402
from uiwriter import Enum, Pixmap, Set, Str  # noqa: E402

FONT12 = 'font: 12pt "MS Shell Dlg 2";'
FRAME_SHEET = "border-color: black;\nborder-width: 2px;\nborder-style: solid;"
DISPLAY_SHEET = "border: 2px solid black;\n" + FONT12
TEXT_SHEET = "border-color: transparent;\nborder-style: solid;\nborder-width:1px;"
TOP_LEFT = Set("Qt::AlignLeading|Qt::AlignLeft|Qt::AlignTop")


def widget(out, cls, name, props, indent, children=(), zorder=(), attributes=()):
    pad = " " * indent
    out.append(f'{pad}<widget class="{cls}" name="{name}">\n')
    for aname, value in attributes:
        out.append(f'{pad} <attribute name="{aname}">\n{pad}  {value.xml()}\n{pad} </attribute>\n')
    for pname, value in props:
        out.append(uiwriter.property_xml(pname, value, indent + 1))
    for child in children:
        child(out, indent + 1)
    for z in zorder:
        out.append(f"{pad} <zorder>{z}</zorder>\n")
    out.append(f"{pad}</widget>\n")


def leaf(cls, name, props):
    return lambda out, indent: widget(out, cls, name, props, indent)


def frame(name, geometry):
    return leaf("QLabel", name, [("geometry", geometry), ("styleSheet", FRAME_SHEET), ("text", "")])


MAP_PROPS = {
    "map": [("geometry", (82, 0, 783, 473)), ("text", ""), ("pixmap", Pixmap(":/new/prefix1/mainSmall.png")),
            ("scaledContents", False)],
    "label": [("geometry", (4, 154, 75, 109)), ("styleSheet", "font-weight: bold;"),
              ("text", "Click\n\n  Black\n\n    Frame")],
    "label_2": [("geometry", (870, 154, 81, 109)), ("styleSheet", 'font: 75 12pt "MS Shell Dlg 2";'),
                ("text", "   Details\n\n  Given  \n\nBelow")],
    "mgDisplay": [("geometry", (106, 480, 730, 109)), ("styleSheet", DISPLAY_SHEET), ("text", ""),
                  ("alignment", TOP_LEFT), ("wordWrap", False)],
}
ADVANCED_PROPS = {
    # The picture is 6 rows taller than the label and stands vertically centred in it.
    "label_3": [("geometry", (54, 0, 803, 477)), ("text", ""),
                ("pixmap", Pixmap(":/new/prefix1/dragAndDrop800.png")), ("scaledContents", False),
                ("alignment", Set("Qt::AlignLeading|Qt::AlignLeft|Qt::AlignVCenter"))],
    "displayQ": [("geometry", (92, 486, 730, 111)), ("styleSheet", DISPLAY_SHEET), ("text", ""),
                 ("alignment", TOP_LEFT), ("wordWrap", False)],
}


def picture_tab(children, props):
    made = []
    for name, geometry in children:
        made.append(frame(name, geometry) if geometry else leaf("QLabel", name, props[name]))
    return made


def text_tab(name, height, html):
    return [leaf("QTextEdit", name, [("geometry", (52, 2, 858, height)), ("styleSheet", TEXT_SHEET),
                                     ("readOnly", True), ("html", Str(html))])]


def build(tables):
    sys.path.insert(0, tables)
    frames = uiwriter.load_module(os.path.join(tables, "frames.py"))
    texts = uiwriter.load_module(os.path.join(tables, "texts.py"))
    map_names = [n for n, _ in frames.MAP_CHILDREN]
    tabs = [
        ("tab_5", "Map", picture_tab(frames.MAP_CHILDREN, MAP_PROPS),
         ["map"] + [n for n in map_names if n != "map"]),
        ("tab", "Starting the Game", text_tab("textEdit_2", 581, texts.STARTING_THE_GAME), []),
        ("tab_2", "Buttons", text_tab("textEdit", 565, texts.BUTTONS), []),
        ("tab_3", "Color Matching", text_tab("textEdit_3", 565, texts.COLOR_MATCHING), []),
        ("tab_7", "Advanced Keyboard Options", picture_tab(frames.ADVANCED_CHILDREN, ADVANCED_PROPS), []),
        ("tab_4", "Virtual Instructor", text_tab("textEdit_4", 565, texts.VIRTUAL_INSTRUCTOR), []),
        ("tab_6", "After the Game", text_tab("textEdit_5", 565, texts.AFTER_THE_GAME), []),
    ]

    def page(name, title, children, zorder):
        return lambda out, indent: widget(out, "QWidget", name, [], indent, children, zorder,
                                          attributes=[("title", Str(title))])

    tab_widget = lambda out, indent: widget(out, "QTabWidget", "tabWidget", [  # noqa: E731
        ("geometry", (20, 2, 957, 629)),
        ("focusPolicy", Enum("Qt::NoFocus")),
        ("contextMenuPolicy", Enum("Qt::ActionsContextMenu")),
        ("mouseTracking", False),
        ("autoFillBackground", False),
        ("styleSheet", FONT12 + "\ncolor: rgb(0, 0, 0);"),
        ("tabPosition", Enum("QTabWidget::North")),
        ("tabShape", Enum("QTabWidget::Rounded")),
        ("currentIndex", 0),
        ("usesScrollButtons", True),
        ("documentMode", True),
        ("tabsClosable", False),
        ("movable", True),
    ], indent, [page(*tab) for tab in tabs])
    button = leaf("QPushButton", "mgExitButton", [("geometry", (414, 638, 120, 31)),
                                                    ("styleSheet", 'font: 10pt "MS Shell Dlg 2";'),
                                                    ("text", "Close Window")])

    out = ['<?xml version="1.0" encoding="UTF-8"?>\n', '<ui version="4.0">\n', " <class>matchGame</class>\n"]
    widget(out, "QMainWindow", "matchGame", [
        ("geometry", (0, 0, 993, 687)),
        ("windowTitle", "Korvelin  | Instructions"),
        ("styleSheet", ""),
    ], 1, [lambda o, i: widget(o, "QWidget", "centralwidget", [], i, [tab_widget, button])])
    out.append(' <resources>\n  <include location="resources.qrc"/>\n </resources>\n')
    out.append(" <connections/>\n</ui>\n")
    return "".join(out)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--tables", required=True)
    ap.add_argument("--out", required=True)
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    text = build(args.tables)
    uiwriter.write_if_changed(os.path.join(args.out, "instructions.ui"), text)


if __name__ == "__main__":
    main()
