"""Shared palette, line style and drawing helpers for every picture of the game.

All pictures use one look: flat pastel fills with a soft top-to-bottom shade,
a dark plum outline of one width (LINE) with round joins and caps.
Coordinates inside a drawing function are cairo's (origin top-left, y down).
"""
import math
import os
import random

import cairo

LINE = 4.0            # the one outline width of the whole set
INK = (0.22, 0.16, 0.28)   # outline colour

# Palette: soft pastels plus a few strong accents.
P = {
    "skin": (1.0, 0.85, 0.72), "skin2": (0.93, 0.72, 0.58), "skin3": (0.80, 0.58, 0.44),
    "cream": (1.0, 0.97, 0.90), "white": (1.0, 1.0, 1.0),
    "mint": (0.66, 0.90, 0.82), "sky": (0.62, 0.84, 0.98), "lilac": (0.80, 0.74, 0.96),
    "peach": (1.0, 0.78, 0.66), "pink": (1.0, 0.72, 0.80), "lemon": (1.0, 0.93, 0.55),
    "sand": (0.96, 0.86, 0.68), "grey": (0.80, 0.82, 0.86), "steel": (0.62, 0.67, 0.74),
    "red": (0.93, 0.27, 0.30), "blue": (0.18, 0.52, 0.90), "green": (0.30, 0.75, 0.38),
    "orange": (1.0, 0.58, 0.18), "yellow": (1.0, 0.82, 0.15), "purple": (0.58, 0.36, 0.82),
    "teal": (0.10, 0.66, 0.68), "brown": (0.55, 0.36, 0.24), "hair": (0.40, 0.25, 0.16),
    "dark": (0.22, 0.16, 0.28), "screen": (0.10, 0.16, 0.22), "bone": (0.86, 0.93, 1.0),
    "flesh": (0.95, 0.55, 0.58), "organ": (0.86, 0.30, 0.36), "gum": (0.98, 0.60, 0.62),
}

FONT = "DejaVu Sans"


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def lighter(c, t=0.35):
    return mix(c, (1, 1, 1), t)


def darker(c, t=0.2):
    return mix(c, (0, 0, 0), t)


def new(w, h):
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, int(w), int(h))
    ctx = cairo.Context(surf)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_width(LINE)
    return surf, ctx


def save_png(surf, root, rel):
    path = os.path.join(root, rel)
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    surf.flush()
    # cairo stores a fully opaque picture as RGB; one corner pixel at alpha 254 keeps
    # every picture an RGBA file (invisible, and the same every run).
    data = surf.get_data()
    if data[3] == 255:
        data[0] = data[0] * 254 // 255
        data[1] = data[1] * 254 // 255
        data[2] = data[2] * 254 // 255
        data[3] = 254
        surf.mark_dirty()
    surf.write_to_png(path)


# ---- paths ---------------------------------------------------------------

def rrect(ctx, x, y, w, h, r):
    r = max(0.0, min(r, w / 2, h / 2))
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 1.5 * math.pi)
    ctx.close_path()


def ellipse(ctx, cx, cy, rx, ry):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(max(rx, 0.01), max(ry, 0.01))
    ctx.new_sub_path()
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()


def circle(ctx, cx, cy, r):
    ctx.new_sub_path()
    ctx.arc(cx, cy, r, 0, 2 * math.pi)


def poly(ctx, pts, close=True):
    ctx.move_to(*pts[0])
    for p in pts[1:]:
        ctx.line_to(*p)
    if close:
        ctx.close_path()


def star_path(ctx, cx, cy, r, points=5, inner=0.5, rot=-math.pi / 2):
    pts = []
    for i in range(points * 2):
        rr = r if i % 2 == 0 else r * inner
        a = rot + i * math.pi / points
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    poly(ctx, pts)


def heart_path(ctx, cx, cy, s):
    ctx.move_to(cx, cy + s * 0.9)
    ctx.curve_to(cx - s * 1.3, cy + s * 0.1, cx - s * 0.9, cy - s * 1.0, cx, cy - s * 0.45)
    ctx.curve_to(cx + s * 0.9, cy - s * 1.0, cx + s * 1.3, cy + s * 0.1, cx, cy + s * 0.9)
    ctx.close_path()


