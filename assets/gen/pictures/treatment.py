"""Treatment scenes: bodycutscene/, heartoperationscene/, stichingscene/, earscene/, lungscene/."""
import math
import random

import cairo

from .draw import (registry, P, INK, LINE, rrect, ellipse, circle, poly, star_path, heart_path, fs, stroke, gloss, text,
                   tick_shape, eyes, mouth, sky_gradient, red_cross, lighter, darker, germ, blob_path, dots,
                   shaded, mix, soft_shadow, light_pool)
from . import cast, checkup
from .cast import soft_fill, gloss_spot

PICTURES, pic = registry()


def skin_bg(ctx, w, h, base=None):
    base = base or P["skin"]
    g = cairo.RadialGradient(w / 2, h * 0.45, 60, w / 2, h * 0.45, 620)
    g.add_color_stop_rgb(0, *lighter(base, 0.15))
    g.add_color_stop_rgb(1, *darker(base, 0.12))
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(g)
    ctx.fill()


DRAPE = P["teal"]


def drape(ctx, w, h, top, field=None, r=60):
    """The surgical drape round the working field (x, y, w, h; by default below `top` and
    clear of the sides): woven cloth, darker towards the screen's corners, with little
    printed hearts and stars, and the soft shadow its rim casts into the field."""
    field = field or (70, top, w - 140, h - top - 250)
    fx, fy, fw, fh = field
    # the rim's shadow on the field: the cloth lies a little above the skin
    ctx.save()
    rrect(ctx, *field, r)
    ctx.clip()
    for i in range(6):
        rrect(ctx, fx - 4 + i * 3, fy - 4 + i * 4, fw + 8 - i * 6, fh + 8 - i * 6, r)
        stroke(ctx, darker(P["skin"], 0.5), 10, 0.06)
    ctx.restore()

    def cloth():
        ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
        ctx.rectangle(-5, -5, w + 10, h + 10)
        rrect(ctx, *field, r)
    cloth()
    fs(ctx, DRAPE, shade=0.15, line=False)
    ctx.save()
    cloth()
    ctx.clip()
    ctx.set_fill_rule(cairo.FILL_RULE_WINDING)
    # the print: pale hearts and stars scattered over the cloth
    rnd = random.Random(7)
    for _ in range(70):
        x, y = rnd.uniform(0, w), rnd.uniform(0, h)
        if fx - 10 < x < fx + fw + 10 and fy - 10 < y < fy + fh + 10:
            continue
        if rnd.random() < 0.5:
            heart_path(ctx, x, y, rnd.uniform(6, 9))
        else:
            star_path(ctx, x, y, rnd.uniform(6, 9), 5, 0.5, rnd.uniform(0, 1))
        ctx.set_source_rgba(*lighter(DRAPE, 0.55), 0.35)
        ctx.fill()
    # depth: the cloth falls away into shade towards the corners of the screen
    g = cairo.RadialGradient(w / 2, fy + fh / 2, min(fw, fh) * 0.5, w / 2, fy + fh / 2, max(w, h) * 0.75)
    g.add_color_stop_rgba(0, *darker(DRAPE, 0.45), 0)
    g.add_color_stop_rgba(1, *darker(DRAPE, 0.45), 0.45)
    ctx.set_source(g)
    ctx.paint()
    ctx.restore()
    ctx.set_fill_rule(cairo.FILL_RULE_WINDING)
    # the cloth's lit, turned-back rim round the opening, and soft folds
    rrect(ctx, fx - 10, fy - 10, fw + 20, fh + 20, r + 6)
    stroke(ctx, lighter(DRAPE, 0.35), 12, 0.8)
    rrect(ctx, fx - 17, fy - 17, fw + 34, fh + 34, r + 12)
    stroke(ctx, darker(DRAPE, 0.3), 3, 0.35)
    rrect(ctx, *field, r)
    stroke(ctx, INK, LINE)
    for x0, y0, x1, y1 in ((18, 120, 56, 330), (594, 140, 622, 360), (110, fy + fh + 40, 200, h),
                           (440, fy + fh + 40, 520, h), (14, 560, 48, 760), (600, 600, 626, 800)):
        if fx < x0 < fx + fw and fy < y0 < fy + fh:
            continue
        for dx, colour, width, alpha in ((5, darker(DRAPE, 0.25), 7, 0.45), (-3, lighter(DRAPE, 0.3), 4, 0.4)):
            ctx.move_to(x0 + dx, y0)
            ctx.curve_to(x0 + dx + 20, (y0 + y1) / 2 - 40, x1 + dx - 20, (y0 + y1) / 2 + 40, x1 + dx, y1)
            stroke(ctx, colour, width, alpha)


def theatre_light(ctx, x, y, rx, ry):
    """The theatre lamp's warm pool of light on the working field, brightest at the upper
    left where the lamp hangs."""
    light_pool(ctx, x, y, rx, ry, (1.0, 0.97, 0.86), 0.32)


def theatre_lamp(ctx, cx, cy, r):
    """A corner of the round theatre lamp above the table, its bulbs lit, partly off
    screen: it tells the room without standing in the way."""
    soft_shadow(ctx, lambda: circle(ctx, cx, cy, r), 10, 12, 16, 0.3)
    circle(ctx, cx, cy, r)
    soft_fill(ctx, P["grey"], shade=0.2, rim=0.25)
    circle(ctx, cx, cy, r * 0.78)
    g = cairo.RadialGradient(cx + r * 0.2, cy + r * 0.2, 4, cx, cy, r * 0.8)
    g.add_color_stop_rgb(0, 1.0, 1.0, 0.95)
    g.add_color_stop_rgb(1, 1.0, 0.92, 0.7)
    ctx.set_source(g)
    ctx.fill_preserve()
    stroke(ctx, INK, 3)
    for i in range(7):
        a = i * 2 * math.pi / 7
        circle(ctx, cx + r * 0.48 * math.cos(a), cy + r * 0.48 * math.sin(a), r * 0.15)
        fs(ctx, P["cream"], shade=0.1, width=2)
    circle(ctx, cx, cy, r * 0.17)
    fs(ctx, P["steel"], shade=0.2, width=2.5)
    light_pool(ctx, cx + r * 0.5, cy + r * 0.5, r * 1.3, r * 1.3, (1.0, 0.98, 0.85), 0.35)


def theatre_monitor(ctx, x, y):
    """The heart monitor at the top right corner, running on past the edge: a calm green
    beat and a red heart say all is well."""
    soft_shadow(ctx, lambda: rrect(ctx, x, y, 170, 96, 18), 8, 10, 12, 0.3)
    rrect(ctx, x, y, 170, 96, 18)
    soft_fill(ctx, P["grey"], shade=0.2, rim=0.25)
    rrect(ctx, x + 12, y + 12, 120, 72, 10)
    fs(ctx, P["screen"], shade=0, width=3)
    ctx.move_to(x + 16, y + 52)
    for dx, dy in ((34, 52), (42, 40), (48, 64), (54, 26), (62, 60), (68, 52), (128, 52)):
        ctx.line_to(x + dx, y + dy)
    stroke(ctx, (0.4, 1.0, 0.55), 3)
    heart_path(ctx, x + 112, y + 30, 9)
    fs(ctx, P["red"], shade=0, line=False)
    gloss(ctx, x + 40, y + 22, 18, 4, 0.25)


# ---- incision ------------------------------------------------------------------
def sparkle(ctx, x, y, r, alpha=0.95):
    """A small four-pointed twinkle with a soft halo: clean, fresh, done."""
    g = cairo.RadialGradient(x, y, 0, x, y, r * 1.4)
    g.add_color_stop_rgba(0, 1, 1, 1, alpha * 0.6)
    g.add_color_stop_rgba(1, 1, 1, 1, 0)
    circle(ctx, x, y, r * 1.4)
    ctx.set_source(g)
    ctx.fill()
    star_path(ctx, x, y, r, 4, 0.28)
    ctx.set_source_rgba(1, 1, 1, alpha)
    ctx.fill()


def soft_spot(ctx, x, y, r, color, alpha):
    """A round soft-edged glow of colour (shading and blush)."""
    g = cairo.RadialGradient(x, y, 0, x, y, r)
    g.add_color_stop_rgba(0, *color, alpha)
    g.add_color_stop_rgba(1, *color, 0)
    circle(ctx, x, y, r)
    ctx.set_source(g)
    ctx.fill()


# The gown's hem stays above the cut's top (y 194 from the picture's top).
GOWN_HEM = 180


def gown_edge(ctx, w, hem):
    """The folded-down gown over the chest's top: a band with a softly scalloped hem."""
    ctx.move_to(0, 0)
    ctx.line_to(w, 0)
    ctx.line_to(w, hem)
    for i in range(8, -1, -1):
        x = 70 + i * (w - 140) / 8
        ctx.curve_to(x + 30, hem + 2 + (i % 2) * 6, x + 10, hem - 6, x, hem if i % 2 else hem + 6)
    ctx.line_to(0, hem)
    ctx.close_path()


# The child's body inside the working field: a small soft chest, broad only as a child's
# is, lying on a pale sheet.  Half-widths from the screen's middle down the body (y from the
# top): round shoulders under the gown, straight soft sides, a round tummy at the foot.
BODY_HALF = 184
SHEET = (0.90, 0.95, 0.97)


def body_outline(ctx, w):
    cx, b = w / 2, BODY_HALF
    ctx.move_to(cx - b + 30, 140)
    ctx.curve_to(cx - 60, 128, cx + 60, 128, cx + b - 30, 140)
    ctx.curve_to(cx + b + 4, 150, cx + b + 8, 190, cx + b, 250)
    ctx.curve_to(cx + b - 10, 380, cx + b - 8, 500, cx + b + 6, 620)
    ctx.curve_to(cx + b + 12, 700, cx + b + 4, 760, cx + b - 6, 800)
    ctx.line_to(cx - b + 6, 800)
    ctx.curve_to(cx - b - 4, 760, cx - b - 12, 700, cx - b - 6, 620)
    ctx.curve_to(cx - b + 8, 500, cx - b + 10, 380, cx - b, 250)
    ctx.curve_to(cx - b - 8, 190, cx - b - 4, 150, cx - b + 30, 140)
    ctx.close_path()


@pic("bodycutscene/bg.png", 640, 960)
def chest_bg(ctx, w, h):
    """A small child lying under the drape on a pale sheet, the gown folded down to the top
    of the chest, the arms resting beside the body out of the gown's round sleeves."""
    cx = w / 2
    ctx.rectangle(0, 0, w, h)
    shaded(ctx, SHEET, shade=0.12)
    ctx.fill()
    # the sheet's soft weave folds either side of the body
    for sx in (-1, 1):
        for x0, y0 in ((250, 300), (262, 560)):
            ctx.move_to(cx + sx * x0, y0)
            ctx.curve_to(cx + sx * (x0 + 20), y0 + 60, cx + sx * (x0 - 10), y0 + 120, cx + sx * (x0 + 14), y0 + 180)
            stroke(ctx, darker(SHEET, 0.12), 5, 0.5)
    soft_shadow(ctx, lambda: body_outline(ctx, w), 8, 10, 14, 0.28)
    # the body: one soft skin shade, rounding into shadow at both sides, lit at the upper left
    body_outline(ctx, w)
    g = cairo.LinearGradient(cx - BODY_HALF, 0, cx + BODY_HALF, 0)
    g.add_color_stop_rgb(0, *darker(P["skin"], 0.14))
    g.add_color_stop_rgb(0.25, *lighter(P["skin"], 0.08))
    g.add_color_stop_rgb(0.7, *P["skin"])
    g.add_color_stop_rgb(1, *darker(P["skin"], 0.2))
    ctx.set_source(g)
    ctx.fill_preserve()
    path = ctx.copy_path()
    ctx.save()
    ctx.clip()
    soft_spot(ctx, cx - 70, 320, 170, lighter(P["skin"], 0.5), 0.35)
    # the collarbones just under the gown, a faint rib hint on the heart's side, and the
    # round tummy with its button; nothing runs along the cut's line (x 290..330)
    for sx in (-1, 1):
        ctx.move_to(cx + sx * 42, 206)
        ctx.curve_to(cx + sx * 90, 196, cx + sx * 130, 208, cx + sx * 160, 200)
        stroke(ctx, darker(P["skin"], 0.2), 4, 0.25)
    for i in range(2):
        ctx.move_to(cx + 70, 330 + i * 34)
        ctx.curve_to(cx + 100, 344 + i * 34, cx + 130, 344 + i * 34, cx + 150, 330 + i * 34)
        stroke(ctx, darker(P["skin"], 0.2), 5, 0.07)
    soft_spot(ctx, cx + 90, 360, 70, mix(P["skin"], P["pink"], 0.35), 0.22)
    soft_spot(ctx, cx - 30, 590, 120, lighter(P["skin"], 0.35), 0.3)
    soft_spot(ctx, cx + 40, 680, 130, darker(P["skin"], 0.15), 0.3)
    ctx.restore()
    ctx.append_path(path)
    stroke(ctx, darker(P["skin"], 0.35), 0.7 * LINE, 0.6)
    ellipse(ctx, cx, 632, 8, 5)
    ctx.set_source_rgba(*darker(P["skin"], 0.3), 0.45)
    ctx.fill()
    # the gown folded down over the chest's top, only as wide as the body
    gown = P["mint"]
    ctx.save()
    ctx.append_path(path)
    ctx.clip()
    ctx.save()
    ctx.translate(0, 8)
    gown_edge(ctx, w, GOWN_HEM)
    ctx.set_source_rgba(*darker(P["skin"], 0.35), 0.3)
    ctx.fill()
    ctx.restore()
    gown_edge(ctx, w, GOWN_HEM)
    fs(ctx, gown, shade=0.25)
    ctx.move_to(80, GOWN_HEM - 10)
    ctx.curve_to(220, GOWN_HEM - 15, 420, GOWN_HEM - 15, w - 80, GOWN_HEM - 10)
    stroke(ctx, lighter(gown, 0.6), 5, 0.8)
    for i, x in enumerate(range(162, w - 140, 48)):
        circle(ctx, x, 160 + (i % 2) * 6, 4)
        ctx.set_source_rgba(1, 1, 1, 0.85)
        ctx.fill()
    # the gown's lower part folded up to the hips, just above the drape's roll: the chest
    # between the two folds is all the field shows
    ctx.move_to(0, 716)
    ctx.line_to(0, 672)
    for i in range(8):
        x = 130 + i * 50
        ctx.curve_to(x + 12, 664, x + 38, 678, x + 50, 670)
    ctx.line_to(w, 670)
    ctx.line_to(w, 716)
    ctx.close_path()
    fs(ctx, gown, shade=0.2, width=0.7 * LINE)
    for x in range(160, w - 140, 46):
        heart_path(ctx, x, 688, 5)
        ctx.set_source_rgba(1, 1, 1, 0.8)
        ctx.fill()
    ctx.restore()
    theatre_light(ctx, 250, 330, 260, 300)
    for sx in (-1, 1):
        # a child's soft arms resting on the sheet beside the body, out of round sleeves
        x = cx + sx * (BODY_HALF + 26)
        cast.arm(ctx, [(x - sx * 12, 214), (x + sx * 2, 340), (x, 452)], 150, gown, sleeve_to=0.15,
                 thumb=-sx, hand_scale=0.8)
    gown_shoulders(ctx, w)
    drape(ctx, w, h, 150)
    drape_roll(ctx, w, 710)
    theatre_lamp(ctx, 26, 20, 92)            # the top right stays clear for the next button
    patient_over_drape(ctx, w)


