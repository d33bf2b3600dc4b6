"""The cast: the three patients and the doctor, drawn once and used by every scene.

Every scene that shows a person builds it from these pieces, so a patient has the same
face, hair, pyjamas, arms and hands in the dialogue, on the bed, on the map, in the
medication room and at the party, and the doctor the same head in every room.  Sizes
are in head units: R is the radius of the head, the face is laid out from its centre
(cairo coordinates, y down).  docs/art.md describes the look.

Pieces a scene can place separately (the rigs keep eyes, brows and mouths apart so
that the face children change the feeling):
  head(), ears(), hair_back(), hair_front(), eyes(), eyes_shut(), brows(), mouth(),
  tear(), skin_patch(); bodies: standing(), bust(), bed_torso(); limbs: arm(), hand().
"""
import math

import cairo

from .draw import P, INK, LINE, ellipse, circle, rrect, poly, star_path, heart_path, lighter, darker, mix, gloss

# ---- face layout (head units, from the head's centre, y down) ---------------------------
EYE_DX = 0.36       # eyes left and right of the centre
EYE_DY = 0.06       # children's eyes sit a little below the middle of the head
BROW_DY = -0.26     # brows above the eyes
NOSE_DY = 0.30
MOUTH_DY = 0.52     # the mouth, from the centre
CHEEK_DX, CHEEK_DY = 0.56, 0.36
ADULT_EYE_DY = -0.04  # the doctor's eyes sit at the middle (an adult face is longer)

SKIN = P["skin"]
BLUSH = (1.0, 0.50, 0.55)
EYE_INK = (0.20, 0.13, 0.18)

# Who is who.  `top` is the pyjama (gown) colour: the same in the dialogue, on the bed,
# on the map, on the order cards and at the party.
PATIENTS = {
    "heart": dict(hair=P["hair"], style="tuft", top=(0.55, 0.78, 0.97), pattern="hearts",
                  pants=(0.42, 0.62, 0.90), slippers=P["red"]),
    "ear": dict(hair=P["orange"], style="pigtails", top=(1.0, 0.70, 0.80), pattern="dots",
                pants=(0.95, 0.56, 0.68), slippers=P["purple"], bobble=P["purple"], freckles=True),
    "lung": dict(hair=(0.52, 0.33, 0.20), style="bob", top=(1.0, 0.88, 0.45), pattern="stars",
                 pants=(0.98, 0.74, 0.32), slippers=P["teal"], clip=P["teal"]),
}
ORDER = ("heart", "ear", "lung")      # patient 1, 2, 3 of the scenes
DOCTOR_HAIR = (0.38, 0.24, 0.15)

# The feelings every character can show (docs/art.md).  Each face picture names one.
FEELINGS = ("calm", "nervous", "brave", "ouch", "happy", "sad", "talk", "talk_sad", "talk_happy")


def who(n):
    """Patient 1..3 (the scenes' numbering) -> its description."""
    return PATIENTS[ORDER[n - 1]]


# ---- paint helpers ---------------------------------------------------------------------

def outline(ctx, width=None):
    ctx.set_source_rgb(*INK)
    ctx.set_line_width(width or LINE)
    ctx.stroke()


def skin_source(ctx, cx, cy, R, skin=SKIN):
    """The head's skin: one soft vertical shade from the crown to the chin.  Patches
    (skin_patch) use the same source, so they melt into the head under them."""
    g = cairo.LinearGradient(0, cy - R, 0, cy + R)
    g.add_color_stop_rgb(0, *lighter(skin, 0.14))
    g.add_color_stop_rgb(1, *darker(skin, 0.06))
    ctx.set_source(g)


def soft_fill(ctx, color, light=(-1, -1), shade=0.16, rim=0.22, line=True, width=None):
    """Fill the current path with a vertical shade, a soft shadow on the side away from
    the light and a soft highlight towards it; then the outline."""
    x0, y0, x1, y1 = ctx.fill_extents()
    path = ctx.copy_path()
    g = cairo.LinearGradient(0, y0, 0, max(y1, y0 + 1))
    g.add_color_stop_rgb(0, *lighter(color, shade))
    g.add_color_stop_rgb(1, *darker(color, shade * 0.5))
    ctx.set_source(g)
    ctx.fill_preserve()
    ctx.save()
    ctx.clip_preserve()
    w, h = max(x1 - x0, 1), max(y1 - y0, 1)
    # shadow: a wide soft band along the far side
    sx = x1 if light[0] < 0 else x0
    gs = cairo.LinearGradient(sx, 0, sx - light[0] * -w * 0.45, 0)
    gs.add_color_stop_rgba(0, *darker(color, 0.35), 0.30)
    gs.add_color_stop_rgba(1, *darker(color, 0.35), 0.0)
    ctx.set_source(gs)
    ctx.paint()
    # highlight: a soft glow near the lit top corner
    hx = x0 + w * (0.3 if light[0] < 0 else 0.7)
    hy = y0 + h * 0.22
    gr = cairo.RadialGradient(hx, hy, 0, hx, hy, max(w, h) * 0.45)
    gr.add_color_stop_rgba(0, 1, 1, 1, rim)
    gr.add_color_stop_rgba(1, 1, 1, 1, 0)
    ctx.set_source(gr)
    ctx.paint()
    ctx.restore()
    ctx.new_path()
    ctx.append_path(path)
    if line:
        outline(ctx, width)
    else:
        ctx.new_path()


def limb(ctx, pts, width, color, cap=cairo.LINE_CAP_ROUND):
    """A limb or sleeve along a polyline: outline, fill, and a lit stripe on its upper side."""
    def path():
        ctx.move_to(*pts[0])
        for p in pts[1:]:
            ctx.line_to(*p)
    ctx.save()
    ctx.set_line_cap(cap)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    path()
    ctx.set_source_rgb(*INK)
    ctx.set_line_width(width + 2 * LINE)
    ctx.stroke()
    path()
    ctx.set_source_rgb(*color)
    ctx.set_line_width(width)
    ctx.stroke()
    ctx.translate(-width * 0.16, -width * 0.16)
    path()
    ctx.set_source_rgba(*lighter(color, 0.45), 0.45)
    ctx.set_line_width(width * 0.32)
    ctx.stroke()
    ctx.restore()


def unit(ax, ay, bx, by):
    """The unit vector from a to b."""
    dx, dy = bx - ax, by - ay
    d = math.hypot(dx, dy) or 1.0
    return dx / d, dy / d


_unit = unit


