"""Rich-text documents of the Instructions window, in the HTML that Qt's rich-text
export writes (document type, qrichtext marker, pre-wrap rule, one line per
paragraph), built from short paragraph descriptions:

    doc([p(t("How to start: ", bold=True)),
         p(img("start2.png", (187, 116)), align="center"),
         p(t("Start and stop buttons.", size=10), align="center"),
         empty()])

t(text, size=11, bold, underline, italic, family): a run of text (body size 11 pt).
img(name, size): a picture from the resources under :/new/prefix1/, named with its
    size (width, height) in pixels, which is the size of the picture itself.
p(*runs, align=None|"center"|"right", top=0, bottom=0): one paragraph.
empty(): an empty paragraph.
"""

DOCTYPE = ('<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.0//EN" '
           '"http://www.w3.org/TR/REC-html40/strict.dtd">')
HEAD = '<html><head><meta name="qrichtext" content="1" /><style type="text/css">'
RULE = "p, li { white-space: pre-wrap; }"
MARGINS = " margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;"


def _escape(text):
    text = text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;").replace('"', "&quot;")
    # No-break spaces stay entities, so that no editor turns them into blanks.
    return text.replace("\u00a0", "&nbsp;").replace("\n", "<br />")


class Run:
    def __init__(self, text, size, bold, underline, italic, family):
        self.text, self.size, self.bold = text, size, bold
        self.underline, self.italic, self.family = underline, italic, family

    def html(self):
        style = ""
        if self.family:
            style += f" font-family:'{self.family}';"
        if self.size is not None:
            style += f" font-size:{self.size:g}pt;"
        if self.bold:
            style += " font-weight:600;"
        if self.italic:
            style += " font-style:italic;"
        if self.underline:
            style += " text-decoration: underline;"
        if not style:
            return _escape(self.text)
        return f'<span style="{style}">{_escape(self.text)}</span>'


class Img:
    def __init__(self, name, size):
        self.name, self.size = name, size

    def html(self):
        width, height = self.size
        return f'<img src=":/new/prefix1/{self.name}" width="{width}" height="{height}" />'


def t(text, size=11, bold=False, underline=False, italic=False, family=None):
    return Run(text, size, bold, underline, italic, family)


def img(name, size):
    return Img(name, size)


class Para:
    def __init__(self, runs, align, top, bottom, is_empty=False):
        self.runs, self.align, self.top, self.bottom, self.is_empty = runs, align, top, bottom, is_empty

    def html(self):
        style = "-qt-paragraph-type:empty;" if self.is_empty else ""
        style += f" margin-top:{self.top}px; margin-bottom:{self.bottom}px;" + MARGINS
        align = f' align="{self.align}"' if self.align else ""
        body = "".join(r.html() for r in self.runs) if self.runs else "<br />"
        return f'<p{align} style="{style}">{body}</p>'


def p(*runs, align=None, top=0, bottom=0):
    runs = [t(r) if isinstance(r, str) else r for r in runs]
    return Para(runs, align, top, bottom)


def empty():
    return Para([], None, 0, 0, is_empty=True)


def caption(text, align="center"):
    return p(t(text, size=10), align=align)


def picture(name, size, align="center"):
    return p(img(name, size), align=align)


def doc(paragraphs):
    body = " font-family:'MS Shell Dlg 2'; font-size:12pt; font-weight:400; font-style:normal;"
    lines = [DOCTYPE, HEAD, RULE, f'</style></head><body style="{body}">']
    lines += [para.html() for para in paragraphs]
    lines[-1] += "</body></html>"
    return "\n".join(lines)