def drape_roll(ctx, w, y):
    """The drape turned back in a soft roll over the hips at the field's foot (y its top),
    with two gentle folds running off it."""
    def roll():
        ctx.move_to(60, y + 6)
        ctx.curve_to(200, y - 10, 440, y - 10, w - 60, y + 6)
        ctx.curve_to(w - 50, y + 30, w - 70, y + 42, w - 90, y + 40)
        ctx.curve_to(440, y + 30, 200, y + 30, 90, y + 40)
        ctx.curve_to(70, y + 42, 50, y + 30, 60, y + 6)
        ctx.close_path()
    soft_shadow(ctx, roll, dx=0, dy=-8, blur=10, alpha=0.25)
    roll()
    soft_fill(ctx, lighter(DRAPE, 0.12), shade=0.25, rim=0.3)
    ctx.move_to(120, y + 4)
    ctx.curve_to(240, y - 6, 400, y - 6, w - 120, y + 4)
    stroke(ctx, lighter(DRAPE, 0.6), 4, 0.7)
    for x0, x1 in ((200, 170), (430, 470)):
        ctx.move_to(x0, y + 36)
        ctx.curve_to(x0 - 6, y + 70, x1 + 10, y + 90, x1, y + 130)
        stroke(ctx, darker(DRAPE, 0.25), 6, 0.4)


def gown_shoulders(ctx, w):
    """The gown's short round sleeves over both shoulders at the body's top corners: the
    arms come out of them."""
    gown = P["mint"]
    for sx in (-1, 1):
        x, y = w / 2 + sx * (BODY_HALF + 4), 222
        ctx.save()
        ctx.translate(sx * 4, 8)
        ellipse(ctx, x, y, 54, 60)
        ctx.set_source_rgba(*darker(SHEET, 0.4), 0.3)
        ctx.fill()
        ctx.restore()
        ellipse(ctx, x, y, 54, 60)
        soft_fill(ctx, gown, shade=0.22, rim=0.35)
        # the sleeve's gathered hem and a few white dots on the fabric
        ctx.move_to(x - 34, y + 34)
        ctx.curve_to(x - 12, y + 50, x + 12, y + 50, x + 34, y + 34)
        stroke(ctx, darker(gown, 0.25), 3, 0.7)
        for dx, dy in ((-18, -20), (8, -2), (20, -26), (-6, 22)):
            heart_path(ctx, x + sx * dx, y + dy, 5)
            ctx.set_source_rgba(1, 1, 1, 0.85)
            ctx.fill()


# The patient's face over the drape's top edge, lying on a pillow: the chin rests on the
# gown's collar just above the working field (the cut starts at y 194), the crown runs off
# the top.  The child sleeps peacefully through the operation (closed eyes, a soft smile,
# rosy cheeks).  The background holds the heart boy; the lung girl's head, with her bob
# and star clip peeking from under the cap, is a picture the scenes lay over it.
FACE_OVER_DRAPE = (320, 90, 80)          # centre x, y (from the top) and head radius: wholly on screen


def patient_over_drape(ctx, w):
    cx, cy, R = FACE_OVER_DRAPE
    # the pillow behind the head, its lower edge under the drape's rim
    rrect(ctx, cx - R * 2.0, -40, R * 4.0, cy + R * 0.9 + 40, R * 0.7)
    soft_fill(ctx, P["cream"], shade=0.1, rim=0.3)
    ctx.save()                          # the head's soft shadow on the pillow
    ctx.translate(10, 12)
    circle(ctx, cx, cy, R)
    ctx.set_source_rgba(*darker(P["cream"], 0.35), 0.35)
    ctx.fill()
    ctx.restore()
    theatre_head(ctx, cx, cy, R, happy=False)


# A head picture is centred on the face and covers the whole head where it shows: the
# sleeping lung girl over the background's boy, and either child beaming, faded in once
# the bandage is on.
HAPPY_HEAD = (200, 180)


def head_picture(who, happy):
    def draw(ctx, w, h):
        _cx, _cy, R = FACE_OVER_DRAPE
        theatre_head(ctx, w / 2, h / 2, R, happy=happy, who=who)
    return draw


PICTURES["stichingscene/face-happy.png"] = (HAPPY_HEAD[0], HAPPY_HEAD[1], head_picture("heart", True))
PICTURES["stichingscene/face-happy-lung.png"] = (HAPPY_HEAD[0], HAPPY_HEAD[1], head_picture("lung", True))
PICTURES["bodycutscene/face-lung.png"] = (HAPPY_HEAD[0], HAPPY_HEAD[1], head_picture("lung", False))


def theatre_head(ctx, cx, cy, R, happy, who="heart"):
    """The patient's head in the theatre cap: peacefully asleep, or awake and happy with
    the work done.  The heart boy's short locks or the lung girl's bob peek from under it."""
    pat = cast.PATIENTS[who]
    hair = pat["hair"]
    if who == "lung":
        # her bob falls round the cheeks, behind the ears, down to the chin
        for sx in (-1, 1):
            ctx.move_to(cx + sx * R * 0.7, cy - R * 0.5)
            ctx.curve_to(cx + sx * R * 1.18, cy - R * 0.3, cx + sx * R * 1.2, cy + R * 0.4, cx + sx * R * 1.1, cy + R * 0.78)
            ctx.curve_to(cx + sx * R * 0.98, cy + R * 0.86, cx + sx * R * 0.86, cy + R * 0.8, cx + sx * R * 0.8, cy + R * 0.7)
            ctx.curve_to(cx + sx * R * 0.9, cy + R * 0.2, cx + sx * R * 0.84, cy - R * 0.2, cx + sx * R * 0.7, cy - R * 0.5)
            ctx.close_path()
            soft_fill(ctx, hair, shade=0.2)
    cast.ears(ctx, cx, cy, R)
    cast.head(ctx, cx, cy, R)
    (lx, ly), (rx, _ry) = cast.eye_centres(cx, cy, R)
    if happy:
        cast.face(ctx, cx, cy, R, "happy")
    else:
        cast.face(ctx, cx, cy, R, "calm", with_eyes=False)
        cast.eyes_shut(ctx, (lx + rx) / 2, ly, R, kind="rest", cy=cy)
        cast.cheeks(ctx, cx, cy, R, 0.5)
    # the hair peeking from under the cap: a soft fringe and a lock in front of each ear
    for sx in (-1, 1):
        ctx.move_to(cx + sx * R * 1.0, cy - R * 0.3)
        ctx.curve_to(cx + sx * R * 1.06, cy + R * 0.05, cx + sx * R * 0.98, cy + R * 0.25, cx + sx * R * 0.86, cy + R * 0.3)
        ctx.curve_to(cx + sx * R * 0.86, cy + R * 0.05, cx + sx * R * 0.8, cy - R * 0.2, cx + sx * R * 0.6, cy - R * 0.36)
        ctx.close_path()
        fs(ctx, hair, shade=0.2)
    for k in range(-2, 3):
        x = cx + k * R * 0.22
        ctx.move_to(x - R * 0.16, cy - R * 0.42)
        ctx.curve_to(x - R * 0.1, cy - R * 0.26, x + R * 0.06, cy - R * 0.22, x + R * 0.1, cy - R * 0.28)
        ctx.curve_to(x + R * 0.12, cy - R * 0.34, x + R * 0.12, cy - R * 0.4, x + R * 0.1, cy - R * 0.44)
        ctx.close_path()
        fs(ctx, hair, shade=0.2, width=2.5)
    # the theatre cap over the crown, gathered at its band
    cap = lighter(P["sky"], 0.25)
    ctx.move_to(cx - R * 1.08, cy - R * 0.28)
    ctx.curve_to(cx - R * 1.3, cy - R * 1.4, cx + R * 1.3, cy - R * 1.4, cx + R * 1.08, cy - R * 0.28)
    ctx.curve_to(cx + R * 0.5, cy - R * 0.46, cx - R * 0.5, cy - R * 0.46, cx - R * 1.08, cy - R * 0.28)
    ctx.close_path()
    path = ctx.copy_path()
    soft_fill(ctx, cap, shade=0.15, rim=0.3, line=False)
    ctx.save()
    ctx.append_path(path)
    ctx.clip()
    for x, y in ((-0.7, -0.7), (-0.25, -0.62), (0.2, -0.66), (0.65, -0.6), (-0.45, -0.92), (0.45, -0.9), (0, -1.0)):
        circle(ctx, cx + x * R, cy + y * R, R * 0.035)
        ctx.set_source_rgba(1, 1, 1, 0.8)
        ctx.fill()
    ctx.restore()
    ctx.append_path(path)
    stroke(ctx)
    ctx.move_to(cx - R * 1.02, cy - R * 0.36)
    ctx.curve_to(cx - R * 0.5, cy - R * 0.52, cx + R * 0.5, cy - R * 0.52, cx + R * 1.02, cy - R * 0.36)
    stroke(ctx, darker(cap, 0.25), 4, 0.8)
    if pat.get("clip"):
        # her star clip, pinned to the lock over her left temple
        star_path(ctx, cx + R * 0.86, cy - R * 0.22, R * 0.2)
        soft_fill(ctx, pat["clip"], shade=0.2, rim=0.5, width=max(2.0, LINE * 0.7))


# Swabbed area at (309, 572): covers the cut's run (y 766 down to ~366).  The cotton's
# rings turn at (289.6, 586), off the picture's centre; the swabbed patch is drawn round
# them (SWAB_PATCH, picture points from the bottom-left), so that rubbing where the rings
# show colours the patch from its middle (the rub counts there: the spot holds the centre).
SWAB = (260, 420)
SWAB_PATCH = (SWAB[0] / 2 + (0.4525 - 0.482812) * 640, SWAB[1] / 2 + (0.610418 - 0.595834) * 960)


@pic("bodycutscene/liged.png", *SWAB)
def swab(ctx, w, h):
    """The swabbed skin: an even, clean light-yellow wash with a soft rim and twinkles."""
    px, py = _cairo(h, SWAB_PATCH)
    rx, ry = 112, h / 2 - 6
    ctx.save()
    ctx.translate(px, py)
    ctx.scale(1, ry / rx)
    g = cairo.RadialGradient(0, 0, 0, 0, 0, rx)
    g.add_color_stop_rgba(0, 1.0, 0.93, 0.58, 0.62)
    g.add_color_stop_rgba(0.78, 1.0, 0.93, 0.58, 0.56)
    g.add_color_stop_rgba(1, 1.0, 0.93, 0.58, 0)
    circle(ctx, 0, 0, rx)
    ctx.set_source(g)
    ctx.fill()
    ctx.restore()
    # a wet shine on the lit side
    ctx.save()
    ctx.translate(px - 40, py - ry * 0.45)
    ctx.rotate(-0.35)
    ctx.scale(1, 0.35)
    soft_spot(ctx, 0, 0, 46, (1, 1, 0.92), 0.55)
    ctx.restore()
    for x, y, r in ((-62, -120, 16), (58, -70, 11), (-40, 96, 10), (64, 130, 14), (4, -170, 8)):
        sparkle(ctx, px + x, py + y, r)