def blob_path(ctx, cx, cy, r, bumps, amp, seed=1):
    rnd = random.Random(seed)
    n = bumps * 2
    pts = []
    for i in range(n):
        a = i * 2 * math.pi / n
        rr = r * (1 + (amp if i % 2 == 0 else -amp * 0.3) * (0.7 + 0.3 * rnd.random()))
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    ctx.move_to(*pts[0])
    for i in range(n):
        p0 = pts[i]
        p1 = pts[(i + 1) % n]
        mx, my = (p0[0] + p1[0]) / 2, (p0[1] + p1[1]) / 2
        ctx.curve_to(p0[0], p0[1], p0[0], p0[1], mx, my)
    ctx.close_path()


# ---- painting --------------------------------------------------------------

def shaded(ctx, color, y0=None, y1=None, shade=0.18, alpha=1.0):
    """Fill the current path with a soft vertical shade, keep the path."""
    x0, ya, x1, yb = ctx.fill_extents()
    y0 = ya if y0 is None else y0
    y1 = yb if y1 is None else y1
    g = cairo.LinearGradient(0, y0, 0, max(y1, y0 + 1))
    g.add_color_stop_rgba(0, *lighter(color, shade), alpha)
    g.add_color_stop_rgba(1, *darker(color, shade * 0.6), alpha)
    ctx.set_source(g)
    ctx.fill_preserve()


def fs(ctx, color, shade=0.18, line=True, alpha=1.0, width=None):
    """Fill (shaded) and outline the current path."""
    if color is not None:
        if shade:
            shaded(ctx, color, shade=shade, alpha=alpha)
        else:
            ctx.set_source_rgba(*color, alpha)
            ctx.fill_preserve()
    if line:
        ctx.set_source_rgb(*INK)
        ctx.set_line_width(width or LINE)
        ctx.stroke()
    else:
        ctx.new_path()


def stroke(ctx, color=INK, width=None, alpha=1.0):
    ctx.set_source_rgba(*color, alpha)
    ctx.set_line_width(width or LINE)
    ctx.stroke()


def gloss(ctx, x, y, w, h, alpha=0.45, angle=0.0):
    """White highlight ellipse: the soft shine on rounded things, tilted by `angle`."""
    if angle:
        ctx.save()
        ctx.translate(x, y)
        ctx.rotate(angle)
        x = y = 0
    ellipse(ctx, x, y, w, h)
    ctx.set_source_rgba(1, 1, 1, alpha)
    ctx.fill()
    if angle:
        ctx.restore()


