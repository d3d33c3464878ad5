#!/usr/bin/env python3
"""Writes the main window form (korvelin.ui) from the per-family tables in src/forms.

Usage: genform.py --forms SRC/forms --opening SRC/windows/openingwindow.ui --out BUILD/gen

Each module in src/forms/families/ defines build(form) and adds its widgets with
form.add(). The central widget's children are created in the order of
raise_list.txt (with the few widgets the form creates elsewhere) and raised in the
order of that list; children of other containers are created in the order they
were added. Every generated file lands in --out; nothing is written to the tree:
korvelin.ui, korvelin_shell.h (the window's size and style sheet),
korvelin_form_index.h (the form class's members in creation order and the raise
list, for tests),
korvelin_numbers.h (the number lists of the numbered widget families, for the
X-macros of korvelin.h, and the key glyphs' size classes). The letter table is genletters.py's.
"""
import argparse
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import uiwriter  # noqa: E402

CENTRAL = "centralWidget"

# Widgets raised first (so lowest) but created at other places among the
# central widget's children: name -> 1-based creation position.
EARLY_RAISED_CREATED_AT = {
    "tab1": 27,
    "imgBack": 627,
    "imgTab": 628,
    "bgtab1": 639,
    "webView": 654,
    "displayNone1_28": 683,
}


class Widget:
    def __init__(self, cls, name, parent, props):
        self.cls, self.name, self.parent = cls, name, parent
        self.props = props  # list of (name, value), in the order given
        self.children = []
        self.zorder = None  # names to raise at the end of the block, or None
        self.extra = []  # raw XML lines (table rows/items, layouts)

    def set(self, **props):
        self.props.extend(props.items())
        return self


class Form:
    def __init__(self):
        self.widgets = {}
        self.order = []  # insertion order of all widgets
        self.actions = []
        self.window_props = []
        self.modules = {}  # family modules by name

    def add(self, cls, name, parent=CENTRAL, geometry=None, **props):
        if name in self.widgets:
            raise SystemExit(f"genform: widget {name} defined twice")
        plist = []
        if geometry is not None:
            plist.append(("geometry", tuple(geometry)))
        plist.extend(props.items())
        w = Widget(cls, name, parent, plist)
        self.widgets[name] = w
        self.order.append(w)
        return w

    def action(self, name, **props):
        self.actions.append((name, list(props.items())))

    def window(self, **props):
        """Properties of the main window itself (e.g. windowTitle)."""
        self.window_props.extend(props.items())

    def get(self, name):
        return self.widgets[name]


def read_list(path):
    with open(path, encoding="utf-8") as f:
        return [ln.strip() for ln in f if ln.strip() and not ln.startswith("#")]


def central_creation_order(raise_list):
    rest = [n for n in raise_list if n not in EARLY_RAISED_CREATED_AT]
    order = list(rest)
    for name, pos in sorted(EARLY_RAISED_CREATED_AT.items(), key=lambda kv: kv[1]):
        order.insert(pos - 1, name)
    return order


def write_widget(out, w, form, indent):
    pad = " " * indent
    out.append(f'{pad}<widget class="{w.cls}" name="{w.name}">\n')
    for pname, value in w.props:
        out.append(uiwriter.property_xml(pname, value, indent + 1))
    for line in w.extra:
        out.append(pad + " " + line + "\n")
    for child in w.children:
        write_widget(out, child, form, indent + 1)
    if w.zorder:
        for name in w.zorder:
            out.append(f"{pad} <zorder>{name}</zorder>\n")
    out.append(f"{pad}</widget>\n")


def build_form(forms_dir):
    form = Form()
    sys.path.insert(0, forms_dir)
    style = uiwriter.load_module(os.path.join(forms_dir, "stylesheet.py"))
    form.window_props.append(("geometry", (0, 0, 1211, 706)))
    form.window_props.append(("styleSheet", style.main_window_sheet()))
    fam_dir = os.path.join(forms_dir, "families")
    modules = [uiwriter.load_module(os.path.join(fam_dir, fn)) for fn in sorted(os.listdir(fam_dir))
               if fn.endswith(".py") and not fn.startswith("_")]
    for mod in modules:
        form.modules[mod.__name__] = mod
        mod.build(form)
    # A family may complete widgets that another family builds (e.g. captions it owns).
    for mod in modules:
        if hasattr(mod, "finish"):
            mod.finish(form)
    return form


