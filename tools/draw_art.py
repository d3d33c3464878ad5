#!/usr/bin/env python3
"""Draws the program's pictures and animations and lists them in the resources.

    /usr/bin/python3 tools/draw_art.py      (Debian's python3 with python3-pil, python3-numpy)

Writes resources/images/*, resources/artwork.md (what each file is for) and
resources/resources.qrc (every file of resources/images under /new/prefix1,
every font of resources/fonts under /fonts), and the desktop icons
resources/icons/<N>x<N>/apps/org.korvelin.Tutor.png, installed as they lie, not compiled in.
The build only reads the results.

    /usr/bin/python3 tools/draw_art.py NAME...    draws only the named files
    /usr/bin/python3 tools/draw_art.py icons      draws only the desktop icons
"""
import math
import os
import random
import re
import sys

import functools

import numpy as np
from PIL import Image, ImageDraw, ImageFilter, ImageFont, ImageOps

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from artlib import (Canvas, font_file, fit_font_size, from_rgb, hsv_to_rgb, petal,  # noqa: E402
                    polar_grid, rotate, save_gif, save_png, smooth)

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
IMAGES = os.path.join(ROOT, "resources", "images")
ICONS = os.path.join(ROOT, "resources", "icons")
APP_ID = "org.korvelin.Tutor"
ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)  # the hicolor theme's usual application sizes

SANS_BOLD = font_file("DejaVu Sans:bold")
SANS_BOLD_OBLIQUE = font_file("DejaVu Sans:bold:oblique")
SERIF_BOLD = font_file("DejaVu Serif:bold")
DEVANAGARI = font_file("Noto Sans Devanagari")

N = 12  # frames of a loop


def loop(fn, n=N):
    return [fn(i / n) for i in range(n)]


# --- the instructor -------------------------------------------------------------

SKIN, HAIR, SARI, SARI_EDGE = (198, 134, 94, 255), (38, 24, 20, 255), (0, 118, 128, 255), (230, 180, 40, 255)


def instructor(pose):
    """The instructor at her chalkboard, pointer lowered, level or raised."""
    c = Canvas(144, 90, bg=(238, 229, 206, 255))
    c.rect(0, 80, 144, 90, fill=(165, 122, 84, 255))
    c.rect(64, 6, 141, 62, fill=(118, 78, 40, 255), radius=2)
    c.rect(67, 9, 138, 59, fill=(32, 78, 50, 255))
    chalk = (236, 236, 226, 255)
    c.text(72, 6, "\u0915 \u0916 \u0917", DEVANAGARI, 16, chalk)
    c.text(72, 30, "\u0905 \u0906 \u0907", DEVANAGARI, 16, chalk)
    c.rect(64, 62, 141, 65, fill=(104, 70, 36, 255))
    # Body: a sari falling from the shoulders, feet below.
    c.ellipse(28, 82, 7, 3, fill=(60, 40, 30, 255))
    c.ellipse(40, 82, 7, 3, fill=(60, 40, 30, 255))
    c.polygon([(25, 41), (43, 41), (51, 81), (17, 81)], fill=SARI)
    c.line([(43, 41), (27, 60), (20, 81)], SARI_EDGE, 2.2)
    c.rect(31, 33, 37, 42, fill=SKIN)
    # Head with a bun, eyes towards the board and a smile.
    c.circle(24, 20, 6, fill=HAIR)
    c.circle(34, 23, 10, fill=SKIN)
    c.d.chord([(24 * 4, 12 * 4), (44 * 4, 30 * 4)], 180, 360, fill=HAIR)
    c.ellipse(37, 23, 1.3, 1.5, fill=(30, 20, 20, 255))
    c.ellipse(42, 23, 1.2, 1.5, fill=(30, 20, 20, 255))
    c.circle(39.5, 19.5, 0.9, fill=(200, 30, 40, 255))
    c.d.arc([(36 * 4, 25 * 4), (43 * 4, 30 * 4)], 20, 160, fill=(120, 40, 40, 255), width=4)
    # The free arm hangs down.
    c.line([(26, 43), (21, 58), (23, 66)], SARI, 4.5)
    c.circle(23, 67, 2.4, fill=SKIN)
    # The pointer arm: lowered, level or raised.
    angle = {"down": 38, "middle": 0, "up": -38}[pose]
    a = math.radians(angle)
    sx, sy = 41, 44
    hx, hy = sx + 15 * math.cos(a), sy + 15 * math.sin(a)
    c.line([(sx, sy), (hx, hy)], SARI, 4.5)
    tx, ty = hx + 40 * math.cos(a), hy + 40 * math.sin(a)
    c.line([(hx, hy), (tx, ty)], (120, 60, 20, 255), 1.6)
    c.circle(tx, ty, 1.2, fill=(240, 240, 240, 255))
    c.circle(hx, hy, 2.5, fill=SKIN)
    return c.image()


# --- small pictures ---------------------------------------------------------------

def demo_arrow():
    """A blue arrow pointing down."""
    c = Canvas(51, 68)
    pts = [(16, 2), (35, 2), (35, 36), (49, 36), (25.5, 66), (2, 36), (16, 36)]
    c.polygon(pts, fill=(28, 84, 232, 255), outline=(10, 36, 130, 255), width=1.6)
    c.line([(19.5, 5), (19.5, 38)], (120, 170, 255, 255), 2)
    return c.image()


def jalebi():
    """Two glossy jalebi coils, loose loops of orange batter, with a yum."""
    c = Canvas(75, 52)
    for cx, cy, turns, start in ((45, 34, 2.6, 0.8), (22, 29, 2.9, 0.0)):
        pts = []
        for i in range(500):
            th = start + i / 500 * turns * 2 * math.pi
            r = 1.5 + 2.9 * (th - start) / math.pi + 0.7 * math.sin(5 * th)
            pts.append((cx + r * math.cos(th), cy + 0.85 * r * math.sin(th)))
        c.line(pts, (170, 70, 8, 255), 5.2)
        c.line(pts, (250, 150, 24, 255), 3.4)
        c.line([(x - 0.5, y - 0.6) for x, y in pts], (255, 222, 120, 255), 0.9)
    c.text(63, 9, "Yum!", SANS_BOLD, 8.5, (170, 40, 10, 255), anchor="mm")
    return c.image()