# Incision line anchored at its top (308, 766).  Each cutting move grows it by 0.01 of its
# height while the blade's target runs 4 points down, so the line is 400 tall: its end
# keeps up with the blade's tip (15 above the target) all the way down to y 366.
CUT_LENGTH = 400
CUT_END = (10, 0)            # picture points from the bottom-left: the line's lower end


@pic("bodycutscene/simple-cut.png", 20, CUT_LENGTH)
def simple_cut(ctx, w, h):
    rrect(ctx, w / 2 - 4, 2, 8, h - 4, 4)
    fs(ctx, P["organ"], shade=0, width=2)


# Opened incision at (313.8, 563.5), along the drawn line (y 766 down to 366).
@pic("bodycutscene/cut.png", 90, CUT_LENGTH)
def open_cut(ctx, w, h, open_=1.0):
    """The opened incision: a narrow, soft pink opening with a gentle glow round it;
    `open_` below 1 draws it drawn closer together by the stitches."""
    cx = w / 2
    ctx.save()
    ctx.translate(cx, h / 2)
    ctx.scale(1, (h / 2 - 4) / (w / 2 - 2))
    soft_spot(ctx, 0, 0, w / 2 - 2, (1.0, 0.62, 0.66), 0.6 * (0.4 + 0.6 * open_))
    ctx.restore()

    def lens(half):
        half *= open_
        ctx.move_to(cx, 14)
        ctx.curve_to(cx + half, 90, cx + half, h - 90, cx, h - 14)
        ctx.curve_to(cx - half, h - 90, cx - half, 90, cx, 14)
        ctx.close_path()
    lens(26)
    g = cairo.LinearGradient(cx - 20, 0, cx + 20, 0)
    g.add_color_stop_rgb(0, *lighter(P["flesh"], 0.25))
    g.add_color_stop_rgb(0.5, *P["flesh"])
    g.add_color_stop_rgb(1, *darker(P["flesh"], 0.08))
    ctx.set_source(g)
    ctx.fill_preserve()
    stroke(ctx, darker(P["flesh"], 0.35), 3)
    lens(9)
    ctx.set_source_rgba(*mix(P["flesh"], P["organ"], 0.45), 0.85)
    ctx.fill()
    ctx.move_to(cx - 10, 70)
    ctx.curve_to(cx - 17, 150, cx - 17, h - 150, cx - 10, h - 70)
    stroke(ctx, (1, 0.9, 0.9), 4, 0.75)


def cotton_swab(ctx, w, h, ball_y):
    rrect(ctx, w / 2 - 5, ball_y, 10, h - ball_y - 4, 5)
    fs(ctx, P["sky"], shade=0.2)
    circle(ctx, w / 2, ball_y, 18)
    fs(ctx, P["cream"], shade=0.1)
    circle(ctx, w / 2, ball_y + 2, 12)
    ctx.set_source_rgba(0.85, 0.55, 0.25, 0.6)
    ctx.fill()


# Dragged cotton: its rubbing spot child at (50, 239) -> the ball is at the top, 21 down.
COTTON = (100, 260)
COTTON_BALL = (50, 239)      # picture points from the bottom-left


@pic("bodycutscene/cutton-tool2.png", *COTTON)
def cotton(ctx, w, h):
    cotton_swab(ctx, w, h, h - COTTON_BALL[1])


def scalpel(ctx, w, h, tip):
    tx, ty = tip
    poly(ctx, [(tx, ty), (tx + 26, ty + 40), (tx + 20, ty + 90), (tx, ty + 90)])
    fs(ctx, P["steel"], shade=0.3)
    rrect(ctx, tx - 4, ty + 88, 26, h - ty - 92, 10)
    fs(ctx, P["blue"], shade=0.25)


# Cutter held at its centre; the blade probe goes to (touch.x - 10, touch.y + 115):
# the blade tip is 10 left of and 115 above the centre -> 80 x 250, tip at (30, 10).
CUTTER = (80, 250)


@pic("bodycutscene/cutter.png", *CUTTER)
def cutter(ctx, w, h):
    scalpel(ctx, w, h, (w / 2 - 10, h / 2 - 115))


def retractor(ctx, w, h, hook_right):
    y = h / 2
    hx = w / 2 + (RETRACTOR_REACH if hook_right else -RETRACTOR_REACH)
    d = 1 if hook_right else -1
    x0, x1 = (20, hx) if hook_right else (hx, w - 20)
    rrect(ctx, x0, y - 10, x1 - x0, 20, 8)
    fs(ctx, P["steel"], shade=0.3)
    # the blade bends down at the probe's point and curls back under the bar
    for width, color in ((14 + 2 * LINE, INK), (14, P["grey"])):
        ctx.move_to(hx - d * 12, y)
        ctx.curve_to(hx + d * 6, y, hx + d * 10, y + 24, hx - d * 8, y + 34)
        stroke(ctx, color, width)
    gx = 40 if hook_right else w - 40
    circle(ctx, gx, y, 26)
    fs(ctx, P["orange"], shade=0.3)
    circle(ctx, gx, y, 10)
    ctx.set_source_rgb(*INK)
    ctx.fill()


# Retractors: their probes sit 130 right (first) and 130 left (second) of the finger at
# the picture's centre, so each is 280 wide with its hook's bend on that point.
RETRACTOR = (280, 100)
RETRACTOR_REACH = 130
RETRACTOR_HOOK = {1: (RETRACTOR[0] / 2 + RETRACTOR_REACH, RETRACTOR[1] / 2),
                  2: (RETRACTOR[0] / 2 - RETRACTOR_REACH, RETRACTOR[1] / 2)}
PICTURES["bodycutscene/snacher-1.png"] = (RETRACTOR[0], RETRACTOR[1], lambda c, w, h: retractor(c, w, h, True))
PICTURES["bodycutscene/snacher-2.png"] = (RETRACTOR[0], RETRACTOR[1], lambda c, w, h: retractor(c, w, h, False))


def tray_icon(draw_fn, scale, plate=None):
    """A tray picture: a pale plate (x, y, w, h in the picture; the whole picture unless
    given), so that the thin instrument stands out on the tray, and the tool drawn at
    `scale` or smaller, so that all of it lies inside the plate."""
    def draw(ctx, w, h):
        px, py, pw, ph = plate or (4, 4, w - 8, h - 8)
        rrect(ctx, px, py, pw, ph, min(pw, ph) / 2)
        fs(ctx, P["white"], shade=0.12, alpha=0.9)
        rec = cairo.RecordingSurface(cairo.CONTENT_COLOR_ALPHA, None)
        rc = cairo.Context(rec)
        rc.set_line_width(LINE)
        rc.set_line_join(cairo.LINE_JOIN_ROUND)
        rc.set_line_cap(cairo.LINE_CAP_ROUND)
        draw_fn(rc)
        x0, y0, iw, ih = rec.ink_extents()
        k = min(scale, (pw - 12) / iw, (ph - 12) / ih)
        ctx.save()
        ctx.translate(px + pw / 2, py + ph / 2)
        ctx.scale(k, k)
        ctx.translate(-(x0 + iw / 2), -(y0 + ih / 2))
        ctx.set_line_width(LINE / k)
        draw_fn(ctx)
        ctx.restore()
    return draw


def _i_cotton(ctx):
    ctx.rotate(-0.6)
    ctx.translate(-50, -130)
    cotton_swab(ctx, 100, 260, 21)


def _i_cutter(ctx):
    ctx.rotate(-0.5)
    ctx.translate(-40, -125)
    scalpel(ctx, 80, 250, (30, 10))


def _i_retr(right):
    def f(ctx):
        ctx.translate(-140, -50)
        retractor(ctx, 280, 100, right)
    return f


# The tray pictures, large and in full colour so that the one to take stands out.
PICTURES["bodycutscene/tabel tool/1.png"] = (110, 150, tray_icon(_i_cotton, 0.62, (18, 10, 88, 130)))
PICTURES["bodycutscene/tabel tool/2.png"] = (120, 150, tray_icon(_i_cutter, 0.62))
PICTURES["bodycutscene/tabel tool/3.png"] = (160, 80, tray_icon(_i_retr(True), 0.56))
PICTURES["bodycutscene/tabel tool/4.png"] = (160, 80, tray_icon(_i_retr(False), 0.56))


# ---- heart operation -----------------------------------------------------------------

@pic("heartoperationscene/used tool/heart/bg.png", 640, 960)
def open_chest_bg(ctx, w, h):
    """The opened chest round the heart: soft pink with gentle, rounded light and shade."""
    skin_bg(ctx, w, h)
    pink = lighter(P["flesh"], 0.35)
    ellipse(ctx, w / 2, 430, 302, 300)
    fs(ctx, pink, shade=0.15)
    ctx.save()
    ellipse(ctx, w / 2, 430, 302, 300)
    ctx.clip()
    rnd = random.Random(11)
    for _ in range(14):
        x, y = rnd.uniform(60, w - 60), rnd.uniform(150, 720)
        soft_spot(ctx, x, y, rnd.uniform(60, 120), lighter(pink, 0.5), rnd.uniform(0.25, 0.45))
    for x, y, r in ((130, 560, 160), (520, 600, 170), (320, 700, 180)):
        soft_spot(ctx, x, y, r, darker(pink, 0.18), 0.35)
    # a soft shadow round the rim, the hollow the heart sits in
    g = cairo.RadialGradient(w / 2, 430, 180, w / 2, 430, 300)
    g.add_color_stop_rgba(0, *darker(pink, 0.25), 0)
    g.add_color_stop_rgba(1, *darker(pink, 0.25), 0.5)
    ctx.set_source(g)
    ctx.paint()
    ctx.restore()
    ctx.save()
    ctx.translate(200, 200)
    ctx.scale(1, 0.4)
    soft_spot(ctx, 0, 0, 110, (1, 1, 1), 0.4)
    ctx.restore()
    # the heart's own soft shadow down to its right, so it sits in the chest, not on it
    ctx.save()
    ctx.translate(322, 560)
    ctx.scale(1, 0.42)
    soft_spot(ctx, 0, 0, 150, darker(pink, 0.4), 0.4)
    ctx.restore()
    theatre_light(ctx, 260, 330, 260, 280)
    # the field reaches out to both sides, where the side vessels run off into the chest
    # and the outer treatment points lie
    drape(ctx, w, h, 110, field=(14, 110, w - 28, h - 110 - 250))
    theatre_lamp(ctx, 26, 16, 90)
    theatre_monitor(ctx, w - 132, 10)


def heart_shape(ctx, w, h, body, shine):
    """The heart of the operation: a plump shaded heart with a soft rim light."""
    cx, cy = w / 2, h / 2 + 6
    heart_path(ctx, cx, cy, 120)
    fs(ctx, body, shade=0.32)
    ctx.save()
    heart_path(ctx, cx, cy, 120)
    ctx.clip()
    g = cairo.RadialGradient(cx + 40, cy + 70, 10, cx + 40, cy + 70, 170)
    g.add_color_stop_rgba(0, *darker(body, 0.35), 0.55)
    g.add_color_stop_rgba(1, *darker(body, 0.35), 0)
    ctx.set_source(g)
    ctx.paint()
    ctx.restore()
    heart_path(ctx, cx, cy, 120)
    fs(ctx, None)
    gloss(ctx, cx - 62, cy - 58, 26, 15, shine)
    gloss(ctx, cx - 92, cy - 36, 6, 9, shine * 0.8)


# The vessels join the heart: the heart's picture (under the vessels' pictures) draws
# their roots from its edges into the heart's top, where the upper vessels end (x 31, 101,
# 171 at its top edge) and the side vessels begin (y 43 at its left edge and at x 253).
HEART_ROOTS = [((31, -4), (62, 96), "blue"), ((101, -4), (126, 86), "organ"), ((171, -4), (178, 86), "blue"),
               ((-4, 43), (56, 112), "organ"), ((262, 44), (236, 112), "blue")]


def heart_vessels(ctx):
    for (x0, y0), (x1, y1), color in HEART_ROOTS:
        side = y0 > 0
        for c, width in ((INK, 34 + 2 * LINE), (P[color], 34)):
            ctx.move_to(x0, y0)
            if side:
                ctx.curve_to(x0 + (x1 - x0) * 0.7, y0, x1, y0 + (y1 - y0) * 0.4, x1, y1)
            else:
                ctx.curve_to(x0, y0 + (y1 - y0) * 0.6, x1, y0 + (y1 - y0) * 0.4, x1, y1)
            stroke(ctx, c, width)


HEART_FACE = (150, 160)          # between the eyes, cairo points of the 300 x 300 picture
HEART_SORE = [(202, 104), (216, 122), (204, 136), (226, 154), (216, 170)]   # the crack, on the right lobe


# The heart as it comes in: pale, worried but not crying (its crack is on the worried face's picture).
@pic("heartoperationscene/used tool/heart/2.png", 300, 300)
def big_heart(ctx, w, h):
    heart_vessels(ctx)
    heart_shape(ctx, w, h, mix(P["organ"], P["grey"], 0.3), 0.3)


# The hearts' faces are children of their pictures, so the worried one goes and the happy
# one comes whole at the first cream while the well heart's colour still fades in: no sad
# feature ever shows through the happy face.  170 x 120 centred on HEART_FACE.
HEART_FACE_PIC = (170, 120)


def _at_heart_face(fn):
    def draw(ctx, w, h):
        ctx.translate(w / 2 - HEART_FACE[0], h / 2 - HEART_FACE[1])
        fn(ctx)
    return draw