def tube(ctx, pts, widths):
    """The outline of a sleeve along three points (shoulder, elbow, wrist) whose width
    changes from point to point: a rounded top, soft sides through the bend, a square end."""
    normals = []
    for i in range(3):
        a, b = pts[max(i - 1, 0)], pts[min(i + 1, 2)]
        ux, uy = unit(a[0], a[1], b[0], b[1])
        normals.append((-uy, ux))
    left = [(p[0] + n[0] * w / 2, p[1] + n[1] * w / 2) for p, n, w in zip(pts, normals, widths)]
    right = [(p[0] - n[0] * w / 2, p[1] - n[1] * w / 2) for p, n, w in zip(pts, normals, widths)]
    ux, uy = unit(pts[1][0], pts[1][1], pts[0][0], pts[0][1])     # out past the top
    r = widths[0] * 0.65
    ctx.move_to(*right[0])
    ctx.curve_to(right[0][0] + ux * r, right[0][1] + uy * r, left[0][0] + ux * r, left[0][1] + uy * r, *left[0])
    ctx.curve_to(*left[1], *left[1], *left[2])
    ctx.line_to(*right[2])
    ctx.curve_to(*right[1], *right[1], *right[0])
    ctx.close_path()


def gloss_spot(ctx, x, y, rx, ry, alpha=0.55):
    """A soft white shine that fades at its rim."""
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(rx, ry)
    g = cairo.RadialGradient(0, 0, 0, 0, 0, 1)
    g.add_color_stop_rgba(0, 1, 1, 1, alpha)
    g.add_color_stop_rgba(1, 1, 1, 1, 0)
    ctx.set_source(g)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.fill()
    ctx.restore()


def hand(ctx, x, y, ang, s, skin=SKIN, thumb=1):
    """A mitten hand whose wrist is at (x, y), reaching along angle `ang` (radians, cairo);
    s is the hand's length.  `thumb` +1/-1 picks the side of the thumb."""
    ctx.save()
    ctx.translate(x, y)
    ctx.rotate(ang)
    # thumb first, so the palm's outline overlaps its root
    ctx.save()
    ctx.translate(s * 0.30, thumb * s * 0.30)
    ctx.rotate(thumb * 0.7)
    ellipse(ctx, 0, 0, s * 0.22, s * 0.13)
    ctx.restore()
    skin_fill_plain(ctx, skin)
    rrect(ctx, -s * 0.05, -s * 0.33, s * 0.98, s * 0.66, s * 0.32)
    skin_fill_plain(ctx, skin)
    for k in (-1, 1):   # finger creases
        ctx.move_to(s * 0.62, k * s * 0.11)
        ctx.line_to(s * 0.88, k * s * 0.11)
    ctx.set_source_rgba(*darker(skin, 0.3), 0.8)
    ctx.set_line_width(max(1.5, LINE * 0.45))
    ctx.stroke()
    ctx.restore()


def skin_fill_plain(ctx, skin=SKIN):
    x0, y0, x1, y1 = ctx.fill_extents()
    g = cairo.LinearGradient(x0, y0, x1, y1)
    g.add_color_stop_rgb(0, *lighter(skin, 0.12))
    g.add_color_stop_rgb(1, *darker(skin, 0.08))
    ctx.set_source(g)
    ctx.fill_preserve()
    outline(ctx)


def arm(ctx, pts, R, top, skin=SKIN, sleeve_to=0.45, long_sleeve=False, thumb=1, hand_scale=1.0):
    """Arm from the shoulder through its joints to the wrist (the last point), with the
    sleeve over the first part (sleeve_to: its share of the path) and the hand attached
    at the wrist."""
    w = R * 0.34
    limb(ctx, pts, w, skin)
    # sleeve: the path up to sleeve_to of its length
    total = sum(math.hypot(pts[i + 1][0] - pts[i][0], pts[i + 1][1] - pts[i][1]) for i in range(len(pts) - 1))
    want = total * (0.92 if long_sleeve else sleeve_to)
    sp = [pts[0]]
    run = 0.0
    for i in range(len(pts) - 1):
        seg = math.hypot(pts[i + 1][0] - pts[i][0], pts[i + 1][1] - pts[i][1])
        if run + seg >= want:
            t = (want - run) / (seg or 1)
            sp.append((pts[i][0] + (pts[i + 1][0] - pts[i][0]) * t, pts[i][1] + (pts[i + 1][1] - pts[i][1]) * t))
            break
        sp.append(pts[i + 1])
        run += seg
    limb(ctx, sp, w * 1.45, top, cap=cairo.LINE_CAP_ROUND)
    # cuff band across the sleeve's end
    ux, uy = _unit(sp[-2][0], sp[-2][1], sp[-1][0], sp[-1][1])
    ex, ey = sp[-1]
    nx, ny = -uy, ux
    hw = w * 0.78
    ctx.move_to(ex + nx * hw, ey + ny * hw)
    ctx.line_to(ex - nx * hw, ey - ny * hw)
    ctx.set_source_rgb(*INK)
    ctx.set_line_width(w * 0.32 + 2 * LINE * 0.6)
    ctx.stroke()
    ctx.move_to(ex + nx * hw, ey + ny * hw)
    ctx.line_to(ex - nx * hw, ey - ny * hw)
    ctx.set_source_rgb(*lighter(top, 0.5))
    ctx.set_line_width(w * 0.32)
    ctx.stroke()
    ux, uy = _unit(pts[-2][0], pts[-2][1], pts[-1][0], pts[-1][1])
    hand(ctx, pts[-1][0] - ux * w * 0.25, pts[-1][1] - uy * w * 0.25, math.atan2(uy, ux), R * 0.52 * hand_scale,
         skin, thumb)


# ---- head --------------------------------------------------------------------------------

def head(ctx, cx, cy, R, skin=SKIN, blush=True, freckles=False, adult=False):
    """The head's skin with its soft shading, cheeks, nose (no eyes, brows or mouth)."""
    circle(ctx, cx, cy, R)
    skin_source(ctx, cx, cy, R, skin)
    ctx.fill_preserve()
    ctx.save()
    ctx.clip_preserve()
    # shade under the hair line and on the far cheek, a highlight on the forehead
    g = cairo.RadialGradient(cx - R * 0.35, cy - R * 0.45, R * 0.1, cx, cy, R * 1.05)
    g.add_color_stop_rgba(0, 1, 1, 1, 0.30)
    g.add_color_stop_rgba(0.55, 1, 1, 1, 0.0)
    g.add_color_stop_rgba(0.85, *darker(skin, 0.25), 0.0)
    g.add_color_stop_rgba(1.0, *darker(skin, 0.25), 0.35)
    ctx.set_source(g)
    ctx.paint()
    ctx.restore()
    outline(ctx)
    if blush:
        cheeks(ctx, cx, cy, R)
    if freckles:
        for sx in (-1, 1):
            for dx, dy in ((0.0, 0.0), (0.09, -0.06), (0.13, 0.05)):
                circle(ctx, cx + sx * (CHEEK_DX - 0.12 + dx) * R, cy + (CHEEK_DY - 0.08 + dy) * R, R * 0.022)
                ctx.set_source_rgba(*darker(skin, 0.35), 0.8)
                ctx.fill()
    nose(ctx, cx, cy, R, adult)