def wave(flat, t, amp=0.08):
    """A flag fixed at its left edge, waving: rows shift and shade by column."""
    arr = np.asarray(flat.convert("RGBA")).astype(np.float64)
    h, w = arr.shape[:2]
    out = np.zeros_like(arr)
    xs = np.arange(w)
    phase = 2 * math.pi * (xs / (w * 0.7) - t)
    shift = amp * h * np.sin(phase) * (0.3 + 0.7 * xs / w)
    shade = 1 + 0.18 * np.cos(phase)
    ys = np.arange(h)
    for x in range(w):
        src = np.round(ys - shift[x] - amp * h).astype(int)
        ok = (src >= 0) & (src < h)
        col = np.zeros((h, 4))
        col[ok] = arr[src[ok], x]
        col[:, :3] *= shade[x]
        out[:, x] = col
    return Image.fromarray(np.clip(out, 0, 255).astype(np.uint8), "RGBA")


def flag_india(w, h):
    c = Canvas(w, h, ss=8)
    c.rect(0, 0, w, h / 3, fill=(255, 153, 51, 255))
    c.rect(0, h / 3, w, 2 * h / 3, fill=(255, 255, 255, 255))
    c.rect(0, 2 * h / 3, w, h, fill=(19, 136, 8, 255))
    r = h / 6 - 0.2
    c.circle(w / 2, h / 2, r, outline=(0, 0, 128, 255), width=0.6)
    for k in range(12):
        a = k * math.pi / 12
        c.line([(w / 2 - r * math.cos(a), h / 2 - r * math.sin(a)),
                (w / 2 + r * math.cos(a), h / 2 + r * math.sin(a))], (0, 0, 128, 255), 0.25)
    return c.image(w * 4, h * 4)


def flag_english(w, h):
    c = Canvas(w, h, bg=(1, 33, 105, 255), ss=8)
    white, red = (255, 255, 255, 255), (200, 16, 46, 255)
    for pts in (((0, 0), (w, h)), ((0, h), (w, 0))):
        c.line(list(pts), white, h * 0.2, round_caps=False)
        c.line(list(pts), red, h * 0.07, round_caps=False)
    c.rect(0, h * 0.36, w, h * 0.64, fill=white)
    c.rect(w / 2 - h * 0.14, 0, w / 2 + h * 0.14, h, fill=white)
    c.rect(0, h * 0.42, w, h * 0.58, fill=red)
    c.rect(w / 2 - h * 0.08, 0, w / 2 + h * 0.08, h, fill=red)
    return c.image(w * 4, h * 4)


def waving_flag(flat, w, h):
    return loop(lambda t: wave(flat, t).resize((w, h), Image.LANCZOS), 8)


