#!/usr/bin/env python3
"""Builds resources/fonts/korvelin-symbols.ttf, the program's own symbol font.

    /usr/bin/python3 tools/draw_symbol_font.py      (Debian's python3 with python3-fonttools)

The captions of the game-type buttons, the demo arrow and the notes of the options
panel are single characters meant for three Windows symbol faces. The program maps
those faces onto this font (src/platform/fonts.cpp), which draws each character
the captions use as the sign it stands for:

    "["  forward arrow (pointing right)     "Z"  reverse arrow (pointing left)
    "_"  the big demo arrow (pointing right) "8"  a computer mouse
    "s"  shuffle sign (crossing arrows)      "q"  a die (random)
"""
import math
import os

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "resources", "fonts", "korvelin-symbols.ttf")

EM, ASCENT, DESCENT = 1000, 800, 200
MID = (ASCENT - DESCENT) / 2  # middle of the line box: labels centre their text on it
FAMILY = "Korvelin Symbols"


def area(poly):
    return sum(x0 * y1 - x1 * y0 for (x0, y0), (x1, y1) in zip(poly, poly[1:] + poly[:1])) / 2


def clockwise(poly):
    """TrueType fills clockwise outlines; counter-clockwise ones are holes."""
    return poly[::-1] if area(poly) > 0 else poly


def hole(poly):
    return poly[::-1] if area(poly) < 0 else poly


def circle(cx, cy, r, n=24):
    return [(cx + r * math.cos(2 * math.pi * k / n), cy + r * math.sin(2 * math.pi * k / n)) for k in range(n)]


def ellipse(cx, cy, rx, ry, n=48):
    return [(cx + rx * math.cos(2 * math.pi * k / n), cy + ry * math.sin(2 * math.pi * k / n)) for k in range(n)]


def stroke(points, width):
    """A polyline of the given width as overlapping outlines (filled non-zero, so orient them alike)."""
    out = []
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        dx, dy = x1 - x0, y1 - y0
        n = math.hypot(dx, dy)
        ox, oy = -dy / n * width / 2, dx / n * width / 2
        out.append([(x0 + ox, y0 + oy), (x1 + ox, y1 + oy), (x1 - ox, y1 - oy), (x0 - ox, y0 - oy)])
    for x, y in points:
        out.append(circle(x, y, width / 2, 16))
    return out


def clip(poly, axis, value, keep_below):
    """Cuts a convex outline along x or y = value."""
    def inside(p):
        return p[axis] <= value if keep_below else p[axis] >= value

    out = []
    for a, b in zip(poly, poly[1:] + poly[:1]):
        if inside(a):
            out.append(a)
        if inside(a) != inside(b):
            t = (value - a[axis]) / (b[axis] - a[axis])
            out.append((a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1])))
    return out


def arrow_right(x0, x1, shaft, head, head_len):
    """One outline: a shaft from x0 and a head whose tip is at x1, centred on MID."""
    hx = x1 - head_len
    return [(x0, MID - shaft), (hx, MID - shaft), (hx, MID - head), (x1, MID),
            (hx, MID + head), (hx, MID + shaft), (x0, MID + shaft)]


def mirror(polys, advance):
    return [[(advance - x, y) for x, y in p] for p in polys]


def forward():
    return [clockwise(arrow_right(70, 880, 95, 270, 400))], 950


def reverse():
    polys, adv = forward()
    return [clockwise(p) for p in mirror(polys, adv)], adv


def demo_arrow():
    return [clockwise(arrow_right(40, 850, 130, 330, 400))], 890


def shuffle():
    w = 95
    up = stroke([(60, MID - 200), (250, MID - 200), (520, MID + 200), (700, MID + 200)], w)
    down = stroke([(60, MID + 200), (250, MID + 200), (520, MID - 200), (700, MID - 200)], w)
    heads = [[(680, MID + 200 - 140), (900, MID + 200), (680, MID + 200 + 140)],
             [(680, MID - 200 - 140), (900, MID - 200), (680, MID - 200 + 140)]]
    return [clockwise(p) for p in up + down + heads], 960