def cheeks(ctx, cx, cy, R, strength=1.0):
    for sx in (-1, 1):
        x, y = cx + sx * CHEEK_DX * R, cy + CHEEK_DY * R
        g = cairo.RadialGradient(x, y, 0, x, y, R * 0.2)
        g.add_color_stop_rgba(0, *BLUSH, 0.55 * strength)
        g.add_color_stop_rgba(1, *BLUSH, 0.0)
        ctx.set_source(g)
        circle(ctx, x, y, R * 0.2)
        ctx.fill()


def nose(ctx, cx, cy, R, adult=False):
    y = cy + NOSE_DY * R
    ctx.arc(cx, y - R * 0.02, R * (0.09 if adult else 0.07), 0.35, math.pi - 0.35)
    ctx.set_source_rgba(*darker(SKIN, 0.35), 1)
    ctx.set_line_width(max(2.0, LINE * 0.7))
    ctx.stroke()


def ears(ctx, cx, cy, R, skin=SKIN, sore=None, only=None):
    """Ears on both sides at eye height.  sore = -1/+1: that side's ear is red and sore;
    only = -1/+1 draws one ear."""
    for sx in (-1, 1):
        if only is not None and sx != only:
            continue
        ear(ctx, cx + sx * R * 0.97, cy + R * 0.10, R, sx, sore == sx, skin)


def ear(ctx, x, y, R, side, sore=False, skin=SKIN):
    rx, ry = R * 0.17, R * 0.24
    ellipse(ctx, x, y, rx, ry)
    col = mix(skin, (0.96, 0.45, 0.45), 0.55) if sore else skin
    skin_fill_plain(ctx, col)
    ctx.arc(x + side * rx * 0.1, y, rx * 0.55, -1.9 if side > 0 else 1.25, 1.9 if side > 0 else 5.03)
    ctx.set_source_rgba(*darker(col, 0.35), 1)
    ctx.set_line_width(max(2.0, LINE * 0.6))
    ctx.stroke()
    if sore:
        for k in range(3):
            a = -0.8 + k * 0.8
            ctx.move_to(x + side * (rx + R * 0.06) + side * math.cos(a) * 0, y + math.sin(a) * ry)
            ctx.rel_line_to(side * R * 0.10 * math.cos(a), R * 0.10 * math.sin(a))
        ctx.set_source_rgb(*P["red"])
        ctx.set_line_width(max(2.0, LINE * 0.7))
        ctx.stroke()


# ---- eyes, brows, mouths -------------------------------------------------------------------

def eye_centres(cx, cy, R, adult=False):
    dy = (ADULT_EYE_DY if adult else EYE_DY) * R
    return [(cx + sx * EYE_DX * R, cy + dy) for sx in (-1, 1)]


def eyes(ctx, ex, ey, R, gap=None, happy=False, look=(0, 0), adult=False):
    """Open eyes centred on (ex, ey): dark ovals with two catch-lights."""
    gap = EYE_DX * 2 * R if gap is None else gap
    rx, ry = R * (0.10 if adult else 0.115), R * (0.125 if adult else 0.15)
    for sx in (-1, 1):
        x = ex + sx * gap / 2
        ellipse(ctx, x + look[0], ey + look[1], rx, ry)
        g = cairo.LinearGradient(0, ey - ry, 0, ey + ry)
        g.add_color_stop_rgb(0, *EYE_INK)
        g.add_color_stop_rgb(1, *mix(EYE_INK, (0.45, 0.28, 0.22), 0.6))
        ctx.set_source(g)
        ctx.fill()
        circle(ctx, x + look[0] - rx * 0.32, ey + look[1] - ry * 0.38, rx * (0.46 if happy else 0.4))
        ctx.set_source_rgb(1, 1, 1)
        ctx.fill()
        circle(ctx, x + look[0] + rx * 0.35, ey + look[1] + ry * 0.4, rx * 0.18)
        ctx.set_source_rgba(1, 1, 1, 0.85)
        ctx.fill()


def eyes_shut(ctx, ex, ey, R, gap=None, kind="rest", skin=SKIN, cover=True, cy=None, adult=False):
    """Shut eyes: "rest" (lids down, lashes), "happy" (arched up), "squeeze" (> <).
    cover paints skin over the open eyes first (cy: the head's centre, for the shade)."""
    gap = EYE_DX * 2 * R if gap is None else gap
    rx = R * (0.13 if adult else 0.14)
    for sx in (-1, 1):
        x = ex + sx * gap / 2
        if cover:
            circle(ctx, x, ey, R * 0.19)
            skin_source(ctx, ex, ey if cy is None else cy, R)
            ctx.fill()
        ctx.set_line_width(max(2.5, LINE * 0.85))
        ctx.set_source_rgb(*EYE_INK)
        if kind == "happy":
            ctx.move_to(x - rx, ey + R * 0.03)
            ctx.curve_to(x - rx * 0.5, ey - R * 0.09, x + rx * 0.5, ey - R * 0.09, x + rx, ey + R * 0.03)
            ctx.stroke()
        elif kind == "squeeze":
            ctx.move_to(x - sx * rx, ey - R * 0.08)
            ctx.line_to(x + sx * rx * 0.7, ey)
            ctx.line_to(x - sx * rx, ey + R * 0.08)
            ctx.stroke()
        else:
            ctx.move_to(x - rx, ey - R * 0.01)
            ctx.curve_to(x - rx * 0.5, ey + R * 0.08, x + rx * 0.5, ey + R * 0.08, x + rx, ey - R * 0.01)
            ctx.stroke()
            ctx.move_to(x + sx * rx * 0.9, ey + R * 0.0)
            ctx.rel_line_to(sx * R * 0.05, -R * 0.03)
            ctx.stroke()


