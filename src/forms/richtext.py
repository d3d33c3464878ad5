"""Rich captions, tooltips and what's-this texts of the forms.

Every rich text of the forms is a whole HTML document in the form Qt 4's rich-text
export writes (document type, qrichtext marker, pre-wrap rule, one line per
paragraph). The forms keep that form byte for byte, so build them here instead of
writing the HTML by hand:

    from richtext import document, para, span, empty
    document([para("Shift+Alt"), para("Not part of game play.")], "MS Shell Dlg 2", 8)
    document([para("Hello", center=True, bottom=12),
              para(span("Ni hao", family="KaiTi"), " again"),
              empty(extra=" font-size:9pt;")],
             "Calibri", body_extra=" color:#ffffff;")

document(paragraphs, family, size=None, body_extra="")
    family/size: the body font (size in points; None writes no font-size, as the
    texts in Calibri have). body_extra is appended to the body style as it stands
    (give its leading blank).
para(*runs, center=False, top=0, bottom=0)
    One paragraph; runs are plain strings or span(...). top/bottom are its
    margin-top/margin-bottom in px. A line break inside a run becomes <br />.
span(text, family=None, size=None)
    A run in another family and/or size (points) than the body.
empty(center=False, top=0, bottom=0, extra="")
    An empty paragraph; extra is appended to its style (e.g. " font-size:9pt;").
"""

DOCTYPE = ('<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.0//EN" '
           '"http://www.w3.org/TR/REC-html40/strict.dtd">')
HEAD = '<html><head><meta name="qrichtext" content="1" /><style type="text/css">'
RULE = "p, li { white-space: pre-wrap; }"


def _pt(size):
    return f"{size:g}"


def _escape(text):
    text = text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;").replace('"', "&quot;")
    return text.replace("\n", "<br />")


class Span:
    def __init__(self, text, family=None, size=None):
        if family is None and size is None:
            raise ValueError("a span differs from the body in family or size")
        self.text, self.family, self.size = text, family, size

    def html(self):
        style = ""
        if self.family is not None:
            style += f" font-family:'{self.family}';"
        if self.size is not None:
            style += f" font-size:{_pt(self.size)}pt;"
        return f'<span style="{style}">{_escape(self.text)}</span>'


class Paragraph:
    def __init__(self, runs, center=False, top=0, bottom=0, extra="", is_empty=False):
        self.runs, self.center, self.top, self.bottom = runs, center, top, bottom
        self.extra, self.is_empty = extra, is_empty

    def html(self):
        style = "-qt-paragraph-type:empty;" if self.is_empty else ""
        style += (f" margin-top:{self.top}px; margin-bottom:{self.bottom}px; margin-left:0px;"
                  " margin-right:0px; -qt-block-indent:0; text-indent:0px;")
        style += self.extra
        align = ' align="center"' if self.center else ""
        body = "".join(r.html() if isinstance(r, Span) else _escape(r) for r in self.runs)
        return f'<p{align} style="{style}">{body}</p>'


def span(text, family=None, size=None):
    return Span(text, family, size)


def para(*runs, center=False, top=0, bottom=0):
    if not runs:
        raise ValueError("use empty() for an empty paragraph")
    return Paragraph(list(runs), center, top, bottom)


def empty(center=False, top=0, bottom=0, extra=""):
    return Paragraph([], center, top, bottom, extra, is_empty=True)


def document(paragraphs, family, size=None, body_extra=""):
    body = f" font-family:'{family}';"
    if size is not None:
        body += f" font-size:{_pt(size)}pt;"
    body += " font-weight:400; font-style:normal;" + body_extra
    lines = [DOCTYPE, HEAD, RULE, f'</style></head><body style="{body}">']
    lines += [p.html() for p in paragraphs]
    lines[-1] += "</body></html>"
    return "\n".join(lines)