@pic("heartoperationscene/used tool/heart/face-sad.png", *HEART_FACE_PIC)
@_at_heart_face
def sad_heart_face(ctx):
    """Worried, not crying: a sweat drop, eyes looking down, brows pulled up, a sad mouth."""
    fx, fy = HEART_FACE
    ctx.move_to(fx - 66, fy - 34)
    ctx.curve_to(fx - 74, fy - 20, fx - 72, fy - 10, fx - 66, fy - 10)
    ctx.curve_to(fx - 60, fy - 10, fx - 58, fy - 20, fx - 66, fy - 34)
    fs(ctx, P["sky"], shade=0.2, width=3)
    eyes(ctx, fx, fy, 60, 10, look=(0, 2))
    for sx in (-1, 1):                                   # worried brows
        ctx.move_to(fx + sx * 42, fy - 20)
        ctx.line_to(fx + sx * 18, fy - 28)
        stroke(ctx, INK, 4)
    mouth(ctx, fx, fy + 36, 26, "sad")
    # the crack goes with the worried face at the first cream, so none shows on the cured heart
    ctx.move_to(*HEART_SORE[0])
    for x, y in HEART_SORE[1:]:
        ctx.line_to(x, y)
    stroke(ctx, darker(P["organ"], 0.45), 5)


@pic("heartoperationscene/used tool/heart/face-happy.png", *HEART_FACE_PIC)
@_at_heart_face
def happy_heart_face(ctx):
    """Beaming: happy closed eyes under raised brows, rosy cheeks, a wide open smile."""
    fx, fy = HEART_FACE
    for sx in (-1, 1):                                   # happy closed eyes, raised brows
        ctx.move_to(fx + sx * 30 - 12, fy + 2)
        ctx.curve_to(fx + sx * 30 - 6, fy - 12, fx + sx * 30 + 6, fy - 12, fx + sx * 30 + 12, fy + 2)
        stroke(ctx, INK, 5.5)
        ctx.move_to(fx + sx * 30 - 10, fy - 22)
        ctx.curve_to(fx + sx * 30 - 4, fy - 28, fx + sx * 30 + 4, fy - 28, fx + sx * 30 + 10, fy - 22)
        stroke(ctx, INK, 3.5)
    for sx in (-1, 1):
        ellipse(ctx, fx + sx * 52, fy + 22, 15, 9)
        ctx.set_source_rgba(1, 0.6, 0.7, 0.9)
        ctx.fill()
    # a wide open smile with teeth and tongue
    ctx.move_to(fx - 26, fy + 16)
    ctx.curve_to(fx - 18, fy + 50, fx + 18, fy + 50, fx + 26, fy + 16)
    ctx.close_path()
    fs(ctx, darker(P["organ"], 0.45), shade=0, width=3.5)
    ctx.save()
    ctx.move_to(fx - 26, fy + 16)
    ctx.curve_to(fx - 18, fy + 50, fx + 18, fy + 50, fx + 26, fy + 16)
    ctx.close_path()
    ctx.clip()
    ctx.rectangle(fx - 26, fy + 14, 52, 8)
    ctx.set_source_rgb(*P["white"])
    ctx.fill()
    ellipse(ctx, fx, fy + 42, 14, 9)
    ctx.set_source_rgb(*P["gum"])
    ctx.fill()
    ctx.restore()


# The heart once treated: glowing, rosy and beaming, the crack under a plaster, with beat
# marks, little hearts and sparkles round it.  Shown over the first heart at the end of the
# last cream (the scene fades it in and lets it beat).
@pic("heartoperationscene/used tool/heart/2-well.png", 300, 300)
def well_heart(ctx, w, h):
    # a warm glow behind, so the cure shines out of the open chest
    light_pool(ctx, w / 2, h / 2 + 10, w / 2, h / 2, (1.0, 0.92, 0.6), 0.75)
    heart_vessels(ctx)
    heart_shape(ctx, w, h, mix(P["red"], P["pink"], 0.12), 0.6)
    cx, cy = w / 2, h / 2 + 6
    ctx.save()
    heart_path(ctx, cx, cy, 120)
    ctx.clip()
    light_pool(ctx, cx - 40, cy - 30, 90, 70, (1.0, 0.75, 0.78), 0.45)
    ctx.restore()
    heart_path(ctx, cx, cy, 120)
    fs(ctx, None)
    gloss(ctx, cx - 62, cy - 58, 26, 15, 0.7)
    ctx.save()
    ctx.translate(212, 122)
    ctx.rotate(-0.9)
    rrect(ctx, -40, -15, 80, 30, 13)
    fs(ctx, P["peach"], shade=0.15, width=3)
    rrect(ctx, -13, -11, 26, 22, 6)
    fs(ctx, lighter(P["peach"], 0.4), shade=0, width=2)
    for dx in (-28, -22, 22, 28):
        circle(ctx, dx, 0, 1.6)
        ctx.set_source_rgb(*darker(P["peach"], 0.3))
        ctx.fill()
    ctx.restore()
    # beat marks at both shoulders: it is strong again
    for sx in (-1, 1):
        for k, (r0, r1) in enumerate(((128, 142), (150, 166))):
            a0 = -math.pi / 2 + sx * 0.55
            ctx.arc(cx, cy - 10, r0 + k * 2, a0 - 0.16, a0 + 0.16)
            stroke(ctx, P["white"], 5, 0.9)
    for x, y, s in ((34, 70, 14), (268, 70, 12), (30, 232, 11), (272, 228, 13)):
        heart_path(ctx, x, y, s)
        fs(ctx, P["pink"], shade=0.2, width=2.5)
        gloss(ctx, x - s * 0.35, y - s * 0.2, s * 0.2, s * 0.12, 0.7)
    for x, y, r in ((60, 30, 12), (244, 28, 10), (150, 282, 12), (12, 150, 9), (290, 150, 9)):
        star_path(ctx, x, y, r, 4, 0.4)
        fs(ctx, P["yellow"], shade=0, width=2.5)


def vessel(ctx, w, h, color, cut=False, outer=None):
    """A side vessel; its outer end (`outer`: -1 left, 1 right) runs into the chest wall,
    darkening as it goes deeper, and stops inside the open field."""
    x0, x1 = 6, w - 6
    if outer == -1:
        x0 = 16
    rrect(ctx, x0, h / 2 - 18, x1 - x0, 36, 18)
    fs(ctx, color, shade=0.25)
    if outer:
        ex = x0 if outer < 0 else x1
        ctx.save()
        rrect(ctx, x0, h / 2 - 18, x1 - x0, 36, 18)
        ctx.clip()
        g = cairo.LinearGradient(ex, 0, ex - outer * 34, 0)
        g.add_color_stop_rgba(0, *darker(color, 0.4), 0.75)
        g.add_color_stop_rgba(1, *darker(color, 0.4), 0)
        ctx.set_source(g)
        ctx.paint()
        ctx.restore()
        rrect(ctx, x0, h / 2 - 18, x1 - x0, 36, 18)
        cast.outline(ctx)
    if cut:
        ctx.rectangle(w / 2 - 8, 0, 16, h)
        ctx.set_operator(cairo.OPERATOR_CLEAR)
        ctx.fill()
        ctx.set_operator(cairo.OPERATOR_OVER)
        for x in (w / 2 - 8, w / 2 + 8):
            ellipse(ctx, x, h / 2, 6, 18)
            fs(ctx, darker(color, 0.3), shade=0)


# 166 high (centred where it stands) so that its lower edge overlaps the heart's picture,
# whose roots carry the vessels on into the heart.
@pic("heartoperationscene/used tool/heart/1.png", 300, 166)
def upper_vessels(ctx, w, h):
    for i, c in enumerate((P["blue"], P["organ"], P["blue"])):
        x = 80 + i * 70
        ctx.move_to(x, h)
        ctx.curve_to(x, h - 60, x - 20 + i * 20, 40, x - 40 + i * 40, 10)
        stroke(ctx, INK, 34 + 2 * LINE)
        ctx.move_to(x, h)
        ctx.curve_to(x, h - 60, x - 20 + i * 20, 40, x - 40 + i * 40, 10)
        stroke(ctx, c, 34)


PICTURES["heartoperationscene/used tool/heart/3.png"] = (150, 80, lambda c, w, h: vessel(c, w, h, P["blue"], outer=1))
PICTURES["heartoperationscene/used tool/heart/4.png"] = (150, 80, lambda c, w, h: vessel(c, w, h, P["organ"], outer=-1))
PICTURES["heartoperationscene/used tool/heart/3-second-part.png"] = (150, 80, lambda c, w, h: vessel(c, w, h, P["blue"], True, 1))
PICTURES["heartoperationscene/used tool/heart/4-second-part.png"] = (150, 80, lambda c, w, h: vessel(c, w, h, P["organ"], True, -1))


def tube(ctx, w, h, color):
    """The small tube that joins a cut vessel: a see-through sleeve with a plaster band
    wrapped round its middle, so it reads as a repair, not as food."""
    del color
    rrect(ctx, 6, h / 2 - 13, w - 12, 26, 13)
    ctx.set_source_rgba(0.80, 0.93, 1.0, 0.75)
    ctx.fill_preserve()
    stroke(ctx, INK, LINE)
    ctx.move_to(16, h / 2 - 6)
    ctx.line_to(w - 16, h / 2 - 6)
    stroke(ctx, P["white"], 4, 0.8)
    bw = w * 0.46
    bx = (w - bw) / 2
    rrect(ctx, bx, h / 2 - 18, bw, 36, 8)
    fs(ctx, P["sand"], shade=0.2)
    rrect(ctx, bx + bw * 0.3, h / 2 - 12, bw * 0.4, 24, 5)
    fs(ctx, P["white"], shade=0.05, width=2)
    for i in range(3):
        for sx in (bx + 7, bx + bw - 7):
            circle(ctx, sx, h / 2 - 9 + i * 9, 1.6)
            ctx.set_source_rgba(*darker(P["sand"], 0.3), 1)
            ctx.fill()


PICTURES["heartoperationscene/used tool/heart/stud-1.png"] = (100, 44, lambda c, w, h: tube(c, w, h, P["lemon"]))
PICTURES["heartoperationscene/used tool/heart/stud-2.png"] = (100, 44, lambda c, w, h: tube(c, w, h, P["lemon"]))
PICTURES["heartoperationscene/used tool/3.png"] = (130, 50, lambda c, w, h: tube(c, w, h, P["lemon"]))
PICTURES["heartoperationscene/used tool/4.png"] = (130, 50, lambda c, w, h: tube(c, w, h, P["lemon"]))


def marker_pen(ctx, w, h, tip):
    tx, ty = tip
    poly(ctx, [(tx, ty), (tx + 14, ty + 30), (tx - 14, ty + 30)])
    fs(ctx, P["purple"], shade=0)
    rrect(ctx, tx - 22, ty + 28, 44, h - ty - 34, 16)
    fs(ctx, P["white"], shade=0.15)
    rrect(ctx, tx - 22, ty + 80, 44, 60, 8)
    fs(ctx, P["purple"], shade=0.2)


# First instrument: anchor (0.5, 0.65) and its probe child (103, 336) coincide:
# 0.5 W = 103 -> 206, 0.65 H = 336 -> 517; the marking tip is under the finger.
TOOL1 = (206, 517)


@pic("heartoperationscene/used tool/1.png", *TOOL1)
def tool1(ctx, w, h):
    marker_pen(ctx, w, h, (w / 2, h * 0.35))


# Marks of the first instrument: each picture stands at its own place but shows its dot
# on the treatment point where the instrument touched (P1..P4), about 120 lower.
_W, _H = 640, 960
_POINTS = [(0.0625, 0.610418), (0.192188, 0.640627), (0.751563, 0.652085), (0.889063, 0.618752)]
_MARKS = [(0.041146, 0.738672), (0.13099, 0.769922), (0.802865, 0.777734), (0.923959, 0.736719)]
MARK = (100, 280)
MARK_DOT = {k: (MARK[0] / 2 + (p[0] - m[0]) * _W, MARK[1] / 2 + (p[1] - m[1]) * _H)
            for k, p, m in zip("abcd", _POINTS, _MARKS)}       # picture points, origin bottom-left


def _mark(k):
    def draw(ctx, w, h):
        x, y = MARK_DOT[k]
        circle(ctx, x, h - y, 11)
        fs(ctx, P["purple"], shade=0, width=3)
    return draw


for _k in "abcd":
    PICTURES["heartoperationscene/used tool/1%s.png" % _k] = (MARK[0], MARK[1], _mark(_k))
def small_cut(ctx, w, h):
    """A little nick left by the scissors: a red slit in a pink, sore rim."""
    ellipse(ctx, w / 2, h / 2, 15, 9)
    ctx.set_source_rgba(*P["flesh"], 0.8)
    ctx.fill()
    ctx.move_to(w / 2 - 11, h / 2 + 2)
    ctx.curve_to(w / 2 - 4, h / 2 - 5, w / 2 + 4, h / 2 - 5, w / 2 + 11, h / 2 + 2)
    stroke(ctx, INK, 7)
    ctx.move_to(w / 2 - 10, h / 2 + 2)
    ctx.curve_to(w / 2 - 4, h / 2 - 4, w / 2 + 4, h / 2 - 4, w / 2 + 10, h / 2 + 2)
    stroke(ctx, darker(P["organ"], 0.1), 3)


