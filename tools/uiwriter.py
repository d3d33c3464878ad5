"""Typed property values and the .ui (Qt Designer XML) writer used by the form generators,
with the table loading and file writing they share.

Family tables describe widgets with plain Python values; this module turns them
into the XML that uic reads. Python bool/int/str map to <bool>/<number>/<string>;
anything else needs one of the small value classes below.
"""
import importlib.machinery
import os
import types
from xml.sax.saxutils import escape


def _esc(text):
    # Keep every character as it is (no normalisation); only XML-escape, and
    # write line breaks and tabs as character references so no XML reader folds them.
    out = escape(text, {'"': "&quot;"})
    return out.replace("\n", "&#10;").replace("\r", "&#13;").replace("\t", "&#9;")


class Enum:
    def __init__(self, value):
        self.value = value

    def xml(self):
        return f"<enum>{self.value}</enum>"


class Set:
    def __init__(self, value):
        self.value = value

    def xml(self):
        return f"<set>{self.value}</set>"


class Str:
    """A string property; notr strings are set in setupUi, translatable ones in retranslateUi."""

    def __init__(self, text, notr=False):
        self.text = text
        self.notr = notr

    def xml(self):
        attr = ' notr="true"' if self.notr else ""
        return f"<string{attr}>{_esc(self.text)}</string>"


class Pixmap:
    def __init__(self, path):
        self.path = path

    def xml(self):
        if self.path.startswith(":/"):
            return f'<pixmap resource="resources.qrc">{_esc(self.path)}</pixmap>'
        return f"<pixmap>{_esc(self.path)}</pixmap>"


class Icon:
    def __init__(self, path):
        self.path = path

    def xml(self):
        return (f'<iconset resource="resources.qrc"><normaloff>{_esc(self.path)}</normaloff>'
                f'{_esc(self.path)}</iconset>')


class Font:
    def __init__(self, family=None, size=None, bold=None, italic=None, weight=None,
                 underline=None, strikeout=None, pixel=None):
        self.family, self.size, self.bold, self.italic = family, size, bold, italic
        self.weight, self.underline, self.strikeout, self.pixel = weight, underline, strikeout, pixel

    def xml(self):
        parts = []
        if self.family is not None:
            parts.append(f"<family>{_esc(self.family)}</family>")
        if self.size is not None:
            parts.append(f"<pointsize>{self.size}</pointsize>")
        if self.pixel is not None:
            parts.append(f"<pixelsize>{self.pixel}</pixelsize>")
        if self.weight is not None:
            parts.append(f"<weight>{self.weight}</weight>")
        if self.italic is not None:
            parts.append(f"<italic>{'true' if self.italic else 'false'}</italic>")
        if self.bold is not None:
            parts.append(f"<bold>{'true' if self.bold else 'false'}</bold>")
        if self.underline is not None:
            parts.append(f"<underline>{'true' if self.underline else 'false'}</underline>")
        if self.strikeout is not None:
            parts.append(f"<strikeout>{'true' if self.strikeout else 'false'}</strikeout>")
        return "<font>" + "".join(parts) + "</font>"


class Size:
    def __init__(self, w, h):
        self.w, self.h = w, h

    def xml(self):
        return f"<size><width>{self.w}</width><height>{self.h}</height></size>"


class Raw:
    """Pre-formatted XML for the rare property no class above covers."""

    def __init__(self, xml):
        self._xml = xml

    def xml(self):
        return self._xml


class Dynamic:
    """A property the widget's class does not declare, kept on the object by name."""

    def __init__(self, value):
        self.value = value


# Properties whose strings belong to setupUi, not to the caption step.
NOTR_PROPERTIES = {"styleSheet", "url", "inputMask", "placeholderText_notr"}


def value_xml(name, value):
    if isinstance(value, bool):
        return f"<bool>{'true' if value else 'false'}</bool>"
    if isinstance(value, int):
        return f"<number>{value}</number>"
    if isinstance(value, float):
        return f"<double>{value}</double>"
    if isinstance(value, str):
        return Str(value, notr=name in NOTR_PROPERTIES).xml()
    if isinstance(value, tuple) and len(value) == 4:
        x, y, w, h = value
        return f"<rect><x>{x}</x><y>{y}</y><width>{w}</width><height>{h}</height></rect>"
    return value.xml()


def property_xml(name, value, indent):
    pad = " " * indent
    stdset = ""
    if isinstance(value, Dynamic):
        stdset, value = ' stdset="0"', value.value
    return f'{pad}<property name="{name}"{stdset}>\n{pad} {value_xml(name, value)}\n{pad}</property>\n'


def load_module(path):
    """Loads a table file as a module of its own name."""
    loader = importlib.machinery.SourceFileLoader(os.path.splitext(os.path.basename(path))[0], path)
    mod = types.ModuleType(loader.name)
    mod.__file__ = path
    loader.exec_module(mod)
    return mod


def write_if_changed(path, text):
    """Leaves an unchanged file untouched, so the build does not redo what depends on it."""
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    except FileNotFoundError:
        pass
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