def assemble(form, raise_list):
    central = Widget("QWidget", CENTRAL, "korvelin", [])
    for w in form.order:
        if w.parent != CENTRAL:
            parent = form.widgets.get(w.parent)
            if parent is None:
                raise SystemExit(f"genform: {w.name} has unknown parent {w.parent}")
            parent.children.append(w)
    order = central_creation_order(raise_list)
    missing = [n for n in order if n not in form.widgets]
    stray = [w.name for w in form.order if w.parent == CENTRAL and w.name not in set(order)]
    if stray:
        raise SystemExit(f"genform: central widgets missing from raise_list.txt: {stray}")
    # A raised name without a row would leave a hole in the stacking that shows only on screen.
    if missing:
        raise SystemExit(f"genform: {len(missing)} raised widgets have no table row, e.g. {missing[:10]}")
    central.children = [form.widgets[n] for n in order]
    central.zorder = [n for n in raise_list if n in form.widgets]
    return central


def write_ui(form, central, path):
    out = ['<?xml version="1.0" encoding="UTF-8"?>\n', '<ui version="4.0">\n', " <class>korvelin</class>\n",
           ' <widget class="QMainWindow" name="korvelin">\n']
    for pname, value in form.window_props:
        out.append(uiwriter.property_xml(pname, value, 2))
    write_widget(out, central, form, 2)
    for name, props in form.actions:
        out.append(f'  <action name="{name}">\n')
        for pname, value in props:
            out.append(uiwriter.property_xml(pname, value, 3))
        out.append("  </action>\n")
    out.append(" </widget>\n")
    out.append(' <layoutdefault spacing="6" margin="11"/>\n')
    out.append(' <resources>\n  <include location="resources.qrc"/>\n </resources>\n')
    out.append(" <connections/>\n</ui>\n")
    text = "".join(out)
    uiwriter.write_if_changed(path, text)


LAYOUT_RE = re.compile(r'<layout class="[^"]+" name="([^"]+)"')


def member_names(form, central):
    """The form class's members in the order uic declares them (its creation order)."""
    names = [name for name, _ in form.actions] + [CENTRAL]

    def walk(w):
        for child in w.children:
            names.append(child.name)
            for line in child.extra:
                names.extend(LAYOUT_RE.findall(line))
            walk(child)

    walk(central)
    return names


def write_index(form, central, raise_list, path):
    members = member_names(form, central)
    text = ("// Generated by tools/genform.py. Do not edit.\n#pragma once\n\n"
            "// Every member of Ui_korvelin, in creation order.\n#define KV_FORM_MEMBERS(X) \\\n"
            + "".join(f"    X({n}) \\\n" for n in members) + "\n\n"
            "// The raise list of the central widget's children, lowest first.\n"
            "inline const char *const kvCentralRaiseList[] = {\n"
            + "".join(f'    "{n}",\n' for n in raise_list) + "};\n")
    uiwriter.write_if_changed(path, text)


def numbers_macro(name, comment, numbers):
    numbers = list(numbers)
    if not numbers:
        raise SystemExit(f"genform: no numbers for {name}")
    return f"// {comment}\n#define {name}(X) " + " ".join(f"X({n})" for n in numbers) + "\n\n"