def cream_dab(ctx, w, h):
    """A glossy dab of soothing cream with a little swirl on top."""
    cx, cy = w / 2, h / 2 + 4
    ctx.move_to(cx - 18, cy + 6)
    ctx.curve_to(cx - 20, cy - 6, cx - 10, cy - 10, cx - 4, cy - 12)
    ctx.curve_to(cx - 2, cy - 20, cx + 6, cy - 20, cx + 5, cy - 12)
    ctx.curve_to(cx + 14, cy - 10, cx + 20, cy - 4, cx + 18, cy + 6)
    ctx.curve_to(cx + 10, cy + 12, cx - 10, cy + 12, cx - 18, cy + 6)
    ctx.close_path()
    fs(ctx, P["white"], shade=0.12, width=3)
    ctx.move_to(w / 2 - 8, h / 2 + 2)
    ctx.curve_to(w / 2 - 6, h / 2 - 10, w / 2 + 8, h / 2 - 10, w / 2 + 6, h / 2 - 2)
    stroke(ctx, lighter(P["sky"], 0.3), 3)
    gloss(ctx, w / 2 - 6, h / 2 - 6, 4, 3, 0.9)


for _k in range(1, 5):
    PICTURES["heartoperationscene/used tool/cut/%d.png" % _k] = (40, 40, small_cut)
    PICTURES["heartoperationscene/used tool/cream/%d.png" % _k] = (50, 50, cream_dab)


def _i_pen(ctx):
    ctx.rotate(-0.6)
    ctx.translate(-103, -258)
    marker_pen(ctx, 206, 517, (103, 181))


def scissors(ctx, w, h, tip, open_):
    """Scissors pointing up, the blades' meeting point at `tip`: long blades and a
    narrow grip straight below, so that they stay on screen at the cuts near both edges."""
    tx, ty = tip
    a = 0.14 if open_ else 0.03
    # the pivot below the tip, placed so that the open left blade's edge, 14 in from its
    # end, is at `tip`
    px, py = tx + 98 * math.sin(0.14), ty + 98 * math.cos(0.14)
    for sx in (-1, 1):
        ctx.save()
        ctx.translate(px, py)
        ctx.rotate(sx * a)
        poly(ctx, [(0, -112), (sx * 10, -20), (-sx * 4, 0)])
        fs(ctx, P["grey"], shade=0.3)
        ctx.move_to(0, 0)
        ctx.line_to(-sx * 12, 52)
        stroke(ctx, INK, 9 + 2 * LINE)
        ctx.move_to(0, 0)
        ctx.line_to(-sx * 12, 52)
        stroke(ctx, P["steel"], 9)
        circle(ctx, -sx * 17, 72, 17)
        ctx.set_line_width(10 + 2 * LINE)
        ctx.set_source_rgb(*INK)
        ctx.stroke_preserve()
        ctx.set_line_width(10)
        ctx.set_source_rgb(*P["red"])
        ctx.stroke()
        ctx.set_line_width(LINE)
        ctx.restore()
    circle(ctx, px, py, 7)
    fs(ctx, P["yellow"], shade=0, width=3)


def _i_scissors(ctx):
    ctx.rotate(-0.4)
    ctx.translate(-85, -130)
    scissors(ctx, 170, 260, (95, 20), True)


def _i_tube(ctx):
    ctx.rotate(-0.4)
    ctx.translate(-65, -25)
    tube(ctx, 130, 50, P["lemon"])


def cream_tube(ctx, w, h, nozzle, length=145):
    """A soft cream tube hanging from its nozzle (at `nozzle`, pointing up-left): the cap,
    a rounded body with a label and a shine, and the crimped end, `length` long in all."""
    nx, ny = nozzle
    k = length / 145.0
    ctx.save()
    ctx.translate(nx, ny)
    ctx.rotate(-0.56)
    ctx.scale(k, k)
    ctx.set_line_width(LINE / k)
    rrect(ctx, -5, 0, 10, 20, 4)                        # the nozzle
    fs(ctx, P["cream"], shade=0.1, width=LINE / k)
    rrect(ctx, -17, 18, 34, 18, 6)                      # the cap
    soft_fill(ctx, P["teal"], shade=0.2, width=LINE / k)
    ctx.move_to(-15, 36)                                # the body, wider towards the crimp
    ctx.curve_to(-24, 40, -26, 50, -26, 60)
    ctx.line_to(-27, 128)
    ctx.line_to(27, 128)
    ctx.line_to(26, 60)
    ctx.curve_to(26, 50, 24, 40, 15, 36)
    ctx.close_path()
    soft_fill(ctx, P["white"], shade=0.12, width=LINE / k)
    rrect(ctx, -18, 58, 36, 48, 8)                      # the label
    fs(ctx, lighter(P["teal"], 0.7), shade=0.05, width=LINE * 0.6 / k)
    red_cross(ctx, 0, 82, 12)
    rrect(ctx, -30, 126, 60, 16, 4)                     # the crimp
    fs(ctx, P["teal"], shade=0.1, width=LINE / k)
    for x in (-18, -6, 6, 18):
        ctx.move_to(x, 129)
        ctx.line_to(x, 139)
    stroke(ctx, darker(P["teal"], 0.3), 2 / k)
    gloss_spot(ctx, -16, 92, 5, 26, 0.6)
    ctx.restore()
    ctx.set_line_width(LINE)


def _i_cream(ctx):
    ctx.translate(-60, -100)
    cream_tube(ctx, 120, 200, (20, 20))


PICTURES["heartoperationscene/tabel tool/1.png"] = (100, 120, tray_icon(_i_pen, 0.38))
PICTURES["heartoperationscene/tabel tool/2.png"] = (100, 120, tray_icon(_i_scissors, 0.45))
PICTURES["heartoperationscene/tabel tool/3.png"] = (100, 70, tray_icon(_i_tube, 0.7))
PICTURES["heartoperationscene/tabel tool/4.png"] = (100, 70, tray_icon(_i_tube, 0.7))
# The cream tube moves itself from the tray (x 578) to a spot 16 from the left edge and
# turns 70° there.  It is drawn without a plate, 40 above the picture's centre and tilted
# 15° up to the right: turned, its centre comes 38 to the right of the node, so the
# crimped end stays inside the left edge and the nozzle points down to the right, at the
# cut; on the tray it lies whole left of the right edge.
CREAM_TRAY_TUBE = 80
CREAM_TRAY_LIFT = 40
CREAM_TRAY_TILT = math.radians(15)


@pic("heartoperationscene/tabel tool/5.png", 100, 160)
def tray_cream(ctx, w, h):
    cx, cy = w / 2, h / 2 - CREAM_TRAY_LIFT
    half = CREAM_TRAY_TUBE / 2
    nozzle = (cx + math.cos(CREAM_TRAY_TILT) * half, cy - math.sin(CREAM_TRAY_TILT) * half)
    ctx.save()
    ctx.translate(*nozzle)
    ctx.rotate(math.pi / 2 - CREAM_TRAY_TILT + 0.56)
    cream_tube(ctx, w, h, (0, 0), CREAM_TRAY_TUBE)
    ctx.restore()


# Scissors frames (open, closed): the blade-point probe child sits at (130.4, 228) of the
# frame, i.e. 32 from the top.  300 wide puts the blades 19.6 left of and 98 above the
# finger at the handles, so the cut at P1 (x 40) is made with the finger on the screen.
SCISSOR_FRAME = (300, 260)
SCISSOR_TIP = (130.4, 260 - 228.0)


SCISSOR_BLADE = (SCISSOR_TIP[0], SCISSOR_FRAME[1] - SCISSOR_TIP[1])   # picture points, origin bottom-left


def draw_scissor_frame(ctx, w, h, open_):
    scissors(ctx, w, h, SCISSOR_TIP, open_)


# ---- stitching ------------------------------------------------------------------

def stitched(stage):
    """The cut after `stage` of four stitching passes: each pass adds three neat stitches
    from the top and draws the cut closer; after the last it is a thin healed line."""
    def draw(ctx, w, h):
        cx = w / 2
        if stage < 4:
            open_cut(ctx, w, h, 1.0 - 0.22 * stage)
        else:
            ctx.save()
            ctx.translate(cx, h / 2)
            ctx.scale(1, (h / 2 - 4) / (w / 2 - 2))
            soft_spot(ctx, 0, 0, w / 2 - 2, (1.0, 0.70, 0.72), 0.3)
            ctx.restore()
            ctx.move_to(cx, 24)
            ctx.curve_to(cx + 3, 140, cx - 3, h - 140, cx, h - 24)
            stroke(ctx, mix(P["skin2"], P["flesh"], 0.5), 5)
        for i in range(stage * 3):
            y = 40 + i * (h - 80) / 11
            # a cross stitch: the ink outline first, then the blue thread on top
            for colour, width in ((INK, 7), (P["blue"], 4)):
                ctx.move_to(cx - 18, y - 7)
                ctx.line_to(cx + 18, y + 7)
                ctx.move_to(cx - 18, y + 7)
                ctx.line_to(cx + 18, y - 7)
                stroke(ctx, colour, width)
            circle(ctx, cx - 7, y - 3, 1.6)
            ctx.set_source_rgba(1, 1, 1, 0.8)
            ctx.fill()
        if stage == 4:
            for x, y, r in ((cx + 28, 60, 9), (cx - 30, h / 2, 11), (cx + 26, h - 80, 8)):
                sparkle(ctx, x, y, r)
    return draw


for _s in range(1, 5):
    PICTURES["stichingscene/%d.png" % _s] = (90, CUT_LENGTH, stitched(_s))


# Needle, held at its anchor (0.5, 0.9); the stitch is tested 160 left of and 10 below
# the anchor, so the needle lies across the picture with its point there and the
# thread trailing from the eye to the right.  340 x 100: anchor (170, 90).
NEEDLE = (340, 100)
NEEDLE_TIP = (10, 80)        # picture points, origin bottom-left
NEEDLE_EYE = (118, 86)


@pic("stichingscene/niddle.png", *NEEDLE)
def needle(ctx, w, h):
    """A slim curved needle, small beside the stitch it makes, held by a chunky toy grip
    under the finger; the thread loops below, clear of the spot it points at."""
    tx, ty = NEEDLE_TIP[0], h - NEEDLE_TIP[1]
    ex, ey = NEEDLE_EYE[0], h - NEEDLE_EYE[1]
    # the thread from the eye, in a short loop under the grip
    ctx.move_to(ex, ey)
    ctx.curve_to(ex + 30, ey + 40, ex + 70, ey + 70, ex + 110, ey + 62)
    ctx.curve_to(ex + 140, ey + 56, ex + 150, ey + 76, ex + 170, ey + 80)
    stroke(ctx, P["blue"], 4)
    # the needle: a gentle arc from its point to the eye
    for width, colour in ((6 + 2 * LINE * 0.7, INK), (6, lighter(P["grey"], 0.2))):
        ctx.move_to(tx, ty)
        ctx.curve_to(tx + 30, ty + 10, ex - 40, ey + 10, ex, ey)
        stroke(ctx, colour, width)
    ctx.move_to(tx + 16, ty + 2)
    ctx.curve_to(tx + 40, ty + 6, ex - 44, ey + 5, ex - 12, ey - 1)
    stroke(ctx, (1, 1, 1), 1.6, 0.9)
    # the toy grip holding the needle's end, round and bright, under the finger
    rrect(ctx, ex - 6, 2, 76, 22, 11)
    soft_fill(ctx, P["teal"], shade=0.2, rim=0.4)
    for x in (ex + 14, ex + 30, ex + 46):
        ctx.move_to(x, 6)
        ctx.line_to(x, 20)
        stroke(ctx, darker(P["teal"], 0.25), 2.5, 0.8)
    circle(ctx, ex + 74, 13, 12)
    soft_fill(ctx, P["yellow"], shade=0.2, rim=0.5)
    gloss_spot(ctx, ex + 70, 9, 4, 3)


# The target mark of the stitching and of the lung treatment: where to work next glows
# in a dotted ring (no tick: a tick would read as done).
@pic("common/ok.png", 70, 70)
def target_mark(ctx, w, h):
    cx, cy = w / 2, h / 2
    soft_spot(ctx, cx, cy, w / 2, (1.0, 0.9, 0.45), 0.8)
    soft_spot(ctx, cx, cy, w * 0.22, (1.0, 1.0, 0.85), 0.95)
    for i in range(12):
        a = i * math.pi / 6
        circle(ctx, cx + math.cos(a) * 27, cy + math.sin(a) * 27, 3.6)
        fs(ctx, P["green"], shade=0, width=1.5)
    circle(ctx, cx, cy, 8)
    soft_fill(ctx, P["yellow"], shade=0.2, rim=0.4, width=2)


@pic("stichingscene/b1.png", 170, 120)
def bandage_roll(ctx, w, h):
    # a fat plaster roll in the plaster's own peach, centred so that it rolls along the
    # plaster's foot and no loose end lies over the chest; drawn low in its picture so that
    # at its place it lies wholly inside the tray's rim
    cx, cy = w / 2, h / 2 + 14
    circle(ctx, cx, cy, 42)
    soft_fill(ctx, P["peach"], shade=0.2)
    for r in (32, 24):
        circle(ctx, cx, cy, r)
        stroke(ctx, darker(P["peach"], 0.2), 2, 0.7)
    circle(ctx, cx, cy, 14)
    fs(ctx, lighter(P["cream"], 0.3), shade=0)
    for a in (0.4, 2.5, 4.6):
        red_cross(ctx, cx + 28 * math.cos(a), cy + 28 * math.sin(a), 5)
    gloss(ctx, cx - 16, cy - 24, 9, 5, 0.5)


