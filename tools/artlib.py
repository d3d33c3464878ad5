"""Small drawing kit for the program's artwork (Pillow + numpy).

Figures are drawn on a supersampled canvas and reduced, so edges stay smooth
at the tiny sizes the keys and thumbnails use. Patterns (swirls, tunnels) are
computed per pixel with numpy.
"""
import math
import subprocess

import numpy as np
from PIL import Image, ImageDraw, ImageFont

SS = 4  # supersampling factor of Canvas


class Canvas:
    """An RGBA drawing surface addressed in final pixels."""

    def __init__(self, w, h, bg=(0, 0, 0, 0), ss=SS):
        self.w, self.h, self.ss = w, h, ss
        self.im = Image.new("RGBA", (round(w * ss), round(h * ss)), bg)
        self.d = ImageDraw.Draw(self.im)

    def _p(self, pts):
        return [(x * self.ss, y * self.ss) for x, y in pts]

    def ellipse(self, cx, cy, rx, ry, fill=None, outline=None, width=0):
        s = self.ss
        self.d.ellipse([(cx - rx) * s, (cy - ry) * s, (cx + rx) * s, (cy + ry) * s],
                       fill=fill, outline=outline, width=round(width * s))

    def circle(self, cx, cy, r, **kw):
        self.ellipse(cx, cy, r, r, **kw)

    def polygon(self, pts, fill=None, outline=None, width=0):
        self.d.polygon(self._p(pts), fill=fill)
        if outline and width:
            self.line(list(pts) + [pts[0]], outline, width)

    def line(self, pts, fill, width=1, round_caps=True):
        s = self.ss
        self.d.line(self._p(pts), fill=fill, width=max(1, round(width * s)), joint="curve")
        if round_caps:
            for x, y in (pts[0], pts[-1]):
                self.circle(x, y, width / 2, fill=fill)

    def rect(self, x0, y0, x1, y1, fill=None, outline=None, width=0, radius=0):
        s = self.ss
        self.d.rounded_rectangle([x0 * s, y0 * s, x1 * s, y1 * s], radius=radius * s,
                                 fill=fill, outline=outline, width=round(width * s))

    def text(self, x, y, txt, font_path, size, fill, anchor="la", stroke=0, stroke_fill=None):
        f = ImageFont.truetype(font_path, round(size * self.ss))
        self.d.text((x * self.ss, y * self.ss), txt, font=f, fill=fill, anchor=anchor,
                    stroke_width=round(stroke * self.ss), stroke_fill=stroke_fill)

    def paste(self, im, x, y):
        """Alpha-composites an RGBA image given in final pixels."""
        big = im.resize((round(im.width * self.ss), round(im.height * self.ss)), Image.LANCZOS)
        self.im.alpha_composite(big, (round(x * self.ss), round(y * self.ss)))

    def image(self, w=None, h=None):
        return self.im.resize((w or self.w, h or self.h), Image.LANCZOS)


def font_file(pattern):
    """Path of an installed face, found through fontconfig."""
    out = subprocess.run(["fc-match", "--format=%{file}", pattern], capture_output=True, text=True, check=True)
    return out.stdout


def fit_font_size(txt, font_path, max_w, max_h):
    size = int(max_h)
    while size > 4:
        box = ImageFont.truetype(font_path, size).getbbox(txt)
        if box[2] - box[0] <= max_w and box[3] - box[1] <= max_h:
            return size
        size -= 1
    return size


def rotate(pts, cx, cy, deg):
    a = math.radians(deg)
    c, s = math.cos(a), math.sin(a)
    return [(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c) for x, y in pts]


def petal(cx, cy, length, width, deg, n=24):
    """A pointed petal from (cx, cy) outwards at angle deg (0 = up)."""
    pts = []
    for i in range(n + 1):
        t = i / n
        pts.append((cx + width * math.sin(math.pi * t) ** 0.8 * (1 - 0.3 * t), cy - length * t))
    for i in range(n, -1, -1):
        t = i / n
        pts.append((cx - width * math.sin(math.pi * t) ** 0.8 * (1 - 0.3 * t), cy - length * t))
    return rotate(pts, cx, cy, deg)


# --- per-pixel patterns -------------------------------------------------------

def polar_grid(w, h, cx=None, cy=None):
    y, x = np.mgrid[0:h, 0:w].astype(np.float64)
    cx = (w - 1) / 2 if cx is None else cx
    cy = (h - 1) / 2 if cy is None else cy
    dx, dy = x - cx, y - cy
    return np.hypot(dx, dy), np.arctan2(dy, dx)


def hsv_to_rgb(h, s, v):
    """Arrays in 0..1 to an HxWx3 uint8 array."""
    h = np.mod(h, 1.0) * 6.0
    i = np.floor(h).astype(int)
    f = h - i
    p, q, t = v * (1 - s), v * (1 - s * f), v * (1 - s * (1 - f))
    i %= 6
    r = np.choose(i, [v, q, p, p, t, v])
    g = np.choose(i, [t, v, v, q, p, p])
    b = np.choose(i, [p, p, t, v, v, q])
    return (np.clip(np.stack([r, g, b], -1), 0, 1) * 255 + 0.5).astype(np.uint8)


def from_rgb(arr, alpha=None):
    im = Image.fromarray(arr, "RGB").convert("RGBA")
    if alpha is not None:
        im.putalpha(Image.fromarray((np.clip(alpha, 0, 1) * 255 + 0.5).astype(np.uint8), "L"))
    return im


def smooth(edge0, edge1, x):
    t = np.clip((x - edge0) / (edge1 - edge0), 0, 1)
    return t * t * (3 - 2 * t)


# --- writing files --------------------------------------------------------------

def save_png(im, path, transparent):
    if transparent:
        im.convert("RGBA").save(path, optimize=True)
    else:
        flat = Image.new("RGB", im.size, (255, 255, 255))
        flat.paste(im.convert("RGBA"), mask=im.convert("RGBA").getchannel("A"))
        flat.save(path, optimize=True)


def _to_palette(frame, colors, transparent):
    rgba = frame.convert("RGBA")
    rgb = Image.new("RGB", rgba.size, (0, 0, 0))
    rgb.paste(rgba, mask=rgba.getchannel("A"))
    if not transparent:
        return rgb.quantize(colors=colors, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)
    # Index 0 is the transparent colour; the picture's own colours follow it.
    p = rgb.quantize(colors=min(colors, 255), method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)
    pal = p.getpalette()[: 3 * 255]
    shifted = Image.frombytes("P", p.size, p.tobytes().translate(bytes(range(1, 256)) + b"\xff"))
    out = Image.new("P", p.size, 0)
    out.putpalette([255, 0, 255] + pal)
    shifted.putpalette([255, 0, 255] + pal)
    mask = rgba.getchannel("A").point(lambda a: 255 if a >= 128 else 0)
    out.paste(shifted, (0, 0), mask)
    return out


def save_gif(frames, path, ms=90, transparent=False, colors=128):
    """A looping GIF; with transparent, pixels under half alpha become see-through."""
    pal = [_to_palette(f, colors, transparent) for f in frames]
    extra = {"transparency": 0, "disposal": 2} if transparent else {"disposal": 1}
    pal[0].save(path, save_all=True, append_images=pal[1:], duration=ms, loop=0,
                optimize=False, **extra)