def die():
    x0, x1, y0, y1, r = 110, 750, MID - 320, MID + 320, 110
    body = []
    for cx, cy, a0 in ((x1 - r, y1 - r, 0), (x0 + r, y1 - r, 90), (x0 + r, y0 + r, 180), (x1 - r, y0 + r, 270)):
        body += [(cx + r * math.cos(math.radians(a0 + k * 15)), cy + r * math.sin(math.radians(a0 + k * 15)))
                 for k in range(7)]
    cx, cy = (x0 + x1) / 2, MID
    pips = [hole(circle(cx + dx, cy + dy, 64)) for dx, dy in ((0, 0), (-175, -175), (175, 175), (-175, 175), (175, -175))]
    return [clockwise(body)] + pips, 860


def mouse():
    body = ellipse(400, MID - 60, 230, 370)
    split_y = MID + 60
    lower = clip(body, 1, split_y - 22, True)
    top = clip(body, 1, split_y + 22, False)
    left = clip(top, 0, 378, True)
    right = clip(top, 0, 422, False)
    cable = stroke([(400, MID + 300), (400, MID + 380), (470, MID + 440), (600, MID + 450)], 60)
    return [clockwise(p) for p in [lower, left, right] + cable], 800


GLYPHS = {
    "bracketleft": ("[", forward),
    "Z": ("Z", reverse),
    "underscore": ("_", demo_arrow),
    "s": ("s", shuffle),
    "q": ("q", die),
    "eight": ("8", mouse),
}


def draw(polys):
    pen = TTGlyphPen(None)
    for p in polys:
        p = [(round(x), round(y)) for x, y in p]
        pen.moveTo(p[0])
        for pt in p[1:]:
            pen.lineTo(pt)
        pen.closePath()
    return pen.glyph()


def main():
    order = [".notdef", "space"] + list(GLYPHS)
    glyphs, advances = {}, {}
    box = [(50, -DESCENT + 50), (450, -DESCENT + 50), (450, ASCENT - 50), (50, ASCENT - 50)]
    inner = [(100, -DESCENT + 100), (400, -DESCENT + 100), (400, ASCENT - 100), (100, ASCENT - 100)]
    glyphs[".notdef"], advances[".notdef"] = draw([clockwise(box), hole(inner)]), 500
    glyphs["space"], advances["space"] = TTGlyphPen(None).glyph(), 300
    for name, (_, make) in GLYPHS.items():
        polys, adv = make()
        glyphs[name] = draw(polys)
        advances[name] = adv
    fb = FontBuilder(EM, isTTF=True)
    fb.setupGlyphOrder(order)
    cmap = {ord(" "): "space"}
    cmap.update({ord(ch): name for name, (ch, _) in GLYPHS.items()})
    fb.setupCharacterMap(cmap)
    fb.setupGlyf(glyphs)
    glyf = fb.font["glyf"]
    fb.setupHorizontalMetrics({n: (advances[n], getattr(glyf[n], "xMin", 0)) for n in order})
    fb.setupHorizontalHeader(ascent=ASCENT, descent=-DESCENT)
    fb.setupNameTable({
        "familyName": FAMILY,
        "styleName": "Regular",
        "uniqueFontIdentifier": "Korvelin Symbols Regular 1.000",
        "fullName": FAMILY,
        "psName": "KorvelinSymbols-Regular",
        "version": "Version 1.000",
    })
    fb.setupOS2(version=4, sTypoAscender=ASCENT, sTypoDescender=-DESCENT, sTypoLineGap=0,
                usWinAscent=ASCENT, usWinDescent=DESCENT, usWeightClass=400, fsType=0, fsSelection=0x40 | 0x80)
    fb.setupPost()
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    fb.save(OUT)
    print("wrote", OUT)

if __name__ == "__main__":
    main()