# Bandage strip anchored at its top (307.6, 772): covers the wound down to ~352.
@pic("stichingscene/b2.png", 120, 420)
def bandage_strip(ctx, w, h):
    """A cheerful plaster over the stitches: soft peach strip, breathing holes, a cream pad
    with a red cross and little hearts at both ends."""
    rrect(ctx, 10, 10, w - 12, h - 12, 30)
    ctx.set_source_rgba(*darker(P["skin"], 0.4), 0.3)
    ctx.fill()
    rrect(ctx, 6, 4, w - 12, h - 8, 30)
    fs(ctx, P["peach"], shade=0.15)
    for y in range(24, h - 16, 22):
        for x in (20, w - 20):
            if 60 < y < h - 60:
                continue
            circle(ctx, x, y, 2.2)
            ctx.set_source_rgba(*darker(P["peach"], 0.25), 0.8)
            ctx.fill()
    rrect(ctx, 24, 64, w - 48, h - 128, 14)
    fs(ctx, P["cream"], shade=0.08, width=0.7 * LINE)
    red_cross(ctx, w / 2, h / 2, 22)
    for y in (34, h - 34):
        heart_path(ctx, w / 2, y - 8, 11)
        fs(ctx, P["pink"], shade=0.2, width=2)
    gloss(ctx, 28, 120, 6, 60, 0.4)


# ---- ear treatment ------------------------------------------------------------------
# Points named *_TIP, *_COTTON, *_JAWS, *_NOZZLE, *_END are in the picture's own node
# space (origin bottom-left, y up), as the scenes place children and probes.

def _cairo(h, p):
    """A node-space point of a picture of height h, in cairo coordinates."""
    return p[0], h - p[1]


def ear_outline(ctx):
    """The ear close-up: the rim runs round the whole working field (screen cairo space)."""
    ctx.move_to(40, 160)
    ctx.curve_to(80, 30, 300, 0, 430, 60)
    ctx.curve_to(540, 120, 545, 330, 515, 450)
    ctx.curve_to(495, 560, 440, 610, 415, 690)
    ctx.curve_to(385, 790, 270, 835, 180, 810)
    ctx.curve_to(80, 785, 10, 720, 5, 560)
    ctx.curve_to(0, 420, 5, 260, 40, 160)
    ctx.close_path()


# The canal where the water goes, at the water sprite's place (198.8, 481.1).
EAR_CANAL = (198.8, 481.1)


def _ear_hair(ctx, w):
    """The back of the head behind the ear: orange hair and a purple bobble at the edge."""
    hair = P["orange"]
    ctx.move_to(w, 0)
    ctx.line_to(430, 0)
    ctx.curve_to(520, 60, 580, 200, 575, 330)
    ctx.curve_to(572, 430, 600, 520, w, 560)
    ctx.close_path()
    fs(ctx, hair, shade=0.25)
    for k in range(5):
        ctx.move_to(470 + k * 30, 10)
        ctx.curve_to(540 + k * 20, 120, 590 + k * 10, 260, 600 + k * 8, 420 + k * 20)
        stroke(ctx, darker(hair, 0.2), 4, 0.6)
    gloss(ctx, 560, 150, 14, 60, 0.4)
    circle(ctx, 612, 60, 34)
    fs(ctx, P["purple"], shade=0.3)
    gloss(ctx, 600, 48, 10, 8, 0.6)


def _ear_side_hair(ctx):
    """Her orange hair sweeping back over the temple at the top left, behind the ear's rim,
    with a lit band and a few strands: it frames the close-up as her head."""
    hair = P["orange"]
    ctx.move_to(0, 0)
    ctx.line_to(330, 0)
    ctx.curve_to(250, 40, 150, 60, 90, 120)
    ctx.curve_to(50, 160, 20, 220, 0, 260)
    ctx.close_path()
    fs(ctx, hair, shade=0.25)
    for k in range(4):
        ctx.move_to(300 - k * 40, 6 + k * 4)
        ctx.curve_to(220 - k * 40, 40 + k * 10, 120 - k * 20, 80 + k * 20, 40 - k * 8, 150 + k * 26)
        stroke(ctx, darker(hair, 0.2), 4, 0.55)
    ctx.move_to(250, 16)
    ctx.curve_to(170, 40, 110, 70, 60, 120)
    stroke(ctx, lighter(hair, 0.45), 8, 0.55)


def _ear_cheek(ctx, smiling=False):
    """The hint of her cheek at the lower left, in front of the ear, with a blush and
    freckles; smiling, the cheek is rounder and rosier, with the crease of her smile."""
    ctx.move_to(0, 640)
    ctx.curve_to(70, 700, 150, 800, 170, 880)
    ctx.line_to(0, 880)
    ctx.close_path()
    fs(ctx, P["skin"], shade=0.12)
    soft_spot(ctx, 60, 830, 60, (1.0, 0.55, 0.62), 0.7 if smiling else 0.45)
    for x, y in ((40, 800), (62, 815), (30, 830), (86, 838)):
        circle(ctx, x, y, 3.2)
        ctx.set_source_rgba(*darker(P["skin3"], 0.1), 0.75)
        ctx.fill()
    if smiling:
        ctx.move_to(4, 834)
        ctx.curve_to(36, 832, 70, 824, 96, 808)
        stroke(ctx, darker(P["skin3"], 0.2), 0.7 * LINE)
        gloss(ctx, 48, 780, 20, 10, 0.5)


@pic("earscene/bg.png", 640, 960)
def ear_bg(ctx, w, h):
    """The sore ear close up: rim, fold, bowl and lobe, with her cheek and hair at the edges."""
    ear_close_up(ctx, w, h, well=False)


@pic("earscene/bg-well.png", 640, 960)
def ear_well(ctx, w, h):
    """The same ear cured, faded in over the sore one as the last spot is creamed: calm
    skin, a clean pale canal, a few twinkles and her cheek dimpled in a smile.  Drawn
    whole and opaque: an opaque picture is copied, one with clear parts is blended over
    its whole size, which made the scene's busiest frame three times as slow to draw."""
    ear_close_up(ctx, w, h, well=True)


def ear_close_up(ctx, w, h, well):
    skin_bg(ctx, w, h, darker(P["skin"], 0.05))
    # the pillow she lies on, under the tray: a lilac case with white dots
    ctx.rectangle(0, 880, w, 80)
    shaded(ctx, P["lilac"], shade=0.15)
    ctx.new_path()
    for i, x in enumerate(range(20, w, 44)):
        circle(ctx, x, 900 + (i % 2) * 22, 5)
        ctx.set_source_rgba(1, 1, 1, 0.8)
        ctx.fill()
    _ear_hair(ctx, w)
    _ear_side_hair(ctx)
    _ear_cheek(ctx, smiling=well)
    # the ear's soft shadow on the head, down and to the right
    ctx.save()
    ctx.translate(14, 16)
    ear_outline(ctx)
    ctx.set_source_rgba(*darker(P["skin"], 0.4), 0.3)
    ctx.fill()
    ctx.restore()
    ear_outline(ctx)
    fs(ctx, P["skin"], shade=0.15)
    ctx.save()
    ear_outline(ctx)
    ctx.clip()
    # rosy warmth deepening to the outer edge (sore), a faint healthy glow (cured);
    # light from the upper left
    g = cairo.RadialGradient(240, 400, 120, 260, 430, 560)
    g.add_color_stop_rgba(0, 1.0, 0.70, 0.68, 0.0)
    g.add_color_stop_rgba(1, 1.0, 0.58, 0.58, 0.18 if well else 0.55)
    ctx.set_source(g)
    ctx.paint()
    rim = lighter(P["skin"], 0.35)
    shadow = mix(P["skin2"], P["flesh"], 0.35)
    # the outer rim: a rolled, lit band over the top and down the back to the lobe
    helix = ((70, 215), (110, 70, 300, 40, 420, 92), (515, 145, 515, 330, 488, 440),
             (466, 545, 412, 600, 388, 690))
    scapha = ((118, 225), (160, 128, 312, 100, 402, 142), (470, 190, 468, 330, 448, 432),
              (428, 528, 380, 585, 352, 652))
    for path, colour, width, alpha in ((helix, rim, 54, 0.75), (scapha, shadow, 22, 0.75)):
        ctx.move_to(*path[0])
        for seg in path[1:]:
            ctx.curve_to(*seg)
        stroke(ctx, colour, width, alpha)
    # the fold inside the rim: a soft ridge with its shadow on the inner side
    fold = ((150, 250), (230, 160, 360, 160, 400, 260), (430, 340, 410, 470, 360, 540),
            (320, 600, 270, 640, 220, 650))
    for colour, width, dx, alpha in ((shadow, 30, 10, 0.55), (lighter(P["skin"], 0.25), 26, 0, 0.8)):
        ctx.move_to(fold[0][0] + dx, fold[0][1] + dx)
        for seg in fold[1:]:
            ctx.curve_to(*[v + dx for v in seg])
        stroke(ctx, colour, width, alpha)
    # the bowl round the canal, a warm hollow
    cx, cy = _cairo(h, EAR_CANAL)
    ctx.save()
    ctx.translate(cx + 14, cy + 6)
    ctx.scale(1, 1.3)
    soft_spot(ctx, 0, 0, 120, mix(P["skin3"], P["flesh"], 0.15 if well else 0.4), 0.45 if well else 0.75)
    ctx.restore()
    # the lobe, soft and rosy, with a shine
    soft_spot(ctx, 200, 750, 80, (1.0, 0.62, 0.66), 0.45)
    gloss(ctx, 160, 740, 26, 16, 0.35)
    ctx.restore()
    ear_outline(ctx)
    fs(ctx, None)
    gloss(ctx, 240, 58, 100, 13, 0.5)
    gloss(ctx, 500, 300, 9, 56, 0.35)
    # the canal: deep angry rose while sore, a clean soft shadow once cured; and the
    # little flap in front of it
    g = cairo.RadialGradient(cx + 6, cy + 6, 4, cx, cy, 64)
    if well:
        g.add_color_stop_rgb(0, *darker(P["skin3"], 0.35))
        g.add_color_stop_rgb(0.55, *mix(P["skin3"], P["skin2"], 0.5))
        g.add_color_stop_rgb(1, *P["skin2"])
    else:
        g.add_color_stop_rgb(0, *darker(P["organ"], 0.45))
        g.add_color_stop_rgb(0.55, *darker(P["flesh"], 0.3))
        g.add_color_stop_rgb(1, *mix(P["skin3"], P["flesh"], 0.5))
    ellipse(ctx, cx, cy, 54, 74)
    ctx.set_source(g)
    ctx.fill_preserve()
    stroke(ctx, darker(P["skin3"], 0.25), 3, 0.7)
    ctx.move_to(cx - 70, cy - 64)
    ctx.curve_to(cx - 36, cy - 70, cx - 30, cy + 60, cx - 68, cy + 66)
    ctx.curve_to(cx - 96, cy + 40, cx - 96, cy - 40, cx - 70, cy - 64)
    ctx.close_path()
    fs(ctx, mix(P["skin"], P["skin2"], 0.3), shade=0.25, width=2)
    gloss(ctx, cx - 78, cy - 30, 6, 14, 0.35)
    # the room's warm light from the upper left, the lower right in soft shade
    light_pool(ctx, 60, 60, 340, 280, (1.0, 0.95, 0.82), 0.22)
    g = cairo.RadialGradient(260, 380, 380, 260, 380, 760)
    g.add_color_stop_rgba(0, *darker(P["skin3"], 0.3), 0)
    g.add_color_stop_rgba(1, *darker(P["skin3"], 0.3), 0.35)
    ctx.rectangle(0, 0, w, 880)
    ctx.set_source(g)
    ctx.fill()
    if well:
        for x, y, r in ((cx + 40, cy - 80, 16), (300, 180, 20), (420, 420, 14), (150, 620, 18), (110, 330, 12),
                        (340, 700, 12)):
            sparkle(ctx, x, y, r)


WAX = (0.74, 0.60, 0.30)


def ear_dirt(n):
    """A lumpy clump of ear wax, each one a little different: a soft round body with
    bumps, darker grains and a dull shine."""
    def draw(ctx, w, h):
        rnd = random.Random(n * 7 + 3)
        cx, cy = w / 2 + rnd.uniform(-3, 3), h / 2 + rnd.uniform(-2, 2)
        r = 21 + n % 3 * 1.5
        ctx.save()
        ctx.translate(cx, cy)
        ctx.scale(1.18, 0.92)
        blob_path(ctx, 0, 0, r, 5 + n % 2, 0.12, n * 5 + 1)
        ctx.restore()
        path = ctx.copy_path()
        soft_fill(ctx, WAX, shade=0.28, rim=0.3)
        ctx.save()
        ctx.append_path(path)
        ctx.clip()
        for _ in range(7):
            circle(ctx, cx + rnd.uniform(-r, r), cy + rnd.uniform(-r * 0.6, r * 0.7), rnd.uniform(1.6, 3.2))
            ctx.set_source_rgba(*darker(WAX, 0.4), 0.7)
            ctx.fill()
        ctx.restore()
        gloss_spot(ctx, cx - r * 0.4, cy - r * 0.4, r * 0.28, r * 0.16, 0.5)
    return draw