def brows(ctx, ex, ey, R, kind="calm", gap=None, color=None):
    """Brows above eyes centred at (ex, ey).  calm: soft arcs; happy: raised arcs;
    worried (nervous, sad): inner ends up; brave: inner ends up and pulled in."""
    gap = EYE_DX * 2 * R if gap is None else gap
    color = color or darker(P["hair"], 0.15)
    by = ey + BROW_DY * R
    ctx.set_line_width(max(3.0, R * 0.055))
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    for sx in (-1, 1):
        x = ex + sx * gap / 2
        inner, outer = x - sx * R * 0.11, x + sx * R * 0.11
        if kind == "happy":
            ctx.move_to(inner, by - R * 0.02)
            ctx.curve_to(inner, by - R * 0.09, outer, by - R * 0.09, outer, by - R * 0.01)
        elif kind in ("worried", "sad", "nervous"):
            lift = 0.09 if kind == "sad" else 0.06
            ctx.move_to(inner, by - R * lift)
            ctx.curve_to(x, by - R * (lift - 0.01), x + sx * R * 0.05, by, outer, by + R * 0.03)
        elif kind == "kind":        # soft arcs whose inner ends lift a little: he cares
            ctx.move_to(inner, by - R * 0.06)
            ctx.curve_to(inner + sx * R * 0.06, by - R * 0.09, outer - sx * R * 0.04, by - R * 0.06, outer, by + R * 0.02)
        elif kind == "brave":
            ctx.move_to(inner + sx * R * 0.02, by - R * 0.02)
            ctx.curve_to(x, by - R * 0.08, x + sx * R * 0.05, by - R * 0.02, outer, by + R * 0.04)
        else:
            ctx.move_to(inner, by)
            ctx.curve_to(inner, by - R * 0.05, outer, by - R * 0.05, outer, by + R * 0.01)
        ctx.set_source_rgb(*color)
        ctx.stroke()


def _mouth_fill(ctx):
    g_path = ctx.copy_path()
    x0, y0, x1, y1 = ctx.fill_extents()
    ctx.set_source_rgb(0.55, 0.16, 0.26)
    ctx.fill_preserve()
    ctx.save()
    ctx.clip()
    ellipse(ctx, (x0 + x1) / 2, y1, (x1 - x0) * 0.32, (y1 - y0) * 0.42)
    ctx.set_source_rgb(1.0, 0.55, 0.60)       # tongue
    ctx.fill()
    ctx.restore()
    ctx.new_path()
    ctx.append_path(g_path)
    outline(ctx, max(2.5, LINE * 0.8))


def mouth(ctx, mx, my, R, kind="calm"):
    """A mouth centred at (mx, my) for a feeling."""
    w = R * (0.5 if kind in ("happy", "brave", "talk_happy") else 0.42)
    lw = max(2.5, LINE * 0.8)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    if kind == "calm":
        ctx.move_to(mx - w * 0.42, my - w * 0.04)
        ctx.curve_to(mx - w * 0.2, my + w * 0.22, mx + w * 0.2, my + w * 0.22, mx + w * 0.42, my - w * 0.04)
        outline(ctx, lw)
    elif kind == "nervous":
        ctx.move_to(mx - w * 0.32, my + w * 0.06)
        ctx.curve_to(mx - w * 0.2, my - w * 0.06, mx - w * 0.08, my - w * 0.06, mx, my + w * 0.03)
        ctx.curve_to(mx + w * 0.08, my + w * 0.12, mx + w * 0.2, my + w * 0.12, mx + w * 0.32, my)
        outline(ctx, lw)
    elif kind == "sad":
        ctx.move_to(mx - w * 0.36, my + w * 0.14)
        ctx.curve_to(mx - w * 0.2, my - w * 0.12, mx + w * 0.2, my - w * 0.12, mx + w * 0.36, my + w * 0.14)
        outline(ctx, lw)
    elif kind == "talk_sad":
        ctx.move_to(mx - w * 0.3, my + w * 0.16)
        ctx.curve_to(mx - w * 0.26, my - w * 0.22, mx + w * 0.26, my - w * 0.22, mx + w * 0.3, my + w * 0.16)
        ctx.curve_to(mx + w * 0.18, my + w * 0.26, mx - w * 0.18, my + w * 0.26, mx - w * 0.3, my + w * 0.16)
        ctx.close_path()
        _mouth_fill(ctx)
    elif kind in ("talk", "talk_happy"):
        big = 1.15 if kind == "talk_happy" else 1.0
        ctx.move_to(mx - w * 0.4 * big, my - w * 0.08)
        ctx.curve_to(mx - w * 0.3 * big, my + w * 0.55 * big, mx + w * 0.3 * big, my + w * 0.55 * big, mx + w * 0.4 * big, my - w * 0.08)
        ctx.curve_to(mx + w * 0.2, my + w * 0.02, mx - w * 0.2, my + w * 0.02, mx - w * 0.4 * big, my - w * 0.08)
        ctx.close_path()
        _mouth_fill(ctx)
    elif kind == "happy":
        ctx.move_to(mx - w * 0.6, my - w * 0.14)
        ctx.curve_to(mx - w * 0.45, my + w * 0.75, mx + w * 0.45, my + w * 0.75, mx + w * 0.6, my - w * 0.14)
        ctx.curve_to(mx + w * 0.3, my - w * 0.02, mx - w * 0.3, my - w * 0.02, mx - w * 0.6, my - w * 0.14)
        ctx.close_path()
        path = ctx.copy_path()
        _mouth_fill(ctx)
        ctx.save()                  # a row of upper teeth
        ctx.append_path(path)
        ctx.clip()
        rrect(ctx, mx - w * 0.5, my - w * 0.2, w, w * 0.26, w * 0.08)
        ctx.set_source_rgb(1, 1, 1)
        ctx.fill()
        ctx.restore()
        ctx.append_path(path)
        outline(ctx, lw)
    elif kind == "brave":
        # brave and a little unsure: lips pressed together in a small smile, one corner up
        ctx.move_to(mx - w * 0.36, my + w * 0.02)
        ctx.curve_to(mx - w * 0.16, my + w * 0.16, mx + w * 0.14, my + w * 0.14, mx + w * 0.38, my - w * 0.08)
        outline(ctx, lw)
        ctx.move_to(mx + w * 0.34, my - w * 0.14)
        ctx.line_to(mx + w * 0.42, my - w * 0.02)
        outline(ctx, max(1.5, lw * 0.7))
    elif kind == "ouch":
        ellipse(ctx, mx, my + w * 0.08, w * 0.34, w * 0.3)
        _mouth_fill(ctx)
    elif kind == "o":
        ellipse(ctx, mx, my + w * 0.04, w * 0.16, w * 0.2)
        _mouth_fill(ctx)