def desktop_icon(size):
    """The window icon, the flag of india.gif as its first frame shows it, on a square
    canvas: drawn again at each size rather than scaled up from 37 x 25."""
    w = size - 2 * max(1, size // 16)
    h = round(w * 25 / 37)
    flag = wave(flag_india(w, h), 0).resize((w, h), Image.LANCZOS)
    out = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    out.alpha_composite(flag, ((size - w) // 2, (size - h) // 2))
    return out


def reset_arrow(t):
    """Three chevrons pointing right, lit one after another."""
    c = Canvas(44, 23)
    lit = int(t * 3) % 3
    for k in range(3):
        x = 5 + 13 * k
        col = (205, 0, 0, 255) if k == lit else (232, 150, 150, 255)
        c.line([(x, 4), (x + 8, 11.5), (x, 19)], col, 3.6)
    return c.image()


def swap_sign():
    """Two arrows running opposite ways."""
    c = Canvas(26, 26)
    blue, orange = (0, 110, 210, 255), (230, 110, 0, 255)
    c.line([(3, 8), (17, 8)], blue, 3)
    c.polygon([(16, 3), (24, 8), (16, 13)], fill=blue)
    c.line([(9, 18), (23, 18)], orange, 3)
    c.polygon([(10, 13), (2, 18), (10, 23)], fill=orange)
    return c.image()


def title(w, h, txt, font, colours, outline, ss=1, margin=0.08):
    """Lettering: a colour gradient inside an outline, with a soft shadow."""
    W, H = w * ss, h * ss
    size = fit_font_size(txt, font, W * (1 - 2 * margin), H * (1 - 2.4 * margin))
    f = ImageFont.truetype(font, size)
    stroke = max(1, size // 14)
    mask = Image.new("L", (W, H), 0)
    ImageDraw.Draw(mask).text((W / 2, H / 2), txt, font=f, fill=255, anchor="mm")
    edge = Image.new("L", (W, H), 0)
    ImageDraw.Draw(edge).text((W / 2, H / 2), txt, font=f, fill=255, anchor="mm", stroke_width=stroke)
    gd = np.zeros((H, W, 4), np.uint8)
    xs = np.linspace(0, 1, W)[None, :, None]
    ys = np.linspace(0, 1, H)[:, None, None]
    gd[..., :3] = colours(xs, ys).astype(np.uint8)
    gd[..., 3] = 255
    grad = Image.fromarray(gd, "RGBA")
    out = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    off = max(1, size // 18)
    shadow = Image.new("RGBA", (W, H), (0, 0, 0, 110))
    out.paste(shadow, (off, off), edge.filter(ImageFilter.GaussianBlur(max(1, size // 30))))
    out.paste(Image.new("RGBA", (W, H), outline), (0, 0), edge)
    out.paste(grad, (0, 0), mask)
    return out.resize((w, h), Image.LANCZOS) if ss != 1 else out


def vertical(top, bottom):
    top, bottom = np.array(top, float), np.array(bottom, float)
    return lambda x, y: (top + (bottom - top) * y) + 0 * x


def rainbow(x, y):
    hue = x[..., 0] * 0.85 + 0 * y[..., 0]
    return hsv_to_rgb(hue, np.full_like(hue, 0.85), np.full_like(hue, 0.95))


# --- decorations: patterns ----------------------------------------------------------

def swirl(w, h, t):
    """Four rainbow arms turning around a white centre."""
    r, th = polar_grid(w, h)
    rn = r / (min(w, h) / 2)
    band = smooth(0.15, 0.85, (np.sin(4 * th + 8 * rn - 2 * math.pi * t) + 1) / 2)
    core = np.exp(-(rn / 0.14) ** 2)
    hue = th / (2 * math.pi) + 0.35 * rn - t
    return from_rgb(hsv_to_rgb(hue, 0.95 * (1 - core), np.maximum(0.08 + 0.92 * band, core)))


def glass_swirl(w, h, t):
    """Glassy blue and violet bands flowing round, with a sheen."""
    r, th = polar_grid(w, h)
    rn = r / (min(w, h) / 2)
    a = (np.sin(3 * th + 6 * rn - 2 * math.pi * t) + 1) / 2
    b = (np.sin(5 * th - 4 * rn + 4 * math.pi * t) + 1) / 2
    hue = 0.5 + 0.2 * a + 0.05 * b
    s = 0.35 + 0.5 * b
    v = 0.45 + 0.5 * a
    streak = smooth(0.93, 0.99, a)
    y, x = np.mgrid[0:h, 0:w] / np.array([h, w]).reshape(2, 1, 1)
    gloss = np.exp(-(((x - 0.32) / 0.28) ** 2 + ((y - 0.22) / 0.1) ** 2))
    s = s * (1 - streak) * (1 - 0.7 * gloss)
    v = np.maximum(v, streak) + (1 - v) * 0.7 * gloss
    return from_rgb(hsv_to_rgb(hue, s, np.clip(v, 0, 1)))


def tunnel(w, h, t):
    """Chequered rings rushing outwards from a dark far end."""
    r, th = polar_grid(w, h)
    rn = r / (min(w, h) / 2)
    z = 1 / (rn + 0.06)
    ring = np.floor(2.2 * z + 2 * t)
    sector = np.floor((th / (2 * math.pi) + 0.03 * z) * 16)
    check = np.mod(ring + sector, 2)
    hue = np.where(check > 0, 0.55, 0.83)
    fog = np.clip(rn * 1.7, 0, 1) ** 1.2
    return from_rgb(hsv_to_rgb(hue, 0.85 + 0 * rn, (0.35 + 0.65 * check) * fog))


def vortex(w, h, t):
    """Violet spiral arms sinking into a black centre."""
    r, th = polar_grid(w, h)
    rn = r / (math.hypot(w, h) / 2)
    phase = 5 * th + 9 * np.log(rn + 0.02) + 2 * math.pi * t
    band = (np.sin(phase) + 1) / 2
    v = (0.15 + 0.85 * band ** 0.8) * smooth(0.0, 0.55, rn)
    return from_rgb(hsv_to_rgb(0.76 - 0.16 * rn, 0.85 + 0 * rn, v))


def twist(w, h, t):
    """A yellow and magenta chequer that twists to and fro."""
    r, th = polar_grid(w, h)
    rn = r / (min(w, h) / 2)
    turn = 2.4 * math.sin(2 * math.pi * t) * np.clip(1 - rn, 0, 1) ** 1.5
    sector = np.floor((th + turn) / (2 * math.pi) * 10)
    ring = np.floor(rn * 5)
    check = np.mod(sector + ring, 2)
    hue = np.where(check > 0, 0.14, 0.9)
    v = 0.55 + 0.45 * np.cos(np.clip(rn, 0, 1) * math.pi / 2)
    return from_rgb(hsv_to_rgb(hue, 0.9 + 0 * rn, v))


def pulsing(w, h, t):
    """A warm light that swells and fades, with faint rays."""
    r, th = polar_grid(w, h)
    rn = r / (min(w, h) / 2)
    p = 0.5 + 0.5 * math.sin(2 * math.pi * t)
    core = np.exp(-(rn / (0.2 + 0.22 * p)) ** 2)
    rays = (0.5 + 0.5 * np.cos(12 * th)) * np.exp(-2.5 * rn) * (0.15 + 0.35 * p)
    i = np.clip(core + rays, 0, 1)
    return from_rgb(hsv_to_rgb(0.1 + 0.05 * core, 1 - 0.85 * core, np.clip(1.25 * i, 0, 1)))


def disco(w, h, t, big):
    """A mirror ball turning under coloured spots, facets glinting."""
    rng = np.random.default_rng(7)
    M = 20
    bright = rng.random((M // 2 + 1, M))
    tint = rng.choice([0.0, 0.58, 0.83, 0.12], (M // 2 + 1, M))
    cx, cy = w / 2, h * 0.56
    R = min(w, h) * 0.38
    y, x = np.mgrid[0:h, 0:w].astype(float)
    nx, ny = (x - cx) / R, (y - cy) / R
    d = nx ** 2 + ny ** 2
    inside = d < 1
    nz = np.sqrt(np.clip(1 - d, 0, 1))
    lon = np.arctan2(nx, nz) + 2 * math.pi * t / M
    lat = np.arcsin(np.clip(ny, -1, 1))
    fx = (lon + math.pi) / (2 * math.pi) * M
    fy = (lat + math.pi / 2) / math.pi * (M // 2)
    ix, iy = np.mod(np.floor(fx).astype(int), M), np.clip(np.floor(fy).astype(int), 0, M // 2)
    grout = (np.minimum(fx % 1, fy % 1) < 0.12)
    v = (0.3 + 0.7 * bright[iy, ix]) * (0.35 + 0.65 * nz)
    v = np.where(grout, v * 0.45, v)
    ball = hsv_to_rgb(tint[iy, ix], 0.18 + 0 * v, v)
    bg_r = np.hypot((x - w / 2) / w, (y - h / 2) / h)
    bg = hsv_to_rgb(0.78 + 0 * bg_r, 0.7 + 0 * bg_r, 0.28 * (1 - bg_r))
    if big:
        for k, hue in enumerate((0.0, 0.3, 0.6, 0.85, 0.15)):
            a = 2 * math.pi * (t + k / 5)
            sx, sy = w / 2 + 0.42 * w * math.cos(a), h / 2 + 0.38 * h * math.sin(2 * a + k)
            spot = np.exp(-(((x - sx) / (0.07 * w)) ** 2 + ((y - sy) / (0.07 * w)) ** 2))
            bg = np.clip(bg + (hsv_to_rgb(hue + 0 * spot, 0.8 + 0 * spot, spot) * 0.8).astype(np.uint8), 0, 255)
    img = np.where(inside[..., None], ball, bg).astype(np.uint8)
    c = Canvas(w, h, ss=2)
    c.im = from_rgb(img).resize((w * 2, h * 2), Image.NEAREST)
    c.d = ImageDraw.Draw(c.im)
    c.line([(cx, 0), (cx, cy - R)], (200, 200, 210, 255), max(1, w / 150), round_caps=False)
    spark = random.Random(int(t * 1000))
    for _ in range(3 if big else 2):
        a, rr = spark.uniform(0, 2 * math.pi), spark.uniform(0.2, 0.8) * R
        sx, sy, s = cx + rr * math.cos(a), cy + rr * math.sin(a) * 0.9, R * 0.22
        c.line([(sx - s, sy), (sx + s, sy)], (255, 255, 255, 255), max(0.6, R / 60))
        c.line([(sx, sy - s), (sx, sy + s)], (255, 255, 255, 255), max(0.6, R / 60))
    return c.image()


def marble(w, h, t):
    """A glass marble with three coloured ribbons turning inside; clear around it."""
    y, x = np.mgrid[0:h, 0:w].astype(float)
    R = min(w, h) / 2 - 2
    nx, ny = (x - w / 2 + 0.5) / R, (y - h / 2 + 0.5) / R
    d = nx ** 2 + ny ** 2
    nz = np.sqrt(np.clip(1 - d, 0, 1))
    lon = np.arctan2(nx, nz) + 2 * math.pi * t
    lat = np.arcsin(np.clip(ny, -1, 1))
    hue = np.full_like(nx, 0.53)
    s = np.full_like(nx, 0.12)
    v = 0.62 + 0.38 * nz
    for k, hk in enumerate((0.98, 0.13, 0.6)):
        rib = np.exp(-((np.sin((lon + 2.4 * lat + k * 2 * math.pi / 3) / 2)) / 0.16) ** 2)
        rib = rib * (0.4 + 0.6 * nz)
        hue = np.where(rib > 0.35, hk, hue)
        s = np.where(rib > 0.35, 0.9, s)
        v = np.where(rib > 0.35, 0.55 + 0.45 * rib, v)
    hl = np.exp(-(((nx + 0.38) / 0.2) ** 2 + ((ny + 0.42) / 0.14) ** 2))
    s = s * (1 - hl)
    v = np.clip(v + hl, 0, 1) * (1 - 0.45 * smooth(0.8, 1.0, np.sqrt(d)))
    return from_rgb(hsv_to_rgb(hue, s, v), alpha=1 - smooth(0.985, 1.0, np.sqrt(d)))


# --- decorations: figures -------------------------------------------------------------

def lotus_flower(c, cx, cy, size, opening):
    spread = 0.55 + 0.45 * opening
    for deg in (-78, -52, -26, 0, 26, 52, 78):
        c.polygon(petal(cx, cy, size, size * 0.3, deg * spread), fill=(214, 72, 130, 255),
                  outline=(150, 30, 80, 255), width=size / 45)
    for deg in (-40, -14, 14, 40):
        c.polygon(petal(cx, cy, size * 0.82, size * 0.27, deg * spread), fill=(248, 150, 190, 255),
                  outline=(190, 70, 120, 255), width=size / 45)
    c.polygon(petal(cx, cy, size * 0.7, size * 0.22, 0), fill=(255, 196, 220, 255),
              outline=(200, 90, 140, 255), width=size / 45)
    c.ellipse(cx, cy - size * 0.05, size * 0.28, size * 0.1, fill=(250, 200, 40, 255))
    for deg in (-100, 100):
        c.polygon(petal(cx, cy + size * 0.02, size * 0.5, size * 0.16, deg), fill=(60, 140, 60, 255))


def lotus_rays(w, h, t):
    """A lotus before saffron sun rays that turn slowly."""
    r, th = polar_grid(w, h, w / 2, h / 2)
    rn = r / math.hypot(w, h)
    k = np.floor(np.mod(th / (2 * math.pi) + t * 2 / 16, 1) * 16)
    hue = np.where(np.mod(k, 2) > 0, 0.08, 0.13)
    v = 1 - 0.6 * smooth(0.1, 0.7, rn)
    c = Canvas(w, h, ss=2)
    c.im = from_rgb(hsv_to_rgb(hue, 0.8 + 0 * rn, v)).resize((w * 2, h * 2), Image.LANCZOS)
    c.d = ImageDraw.Draw(c.im)
    c.circle(w / 2, h / 2, h * 0.17, fill=(255, 236, 160, 255))
    c.ellipse(w / 2, h * 0.58, w * 0.12, h * 0.03, fill=(40, 120, 60, 255))
    lotus_flower(c, w / 2, h * 0.58, h * 0.2, 0.8)
    return c.image()


def animated_lotus(w, h, t):
    """A lotus on a pond opening and closing, ripples spreading."""
    s = w / 224
    c = Canvas(w, h, bg=(12, 44, 70, 255), ss=3)
    water = 212 * s
    c.rect(0, water, w, h, fill=(8, 70, 96, 255))
    for k in range(3):
        f = (t + k / 3) % 1
        c.ellipse(112 * s, 262 * s, (20 + 90 * f) * s, (5 + 22 * f) * s,
                  outline=(90, 170, 200, int(255 * (1 - f))), width=2 * s)
    c.ellipse(55 * s, 240 * s, 40 * s, 11 * s, fill=(40, 130, 60, 255))
    c.ellipse(178 * s, 276 * s, 36 * s, 10 * s, fill=(34, 120, 56, 255))
    c.line([(112 * s, 150 * s), (104 * s, 190 * s), (112 * s, 262 * s)], (50, 130, 60, 255), 5 * s)
    lotus_flower(c, 112 * s, 150 * s, 100 * s, 0.5 + 0.5 * math.sin(2 * math.pi * t))
    return c.image()


def lakshmi(w, h, t):
    """A four-armed goddess on a lotus before a golden halo, coins falling from her hand."""
    s = w / 450
    c = Canvas(w, h, bg=(104, 8, 28, 255), ss=2)
    glow = 0.5 + 0.5 * math.sin(2 * math.pi * t)
    hx, hy = 225 * s, 100 * s
    for k in range(24):
        a = 2 * math.pi * k / 24 + t * 2 * math.pi / 24
        c.polygon([(hx, hy), (hx + 170 * s * math.cos(a - 0.05), hy + 170 * s * math.sin(a - 0.05)),
                   (hx + 170 * s * math.cos(a + 0.05), hy + 170 * s * math.sin(a + 0.05))],
                  fill=(170, 40, 30, 255))
    c.circle(hx, hy, (62 + 6 * glow) * s, fill=(255, int(190 + 40 * glow), 60, 255))
    c.circle(hx, hy, 50 * s, fill=(255, 226, 120, 255))
    lotus_flower(c, 225 * s, 318 * s, 120 * s, 1.0)
    skin, gold, red = (232, 172, 112, 255), (242, 190, 40, 255), (206, 22, 44, 255)
    # Four arms: the upper pair holds lotus buds, the lower left pours coins, the lower right a pot.
    for side in (-1, 1):
        c.line([(225 * s + side * 26 * s, 146 * s), (225 * s + side * 60 * s, 120 * s),
                (225 * s + side * 76 * s, 82 * s)], skin, 11 * s)
        bx, by = 225 * s + side * 76 * s, 78 * s
        c.polygon(petal(bx, by, 30 * s, 9 * s, side * 10), fill=(246, 120, 170, 255),
                  outline=(170, 40, 90, 255), width=1.2 * s)
    c.line([(202 * s, 156 * s), (172 * s, 186 * s), (166 * s, 214 * s)], skin, 11 * s)
    c.ellipse(166 * s, 218 * s, 9 * s, 7 * s, fill=skin)
    c.line([(248 * s, 156 * s), (280 * s, 188 * s), (286 * s, 208 * s)], skin, 11 * s)
    c.ellipse(288 * s, 214 * s, 15 * s, 14 * s, fill=gold, outline=(150, 100, 10, 255), width=1.5 * s)
    c.rect(282 * s, 196 * s, 294 * s, 204 * s, fill=gold)
    # Sari, body and lap.
    c.ellipse(225 * s, 262 * s, 88 * s, 30 * s, fill=red, outline=gold, width=3 * s)
    c.polygon([(196 * s, 138 * s), (254 * s, 138 * s), (262 * s, 250 * s), (188 * s, 250 * s)], fill=red)
    c.line([(254 * s, 140 * s), (204 * s, 200 * s), (192 * s, 250 * s)], gold, 4 * s)
    c.rect(217 * s, 120 * s, 233 * s, 140 * s, fill=skin)
    c.d.arc([(205 * s * 2, 126 * s * 2), (245 * s * 2, 160 * s * 2)], 20, 160, fill=gold, width=round(5 * s * 2))
    # Head: hair, face, crown, eyes, bindi.
    c.circle(225 * s, 98 * s, 31 * s, fill=(30, 16, 16, 255))
    c.ellipse(225 * s, 104 * s, 23 * s, 27 * s, fill=skin)
    c.polygon([(201 * s, 82 * s), (206 * s, 52 * s), (215 * s, 70 * s), (225 * s, 40 * s),
               (235 * s, 70 * s), (244 * s, 52 * s), (249 * s, 82 * s)], fill=gold,
              outline=(150, 100, 10, 255), width=1.2 * s)
    c.circle(225 * s, 66 * s, 4 * s, fill=(220, 20, 60, 255))
    for ex in (215, 235):
        c.ellipse(ex * s, 102 * s, 5 * s, 2.5 * s, fill=(30, 16, 16, 255))
    c.circle(225 * s, 92 * s, 2.6 * s, fill=(220, 0, 30, 255))
    c.d.arc([(216 * s * 2, 108 * s * 2), (234 * s * 2, 120 * s * 2)], 20, 160, fill=(150, 40, 40, 255),
            width=max(1, round(2.5 * s * 2)))
    # Coins falling from the lower left hand.
    for k in range(5):
        f = (t + k / 5) % 1
        c.circle((166 + 6 * math.sin(6 * f + k)) * s, (226 + 80 * f) * s, 6.5 * s, fill=gold,
                 outline=(160, 110, 10, 255), width=1.2 * s)
    return c.image()


def sheep(w, h, t):
    """A woolly sheep bouncing, its shadow shrinking as it rises."""
    s = w / 187
    c = Canvas(w, h, ss=4 if w < 80 else 2)
    ground = h - 8 * s
    body_h = 96 * s
    jump = h - 144 * s
    height = jump * (1 - (2 * t - 1) ** 2)
    squash = 0.86 if height < jump * 0.08 else 1.0
    cy = ground - 26 * s - body_h / 2 * squash - height
    cx = w / 2 + 6 * s
    shadow = 1 - 0.6 * height / max(jump, 1)
    c.ellipse(w / 2, ground, 70 * s * shadow, 7 * s * shadow, fill=(110, 110, 110, 255))
    leg = 46 * s if height > jump * 0.08 else 54 * s
    rim = (205, 205, 200, 255)
    rim_w = max(0.9, 3 * s)
    for lx in (-42, -20, 18, 40):
        c.rect(cx + (lx - 5) * s - rim_w, cy + 20 * s, cx + (lx + 5) * s + rim_w,
               min(ground, cy + 20 * s + leg) + rim_w, fill=rim, radius=4 * s + rim_w)
        c.rect(cx + (lx - 5) * s, cy + 20 * s, cx + (lx + 5) * s, min(ground, cy + 20 * s + leg),
               fill=(45, 40, 40, 255), radius=4 * s)
    wool, edge = (250, 250, 246, 255), (170, 170, 170, 255)
    for ax, ay in [(-46, -8), (-28, -30), (-4, -36), (22, -32), (44, -14), (50, 8), (34, 26), (8, 30),
                   (-18, 30), (-42, 20), (0, 0)]:
        c.ellipse(cx + ax * s, cy + ay * s * squash, 26 * s, 24 * s * squash, fill=edge)
    for ax, ay in [(-46, -8), (-28, -30), (-4, -36), (22, -32), (44, -14), (50, 8), (34, 26), (8, 30),
                   (-18, 30), (-42, 20), (0, 0)]:
        c.ellipse(cx + ax * s, cy + ay * s * squash, 24 * s, 22 * s * squash, fill=wool)
    hx, hy = cx - 66 * s, cy - 14 * s
    c.ellipse(hx - 14 * s, hy - 6 * s, 14 * s + rim_w, 6 * s + rim_w, fill=rim)
    c.ellipse(hx, hy + 6 * s, 17 * s + rim_w, 24 * s + rim_w, fill=rim)
    c.ellipse(hx - 14 * s, hy - 6 * s, 14 * s, 6 * s, fill=(45, 40, 40, 255))
    c.ellipse(hx, hy + 6 * s, 17 * s, 24 * s, fill=(55, 50, 50, 255))
    c.ellipse(hx + 3 * s, hy - 14 * s, 17 * s, 9 * s, fill=wool)
    c.circle(hx - 6 * s, hy + 2 * s, 4 * s, fill=(255, 255, 255, 255))
    c.circle(hx - 7 * s, hy + 2 * s, 2 * s, fill=(0, 0, 0, 255))
    return c.image()


def kitty(t):
    """An orange tabby walking across, legs swinging, tail swaying."""
    strides = 6
    cat = kitty_pose((t * strides) % 1).resize((75, 35), Image.LANCZOS)
    frame = Image.new("RGBA", (100, 46), (0, 0, 0, 0))
    frame.alpha_composite(cat, (round(-70 + 170 * t), 11))
    return frame


def kitty_pose(t):
    """The cat on the spot, drawn supersampled; t runs through one stride."""
    c = Canvas(100, 46)
    fur, dark, line = (240, 150, 50, 255), (196, 96, 26, 255), (110, 56, 20, 255)
    a = 2 * math.pi * t
    bob = 0.8 * abs(math.sin(a))
    tail_tip = (8 + 3 * math.sin(a), 5 + 2 * math.cos(a))
    c.line([(30, 22 - bob), (18, 18), tail_tip], line, 5.2)
    c.line([(30, 22 - bob), (18, 18), tail_tip], fur, 3.6)
    for hip, phase in ((34, 0), (40, math.pi), (66, math.pi), (72, 0)):
        sw = 6 * math.sin(a + phase)
        c.line([(hip, 28 - bob), (hip + sw * 0.5, 36), (hip + sw, 43)], line, 5)
        c.line([(hip, 28 - bob), (hip + sw * 0.5, 36), (hip + sw, 43)], dark if phase else fur, 3.4)
    c.ellipse(53, 24 - bob, 24, 10, fill=fur, outline=line, width=1)
    for sx in (40, 48, 56, 64):
        c.line([(sx, 15 - bob), (sx - 2, 22 - bob)], dark, 2)
    hx, hy = 80, 15 - bob
    c.polygon([(71, hy - 4), (73, hy - 16), (79, hy - 8)], fill=fur, outline=line, width=1)
    c.polygon([(82, hy - 8), (88, hy - 16), (89, hy - 3)], fill=fur, outline=line, width=1)
    c.circle(hx, hy, 10, fill=fur, outline=line, width=1)
    c.ellipse(84, hy - 1, 1.6, 2.2, fill=(20, 90, 20, 255))
    c.ellipse(77, hy - 1, 1.6, 2.2, fill=(20, 90, 20, 255))
    c.polygon([(87.5, hy + 3), (90.5, hy + 3), (89, hy + 5)], fill=(230, 90, 110, 255))
    for dy in (-1, 2):
        c.line([(91, hy + 4), (98, hy + 3 + dy)], line, 0.6, round_caps=False)
    return c.im


def candle(w, h, t, glow=False):
    """A candle whose flame flickers."""
    s = w / 29
    c = Canvas(w, h, ss=8)
    f = math.sin(2 * math.pi * t) * 0.5 + math.sin(6 * math.pi * t + 1) * 0.3
    if glow:
        r, _ = polar_grid(c.im.width, c.im.height, 14.5 * s * c.ss, 9 * s * c.ss)
        halo = np.zeros((c.im.height, c.im.width, 3), np.uint8) + np.array([255, 200, 80], np.uint8)
        c.im.alpha_composite(from_rgb(halo, alpha=0.55 * np.exp(-(r / (7 * s * c.ss)) ** 2)))
    c.rect(9.5 * s, 15 * s, 19.5 * s, 29.5 * s, fill=(250, 240, 214, 255), outline=(190, 170, 130, 255),
           width=0.6 * s, radius=1.5 * s)
    c.ellipse(11.5 * s, 17 * s, 1.5 * s, 2.5 * s, fill=(250, 240, 214, 255))
    c.line([(14.5 * s, 15.5 * s), (14.5 * s, 12.5 * s)], (40, 30, 20, 255), 0.9 * s)
    fh = (10.5 + 1.5 * f) * s
    sway = 1.2 * f * s
    c.polygon(petal(14.5 * s, 14 * s, fh, 3.8 * s, sway * 4), fill=(255, 140, 20, 255))
    c.polygon(petal(14.5 * s, 13.5 * s, fh * 0.72, 2.4 * s, sway * 4), fill=(255, 226, 80, 255))
    c.ellipse(14.5 * s, 12 * s, 1.1 * s, 1.6 * s, fill=(255, 255, 240, 255))
    return c.image()


def rain(w, h, t, still=False):
    """Rain falling from a grey cloud."""
    s = w / 80
    c = Canvas(w, h, ss=4)
    rng = random.Random(3)
    for _ in range(26):
        x0, y0, speed = rng.uniform(-6, 86), rng.uniform(0, 60), rng.choice((1, 2))
        y = (y0 + speed * 60 * t) % 60
        if y < 10:
            continue
        col = (90, 150, 250, 255)
        c.line([(x0 * s, y * s), ((x0 - 1.6) * s, (y + 6) * s)], col, 1.8 * s)
    for cx, cy, r in ((18, 8, 10), (32, 5, 11), (48, 6, 12), (62, 9, 9), (40, 11, 10), (25, 12, 8)):
        c.circle(cx * s, cy * s, (r + 1) * s, fill=(110, 116, 130, 255))
    for cx, cy, r in ((18, 8, 10), (32, 5, 11), (48, 6, 12), (62, 9, 9), (40, 11, 10), (25, 12, 8)):
        c.circle(cx * s, (cy - 0.8) * s, r * s, fill=(168, 174, 188, 255))
    return c.image()


def snow_flakes(c, w, h, t, count, rmin, rmax, seed, outline):
    rng = random.Random(seed)
    for _ in range(count):
        x0, y0, r = rng.uniform(0, w), rng.uniform(0, h), rng.uniform(rmin, rmax)
        speed = rng.choice((1, 1, 2))
        y = (y0 + speed * (h + 2 * rmax) * t) % (h + 2 * rmax) - rmax
        x = x0 + 0.6 * rmax * math.sin(2 * math.pi * (t + x0 / w))
        if r > 3:
            for k in range(3):
                a = k * math.pi / 3
                c.line([(x - r * math.cos(a), y - r * math.sin(a)), (x + r * math.cos(a), y + r * math.sin(a))],
                       (255, 255, 255, 255), r / 4)
        else:
            if outline:
                c.circle(x, y, r + 0.8, fill=(90, 120, 175, 255))
            c.circle(x, y, r, fill=(255, 255, 255, 255))


def snow_small(t):
    """Snowflakes drifting down over nothing."""
    c = Canvas(84, 54)
    snow_flakes(c, 84, 54, t, 20, 1.2, 2.4, 5, True)
    return c.image()


def snow_big(t):
    """A snowy night: firs, drifts and falling flakes."""
    w, h = 531, 341
    y = np.linspace(0, 1, h)[:, None, None]
    sky = (np.array([8, 16, 52]) * (1 - y) + np.array([40, 70, 120]) * y) + np.zeros((h, w, 3))
    c = Canvas(w, h, ss=2)
    c.im = from_rgb(sky.astype(np.uint8)).resize((w * 2, h * 2))
    c.d = ImageDraw.Draw(c.im)
    c.circle(440, 60, 26, fill=(246, 244, 220, 255))
    for tx, th in ((70, 120), (140, 90), (380, 110), (470, 140)):
        for k in range(3):
            top, base, half = 330 - th + k * th * 0.28, 300 - k * th * 0.05 + (k - 2) * 18, th * (0.42 - k * 0.1)
            c.polygon([(tx, top), (tx - half, base), (tx + half, base)], fill=(20, 70, 40, 255))
            c.polygon([(tx, top), (tx - half * 0.35, top + th * 0.12), (tx + half * 0.35, top + th * 0.12)],
                      fill=(240, 246, 255, 255))
        c.rect(tx - 5, 300, tx + 5, 318, fill=(70, 40, 20, 255))
    c.ellipse(130, 345, 260, 45, fill=(236, 242, 252, 255))
    c.ellipse(430, 350, 220, 50, fill=(226, 234, 248, 255))
    snow_flakes(c, w, h, t, 110, 1.2, 5.5, 9, False)
    return c.image()


# --- the table of pictures ------------------------------------------------------------

def frames(fn, w, h, n=N):
    return loop(lambda t: fn(w, h, t), n)


def shrink(big, w, h):
    return [f.resize((w, h), Image.LANCZOS) for f in big]


def build_table():
    """(file, size, animated, transparent, use, maker) for every picture."""
    lakshmi_big = functools.lru_cache(None)(lambda: frames(lakshmi, 450, 332))
    lotus_big = functools.lru_cache(None)(lambda: frames(animated_lotus, 224, 298))
    flat_in, flat_en = flag_india(37, 25), flag_english(37, 25)
    fwd = loop(reset_arrow, 6)
    T = []

    def add(name, size, anim, transp, use, make):
        T.append((name, size, anim, transp, use, make))

    add("viDown.png", (144, 90), False, False, "instructor, pointer lowered (game frame 0, at rest in a game)",
        lambda: instructor("down"))
    add("viMiddle.png", (144, 90), False, False, "instructor, pointer level (game frame 1)",
        lambda: instructor("middle"))
    add("viUp.png", (144, 90), False, False, "instructor, pointer raised (frame 2, outside a game)",
        lambda: instructor("up"))
    add("jalebiYum.png", (75, 52), False, True, "jalebi shown with the golden-highlight message", jalebi)
    add("arrow2.png", (51, 68), False, True, "blue demo arrow and drop-area arrows", demo_arrow)
    add("blank.gif", (1, 1), False, True, "empty picture behind the keyboard",
        lambda: [Image.new("RGBA", (1, 1), (0, 0, 0, 0))])
    add("india.gif", (37, 25), True, True, "window icon; Korvelin language flag (movie)",
        lambda: waving_flag(flat_in, 37, 25))
    add("english.gif", (37, 25), True, True, "English language flag (movie)", lambda: waving_flag(flat_en, 37, 25))
    add("setForward.gif", (44, 23), True, True, "arrows left of Reset, pointing at it (movie)", lambda: fwd)
    add("setBack.gif", (44, 23), True, True, "arrows right of Reset, pointing at it (movie)",
        lambda: [ImageOps.mirror(f) for f in fwd])
    add("swap.png", (26, 26), False, True, "swap control of the GIF decorations; Swap action icon", swap_sign)
    add("extreme1.png", (213, 35), False, True, "title of the GIF side of the options panel",
        lambda: title(213, 35, "Extreme Keyboard", SANS_BOLD_OBLIQUE,
                      vertical((255, 230, 60), (220, 30, 0)), (90, 0, 0, 255), ss=4))
    add("transparent_text_effectCov.png", (193, 30), False, True, "title of the colour side of the options panel",
        lambda: title(193, 30, "Color Madness", SANS_BOLD, rainbow, (40, 40, 40, 255), ss=4))
    add("dragDrop.png", (1017, 169), False, True, "title of the Drag and Drop window and button",
        lambda: title(1017, 169, "Drag and Drop", SERIF_BOLD,
                      vertical((200, 104, 24), (92, 40, 8)), (255, 244, 214, 255), margin=0.03))
    add("youGottaBeKidding.png", (1889, 171), False, True, "lettering over the address line of the Drag and Drop window",
        lambda: title(1889, 171, "You gotta be kidding!", SANS_BOLD,
                      vertical((220, 20, 60), (90, 20, 140)), (0, 0, 0, 255), margin=0.02))
    add("swirl1.gif", (100, 100), True, False, "decoration 1 Swirl: thumbnail, keys, behind", lambda: frames(swirl, 100, 100))
    add("kittyWalk.gif", (100, 46), True, True, "decoration 2 Cat Walk: thumbnail, keys, behind", lambda: loop(kitty, 24))
    add("pulsingLight.gif", (160, 160), True, False, "decoration 3 Pulsing: thumbnail movie, keys, behind",
        lambda: frames(pulsing, 160, 160))
    add("pulsingLight25x25.png", (25, 25), False, False, "decoration 3 Pulsing: still thumbnail",
        lambda: pulsing(100, 100, 0.25).resize((25, 25), Image.LANCZOS))
    add("snowSmall.gif", (84, 54), True, True, "decoration 4 Snow: thumbnail movie, keys", lambda: loop(snow_small))
    add("snow.gif", (531, 341), True, False, "decoration 4 Snow: still thumbnail, behind the keyboard",
        lambda: loop(snow_big, 10))
    add("rain.gif", (80, 60), True, True, "decoration 5 Rain: thumbnail movie, keys, behind",
        lambda: loop(lambda t: rain(80, 60, t)))
    add("rain25x25.png", (25, 25), False, True, "decoration 5 Rain: still thumbnail",
        lambda: rain(100, 75, 0.3).resize((25, 19), Image.LANCZOS).crop((0, -3, 25, 22)))
    add("candle.gif", (29, 30), True, True, "decoration 6 Candle: thumbnail movie, keys, behind",
        lambda: frames(candle, 29, 30, 8))
    add("candle.png", (25, 25), False, True, "decoration 6 Candle: still thumbnail",
        lambda: candle(29, 30, 0.1, glow=True).resize((25, 26), Image.LANCZOS).crop((0, 0, 25, 25)))
    add("discoBallSmall.gif", (73, 54), True, False, "decoration 7 Disco Ball: thumbnail, keys",
        lambda: loop(lambda t: disco(73, 54, t, False)))
    add("discoBallBig.gif", (400, 300), True, False, "decoration 7 Disco Ball: behind the keyboard",
        lambda: loop(lambda t: disco(400, 300, t, True)))
    add("animatedLotus.gif", (224, 298), True, False, "decoration 8 Lotus: thumbnail, behind", lotus_big)
    add("animatedLotusSmall.gif", (40, 54), True, False, "decoration 8 Lotus: keys", lambda: shrink(lotus_big(), 40, 54))
    add("bouncingSheep.gif", (25, 30), True, True, "decoration 9 Sheep: still thumbnail (first frame)",
        lambda: frames(sheep, 25, 30))
    add("bouncingSheepSmall.gif", (34, 54), True, True, "decoration 9 Sheep: thumbnail movie, keys",
        lambda: frames(sheep, 34, 54))
    add("bouncingSheepBig.gif", (187, 300), True, True, "decoration 9 Sheep: behind the keyboard",
        lambda: frames(sheep, 187, 300))
    add("marbleTransparent.gif", (130, 130), True, True, "decoration 10 Marble: still thumbnail, keys (54 x 54), behind",
        lambda: frames(marble, 130, 130))
    add("lotusRays.gif", (340, 255), True, False, "decoration 11 Lotus Rays: thumbnail, keys, behind",
        lambda: frames(lotus_rays, 340, 255))
    add("lakshmi.gif", (450, 332), True, False, "decoration 12 Lakshmi: still thumbnail, behind", lakshmi_big)
    add("lakshmiSmall.gif", (73, 54), True, False, "decoration 12 Lakshmi: keys", lambda: shrink(lakshmi_big(), 73, 54))
    add("glassSwirl.gif", (400, 400), True, False, "decoration 13 Glass Swirl: still thumbnail, behind",
        lambda: frames(glass_swirl, 400, 400))
    add("glassSwirlSmall.gif", (54, 54), True, False, "decoration 13 Glass Swirl: thumbnail movie, keys",
        lambda: frames(glass_swirl, 54, 54))
    add("tunnel.gif", (640, 640), True, False, "decoration 14 Tunnel: still thumbnail, behind",
        lambda: frames(tunnel, 640, 640, 8))
    add("tunnelSmall.gif", (54, 54), True, False, "decoration 14 Tunnel: thumbnail movie, keys",
        lambda: frames(tunnel, 54, 54, 8))
    add("vortex.gif", (320, 240), True, False, "decoration 15 Vortex: behind", lambda: frames(vortex, 320, 240))
    add("vortexSmall.gif", (72, 54), True, False, "decoration 15 Vortex: thumbnail, keys", lambda: frames(vortex, 72, 54))
    add("twist.gif", (320, 320), True, False, "decoration 16 Twist: behind", lambda: frames(twist, 320, 320))
    add("twistSmall.gif", (54, 54), True, False, "decoration 16 Twist: thumbnail, keys", lambda: frames(twist, 54, 54))
    return T


def write_picture(name, size, anim, transp, make):
    path = os.path.join(IMAGES, name)
    out = make()
    pics = out if isinstance(out, list) else [out]
    for p in pics:
        assert p.size == size, (name, p.size, size)
    if name.endswith(".png"):
        save_png(pics[0], path, transp)
    else:
        save_gif(pics, path, transparent=transp, colors=64 if size[0] * size[1] > 100000 else 128)
    assert anim == (len(pics) > 1) or name == "blank.gif", name


def icon_path(size):
    return os.path.join(ICONS, f"{size}x{size}", "apps", APP_ID + ".png")


def write_icons():
    for size in ICON_SIZES:
        os.makedirs(os.path.dirname(icon_path(size)), exist_ok=True)
        save_png(desktop_icon(size), icon_path(size), True)
        print("drew", os.path.relpath(icon_path(size), ROOT))


ICONS_SECTION = "## Desktop icons"


def write_manifest(table):
    path = os.path.join(ROOT, "resources", "artwork.md")
    lines = ["# The program's pictures", "",
             "Drawn by tools/draw_art.py; all under the resource prefix :/new/prefix1/.", "",
             "| file | size | kind | transparent | use |", "|---|---|---|---|---|"]
    for name, (w, h), anim, transp, use, _ in table:
        lines.append(f"| {name} | {w} x {h} | {'animated' if anim else 'still'} | "
                     f"{'yes' if transp else 'no'} | {use} |")
    sizes = ", ".join(str(s) for s in ICON_SIZES)
    lines += ["", ICONS_SECTION, "",
              "Drawn by tools/draw_art.py from the window icon (india.gif, its first frame), square, at",
              f"{sizes} pixels, transparent around the flag: resources/icons/<N>x<N>/apps/{APP_ID}.png.",
              "They are no resources of the program: the install copies resources/icons/ to",
              "share/icons/hicolor/, where the desktop entry's icon name finds them."]
    # Sections written by hand (pictures made by other tools) stay as they are.
    kept = []
    if os.path.exists(path):
        with open(path) as f:
            old = f.read()
        for part in re.split(r"(?m)^(?=## )", old)[1:]:
            if not part.startswith(ICONS_SECTION):
                kept.append(part.rstrip("\n"))
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n" + "".join("\n" + k + "\n" for k in kept))


def write_qrc():
    images = sorted(os.listdir(IMAGES))
    fonts_dir = os.path.join(ROOT, "resources", "fonts")
    fonts = sorted(os.listdir(fonts_dir)) if os.path.isdir(fonts_dir) else []
    out = ["<RCC>", '    <qresource prefix="/new/prefix1">']
    out += [f'        <file alias="{n}">images/{n}</file>' for n in images]
    out.append("    </qresource>")
    if fonts:
        out.append('    <qresource prefix="/fonts">')
        out += [f'        <file alias="{n}">fonts/{n}</file>' for n in fonts]
        out.append("    </qresource>")
    out.append("</RCC>")
    with open(os.path.join(ROOT, "resources", "resources.qrc"), "w") as f:
        f.write("\n".join(out) + "\n")


def main():
    os.makedirs(IMAGES, exist_ok=True)
    only = set(sys.argv[1:])
    table = build_table()
    for name, size, anim, transp, _, make in table:
        if not only or name in only:
            write_picture(name, size, anim, transp, make)
            print("drew", name)
    if not only or "icons" in only:
        write_icons()
    write_manifest(table)
    write_qrc()


if __name__ == "__main__":
    main()