for _n in range(1, 6):
    PICTURES["earscene/dirt/%d.png" % _n] = (70, 56, ear_dirt(_n))


@pic("earscene/lower-cut.png", 56, 40)
def sore(ctx, w, h):
    ellipse(ctx, w / 2, h / 2, w / 2 - 4, h / 2 - 6)
    fs(ctx, P["flesh"], shade=0.2)
    ctx.move_to(12, h / 2)
    ctx.line_to(w - 12, h / 2)
    stroke(ctx, P["organ"], 4)


@pic("earscene/pimple.png", 44, 44)
def pimple(ctx, w, h):
    circle(ctx, w / 2, h / 2, 16)
    fs(ctx, P["pink"], shade=0.3)
    circle(ctx, w / 2, h / 2 - 2, 6)
    fs(ctx, P["lemon"], shade=0, width=2)


for _n, _c in enumerate((P["green"], P["purple"], P["orange"], P["teal"]), 1):
    PICTURES["earscene/germ/%d.png" % _n] = (100, 100, (lambda c, n: lambda ctx, w, h: germ(ctx, w / 2, h / 2, 34, c, n, "grumpy"))(_c, _n))


# Water tool, a wash bottle held at its neck: anchor (0.75, 0.9) and the probe 70 right,
# 40 up of the finger, where the bent spout ends pointing down.
WATER_TOOL = (320, 560)
WATER_NOZZLE = (0.75 * 320 + 70, 0.9 * 560 + 40)


def wash_bottle(ctx, w, h, nozzle):
    """A squeeze bottle standing up under the finger: the body below and left of the
    finger, its cap at the finger and a bent spout that arcs over to the nozzle, which
    points down (the picture is large for the nozzle's place; the bottle fills only its
    upper right, the part that lies on screen at the tray place)."""
    nx, ny = nozzle
    # slim and low, so that parked on the tray it keeps clear of the ear's lobe
    cap = (nx - 100, ny + 66)           # the cap's top, just left of and under the finger
    bw, bh = 86, 126
    bx, by = cap[0] - bw / 2, cap[1] + 22
    # the spout: up from the cap, over, down to the nozzle
    for color, width in ((INK, 10 + 2 * LINE), (lighter(P["sky"], 0.6), 10)):
        ctx.move_to(cap[0] + 4, cap[1] - 2)
        ctx.curve_to(cap[0] + 8, ny - 14, nx - 4, ny - 14, nx, ny - 8)
        stroke(ctx, color, width)
    rrect(ctx, nx - 8, ny - 10, 16, 12, 4)
    fs(ctx, P["steel"], shade=0.1)
    # the cap and its ring
    rrect(ctx, cap[0] - 20, cap[1], 40, 26, 8)
    soft_fill(ctx, P["teal"], shade=0.2)
    # the body: a soft rounded bottle with a waist, a label and a shine
    ctx.move_to(bx + 18, by)
    ctx.line_to(bx + bw - 18, by)
    ctx.curve_to(bx + bw + 4, by + 8, bx + bw - 6, by + bh * 0.35, bx + bw - 2, by + bh * 0.55)
    ctx.curve_to(bx + bw + 4, by + bh * 0.8, bx + bw, by + bh, bx + bw - 24, by + bh)
    ctx.line_to(bx + 24, by + bh)
    ctx.curve_to(bx, by + bh, bx - 4, by + bh * 0.8, bx + 2, by + bh * 0.55)
    ctx.curve_to(bx + 6, by + bh * 0.35, bx - 4, by + 8, bx + 18, by)
    ctx.close_path()
    path = ctx.copy_path()
    soft_fill(ctx, P["sky"], shade=0.2, line=False)
    ctx.save()
    ctx.append_path(path)
    ctx.clip()
    ctx.rectangle(bx - 10, by + bh * 0.42, bw + 20, bh)       # the water inside
    ctx.set_source_rgba(*mix(P["sky"], P["blue"], 0.35), 0.55)
    ctx.fill()
    ctx.move_to(bx - 10, by + bh * 0.42)
    for k in range(7):
        ctx.rel_curve_to(8, -6, 12, -6, 20, 0)
    stroke(ctx, (1, 1, 1), 3, 0.7)
    ctx.restore()
    ctx.append_path(path)
    stroke(ctx)
    rrect(ctx, bx + 18, by + bh * 0.2, bw - 36, bh * 0.36, 10)
    fs(ctx, P["cream"], shade=0.05, width=3)
    red_cross(ctx, bx + bw / 2, by + bh * 0.38, 16)
    gloss_spot(ctx, bx + 20, by + bh * 0.5, 7, bh * 0.3, 0.6)


@pic("earscene/tool/1.png", *WATER_TOOL)
def water_tool(ctx, w, h):
    wash_bottle(ctx, w, h, _cairo(h, WATER_NOZZLE))


# Cleaner: held at its centre, the probe 100 above the finger on the cotton tip.
CLEANER = (50, 240)
CLEANER_COTTON = (25, 120 + 100)


def cotton_bud(ctx, w, h, tip_y):
    rrect(ctx, w / 2 - 4, tip_y, 8, h - tip_y - 20, 4)
    fs(ctx, P["white"], shade=0.1)
    for y in (tip_y, h - 20):
        ellipse(ctx, w / 2, y, 15, 19)
        fs(ctx, P["cream"], shade=0.15)


@pic("earscene/tool/2.png", *CLEANER)
def cleaner(ctx, w, h):
    cotton_bud(ctx, w, h, h - CLEANER_COTTON[1])


# Picker: held at its centre, the probe 70 above the finger where the jaws meet.
PICKER = (60, 170)
PICKER_JAWS = (30, 85 + 70)


def tweezers(ctx, w, h, closed, tip_y):
    g = 3 if closed else 15
    for sx in (-1, 1):
        poly(ctx, [(w / 2 + sx * 4, h - 8), (w / 2 + sx * 16, h - 30), (w / 2 + sx * g, tip_y),
                   (w / 2 + sx * (g - 5), tip_y - 2)])
        fs(ctx, P["steel"], shade=0.3)
    if closed:
        germ(ctx, w / 2, tip_y - 2, 11, P["green"], 2)


PICTURES["earscene/tool/4.png"] = (PICKER[0], PICKER[1], lambda c, w, h: tweezers(c, w, h, False, h - PICKER_JAWS[1]))
PICTURES["earscene/tool/4b.png"] = (PICKER[0], PICKER[1], lambda c, w, h: tweezers(c, w, h, True, h - PICKER_JAWS[1]))


# Laser: anchor (0.15, 0.9); its beam child is centred at LASER_BEAM in the laser's own
# space, i.e. 41 left of the finger. The beam picture runs from the laser's nozzle up
# and left to its end at the probe, 115 left of and 85 above the finger. The picture is
# tall (the beam child's place needs it) but its drawn body is short: below the handle
# it is see-through, so the held laser does not lie across the tray.
LASER = (120, 975)
LASER_BEAM = (-23.0, 877.0)
LASER_LIGHT = (170, 190)
_LASER_ANCHOR = (0.15 * LASER[0], 0.9 * LASER[1])
_LIGHT_ORIGIN = (LASER_BEAM[0] - LASER_LIGHT[0] / 2, LASER_BEAM[1] - LASER_LIGHT[1] / 2)
LASER_BEAM_END = (_LASER_ANCHOR[0] - 115 - _LIGHT_ORIGIN[0], _LASER_ANCHOR[1] + 85 - _LIGHT_ORIGIN[1])
# The nozzle's mouth, in the laser's space: at its left edge, level with the finger.
LASER_NOZZLE = (2.0, _LASER_ANCHOR[1] + 6)


LASER_BODY = 115            # drawn length of the body below the finger: it ends above the screen's edge


def laser_head(ctx, w, h):
    y = h - _LASER_ANCHOR[1]
    rrect(ctx, 30, y + 20, 40, LASER_BODY - 20, 16)
    fs(ctx, P["lilac"], shade=0.2)
    for k in range(3):
        rrect(ctx, 34, y + 56 + k * 18, 32, 9, 4.5)
        fs(ctx, lighter(P["lilac"], 0.4), shade=0, line=False)
    rrect(ctx, 8, y - 30, 74, 60, 20)
    fs(ctx, P["purple"], shade=0.3)
    nx, ny = _cairo(h, LASER_NOZZLE)
    ctx.save()
    ctx.translate(nx + 8, ny + 6)
    ctx.rotate(-math.pi / 4)
    rrect(ctx, -16, -9, 24, 18, 5)
    fs(ctx, P["steel"], shade=0.1)
    ctx.restore()
    circle(ctx, 50, y + 42, 8)
    fs(ctx, P["red"], shade=0)
    gloss(ctx, 47, y + 39, 3, 2, 0.8)


@pic("lungscene/lazer.png", *LASER)
def laser(ctx, w, h):
    laser_head(ctx, w, h)


@pic("lungscene/lazer-light.png", *LASER_LIGHT)
def laser_light(ctx, w, h):
    sx, sy = LASER_NOZZLE[0] - _LIGHT_ORIGIN[0], h - (LASER_NOZZLE[1] - _LIGHT_ORIGIN[1])
    ex, ey = _cairo(h, LASER_BEAM_END)
    g = cairo.LinearGradient(sx, sy, ex, ey)
    g.add_color_stop_rgba(0, 1, 0.2, 0.3, 0.35)
    g.add_color_stop_rgba(1, 1, 0.2, 0.3, 0.95)
    ctx.move_to(sx, sy)
    ctx.line_to(ex, ey)
    ctx.set_source(g)
    ctx.set_line_width(14)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.stroke()
    ctx.move_to(sx, sy)
    ctx.line_to(ex, ey)
    stroke(ctx, (1, 1, 1), 4, 0.85)
    star_path(ctx, ex, ey, 9)
    ctx.set_source_rgba(1, 1, 0.8, 0.95)
    ctx.fill()


# The laser's aim, shown while the laser is held: a dotted beam from the nozzle to a
# cross-hair round the working point, so the child sees where it burns from the first
# touch.  The picture is centred half way between the nozzle and the working point, at
# LASER_AIM_AT in the laser's own space; LASER_AIM_CROSS is the cross-hair's centre in
# the picture's own points (origin bottom-left).
LASER_AIM = (220, 200)
_PROBE_IN_LASER = (_LASER_ANCHOR[0] - 115, _LASER_ANCHOR[1] + 85)
LASER_AIM_AT = ((LASER_NOZZLE[0] + _PROBE_IN_LASER[0]) / 2, (LASER_NOZZLE[1] + _PROBE_IN_LASER[1]) / 2)
LASER_AIM_CROSS = (LASER_AIM[0] / 2 + _PROBE_IN_LASER[0] - LASER_AIM_AT[0],
                   LASER_AIM[1] / 2 + _PROBE_IN_LASER[1] - LASER_AIM_AT[1])
_AIM_NOZZLE = (LASER_AIM[0] / 2 + LASER_NOZZLE[0] - LASER_AIM_AT[0],
               LASER_AIM[1] / 2 + LASER_NOZZLE[1] - LASER_AIM_AT[1])


@pic("lungscene/lazer-aim.png", *LASER_AIM)
def laser_aim(ctx, w, h):
    sx, sy = _cairo(h, _AIM_NOZZLE)
    ex, ey = _cairo(h, LASER_AIM_CROSS)
    r = 30
    d = math.hypot(ex - sx, ey - sy)
    ux, uy = (ex - sx) / d, (ey - sy) / d
    ctx.move_to(sx, sy)
    ctx.line_to(ex - ux * r, ey - uy * r)
    ctx.set_dash([10, 8])
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    stroke(ctx, (1, 0.25, 0.35), 5, 0.85)
    ctx.set_dash([])
    circle(ctx, ex, ey, r)
    ctx.set_source_rgba(1, 0.3, 0.4, 0.18)
    ctx.fill_preserve()
    stroke(ctx, (1, 0.25, 0.35), 4, 0.95)
    circle(ctx, ex, ey, r + 3)
    stroke(ctx, (1, 1, 1), 2, 0.8)
    for a in range(4):
        ang = a * math.pi / 2
        ctx.move_to(ex + math.cos(ang) * (r - 12), ey + math.sin(ang) * (r - 12))
        ctx.line_to(ex + math.cos(ang) * (r + 8), ey + math.sin(ang) * (r + 8))
    stroke(ctx, (1, 0.25, 0.35), 3, 0.95)
    circle(ctx, ex, ey, 4)
    ctx.set_source_rgba(1, 1, 1, 0.95)
    ctx.fill()


# Cream tool: held at its centre, the probe 50 left and 80 up of the finger on the nozzle.
CREAM_TOOL = (120, 200)
CREAM_NOZZLE = (60 - 50, 100 + 80)


@pic("lungscene/5.png", *CREAM_TOOL)
def cream_tool(ctx, w, h):
    # a little shorter than the heart's tube: at the ear's tray place (x 583) the crimped
    # end stays clear of the right edge
    cream_tube(ctx, w, h, _cairo(h, CREAM_NOZZLE), 120)


@pic("lungscene/cream.png", 60, 60)
def cream_blob(ctx, w, h):
    ctx.translate(w / 2, h / 2)
    ctx.scale(1.25, 1.25)
    ctx.translate(-25, -25)
    cream_dab(ctx, 50, 50)