def tear(ctx, x, y, R):
    """A tear rolling from under an eye: a shining drop and its wet track."""
    s = R * 0.09
    ctx.move_to(x, y - s * 1.6)
    ctx.curve_to(x + s * 0.3, y - s * 0.6, x + s, y - s * 0.1, x + s, y + s * 0.4)
    ctx.arc(x, y + s * 0.4, s, 0, math.pi)
    ctx.curve_to(x - s, y - s * 0.1, x - s * 0.3, y - s * 0.6, x, y - s * 1.6)
    ctx.close_path()
    g = cairo.LinearGradient(0, y - s * 1.6, 0, y + s * 1.4)
    g.add_color_stop_rgb(0, 0.80, 0.93, 1.0)
    g.add_color_stop_rgb(1, 0.45, 0.72, 0.98)
    ctx.set_source(g)
    ctx.fill_preserve()
    ctx.set_source_rgb(0.25, 0.45, 0.75)
    ctx.set_line_width(max(1.5, LINE * 0.5))
    ctx.stroke()
    circle(ctx, x - s * 0.35, y + s * 0.15, s * 0.28)
    ctx.set_source_rgba(1, 1, 1, 0.9)
    ctx.fill()


def skin_patch(ctx, cx, cy, R, shapes):
    """Paint head skin over `shapes` (a function adding sub-paths), clipped to the head,
    so a face picture can hide what lies under it."""
    ctx.save()
    circle(ctx, cx, cy, R - LINE * 0.6)
    ctx.clip()
    shapes()
    skin_source(ctx, cx, cy, R)
    ctx.fill()
    ctx.restore()


def face(ctx, cx, cy, R, feeling, with_eyes=True, patch=False, adult=False):
    """Eyes (when with_eyes), brows and mouth of a head centred at (cx, cy) for a feeling.
    patch covers the brows' and mouth's places with skin first."""
    (lx, ly), (rx, ry) = eye_centres(cx, cy, R, adult)
    ex, ey = (lx + rx) / 2, ly
    my = cy + MOUTH_DY * R
    if patch:
        def shapes():
            ellipse(ctx, cx, my + R * 0.03, R * 0.36, R * 0.2)
            for sx in (-1, 1):
                ellipse(ctx, ex + sx * EYE_DX * R, ey + BROW_DY * R - R * 0.03, R * 0.2, R * 0.09)
        skin_patch(ctx, cx, cy, R, shapes)
    b, m, shut = {
        "calm": ("calm", "calm", None), "nervous": ("nervous", "nervous", None),
        "brave": ("brave", "brave", None), "ouch": ("sad", "ouch", "squeeze"),
        "happy": ("happy", "happy", None), "sad": ("sad", "sad", None),
        "talk": ("calm", "talk", None), "talk_sad": ("sad", "talk_sad", None),
        "talk_happy": ("happy", "talk_happy", None), "o": ("nervous", "o", None),
    }[feeling]
    if shut:
        eyes_shut(ctx, ex, ey, R, kind=shut, cy=cy)
    elif with_eyes:
        eyes(ctx, ex, ey, R, happy=feeling.endswith("happy"), adult=adult)
    brows(ctx, ex, ey, R, b)
    if feeling in ("happy", "talk_happy"):
        cheeks(ctx, cx, cy, R, 0.6)
    mouth(ctx, cx, my, R, m)


# ---- hair --------------------------------------------------------------------------------

def hair_back(ctx, style, cx, cy, R, color):
    """Hair that falls behind the head (drawn before it)."""
    if style == "bob":
        ctx.move_to(cx - R * 1.12, cy + R * 0.62)
        ctx.curve_to(cx - R * 1.3, cy - R * 0.6, cx - R * 0.7, cy - R * 1.2, cx, cy - R * 1.18)
        ctx.curve_to(cx + R * 0.7, cy - R * 1.2, cx + R * 1.3, cy - R * 0.6, cx + R * 1.12, cy + R * 0.62)
        ctx.curve_to(cx + R * 0.8, cy + R * 0.78, cx - R * 0.8, cy + R * 0.78, cx - R * 1.12, cy + R * 0.62)
        ctx.close_path()
        soft_fill(ctx, darker(color, 0.12), shade=0.1, rim=0.1)