def write_numbers(form, forms_dir, path):
    letters = uiwriter.load_module(os.path.join(forms_dir, "letters.py"))
    style = uiwriter.load_module(os.path.join(forms_dir, "stylesheet.py"))
    panel = form.modules["options_panel"]
    phantoms = len(form.modules["key_pictures"].PHANTOM_COVERS)
    themes = sorted(int(m.group(1)) for m in (re.fullmatch(r"theme(\d+)", n) for n in form.widgets) if m)
    twins = sorted(n for pair in letters.TWIN_PAIRS for n in pair)
    swatches = sum(len(g["swatches"]) for g in panel.GROUPS)
    movies = sum(1 for choice in panel.CHOICES if choice[2] is not None)
    text = ("// Generated by tools/genform.py. Do not edit.\n#pragma once\n\n"
            + numbers_macro("KV_LETTERS", "X(N) for every letter number N of the Alphabet Bar.",
                            (row[0] for row in letters.LETTERS))
            + numbers_macro("KV_SHIFT_ALT", "X(K) for every Shift+Alt letter labelASK.",
                            (row[0] for row in letters.SHIFT_ALT))
            + numbers_macro("KV_KEYS", "X(P) for every key number of a character key tile.",
                            range(1, len(letters.KEY_CHARS) + 1))
            + numbers_macro("KV_TWIN_CELLS",
                            "X(N) for both letter numbers of every twin pair (the cells the All walks end "
                            "one by one).", twins)
            + numbers_macro("KV_PHANTOMS", "X(K) for the phantom labels displayNone1_K beyond the first, "
                            "displayNone1.", range(2, phantoms + 1))
            + numbers_macro("KV_SWATCHES", "X(S) for every colour swatch of the options panel.",
                            range(1, swatches + 1))
            + numbers_macro("KV_CUSTOM_COLOURS", "X(C) for every custom colour entry (and its receiver).",
                            range(1, len(panel.GROUPS) + 1))
            + numbers_macro("KV_MOVIES", "X(M) for every decoration the options panel offers.",
                            range(1, movies + 1))
            + numbers_macro("KV_THEMES", "X(T) for every colour theme.", themes)
            + numbers_macro("KV_GLYPHS_15PT", "X(N) for every key glyph labelN_2 the window's style sheet sets at "
                            "15 pt (the hover fonts keep the size classes).", sorted(style.GLYPH_15PT))
            + numbers_macro("KV_GLYPHS_16PT", "X(N) for every key glyph labelN_2 the window's style sheet sets at "
                            "16 pt; the others stand at 17 pt.", sorted(style.GLYPH_16PT)))
    uiwriter.write_if_changed(path, text)


def cpp_utf16(text):
    """text as a C++ u"" literal, one source line per line of text, every character kept."""
    def char(c):
        if c in "\\\"":
            return "\\" + c
        if c == "\t":
            return "\\t"
        if ord(c) < 32 or ord(c) > 126:
            return f"\\U{ord(c):08x}"
        return c
    lines = text.split("\n")
    parts = [f'u"{"".join(map(char, line))}' + ('\\n"' if k < len(lines) - 1 else '"')
             for k, line in enumerate(lines)]
    return "\n    ".join(p for p in parts if p != 'u""') or 'u""'


def object_names(ui_path):
    """The object names of the widgets in a Designer form."""
    with open(ui_path, encoding="utf-8") as f:
        return set(re.findall(r'<widget class="[^"]*" name="([^"]*)"', f.read()))


def rules_reaching(sheet, names):
    """The rules of SHEET, in their order and spelling, that can reach a widget named in
    NAMES: a selector with an object name reaches that object only."""
    kept = []
    for m in re.finditer(r"\s*([^{}]*?)\s*\{[^{}]*\}\n?", sheet):
        selectors = [sel.strip() for sel in m.group(1).split(",")]
        ids = [re.search(r"#([A-Za-z_][A-Za-z0-9_]*)", sel) for sel in selectors]
        if any(i is None or i.group(1) in names for i in ids):
            kept.append(m.group(0))
    return "".join(kept)


def write_shell(form, opening_ui, path):
    """What the window's shell needs before its form exists (the opening window takes its
    look from it): the window's size and style sheet, and the part of that sheet that can
    reach the opening window, which parses in a fraction of the time."""
    props = dict(form.window_props)
    _, _, width, height = props["geometry"]
    opening = rules_reaching(props["styleSheet"], object_names(opening_ui))
    text = ("// Generated by tools/genform.py. Do not edit.\n#pragma once\n\n"
            "// The main window's size and style sheet, as setupUi sets them.\n"
            f"inline constexpr int kMainWindowWidth = {width};\n"
            f"inline constexpr int kMainWindowHeight = {height};\n"
            f"inline constexpr char16_t kMainWindowSheet[] =\n    {cpp_utf16(props['styleSheet'])};\n"
            "// The rules of that sheet that can reach the opening window's widgets.\n"
            f"inline constexpr char16_t kOpeningWindowSheet[] =\n    {cpp_utf16(opening)};\n")
    uiwriter.write_if_changed(path, text)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--forms", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--opening", required=True, help="the opening window's form (openingwindow.ui)")
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    form = build_form(args.forms)
    raise_list = read_list(os.path.join(args.forms, "raise_list.txt"))
    central = assemble(form, raise_list)
    write_ui(form, central, os.path.join(args.out, "korvelin.ui"))
    write_index(form, central, raise_list, os.path.join(args.out, "korvelin_form_index.h"))
    write_numbers(form, args.forms, os.path.join(args.out, "korvelin_numbers.h"))
    write_shell(form, args.opening, os.path.join(args.out, "korvelin_shell.h"))


if __name__ == "__main__":
    main()