# Water frames: the stream runs from the frame's top right corner, where the spout
# stands when it pours, down into the canal at the frame's centre; it grows frame by frame.
WATER_FRAME = (120, 160)


def draw_water_frame(ctx, w, h, k):
    amount = k / 5
    ctx.move_to(w - 8, 8)
    ctx.curve_to(w - 20, 40, w / 2 + 10, h * 0.3, w / 2, h * (0.3 + 0.2 * amount))
    stroke(ctx, P["sky"], 8 + 3 * k, 0.85)
    ellipse(ctx, w / 2, h / 2, 10 + 6 * k, 8 + 5 * k)
    ctx.set_source_rgba(*P["sky"], 0.85)
    ctx.fill()
    for i in range(k):
        circle(ctx, w / 2 - 20 + i * 12, h / 2 - 18 - (i % 2) * 10, 4)
        ctx.set_source_rgba(1, 1, 1, 0.8)
        ctx.fill()


# ---- lung treatment ------------------------------------------------------------------

def lung_path(ctx, side):
    """One lung (side -1 left, 1 right), mirrored about the screen's middle (cairo space)."""
    def p(x, y):
        return (320 + side * (320 - x), y) if side > 0 else (x, y)
    pts = [(285, 110), (200, 55), (55, 170), (35, 420), (10, 620), (30, 770), (120, 772),
           (215, 776), (300, 730), (305, 640), (312, 500), (280, 300), (285, 110)]
    ctx.move_to(*p(*pts[0]))
    for i in range(1, len(pts) - 1, 3):
        ctx.curve_to(*p(*pts[i]), *p(*pts[i + 1]), *p(*pts[i + 2]))
    ctx.close_path()


def lungs(ctx, w, h, color, healthy):
    rrect(ctx, w / 2 - 16, 40, 32, 150, 12)                       # windpipe
    fs(ctx, lighter(color, 0.25) if healthy else P["pink"], shade=0.2)
    for k in range(1, 6):
        ctx.move_to(w / 2 - 14, 40 + k * 24)
        ctx.line_to(w / 2 + 14, 40 + k * 24)
    stroke(ctx, darker(color, 0.15), 3, 0.5)
    for side in (-1, 1):
        lung_path(ctx, side)
        fs(ctx, color, shade=0.22 if healthy else 0.2)
        ctx.save()
        lung_path(ctx, side)
        ctx.clip()
        # a soft shadow along the lower, outer edge gives each lung its roundness
        g = cairo.RadialGradient(320 + side * 150, 360, 60, 320 + side * 150, 420, 380)
        g.add_color_stop_rgba(0, *darker(color, 0.3), 0)
        g.add_color_stop_rgba(1, *darker(color, 0.3), 0.22 if healthy else 0.3)
        ctx.set_source(g)
        ctx.paint()
        for i in range(4):
            x0 = 320 + side * 30
            ctx.move_to(x0, 200 + i * 30)
            ctx.curve_to(320 + side * 110, 260 + i * 90, 320 + side * 150, 330 + i * 100, 320 + side * 170,
                         380 + i * 100)
            stroke(ctx, lighter(color, 0.45) if healthy else darker(color, 0.2), 4 if healthy else 3, 0.7)
        ctx.restore()
        lung_path(ctx, side)
        fs(ctx, None)
        if healthy:
            gloss(ctx, 320 + side * 190, 200, 34, 60, 0.45)
            gloss(ctx, 320 + side * 215, 300, 8, 14, 0.45)
            # no face: this picture fades in spot by spot, and a half-seen face would show
            # through the sick lungs; the cure's smile is the girl's own in her window
    if healthy:
        # fresh air curling in at the windpipe and sparkles round the lungs
        for sx in (-1, 1):
            ctx.move_to(w / 2 + sx * 30, 70)
            ctx.curve_to(w / 2 + sx * 70, 40, w / 2 + sx * 110, 90, w / 2 + sx * 80, 110)
            ctx.curve_to(w / 2 + sx * 60, 125, w / 2 + sx * 50, 100, w / 2 + sx * 66, 92)
            stroke(ctx, P["white"], 8, 0.85)
        for x, y, r in ((60, 120, 18), (586, 140, 16), (40, 660, 14), (600, 620, 18), (320, 720, 14)):
            star_path(ctx, x, y, r, 4, 0.4)
            fs(ctx, P["yellow"], shade=0, width=3)


# The lungs as they come in: dull and dusky under the dirt and the bumps.
LUNG_SICK = (0.80, 0.58, 0.62)
# The lungs once treated: bright, rosy and smiling; they fade in spot by spot over the sick ones.
LUNG_WELL = (1.0, 0.67, 0.76)


@pic("lungscene/bg.png", 640, 960)
def lung_bg(ctx, w, h):
    skin_bg(ctx, w, h)
    ellipse(ctx, w / 2, 410, 318, 390)
    fs(ctx, P["flesh"], shade=0.2)
    lungs(ctx, w, h, LUNG_SICK, False)
    theatre_light(ctx, 220, 300, 300, 340)
    # the drape leaves the whole of both lungs open
    drape(ctx, w, h, 30, field=(6, 30, w - 12, 760))


@pic("lungscene/lung-ok.png", 640, 960)
def lung_ok(ctx, w, h):
    lungs(ctx, w, h, LUNG_WELL, True)


# Dirt over the left lung at (153.3, 544.7): a bank of grey, fuzzy cold clouds over its
# middle, each with a soft dusty rim and a few specks, so it reads as dirt to clear away.
@pic("lungscene/dirt.png", 220, 300)
def lung_dirt(ctx, w, h):
    grey = (0.62, 0.63, 0.68)
    rnd = random.Random(5)
    puffs = [(rnd.uniform(55, w - 55), rnd.uniform(55, h - 55), rnd.uniform(0.7, 0.95)) for _ in range(7)]
    for x, y, s in puffs:                                        # the fuzzy halo first
        soft_spot(ctx, x, y, 78 * s, darker(grey, 0.1), 0.55)
    for x, y, s in puffs:
        ctx.save()
        ctx.translate(x, y)
        for dx, dy, r in ((-0.9, 0.15, 0.5), (-0.35, -0.25, 0.65), (0.35, -0.15, 0.6), (0.95, 0.2, 0.45),
                          (0.0, 0.3, 0.55)):
            circle(ctx, dx * 52 * s, dy * 52 * s, r * 52 * s)
        ctx.restore()
        shaded(ctx, grey, shade=0.22, alpha=0.92)
        ctx.new_path()
    for x, y, s in puffs:
        gloss(ctx, x - 14 * s, y - 18 * s, 18 * s, 8 * s, 0.3)
        for _ in range(4):
            circle(ctx, x + rnd.uniform(-30, 30) * s, y + rnd.uniform(-10, 22) * s, rnd.uniform(2, 3.5))
            ctx.set_source_rgba(*darker(grey, 0.4), 0.7)
            ctx.fill()


@pic("lungscene/bump-back.png", 56, 56)
def bump_back(ctx, w, h):
    circle(ctx, w / 2, h / 2, 24)
    fs(ctx, darker(P["flesh"], 0.2), shade=0.1)


# The trouble on the lung: small grumpy-silly germs, the ear's kind, clearly bad.
@pic("lungscene/bump.png", 56, 56)
def bump(ctx, w, h):
    # drawn as the ear's germs are shown (a 34-radius germ at 0.6), so both read alike
    ctx.translate(w / 2, h / 2)
    ctx.scale(0.6, 0.6)
    germ(ctx, 0, 0, 34, (0.55, 0.82, 0.30), 3, "grumpy")


# Suction pump: anchor (0.8, 0.8) on its bulb; a hose runs down to the nozzle at its
# lower left, pointing down, where the spray leaves (the spray child's place).  At its
# tray place (54.2, 122.2) the picture's left 22 points and nothing else lie off screen:
# the nozzle stands 18 in from both edges.
PUMP = (95, 140)
PUMP_NOZZLE = (40.0, 8.0)


@pic("lungscene/2.png", *PUMP)
def pump(ctx, w, h):
    """A round orange suction bulb at the finger, with its hose down to the nozzle."""
    nx, ny = _cairo(h, PUMP_NOZZLE)
    bx, by = 0.8 * w - 10, 0.2 * h + 12          # the bulb's centre, just under the finger
    for color, width in ((INK, 12 + 2 * LINE), (lighter(P["sky"], 0.3), 12)):
        ctx.move_to(bx - 14, by + 30)
        ctx.curve_to(bx - 20, by + 62, nx, ny - 66, nx, ny - 30)
        stroke(ctx, color, width)
    ctx.move_to(bx - 14, by + 30)
    ctx.curve_to(bx - 20, by + 62, nx, ny - 66, nx, ny - 30)
    ctx.save()
    ctx.translate(-3, -2)
    stroke(ctx, (1, 1, 1), 3, 0.6)
    ctx.restore()
    rrect(ctx, nx - 8, ny - 34, 16, 30, 6)        # the nozzle, pointing down
    fs(ctx, P["steel"], shade=0.2)
    rrect(ctx, nx - 10, ny - 6, 20, 6, 3)
    fs(ctx, darker(P["steel"], 0.2), shade=0)
    rrect(ctx, bx - 14, by + 20, 26, 14, 5)         # the bulb's collar
    fs(ctx, P["steel"], shade=0.2)
    ellipse(ctx, bx, by - 6, 26, 32)                # the bulb
    soft_fill(ctx, P["orange"], shade=0.25, rim=0.35)
    for k in (-1, 0, 1):
        ctx.move_to(bx + k * 10, by - 26)
        ctx.curve_to(bx + k * 13, by - 10, bx + k * 13, by + 4, bx + k * 10, by + 16)
    stroke(ctx, darker(P["orange"], 0.25), 3, 0.8)
    gloss_spot(ctx, bx - 10, by - 20, 7, 11, 0.7)


def tool_icon(ctx, n, cx, cy, s):
    """The ear treatment's instrument n (1 water, 2 cleaner, 3 laser, 4 picker, 5 cream)."""
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(s, s)
    ctx.set_line_width(LINE / s)
    if n == 1:
        ctx.scale(0.6, 0.6)
        ctx.translate(-240, -125)
        wash_bottle(ctx, *WATER_TOOL, _cairo(WATER_TOOL[1], WATER_NOZZLE))
    elif n == 2:
        ctx.rotate(0.6)
        ctx.translate(-CLEANER[0] / 2, -CLEANER[1] / 2)
        cotton_bud(ctx, *CLEANER, CLEANER[1] - CLEANER_COTTON[1])
    elif n == 3:
        ctx.rotate(-0.5)
        ctx.translate(-45, -(LASER[1] - _LASER_ANCHOR[1]) - 40)
        laser_head(ctx, *LASER)
    elif n == 4:
        ctx.rotate(0.5)
        ctx.translate(-PICKER[0] / 2, -PICKER[1] / 2)
        tweezers(ctx, *PICKER, True, PICKER[1] - PICKER_JAWS[1])
    else:
        ctx.translate(-60, -100)
        cream_tube(ctx, 120, 200, (20, 20))
    ctx.restore()
    ctx.set_line_width(LINE)


# ---- the patient's face in the close-ups -------------------------------------------------
# A round window in the lower right corner, above the cream tube's rest and below the bar's
# slide, shows who is being treated: poorly while the work goes on, beaming once cured (the
# well picture, the same size, fades in over the poorly one).
INSET = (104, 104)


def patient_inset(n, well):
    """Patient n's head and shoulders in a round, cream-rimmed window: the examinations'
    poorly resting face (the lung girl puffs for breath), or the cast's happy face."""
    def draw(ctx, w, h):
        cx, cy, r = w / 2, h / 2 - 1, w / 2 - 6
        soft_shadow(ctx, lambda: circle(ctx, cx, cy, r), dx=3, dy=4, blur=5, alpha=0.25)
        circle(ctx, cx, cy, r)
        fs(ctx, (0.99, 0.95, 0.86), shade=0.2)
        ctx.save()
        circle(ctx, cx, cy, r - 6)
        ctx.clip()
        sky = (0.80, 0.95, 0.86) if well else (0.82, 0.88, 0.97)
        g = cairo.LinearGradient(0, cy - r, 0, cy + r)
        g.add_color_stop_rgb(0, *lighter(sky, 0.3))
        g.add_color_stop_rgb(1, *sky)
        ctx.set_source(g)
        ctx.paint()
        R = r * 0.58
        hx, hy = cx, cy + R * 0.12
        cast.bust(ctx, n, hx, hy, R, "happy" if well else "calm")
        if not well:
            checkup.features(ctx, hx, hy, R, "neutral2" if n == 3 else "neutral")
        ctx.restore()
        circle(ctx, cx, cy, r - 6)
        stroke(ctx, darker((0.99, 0.95, 0.86), 0.25), 2, 0.8)
        circle(ctx, cx, cy, r)
        cast.outline(ctx)
        gloss(ctx, cx - r * 0.5, cy - r * 0.62, r * 0.28, r * 0.08, 0.5, angle=-0.7)
    return draw


for _dir, _n in (("earscene", 2), ("lungscene", 3)):
    PICTURES[_dir + "/face-poorly.png"] = (INSET[0], INSET[1], patient_inset(_n, False))
    PICTURES[_dir + "/face-well.png"] = (INSET[0], INSET[1], patient_inset(_n, True))