def hair_front(ctx, style, cx, cy, R, color, bobble=None, clip=None, ears_free=False):
    """The hair over the head: the cap of hair with its fringe (and pigtails, locks)."""
    if style == "pigtails":
        for sx in (-1, 1):
            # with the ears free the pigtails hang lower, behind the jaw
            px = cx + sx * R * (1.18 if not ears_free else 1.0)
            py = cy + R * (0.05 if not ears_free else 0.72)
            ctx.save()
            ctx.translate(px, py)
            ctx.rotate(sx * 0.35)
            ctx.move_to(0, -R * 0.2)
            ctx.curve_to(sx * R * 0.5, -R * 0.2, sx * R * 0.55, R * 0.5, sx * R * 0.12, R * 0.62)
            ctx.curve_to(sx * R * 0.0, R * 0.3, -sx * R * 0.1, R * 0.05, 0, -R * 0.2)
            ctx.close_path()
            soft_fill(ctx, color, shade=0.18)
            ctx.restore()
            circle(ctx, px - sx * R * 0.02, py - R * 0.16, R * 0.12)
            soft_fill(ctx, bobble or P["pink"], shade=0.25, rim=0.5)
    # the cap of hair over the crown, down to the temples
    if style == "tuft":
        ctx.move_to(cx - R * 1.0, cy + R * 0.05)
        ctx.curve_to(cx - R * 1.12, cy - R * 0.9, cx - R * 0.4, cy - R * 1.18, cx + R * 0.1, cy - R * 1.12)
        ctx.curve_to(cx + R * 0.75, cy - R * 1.1, cx + R * 1.12, cy - R * 0.7, cx + R * 1.0, cy + R * 0.05)
        ctx.curve_to(cx + R * 0.92, cy - R * 0.3, cx + R * 0.8, cy - R * 0.42, cx + R * 0.62, cy - R * 0.5)
        # three tufts of fringe sweeping to one side
        ctx.curve_to(cx + R * 0.55, cy - R * 0.32, cx + R * 0.42, cy - R * 0.36, cx + R * 0.32, cy - R * 0.42)
        ctx.curve_to(cx + R * 0.22, cy - R * 0.26, cx + R * 0.05, cy - R * 0.3, cx - R * 0.08, cy - R * 0.4)
        ctx.curve_to(cx - R * 0.2, cy - R * 0.24, cx - R * 0.4, cy - R * 0.28, cx - R * 0.52, cy - R * 0.4)
        ctx.curve_to(cx - R * 0.7, cy - R * 0.3, cx - R * 0.88, cy - R * 0.2, cx - R * 1.0, cy + R * 0.05)
        ctx.close_path()
        soft_fill(ctx, color)
        # the cowlick
        ctx.move_to(cx - R * 0.05, cy - R * 1.1)
        ctx.curve_to(cx - R * 0.1, cy - R * 1.35, cx + R * 0.25, cy - R * 1.4, cx + R * 0.3, cy - R * 1.25)
        ctx.curve_to(cx + R * 0.18, cy - R * 1.28, cx + R * 0.08, cy - R * 1.2, cx + R * 0.12, cy - R * 1.1)
        ctx.close_path()
        soft_fill(ctx, color, shade=0.1)
    elif style == "pigtails":
        ctx.move_to(cx - R * 1.0, cy + R * 0.02)
        ctx.curve_to(cx - R * 1.1, cy - R * 0.95, cx - R * 0.4, cy - R * 1.16, cx, cy - R * 1.12)
        ctx.curve_to(cx + R * 0.5, cy - R * 1.16, cx + R * 1.1, cy - R * 0.95, cx + R * 1.0, cy + R * 0.02)
        ctx.curve_to(cx + R * 0.9, cy - R * 0.35, cx + R * 0.55, cy - R * 0.52, cx + R * 0.18, cy - R * 0.55)
        # side-swept fringe from a parting on the left
        ctx.curve_to(cx - R * 0.1, cy - R * 0.5, cx - R * 0.35, cy - R * 0.36, cx - R * 0.55, cy - R * 0.36)
        ctx.curve_to(cx - R * 0.62, cy - R * 0.5, cx - R * 0.7, cy - R * 0.6, cx - R * 0.72, cy - R * 0.66)
        ctx.curve_to(cx - R * 0.9, cy - R * 0.4, cx - R * 0.96, cy - R * 0.2, cx - R * 1.0, cy + R * 0.02)
        ctx.close_path()
        soft_fill(ctx, color)
    elif style == "bob":
        # side locks over the cheeks' edges and a straight fringe
        ctx.move_to(cx - R * 1.08, cy + R * 0.6)
        ctx.curve_to(cx - R * 1.2, cy - R * 0.7, cx - R * 0.6, cy - R * 1.16, cx, cy - R * 1.14)
        ctx.curve_to(cx + R * 0.6, cy - R * 1.16, cx + R * 1.2, cy - R * 0.7, cx + R * 1.08, cy + R * 0.6)
        ctx.curve_to(cx + R * 1.0, cy + R * 0.66, cx + R * 0.88, cy + R * 0.66, cx + R * 0.82, cy + R * 0.58)
        ctx.curve_to(cx + R * 0.88, cy, cx + R * 0.82, cy - R * 0.3, cx + R * 0.7, cy - R * 0.42)
        ctx.curve_to(cx + R * 0.3, cy - R * 0.36, cx - R * 0.3, cy - R * 0.36, cx - R * 0.7, cy - R * 0.42)
        ctx.curve_to(cx - R * 0.82, cy - R * 0.3, cx - R * 0.88, cy, cx - R * 0.82, cy + R * 0.58)
        ctx.curve_to(cx - R * 0.88, cy + R * 0.66, cx - R * 1.0, cy + R * 0.66, cx - R * 1.08, cy + R * 0.6)
        ctx.close_path()
        soft_fill(ctx, color)
        if clip:            # a hair clip over one temple
            ctx.save()
            ctx.translate(cx + R * 0.55, cy - R * 0.62)
            ctx.rotate(-0.5)
            star_path(ctx, 0, 0, R * 0.16, 5, 0.5)
            soft_fill(ctx, clip, shade=0.2, rim=0.5, width=max(2.0, LINE * 0.7))
            ctx.restore()
    elif style == "doctor":
        # neat short hair with a side parting and sideburns
        ctx.move_to(cx - R * 1.0, cy + R * 0.1)
        ctx.curve_to(cx - R * 1.1, cy - R * 0.95, cx - R * 0.45, cy - R * 1.16, cx + R * 0.05, cy - R * 1.12)
        ctx.curve_to(cx + R * 0.6, cy - R * 1.14, cx + R * 1.12, cy - R * 0.85, cx + R * 1.0, cy + R * 0.1)
        ctx.curve_to(cx + R * 0.93, cy - R * 0.2, cx + R * 0.88, cy - R * 0.42, cx + R * 0.7, cy - R * 0.55)
        ctx.curve_to(cx + R * 0.3, cy - R * 0.66, cx - R * 0.1, cy - R * 0.7, cx - R * 0.3, cy - R * 0.86)
        ctx.curve_to(cx - R * 0.5, cy - R * 0.62, cx - R * 0.8, cy - R * 0.55, cx - R * 0.9, cy - R * 0.3)
        ctx.curve_to(cx - R * 0.93, cy - R * 0.15, cx - R * 0.95, cy, cx - R * 1.0, cy + R * 0.1)
        ctx.close_path()
        soft_fill(ctx, color)
    # shine on the hair
    gloss(ctx, cx - R * 0.38, cy - R * 0.86, R * 0.22, R * 0.07, 0.35, angle=-0.5)


# ---- bodies --------------------------------------------------------------------------------

def _pattern(ctx, kind, x0, y0, x1, y1, R, color):
    """The pyjama print, inside the current clip."""
    step = R * 0.42
    k = 0
    y = y0 + step * 0.4
    while y < y1:
        x = x0 + (step * 0.5 if k % 2 else 0) + step * 0.3
        while x < x1:
            if kind == "dots":
                circle(ctx, x, y, R * 0.05)
                ctx.set_source_rgba(1, 1, 1, 0.75)
                ctx.fill()
            elif kind == "hearts":
                heart_path(ctx, x, y, R * 0.055)
                ctx.set_source_rgba(1, 1, 1, 0.7)
                ctx.fill()
            elif kind == "stars":
                star_path(ctx, x, y, R * 0.07, 5, 0.5)
                ctx.set_source_rgba(1, 1, 1, 0.75)
                ctx.fill()
            x += step
        y += step * 0.8
        k += 1