def text(ctx, s, cx, cy, size, color=(1, 1, 1), outline=INK, ow=None, font=FONT):
    """Bold text centred on (cx, cy) with a dark outline."""
    ctx.save()
    ctx.select_font_face(font, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    ctx.set_font_size(size)
    xb, yb, tw, th, xa, ya = ctx.text_extents(s)
    ctx.move_to(cx - tw / 2 - xb, cy - th / 2 - yb)
    ctx.text_path(s)
    if outline is not None:
        ctx.set_source_rgb(*outline)
        ctx.set_line_width(ow or max(LINE, size * 0.14))
        ctx.stroke_preserve()
    ctx.set_source_rgb(*color)
    ctx.fill()
    ctx.restore()


def fit_text(ctx, s, cx, cy, size, maxw, **kw):
    ctx.save()
    ctx.select_font_face(FONT, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    ctx.set_font_size(size)
    tw = ctx.text_extents(s)[2]
    ctx.restore()
    if tw > maxw:
        size *= maxw / tw
    text(ctx, s, cx, cy, size, **kw)


# ---- common pieces -----------------------------------------------------------

def button(ctx, w, h, color, label=None, size=None, r=None, pad=4):
    """Rounded candy button filling the picture, with an optional label."""
    r = r if r is not None else min(w, h) * 0.3
    rrect(ctx, pad + 1, pad + 4, w - 2 * pad - 2, h - 2 * pad - 4, r)
    ctx.set_source_rgba(*darker(color, 0.35), 1)
    ctx.fill()
    rrect(ctx, pad, pad, w - 2 * pad, h - 2 * pad - 6, r)
    fs(ctx, color, shade=0.25)
    gloss(ctx, w * 0.5, pad + (h - 2 * pad) * 0.22, (w - 2 * pad) * 0.38, (h - 2 * pad) * 0.1, 0.35)
    if label:
        fit_text(ctx, label, w / 2, h / 2 - 3, size or h * 0.42, w - 2 * pad - 16)


def round_button(ctx, w, h, color):
    r = min(w, h) / 2 - 4
    circle(ctx, w / 2, h / 2 + 3, r)
    ctx.set_source_rgb(*darker(color, 0.35))
    ctx.fill()
    circle(ctx, w / 2, h / 2, r)
    fs(ctx, color, shade=0.3)
    gloss(ctx, w / 2, h / 2 - r * 0.55, r * 0.55, r * 0.2, 0.4)
    return w / 2, h / 2, r


def tick_shape(ctx, cx, cy, s, color=None):
    color = color or P["green"]
    pts = [(-0.9, 0.0), (-0.35, 0.55), (0.9, -0.7)]
    ctx.move_to(cx + pts[0][0] * s, cy + pts[0][1] * s)
    for p in pts[1:]:
        ctx.line_to(cx + p[0] * s, cy + p[1] * s)
    ctx.set_line_width(s * 0.55)
    ctx.set_source_rgb(*INK)
    ctx.stroke_preserve()
    ctx.set_line_width(s * 0.55 - 2 * LINE)
    ctx.set_source_rgb(*color)
    ctx.stroke()
    ctx.set_line_width(LINE)


def cross_shape(ctx, cx, cy, s, color=None):
    color = color or P["red"]
    for a, b in (((-1, -1), (1, 1)), ((1, -1), (-1, 1))):
        ctx.move_to(cx + a[0] * s, cy + a[1] * s)
        ctx.line_to(cx + b[0] * s, cy + b[1] * s)
    ctx.set_line_width(s * 0.5)
    ctx.set_source_rgb(*INK)
    ctx.stroke_preserve()
    ctx.set_line_width(s * 0.5 - 2 * LINE)
    ctx.set_source_rgb(*color)
    ctx.stroke()
    ctx.set_line_width(LINE)


def eyes(ctx, cx, cy, gap, r, closed=False, look=(0, 0)):
    for sx in (-1, 1):
        x = cx + sx * gap / 2
        if closed:
            ctx.move_to(x - r, cy)
            ctx.curve_to(x - r * 0.5, cy + r * 0.8, x + r * 0.5, cy + r * 0.8, x + r, cy)
            stroke(ctx)
        else:
            ellipse(ctx, x, cy, r * 0.8, r)
            ctx.set_source_rgb(*INK)
            ctx.fill()
            circle(ctx, x - r * 0.25 + look[0], cy - r * 0.35 + look[1], r * 0.32)
            ctx.set_source_rgb(1, 1, 1)
            ctx.fill()


def mouth(ctx, cx, cy, w, kind="smile"):
    if kind == "smile":
        ctx.move_to(cx - w / 2, cy)
        ctx.curve_to(cx - w / 4, cy + w * 0.45, cx + w / 4, cy + w * 0.45, cx + w / 2, cy)
        stroke(ctx)
    elif kind == "open":
        ctx.move_to(cx - w / 2, cy)
        ctx.curve_to(cx - w / 3, cy + w * 0.8, cx + w / 3, cy + w * 0.8, cx + w / 2, cy)
        ctx.close_path()
        fs(ctx, (0.65, 0.2, 0.3), shade=0)
        ellipse(ctx, cx, cy + w * 0.38, w * 0.2, w * 0.1)
        ctx.set_source_rgb(*P["pink"])
        ctx.fill()
    elif kind == "sad":
        ctx.move_to(cx - w / 2, cy + w * 0.25)
        ctx.curve_to(cx - w / 4, cy - w * 0.15, cx + w / 4, cy - w * 0.15, cx + w / 2, cy + w * 0.25)
        stroke(ctx)
    elif kind == "flat":
        ctx.move_to(cx - w / 2, cy)
        ctx.line_to(cx + w / 2, cy)
        stroke(ctx)
    elif kind == "o":
        ellipse(ctx, cx, cy, w * 0.28, w * 0.34)
        fs(ctx, (0.65, 0.2, 0.3), shade=0)


def cheeks(ctx, cx, cy, gap, r):
    for sx in (-1, 1):
        ellipse(ctx, cx + sx * gap / 2, cy, r, r * 0.6)
        ctx.set_source_rgba(1.0, 0.45, 0.5, 0.35)
        ctx.fill()


def sky_gradient(ctx, w, h, top, bottom):
    g = cairo.LinearGradient(0, 0, 0, h)
    g.add_color_stop_rgb(0, *top)
    g.add_color_stop_rgb(1, *bottom)
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(g)
    ctx.fill()


def cloud(ctx, cx, cy, s, color=(1, 1, 1), line=True):
    for dx, dy, r in ((-0.9, 0.15, 0.5), (-0.35, -0.25, 0.65), (0.35, -0.15, 0.6), (0.95, 0.2, 0.45), (0.0, 0.3, 0.55)):
        circle(ctx, cx + dx * s, cy + dy * s, r * s)
    if line:
        ctx.set_source_rgb(*INK)
        ctx.set_line_width(LINE * 2)
        ctx.stroke_preserve()
        ctx.set_line_width(LINE)
    ctx.set_source_rgb(*color)
    ctx.fill()


def dots(ctx, w, h, n, r, color, alpha, seed):
    rnd = random.Random(seed)
    for _ in range(n):
        circle(ctx, rnd.uniform(0, w), rnd.uniform(0, h), r * rnd.uniform(0.5, 1.2))
        ctx.set_source_rgba(*color, alpha)
        ctx.fill()


def room(ctx, w, h, wall, floor, floor_y, stripe=None, seed=3):
    """A friendly room: striped wall, skirting and a tiled floor."""
    ctx.rectangle(0, 0, w, floor_y)
    shaded(ctx, wall, 0, floor_y, shade=0.12)
    ctx.new_path()
    if stripe:
        for x in range(0, int(w) + 80, 80):
            ctx.rectangle(x, 0, 36, floor_y)
        ctx.set_source_rgba(*stripe, 0.35)
        ctx.fill()
    ctx.rectangle(0, floor_y, w, h - floor_y)
    shaded(ctx, floor, floor_y, h, shade=0.15)
    ctx.new_path()
    for i in range(1, 8):
        y = floor_y + (h - floor_y) * (i / 8) ** 1.3
        ctx.move_to(0, y)
        ctx.line_to(w, y)
    for i in range(-6, 14):
        ctx.move_to(w / 2 + i * 60, floor_y)
        ctx.line_to(w / 2 + i * 160, h)
    stroke(ctx, darker(floor, 0.12), 2)
    ctx.rectangle(-5, floor_y - 14, w + 10, 18)
    fs(ctx, lighter(wall, 0.5), shade=0)


def window(ctx, x, y, w, h):
    rrect(ctx, x, y, w, h, 14)
    fs(ctx, P["cream"], shade=0)
    rrect(ctx, x + 12, y + 12, w - 24, h - 24, 8)
    g = cairo.LinearGradient(0, y, 0, y + h)
    g.add_color_stop_rgb(0, *P["sky"])
    g.add_color_stop_rgb(1, *lighter(P["sky"], 0.5))
    ctx.set_source(g)
    ctx.fill_preserve()
    stroke(ctx)
    cloud(ctx, x + w * 0.35, y + h * 0.35, w * 0.12, line=False)
    ctx.move_to(x + w / 2, y + 12)
    ctx.line_to(x + w / 2, y + h - 12)
    ctx.move_to(x + 12, y + h / 2)
    ctx.line_to(x + w - 12, y + h / 2)
    stroke(ctx)


def red_cross(ctx, cx, cy, s, color=None):
    color = color or P["red"]
    a = s * 0.34
    poly(ctx, [(cx - a, cy - s), (cx + a, cy - s), (cx + a, cy - a), (cx + s, cy - a), (cx + s, cy + a),
               (cx + a, cy + a), (cx + a, cy + s), (cx - a, cy + s), (cx - a, cy + a), (cx - s, cy + a),
               (cx - s, cy - a), (cx - a, cy - a)])
    fs(ctx, color, shade=0.2)


def germ(ctx, cx, cy, r, color, seed=1, mood="grin"):
    """A round cartoon germ with bumps, eyes and a cheeky mouth."""
    for i in range(8):
        a = i * math.pi / 4 + 0.2
        ctx.move_to(cx + r * 0.8 * math.cos(a), cy + r * 0.8 * math.sin(a))
        ctx.line_to(cx + r * 1.18 * math.cos(a), cy + r * 1.18 * math.sin(a))
        stroke(ctx, INK, LINE * 1.6)
        circle(ctx, cx + r * 1.2 * math.cos(a), cy + r * 1.2 * math.sin(a), r * 0.12)
        fs(ctx, darker(color, 0.1), shade=0)
    blob_path(ctx, cx, cy, r, 7, 0.08, seed)
    fs(ctx, color, shade=0.3)
    dots(ctx, 0, 0, 0, 1, color, 0, seed)
    rnd = random.Random(seed)
    for _ in range(3):
        circle(ctx, cx + rnd.uniform(-0.5, 0.5) * r, cy + rnd.uniform(0.2, 0.6) * r, r * 0.09)
        ctx.set_source_rgba(*darker(color, 0.25), 0.8)
        ctx.fill()
    for sx in (-1, 1):
        circle(ctx, cx + sx * r * 0.33, cy - r * 0.2, r * 0.24)
        fs(ctx, P["white"], shade=0)
        circle(ctx, cx + sx * r * 0.3, cy - r * 0.17, r * 0.11)
        ctx.set_source_rgb(*INK)
        ctx.fill()
        ctx.move_to(cx + sx * r * 0.55, cy - r * 0.55)
        ctx.line_to(cx + sx * r * 0.12, cy - r * 0.42)
        stroke(ctx)
    if mood == "grumpy":
        # cross and silly: heavy brows pulled down, a wobbly pout with one snaggle tooth
        for sx in (-1, 1):
            ctx.move_to(cx + sx * r * 0.62, cy - r * 0.62)
            ctx.line_to(cx + sx * r * 0.1, cy - r * 0.38)
            stroke(ctx, INK, LINE * 1.5)
        ctx.move_to(cx - r * 0.4, cy + r * 0.5)
        ctx.curve_to(cx - r * 0.25, cy + r * 0.22, cx - r * 0.05, cy + r * 0.3, cx, cy + r * 0.3)
        ctx.curve_to(cx + r * 0.08, cy + r * 0.3, cx + r * 0.28, cy + r * 0.2, cx + r * 0.4, cy + r * 0.48)
        ctx.curve_to(cx + r * 0.2, cy + r * 0.4, cx - r * 0.2, cy + r * 0.42, cx - r * 0.4, cy + r * 0.5)
        ctx.close_path()
        fs(ctx, (0.55, 0.16, 0.26), shade=0, width=LINE * 0.8)
        poly(ctx, [(cx + r * 0.06, cy + r * 0.32), (cx + r * 0.2, cy + r * 0.3), (cx + r * 0.14, cy + r * 0.44)])
        fs(ctx, P["white"], shade=0, width=LINE * 0.5)
    elif mood == "grin":
        ctx.move_to(cx - r * 0.4, cy + r * 0.22)
        ctx.curve_to(cx - r * 0.2, cy + r * 0.55, cx + r * 0.2, cy + r * 0.55, cx + r * 0.4, cy + r * 0.22)
        ctx.close_path()
        fs(ctx, P["white"], shade=0)
    else:
        mouth(ctx, cx, cy + r * 0.3, r * 0.5, "o")


def pill(ctx, cx, cy, l, r, ang, c1, c2):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(ang)
    rrect(ctx, -l / 2, -r, l / 2, 2 * r, r)
    ctx.rectangle(-l / 4, -r, l / 4, 2 * r)
    ctx.set_source_rgb(*c1)
    ctx.fill()
    rrect(ctx, 0, -r, l / 2, 2 * r, r)
    ctx.rectangle(0, -r, l / 4, 2 * r)
    ctx.set_source_rgb(*c2)
    ctx.fill()
    rrect(ctx, -l / 2, -r, l, 2 * r, r)
    stroke(ctx)
    ctx.move_to(0, -r)
    ctx.line_to(0, r)
    stroke(ctx)
    gloss(ctx, -l * 0.15, -r * 0.45, l * 0.25, r * 0.2, 0.5)
    ctx.restore()


def bottle(ctx, cx, cy, w, h, color, label=None, cap=None):
    cap = cap or P["white"]
    rrect(ctx, cx - w * 0.22, cy - h / 2, w * 0.44, h * 0.18, 6)
    fs(ctx, cap)
    rrect(ctx, cx - w / 2, cy - h / 2 + h * 0.16, w, h * 0.84, w * 0.25)
    fs(ctx, color, shade=0.25)
    rrect(ctx, cx - w * 0.38, cy - h * 0.02, w * 0.76, h * 0.3, 6)
    fs(ctx, P["white"], shade=0)
    if label:
        red_cross(ctx, cx, cy + h * 0.13, h * 0.1)
    gloss(ctx, cx - w * 0.25, cy - h * 0.1, w * 0.08, h * 0.18, 0.5)


def syringe(ctx, x0, y, length, r, fill=P["sky"], amount=0.7):
    """Horizontal syringe: needle on the right."""
    bx0, bx1 = x0 + length * 0.18, x0 + length * 0.75
    ctx.rectangle(x0, y - r * 0.25, length * 0.2, r * 0.5)
    fs(ctx, P["grey"])
    rrect(ctx, x0 - 4, y - r * 0.9, 12, r * 1.8, 4)
    fs(ctx, P["grey"])
    rrect(ctx, bx0, y - r, bx1 - bx0, 2 * r, 6)
    fs(ctx, P["white"], shade=0.1)
    ctx.rectangle(bx0 + (bx1 - bx0) * (1 - amount), y - r + 4, (bx1 - bx0) * amount - 4, 2 * r - 8)
    ctx.set_source_rgba(*fill, 0.9)
    ctx.fill()
    for i in range(1, 6):
        xx = bx0 + (bx1 - bx0) * i / 6
        ctx.move_to(xx, y - r)
        ctx.line_to(xx, y - r * 0.4)
    stroke(ctx, INK, 2)
    rrect(ctx, bx0 - 8, y - r * 1.3, 10, r * 2.6, 4)
    fs(ctx, P["steel"])
    poly(ctx, [(bx1, y - r * 0.5), (bx1 + length * 0.06, y - r * 0.25), (bx1 + length * 0.06, y + r * 0.25), (bx1, y + r * 0.5)])
    fs(ctx, P["steel"])
    ctx.move_to(bx1 + length * 0.06, y)
    ctx.line_to(x0 + length, y)
    stroke(ctx, INK, LINE + 2)
    ctx.move_to(bx1 + length * 0.06, y)
    ctx.line_to(x0 + length - 2, y)
    stroke(ctx, P["grey"], 2)


def hand_pointer(ctx, x, y, s, skin=None):
    """Cartoon pointing hand whose index fingertip is at (x, y), pointing up."""
    skin = skin or P["skin"]
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(s, s)
    rrect(ctx, -12, 0, 24, 70, 12)                  # index finger
    fs(ctx, skin, shade=0.15)
    rrect(ctx, -34, 48, 78, 70, 26)                 # palm with folded fingers
    fs(ctx, skin, shade=0.15)
    for i in range(3):
        rrect(ctx, 10 + i * 0.1, 52 + i * 18, 38, 20, 10)
        fs(ctx, skin, shade=0.1)
    rrect(ctx, -44, 62, 26, 44, 12)                 # thumb
    fs(ctx, skin, shade=0.1)
    rrect(ctx, -28, 112, 66, 30, 8)                 # cuff
    fs(ctx, P["sky"], shade=0.2)
    ctx.restore()


def registry():
    """A scene module's picture table and the decorator that fills it:
    @pic(path, w, h) above a draw(ctx, w, h) function records (w, h, draw) under path."""
    pictures = {}

    def pic(path, w, h):
        def deco(fn):
            pictures[path] = (w, h, fn)
            return fn
        return deco

    return pictures, pic


def soft_shadow(ctx, path_fn, dx=6, dy=10, blur=14, alpha=0.22, color=INK):
    """A soft-edged shadow of the shape `path_fn` draws, offset down and to the right
    (light from the upper left): layered fills and widening strokes fade it out."""
    ctx.save()
    ctx.translate(dx, dy)
    steps = 6
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    for i in range(steps, 0, -1):
        path_fn()
        ctx.set_line_width(2 * blur * i / steps)
        ctx.set_source_rgba(*color, alpha / steps)
        ctx.stroke()
    path_fn()
    ctx.set_source_rgba(*color, alpha * 0.5)
    ctx.fill()
    ctx.restore()


def light_pool(ctx, cx, cy, rx, ry, color=(1.0, 0.96, 0.82), alpha=0.35):
    """A soft elliptical pool of warm light (a window's or a lamp's) centred on (cx, cy)."""
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(rx, ry)
    g = cairo.RadialGradient(0, 0, 0, 0, 0, 1)
    g.add_color_stop_rgba(0, *color, alpha)
    g.add_color_stop_rgba(1, *color, 0)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.set_source(g)
    ctx.fill()
    ctx.restore()