def pyjama_top(ctx, pat, cx, top_y, R, bottom_y, v_depth=0.35, flare=1.0):
    """A kid's pyjama top: rounded shoulders, a V neck showing the skin beneath and the
    print; from the neck (top_y) down to bottom_y, centred at cx."""
    sw = R * 0.95
    hw = R * 0.98 * flare
    ctx.move_to(cx - R * 0.32, top_y)
    ctx.curve_to(cx - sw * 0.8, top_y, cx - sw, top_y + R * 0.08, cx - sw * 1.02, top_y + R * 0.32)
    ctx.curve_to(cx - hw * 1.04, top_y + R * 0.8, cx - hw, bottom_y - R * 0.3, cx - hw, bottom_y)
    ctx.line_to(cx + hw, bottom_y)
    ctx.curve_to(cx + hw, bottom_y - R * 0.3, cx + hw * 1.04, top_y + R * 0.8, cx + sw * 1.02, top_y + R * 0.32)
    ctx.curve_to(cx + sw, top_y + R * 0.08, cx + sw * 0.8, top_y, cx + R * 0.32, top_y)
    ctx.close_path()
    path = ctx.copy_path()
    soft_fill(ctx, pat["top"], line=False)
    ctx.save()
    ctx.append_path(path)
    ctx.clip()
    _pattern(ctx, pat["pattern"], cx - hw * 1.1, top_y, cx + hw * 1.1, bottom_y, R, pat["top"])
    ctx.restore()
    ctx.append_path(path)
    outline(ctx)
    # V neck with its trim
    vd = R * v_depth
    poly(ctx, [(cx - R * 0.3, top_y + 1), (cx + R * 0.3, top_y + 1), (cx, top_y + vd)])
    skin_fill_plain(ctx)
    ctx.move_to(cx - R * 0.34, top_y)
    ctx.line_to(cx, top_y + vd + R * 0.04)
    ctx.line_to(cx + R * 0.34, top_y)
    ctx.set_source_rgb(*INK)
    ctx.set_line_width(R * 0.09 + LINE)
    ctx.stroke()
    ctx.move_to(cx - R * 0.34, top_y)
    ctx.line_to(cx, top_y + vd + R * 0.04)
    ctx.line_to(cx + R * 0.34, top_y)
    ctx.set_source_rgb(*lighter(pat["top"], 0.55))
    ctx.set_line_width(R * 0.09)
    ctx.stroke()


def neck(ctx, cx, y0, y1, R):
    rrect(ctx, cx - R * 0.2, y0, R * 0.4, y1 - y0, R * 0.12)
    skin_fill_plain(ctx, darker(SKIN, 0.04))


def standing(ctx, n, cx, cy, R, pose="calm", mood=None, sore_ear=-1):
    """Patient n (1..3) standing, head centre at (cx, cy), R the head's radius.  pose:
    "sore" (a hand on the sore place), "calm" (arms down), "cheer" (arms up), "wave",
    "wave_left", "wave_up" (one hand raised), "hooray", "bouquet".  mood: the
    feeling of the face, or None for eyes only (the face comes from child pictures)."""
    pat = who(n)
    style = pat["style"]
    neck_top, top_y = cy + R * 0.8, cy + R * 0.96
    hem = top_y + R * 1.5
    leg_len = R * 1.5
    # legs and slippers
    for sx in (-1, 1):
        lx = cx + sx * R * 0.33
        poly(ctx, [(lx - R * 0.3, hem - R * 0.2), (lx + R * 0.3, hem - R * 0.2), (lx + R * 0.26, hem + leg_len - R * 0.2),
                   (lx - R * 0.26, hem + leg_len - R * 0.2)])
        soft_fill(ctx, pat["pants"], shade=0.1, rim=0.15)
        ctx.move_to(lx - R * 0.26, hem + leg_len - R * 0.32)
        ctx.line_to(lx + R * 0.26, hem + leg_len - R * 0.32)
        ctx.set_source_rgba(*lighter(pat["pants"], 0.5), 1)
        ctx.set_line_width(R * 0.08)
        ctx.stroke()
        fy = hem + leg_len - R * 0.1
        ellipse(ctx, lx + sx * R * 0.08, fy, R * 0.38, R * 0.2)
        soft_fill(ctx, pat["slippers"], shade=0.25, rim=0.4)
        circle(ctx, lx + sx * R * 0.08, fy - R * 0.1, R * 0.09)
        soft_fill(ctx, lighter(pat["slippers"], 0.5), shade=0, rim=0.3, width=max(2.0, LINE * 0.6))
    hair_back(ctx, style, cx, cy, R, pat["hair"])
    neck(ctx, cx, neck_top, top_y + R * 0.2, R)
    # arms behind the top's edge start at the shoulders
    shoulders = [(cx + sx * R * 0.78, top_y + R * 0.26) for sx in (-1, 1)]
    arms = _arm_paths(pose, n, cx, cy, R, top_y, shoulders, sore_ear)
    # the arm that hangs goes behind the top's side; a raised or bent one over it
    for pts, over, th in arms:
        if not over:
            arm(ctx, pts, R, pat["top"], thumb=th)
    pyjama_top(ctx, pat, cx, top_y, R, hem)
    for pts, over, th in arms:
        if over:
            arm(ctx, pts, R, pat["top"], thumb=th)
    if style != "bob":
        ears(ctx, cx, cy, R, sore=(sore_ear if n == 2 else None))
    head(ctx, cx, cy, R, freckles=pat.get("freckles", False))
    (lx, ly), (rx, ry) = eye_centres(cx, cy, R)
    if mood is None:
        eyes(ctx, (lx + rx) / 2, ly, R)
    else:
        face(ctx, cx, cy, R, mood)
    hair_front(ctx, style, cx, cy, R, pat["hair"], bobble=pat.get("bobble"), clip=pat.get("clip"))
    # the sore ear's hand goes over the hair
    for pts, over, th in arms:
        if over == "top":
            arm(ctx, pts, R, pat["top"], thumb=th)


def _arm_paths(pose, n, cx, cy, R, top_y, shoulders, sore_ear):
    """[(points, drawn over the top?, thumb side)] for the two arms."""
    (lsx, lsy), (rsx, rsy) = shoulders
    hang_l = ([(lsx, lsy), (lsx - R * 0.3, lsy + R * 0.62), (lsx - R * 0.3, lsy + R * 1.18)], True, 1)
    hang_r = ([(rsx, rsy), (rsx + R * 0.3, rsy + R * 0.62), (rsx + R * 0.3, rsy + R * 1.18)], True, -1)
    if pose == "cheer":
        return [([(lsx, lsy), (lsx - R * 0.6, lsy - R * 0.3), (lsx - R * 0.8, lsy - R * 1.0)], False, 1),
                ([(rsx, rsy), (rsx + R * 0.6, rsy - R * 0.3), (rsx + R * 0.8, rsy - R * 1.0)], False, -1)]
    if pose == "hooray":    # both arms straight up, close to the head
        return [([(lsx, lsy), (lsx - R * 0.2, lsy - R * 0.5), (lsx - R * 0.12, lsy - R * 1.25)], False, 1),
                ([(rsx, rsy), (rsx + R * 0.2, rsy - R * 0.5), (rsx + R * 0.12, rsy - R * 1.25)], False, -1)]
    if pose == "bouquet":   # both hands in front, a little to his left, holding flowers
        return [([(lsx, lsy), (lsx + R * 0.05, lsy + R * 0.62), (cx + R * 0.42, lsy + R * 0.86)], True, -1),
                ([(rsx, rsy), (rsx + R * 0.34, rsy + R * 0.5), (rsx + R * 0.12, rsy + R * 0.8)], True, 1)]
    if pose == "wave":
        return [hang_l, ([(rsx, rsy), (rsx + R * 0.6, rsy - R * 0.2), (rsx + R * 0.7, rsy - R * 0.95)], False, -1)]
    if pose == "wave_left":     # the same wave with the arm on the picture's left
        return [([(lsx, lsy), (lsx - R * 0.6, lsy - R * 0.2), (lsx - R * 0.7, lsy - R * 0.95)], False, 1), hang_r]
    if pose == "wave_up":       # a wave close beside the head, for a guest at the screen's edge
        return [hang_l, ([(rsx, rsy), (rsx + R * 0.28, rsy - R * 0.45), (rsx + R * 0.2, rsy - R * 1.2)], False, -1)]
    if pose == "sore":
        if n == 2:      # a hand holding the sore ear
            ex = cx + sore_ear * R * 1.02
            ey = cy + R * 0.25
            sx, sy = (lsx, lsy) if sore_ear < 0 else (rsx, rsy)
            raised = ([(sx, sy), (sx + sore_ear * R * 0.5, sy + R * 0.1), (ex + sore_ear * R * 0.3, ey + R * 0.45)],
                      "top", -sore_ear)
            return [hang_r if sore_ear < 0 else hang_l, raised]
        # a hand on the chest (heart) or on the lungs
        tx, ty = (cx + R * 0.05, top_y + R * 0.62) if n == 1 else (cx - R * 0.05, top_y + R * 0.78)
        bent = ([(rsx, rsy), (rsx + R * 0.28, rsy + R * 0.62), (rsx + R * 0.05, rsy + R * 0.95), (tx + R * 0.3, ty)], True, 1)
        # the other hand clutches the spot too: both hands on it read from across a room
        clutch = ([(lsx, lsy), (lsx - R * 0.3, lsy + R * 0.62), (lsx - R * 0.02, lsy + R * 1.02),
                   (tx - R * 0.22, ty + R * 0.16)], True, -1)
        return [clutch, bent]
    return [hang_l, hang_r]


def bust(ctx, n, cx, cy, R, mood="calm"):
    """Head and shoulders of patient n (map entries, order cards)."""
    pat = who(n)
    style = pat["style"]
    hair_back(ctx, style, cx, cy, R, pat["hair"])
    top_y = cy + R * 0.92
    neck(ctx, cx, cy + R * 0.75, top_y + R * 0.2, R)
    ctx.save()
    pyjama_top(ctx, pat, cx, top_y, R, top_y + R * 0.75, v_depth=0.3, flare=1.05)
    ctx.restore()
    if style != "bob":
        ears(ctx, cx, cy, R)
    head(ctx, cx, cy, R, freckles=pat.get("freckles", False))
    face(ctx, cx, cy, R, mood)
    hair_front(ctx, style, cx, cy, R, pat["hair"], bobble=pat.get("bobble"), clip=pat.get("clip"))


def doctor_mouth(ctx, mx, my, R, kind="smile"):
    """The doctor's mouths: "smile" (warm, closed, lifting into the cheeks), "gentle"
    (a smaller, softer closed smile), "concerned" (a small soft line, listening to a
    patient's pain) and "talk" (a soft open mouth,
    rounder than wide, with the lower lip and a little tongue; kind, not a grin)."""
    lw = max(2.5, LINE * 0.8)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    if kind == "concerned":         # a small, soft line that barely lifts: he listens
        w = R * 0.28
        ctx.move_to(mx - w / 2, my + R * 0.01)
        ctx.curve_to(mx - w * 0.2, my - R * 0.02, mx + w * 0.2, my - R * 0.02, mx + w / 2, my + R * 0.01)
        outline(ctx, lw)
    elif kind in ("smile", "gentle"):
        w = R * (0.44 if kind == "smile" else 0.36)
        d = w * (0.26 if kind == "smile" else 0.18)
        ctx.move_to(mx - w / 2, my - d * 0.3)
        ctx.curve_to(mx - w * 0.22, my + d, mx + w * 0.22, my + d, mx + w / 2, my - d * 0.3)
        outline(ctx, lw)
        for sx in (-1, 1):          # the corners' little dimples
            ctx.move_to(mx + sx * (w / 2 - 1), my - d * 0.3 - 2.5)
            ctx.line_to(mx + sx * (w / 2 + 2), my - d * 0.3 + 1)
        outline(ctx, lw * 0.6)
    else:
        w, d = R * 0.3, R * 0.2
        ctx.move_to(mx - w / 2, my - d * 0.1)
        ctx.curve_to(mx - w * 0.2, my - d * 0.32, mx + w * 0.2, my - d * 0.32, mx + w / 2, my - d * 0.1)
        ctx.curve_to(mx + w * 0.46, my + d * 0.9, mx - w * 0.46, my + d * 0.9, mx - w / 2, my - d * 0.1)
        ctx.close_path()
        _mouth_fill(ctx)


def doctor_bust(ctx, cx, cy, R, mood="calm"):
    """The doctor's head and white coat's shoulders (small pictures)."""
    top_y = cy + R * 0.9
    neck(ctx, cx, cy + R * 0.75, top_y + R * 0.2, R)
    ctx.move_to(cx - R * 1.1, top_y + R * 0.8)
    ctx.curve_to(cx - R * 1.1, top_y + R * 0.1, cx - R * 0.6, top_y, cx, top_y)
    ctx.curve_to(cx + R * 0.6, top_y, cx + R * 1.1, top_y + R * 0.1, cx + R * 1.1, top_y + R * 0.8)
    ctx.close_path()
    soft_fill(ctx, P["white"])
    ears(ctx, cx, cy, R)
    head(ctx, cx, cy, R, adult=True)
    face(ctx, cx, cy, R, mood, adult=True)
    hair_front(ctx, "doctor", cx, cy, R, DOCTOR_HAIR)
