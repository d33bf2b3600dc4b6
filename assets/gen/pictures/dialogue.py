"""Dialogue scene (animation/), celebration (last scene/) and the doctor figure with
its dress-up and medication room (doctor dressup/)."""
import math
import random

import cairo

from .draw import (registry, P, INK, LINE, rrect, ellipse, circle, poly, star_path, heart_path, fs, stroke, gloss, text,
                   fit_text, button, round_button, tick_shape, eyes, mouth, cheeks, sky_gradient, cloud, dots,
                   room, window, red_cross, lighter, darker, pill, bottle, syringe, light_pool)
from .finale import ailment_badge
from .mainscene import tree, flowers as flower_row
from . import cast

PICTURES, pic = registry()


# ---- doctor figure ------------------------------------------------------------
# The pieces' places in the dress-up and medication rooms (fractions of the screen); the
# celebration moves them all 100 down; the dialogue keeps the same offsets between the
# pieces (within a point) except the head, which sits 14 higher there.
ROOM = {"body": (0.470833, 0.401367), "head": (0.461719, 0.810547), "shoes": (0.496875, 0.085938),
        "pants": (0.468229, 0.332031), "coat": (0.468229, 0.614258)}
DIALOGUE_HEAD_RISE = ((0.535156 - 0.324219) - (0.810547 - 0.614258)) * 960


def offset(piece):
    """The piece's centre from the coat's centre, design points, x right and y down."""
    (fx, fy), (cx, cy) = ROOM[piece], ROOM["coat"]
    return (fx - cx) * 640, -(fy - cy) * 960


def figure_space(ctx, piece, w, h):
    """Draw in figure space (origin the coat's centre, y down) onto the piece's picture."""
    ox, oy = offset(piece)
    ctx.translate(w / 2 - ox, h / 2 - oy)


# Head children (head space, from its lower-left, y up): closed eyes (72.2, 69.6),
# hair (68.9, 64.9), cap (66.4, 149.3), lips (68, 67.5).  The face circle fills the head
# picture; the ears stand out past it, so the hair picture (wider) carries them.
HEAD = (144, 140)
FACE_R = 64
FACE_C = (72, 67)        # the eyes (0.04 R above the centre) fall on the closed eyes' child
EYES_C = (72.2, 69.6)
HAIR_AT = (68.9, 64.9)
HAIR = (170, 170)
# Cap: centred at (66.4, 149.3), 72 wide (the cap list on the side panel holds no wider,
# see PANEL); 68 high, its band rests on the crown at head y 119.3, where head and hair
# are about as wide as the cap.
CAP_AT = (66.4, 149.3)
CAP = (72, 68)
CAP_BAND = (CAP[0] / 2, 4)   # the middle of the band's lower edge, picture points from the bottom
CROWN = (CAP_AT[0], CAP_AT[1] - CAP[1] / 2 + CAP_BAND[1])   # where that point rests, head space
LIPS_AT = (68, 67.5)
LIPS = (130, 110)        # over the brows and the mouth: the dialogue's face change
EYECLOSE = (84, 30)

# The figure, in figure space (y down, from the coat's centre).  The face's centre in the
# rooms; in the dialogue it is DIALOGUE_HEAD_RISE higher and the collar shows more neck.
FACE = (offset("head")[0] + FACE_C[0] - HEAD[0] / 2, offset("head")[1] - (FACE_C[1] - HEAD[1] / 2))
X0 = -5.0                # the figure's middle line (the head sits 4..8 left of the coat's centre)
COLLAR_Y = -118          # the coat's top, under the chin (rooms: chin -121; dialogue: -135)
SHOULDER_Y = -100
HEM_Y = 110
# Sleeves: shoulder, elbow, cuff on the doctor's right (the figure's left); mirrored for
# the other arm, a little looser.  The hands come out of the cuffs.
ARMS = {-1: [(-64, -90), (-90, -26), (-88, 34)], 1: [(64, -90), (88, -24), (84, 36)]}
SLEEVE_W = (38, 32, 30)
HAND_LEN = FACE_R * 0.7
HIP_Y = 70               # the trousers start under the coat
ANKLE_Y = 238
SOLE_Y = 262             # the dialogue's screen bottom is 311 below the coat's centre
FOOT_DX = 22
# The soles in the dress-up room, design points (y up): where the title stands him.
DOCTOR_SOLE = ROOM["coat"][1] * 960 - SOLE_Y

# Picture sizes, each just large enough for its piece at its place (figure space):
# coat 232 x 236 spans -118..118 (the collar under the chin, the sleeves to x 110);
# body 240 x 700 from -146 (the neck behind the chin, also in the dialogue) down;
# trousers 130 x 362 from y 90 (under the coat, its box's top 28 below the coat's hem
# for the scenes' fitting rule) to the shoes; shoes 170 x 560 around their centre 507
# below the coat: the pair is drawn near its top, at the trousers' hem.
COAT = (232, 236)
BODY = (240, 700)
PANTS = (130, 362)
SHOES = (170, 560)

COAT_WHITE = (0.95, 0.97, 0.99)
SHIRT = (0.78, 0.90, 1.0)
TROUSERS = (0.30, 0.50, 0.86)
SHOE = (0.52, 0.33, 0.22)


def head_to_pic(hx, hy, centre, size):
    """Head-space point (y up) -> cairo coordinates of a child picture centred at `centre`."""
    return hx - (centre[0] - size[0] / 2), (centre[1] + size[1] / 2) - hy


@pic("doctor dressup/character/face.png", *HEAD)
def doctor_head(ctx, w, h):
    cx, cy = FACE_C[0], h - FACE_C[1]
    cast.head(ctx, cx, cy, FACE_R, adult=True)
    (lx, ey), (rx, _) = cast.eye_centres(cx, cy, FACE_R, adult=True)
    cast.eyes(ctx, (lx + rx) / 2, ey, FACE_R, adult=True)
    cast.brows(ctx, (lx + rx) / 2, ey, FACE_R, "calm", color=darker(cast.DOCTOR_HAIR, 0.1))
    # A small soft smile: it shows between the dialogue's listening faces, so it must read
    # kind there too; his warm smile is the glad face's.
    cast.doctor_mouth(ctx, cx, cy + cast.MOUTH_DY * FACE_R, FACE_R, "gentle")


@pic("doctor dressup/character/eye-close.png", *EYECLOSE)
def doctor_eyes_closed(ctx, w, h):
    cx, cy = head_to_pic(FACE_C[0], FACE_C[1], EYES_C, EYECLOSE)
    (lx, ey), (rx, _) = cast.eye_centres(cx, cy, FACE_R, adult=True)
    cast.eyes_shut(ctx, (lx + rx) / 2, ey, FACE_R, cy=cy, adult=True)


@pic("doctor dressup/character/hair.png", *HAIR)
def doctor_hair(ctx, w, h):
    cx, cy = head_to_pic(FACE_C[0], FACE_C[1], HAIR_AT, HAIR)
    ctx.save()                      # the ears, behind the head: only what stands out of it
    ctx.rectangle(0, 0, w, h)
    circle(ctx, cx, cy, FACE_R - 1)
    ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    ctx.clip()
    ctx.set_fill_rule(cairo.FILL_RULE_WINDING)
    cast.ears(ctx, cx, cy, FACE_R)
    ctx.restore()
    cast.hair_front(ctx, "doctor", cx, cy, FACE_R, cast.DOCTOR_HAIR)


def _sleeve(ctx, s, color, trim):
    """The sleeve on side s (-1 the figure's left on screen): a tube from the shoulder
    through the elbow to the cuff, with an elbow crease and a cuff band."""
    pts = [(X0 + x, y) for x, y in ARMS[s]]
    cast.tube(ctx, pts, SLEEVE_W)
    cast.soft_fill(ctx, color, shade=0.14, rim=0.28)
    (x1, y1), (x2, y2) = pts[1], pts[2]
    ux, uy = cast.unit(x1, y1, x2, y2)
    # crease on the inner side of the elbow
    ix, iy = x1 - s * SLEEVE_W[1] * 0.18, y1 + 2
    ctx.move_to(ix - s * 5, iy - 6)
    ctx.curve_to(ix, iy - 2, ix, iy + 2, ix - s * 4, iy + 8)
    ctx.set_source_rgb(*darker(color, 0.22))
    ctx.set_line_width(LINE * 0.6)
    ctx.stroke()
    # cuff band across the sleeve's end
    hw = SLEEVE_W[2] / 2 + 1
    nx, ny = -uy, ux
    a = (x2 - ux * 9, y2 - uy * 9)
    poly(ctx, [(a[0] + nx * hw, a[1] + ny * hw), (x2 + nx * hw, y2 + ny * hw),
               (x2 - nx * hw, y2 - ny * hw), (a[0] - nx * hw, a[1] - ny * hw)])
    cast.soft_fill(ctx, trim, shade=0.12, rim=0.2, width=LINE * 0.8)


def coat_shape(ctx):
    """The coat's outline without its sleeves: collar, shoulders, flared hem, the V."""
    ctx.move_to(X0 - 22, COLLAR_Y)
    for s in (-1, 1):
        if s > 0:
            ctx.curve_to(X0 - 24, HEM_Y + 5, X0 + 24, HEM_Y + 5, X0 + 74, HEM_Y)
            ctx.curve_to(X0 + 70, 90, X0 + 62, 60, X0 + 62, 30)
            ctx.curve_to(X0 + 64, -10, X0 + 74, -60, X0 + 70, SHOULDER_Y + 4)
            ctx.curve_to(X0 + 62, -112, X0 + 40, -116, X0 + 22, COLLAR_Y)
        else:
            ctx.curve_to(X0 - 40, -116, X0 - 62, -112, X0 - 70, SHOULDER_Y + 4)
            ctx.curve_to(X0 - 74, -60, X0 - 64, -10, X0 - 62, 30)
            ctx.curve_to(X0 - 62, 60, X0 - 70, 90, X0 - 74, HEM_Y)
    ctx.line_to(X0, -50)
    ctx.close_path()


def coat(ctx, w, h, color, trim, stethoscope=True):
    """A doctor's coat in figure space (the same outline in every colour, so a chosen coat
    covers the one under it exactly)."""
    ctx.save()
    figure_space(ctx, "coat", w, h)
    coat_shape(ctx)
    cast.soft_fill(ctx, color, shade=0.14, rim=0.26)
    # placket, buttons and pockets
    ctx.move_to(X0, -50)
    ctx.line_to(X0, HEM_Y + 4)
    ctx.set_source_rgb(*darker(color, 0.25))
    ctx.set_line_width(LINE * 0.7)
    ctx.stroke()
    for y in (-30, 6, 42):
        circle(ctx, X0 + 7, y, 4.5)
        cast.soft_fill(ctx, trim, shade=0.2, rim=0.5, width=LINE * 0.6)
        circle(ctx, X0 + 5.8, y - 1.4, 1.4)
        ctx.set_source_rgba(1, 1, 1, 0.8)
        ctx.fill()
    for s in (-1, 1):               # hip pockets
        rrect(ctx, X0 + s * 34 - 15, 54, 30, 28, 6)
        cast.soft_fill(ctx, lighter(color, 0.25), shade=0.06, rim=0.1, width=LINE * 0.7)
        ctx.move_to(X0 + s * 34 - 13, 61)
        ctx.line_to(X0 + s * 34 + 13, 61)
        ctx.set_source_rgb(*darker(color, 0.18))
        ctx.set_line_width(LINE * 0.5)
        ctx.stroke()
    # a heart badge on the other side
    heart_path(ctx, X0 - 46, -60, 8)
    cast.soft_fill(ctx, P["red"], shade=0.2, rim=0.45, width=LINE * 0.6)
    # lapels along the V
    for s in (-1, 1):
        poly(ctx, [(X0 + s * 22, COLLAR_Y), (X0 + s * 44, -104), (X0 + s * 34, -86), (X0 + s * 40, -80),
                   (X0 + s * 4, -50), (X0, -50)])
        cast.soft_fill(ctx, darker(color, 0.05), shade=0.08, rim=0.2, width=LINE * 0.8)
    if stethoscope:
        _stethoscope(ctx)
    # breast pocket with two pens on the figure's left (screen right)
    for k, (pc, dx) in enumerate(((P["blue"], 38), (P["red"], 45))):
        rrect(ctx, X0 + dx - 3, -74 + k * 3, 6, 18, 3)
        cast.soft_fill(ctx, pc, shade=0.2, rim=0.3, width=LINE * 0.5)
    rrect(ctx, X0 + 28, -62, 30, 24, 6)
    cast.soft_fill(ctx, lighter(color, 0.25), shade=0.06, rim=0.1, width=LINE * 0.7)
    for s in (-1, 1):
        _sleeve(ctx, s, color, trim)
    ctx.restore()


def _stethoscope(ctx):
    tube = (0.35, 0.40, 0.55)
    ctx.move_to(X0 - 20, COLLAR_Y + 4)
    ctx.curve_to(X0 - 32, -90, X0 - 30, -60, X0 - 22, -40)
    ctx.move_to(X0 + 20, COLLAR_Y + 4)
    ctx.curve_to(X0 + 30, -96, X0 + 34, -72, X0 + 40, -52)
    path = ctx.copy_path()
    ctx.new_path()
    for wdt, col in ((6 + LINE * 1.2, INK), (6, tube), (2, lighter(tube, 0.5))):
        ctx.append_path(path)
        ctx.set_source_rgb(*col)
        ctx.set_line_width(wdt)
        ctx.stroke()
    circle(ctx, X0 - 21, -34, 9)        # chest piece
    cast.soft_fill(ctx, P["steel"], shade=0.25, rim=0.6, width=LINE * 0.7)
    circle(ctx, X0 - 21, -34, 4)
    ctx.set_source_rgb(*lighter(P["steel"], 0.5))
    ctx.fill()


COAT_COLORS = {1: COAT_WHITE, 2: P["sky"], 3: P["mint"], 4: P["pink"], 5: P["lilac"]}
COAT_TRIMS = {1: P["sky"], 2: P["blue"], 3: P["green"], 4: P["red"], 5: P["purple"]}

for _n, _c in COAT_COLORS.items():
    PICTURES["doctor dressup/coat/%d.png" % _n] = (COAT[0], COAT[1], (lambda c, t: lambda ctx, w, h: coat(ctx, w, h, c, t))(_c, COAT_TRIMS[_n]))


@pic("doctor dressup/character/body.png", *BODY)
def doctor_body(ctx, w, h):
    """Under the coat: the neck, the shirt and tie in the coat's V, and the hands that
    come out of the cuffs."""
    figure_space(ctx, "body", w, h)
    cast.neck(ctx, X0, -146, -96, FACE_R)
    poly(ctx, [(X0 - 30, -124), (X0 + 30, -124), (X0 + 30, -40), (X0 - 30, -40)])
    cast.soft_fill(ctx, SHIRT, shade=0.1, rim=0.2, width=LINE * 0.8)
    poly(ctx, [(X0 - 7, -110), (X0 + 7, -110), (X0 + 10, -64), (X0, -54), (X0 - 10, -64)])   # tie
    cast.soft_fill(ctx, P["red"], shade=0.16, rim=0.35, width=LINE * 0.7)
    poly(ctx, [(X0 - 9, -120), (X0 + 9, -120), (X0 + 6, -108), (X0 - 6, -108)])              # knot
    cast.soft_fill(ctx, darker(P["red"], 0.05), shade=0.1, rim=0.3, width=LINE * 0.7)
    for s in (-1, 1):               # shirt collar points beside the knot
        poly(ctx, [(X0 + s * 10, -124), (X0 + s * 24, -122), (X0 + s * 14, -104)])
        cast.soft_fill(ctx, lighter(SHIRT, 0.3), shade=0.05, rim=0.2, width=LINE * 0.7)
    for s in (-1, 1):
        pts = [(X0 + x, y) for x, y in ARMS[s]]
        (x1, y1), (x2, y2) = pts[1], pts[2]
        ang = math.atan2(y2 - y1, x2 - x1) + s * 0.18     # the hand turns a little out
        ux, uy = cast.unit(x1, y1, x2, y2)
        cast.hand(ctx, x2 - ux * 7, y2 - uy * 7, ang, HAND_LEN, thumb=s)


def _shoes(ctx):
    """Polished lace-ups, toes pointing out: a rounded toe cap, a stitched welt over a
    darker sole, laces on the instep and a shine on the toe."""
    for s in (-1, 1):
        ctx.save()
        ctx.translate(X0 + s * FOOT_DX, SOLE_Y)
        ctx.scale(s, 1)                 # the toes point out
        ctx.move_to(-16, 0)
        ctx.line_to(22, 0)
        ctx.curve_to(34, 0, 38, -10, 30, -17)
        ctx.curve_to(22, -24, 8, -27, -4, -27)
        ctx.curve_to(-16, -27, -22, -16, -16, 0)
        ctx.close_path()
        path = ctx.copy_path()
        cast.soft_fill(ctx, SHOE, shade=0.2, rim=0.35, line=False)
        ctx.save()
        ctx.append_path(path)
        ctx.clip()
        ctx.rectangle(-30, -6, 80, 10)   # the sole
        ctx.set_source_rgb(*darker(SHOE, 0.4))
        ctx.fill()
        ctx.move_to(-20, -8)             # the welt's stitches
        ctx.line_to(36, -8)
        ctx.set_source_rgba(*lighter(SHOE, 0.45), 0.9)
        ctx.set_line_width(1.4)
        ctx.set_dash([3, 3])
        ctx.stroke()
        ctx.set_dash([])
        ctx.move_to(12, -25)             # the toe cap's seam
        ctx.curve_to(17, -18, 17, -12, 14, -8)
        ctx.set_source_rgb(*darker(SHOE, 0.3))
        ctx.set_line_width(LINE * 0.5)
        ctx.stroke()
        ctx.restore()
        ctx.append_path(path)
        cast.outline(ctx)
        for k in range(3):               # laces on the instep
            y = -24 + k * 4.5
            ctx.move_to(-2, y)
            ctx.line_to(8, y + 1)
        ctx.set_source_rgb(*lighter(SHOE, 0.55))
        ctx.set_line_width(1.8)
        ctx.stroke()
        cast.gloss_spot(ctx, 22, -16, 8, 3.4, alpha=0.7)
        ctx.restore()


@pic("doctor dressup/character/shoes.png", *SHOES)
def doctor_shoes(ctx, w, h):
    figure_space(ctx, "shoes", w, h)
    _shoes(ctx)


@pic("doctor dressup/character/pent.png", *PANTS)
def doctor_pants(ctx, w, h):
    """Trousers down to the shoes, which they carry too: the dialogue hides the shoes
    picture, and where it shows it lies exactly under these."""
    figure_space(ctx, "pants", w, h)
    ellipse(ctx, X0, SOLE_Y, 70, 9)            # a soft shadow on the floor
    g = cairo.RadialGradient(X0, SOLE_Y, 0, X0, SOLE_Y, 70)
    g.add_color_stop_rgba(0, 0.25, 0.15, 0.3, 0.28)
    g.add_color_stop_rgba(1, 0.25, 0.15, 0.3, 0.0)
    ctx.set_source(g)
    ctx.fill()
    _shoes(ctx)
    # two legs with a shaded gap between them, falling straight to turned-up hems
    poly(ctx, [(X0 - 40, HIP_Y), (X0 + 40, HIP_Y), (X0 + 38, ANKLE_Y), (X0 + 4, ANKLE_Y), (X0 + 1, 124),
               (X0 - 1, 124), (X0 - 4, ANKLE_Y), (X0 - 38, ANKLE_Y)])
    cast.soft_fill(ctx, TROUSERS, shade=0.14, rim=0.22)
    poly(ctx, [(X0 - 1, 124), (X0 + 1, 124), (X0 + 4, ANKLE_Y), (X0 + 12, ANKLE_Y), (X0 + 6, 126)])
    ctx.set_source_rgba(*darker(TROUSERS, 0.35), 0.55)    # the inner leg in shade
    ctx.fill()
    for s in (-1, 1):
        x = X0 + s * 21
        ctx.move_to(x, 122)                              # the pressed crease
        ctx.line_to(x + s * 0.5, ANKLE_Y - 16)
        ctx.set_source_rgb(*darker(TROUSERS, 0.25))
        ctx.set_line_width(LINE * 0.6)
        ctx.stroke()
        ctx.move_to(x - 9, 128)                          # a lit stripe on the shin
        ctx.line_to(x - 9, ANKLE_Y - 20)
        ctx.set_source_rgba(1, 1, 1, 0.22)
        ctx.set_line_width(5)
        ctx.stroke()
        for y in (168, 176):                             # soft folds at the knee
            ctx.move_to(x - 10, y)
            ctx.curve_to(x - 4, y + 3, x + 4, y + 3, x + 10, y)
        ctx.set_source_rgba(*darker(TROUSERS, 0.3), 0.7)
        ctx.set_line_width(1.5)
        ctx.stroke()
        rrect(ctx, X0 + (s < 0) * -38 + (s > 0) * 4, ANKLE_Y - 12, 34, 12, 4)   # the turn-up
        cast.soft_fill(ctx, darker(TROUSERS, 0.08), shade=0.2, rim=0.3, width=LINE * 0.7)


# List items of the coat list: small coats (see the panel below for the width and the
# height).
COAT_ITEM = (60, 84)


def small_coat(ctx, x, y, width, n, stethoscope=True):
    """Coat n drawn `width` wide with its top-left corner at (x, y)."""
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(width / COAT[0], width / COAT[0])
    coat(ctx, COAT[0], COAT[1], COAT_COLORS[n], COAT_TRIMS[n], stethoscope)
    ctx.restore()


def coat_item(n):
    def draw(ctx, w, h):
        small_coat(ctx, 0, (h - COAT[1] * w / COAT[0]) / 2, w, n)
    return draw


for _n in range(1, 6):
    PICTURES["doctor dressup/coat/grid/%d.png" % _n] = (COAT_ITEM[0], COAT_ITEM[1], coat_item(_n))


def cap(ctx, w, h, n):
    """Cap n, its band's lower edge at CAP_BAND: it rests there on the crown."""
    b = h - CAP_BAND[1]          # bottom of the band
    soft = cast.soft_fill
    if n == 1:         # surgeon's cap: a soft dome with a tied band
        ctx.move_to(4, b - 8)
        ctx.curve_to(0, 4, w, 4, w - 4, b - 8)
        ctx.close_path()
        soft(ctx, P["mint"], shade=0.16, rim=0.35)
        for x in (22, 40, 54):       # folds
            ctx.move_to(x, b - 16)
            ctx.curve_to(x - 3, b - 30, x - 1, b - 40, x + 2, b - 48)
        ctx.set_source_rgb(*darker(P["mint"], 0.2))
        ctx.set_line_width(LINE * 0.5)
        ctx.stroke()
        rrect(ctx, 3, b - 16, w - 6, 16, 7)
        soft(ctx, darker(P["mint"], 0.08), shade=0.1, rim=0.25)
    elif n == 2:       # head mirror on a band
        rrect(ctx, 3, b - 13, w - 6, 13, 6)
        soft(ctx, P["grey"], shade=0.12, rim=0.3)
        circle(ctx, w / 2, b - 34, 23)
        soft(ctx, P["steel"], shade=0.2, rim=0.5)
        circle(ctx, w / 2, b - 34, 15)
        g = cairo.RadialGradient(w / 2 - 5, b - 40, 1, w / 2, b - 34, 15)
        g.add_color_stop_rgb(0, 1, 1, 1)
        g.add_color_stop_rgb(1, *P["bone"])
        ctx.set_source(g)
        ctx.fill_preserve()
        cast.outline(ctx, LINE * 0.7)
        circle(ctx, w / 2, b - 34, 4)
        ctx.set_source_rgb(*INK)
        ctx.fill()
    elif n == 3:       # nurse's cap with a cross
        ctx.move_to(5, b)
        ctx.line_to(12, 14)
        ctx.curve_to(24, 8, w - 24, 8, w - 12, 14)
        ctx.line_to(w - 5, b)
        ctx.curve_to(w - 24, b - 5, 24, b - 5, 5, b)
        ctx.close_path()
        soft(ctx, P["cream"], shade=0.1, rim=0.3)
        red_cross(ctx, w / 2, b - 28, 10)
    elif n == 4:       # sporty cap, the peak to one side
        ctx.move_to(6, b)
        ctx.curve_to(4, 16, w - 18, 16, w - 18, b)
        ctx.close_path()
        soft(ctx, P["red"], shade=0.18, rim=0.35)
        ellipse(ctx, w - 18, b - 3, 15, 6)
        soft(ctx, darker(P["red"], 0.12), shade=0.1, rim=0.2)
        circle(ctx, w / 2 - 8, 22, 4)
        soft(ctx, P["cream"], shade=0, rim=0.2, width=LINE * 0.6)
        heart_path(ctx, w / 2 - 6, b - 22, 8)
        soft(ctx, P["cream"], shade=0.05, rim=0.2, width=LINE * 0.6)
    else:              # flowery bandana
        ctx.move_to(4, b)
        ctx.curve_to(2, 8, w - 2, 8, w - 4, b)
        ctx.curve_to(w - 24, b - 4, 24, b - 4, 4, b)
        ctx.close_path()
        soft(ctx, P["lilac"], shade=0.16, rim=0.35)
        for x, y in ((20, b - 16), (36, b - 32), (52, b - 16)):
            star_path(ctx, x, y, 7, 5, 0.55)
            soft(ctx, P["lemon"], shade=0.05, rim=0.3, width=LINE * 0.5)


for _n in range(1, 6):
    PICTURES["doctor dressup/caps/%d.png" % _n] = (CAP[0], CAP[1], (lambda n: lambda ctx, w, h: cap(ctx, w, h, n))(_n))


def window_light(ctx, pts, alpha=0.4):
    """A window's warm light falling on a wall or floor: the polygon pts (its first point
    nearest the window), fading out away from the window."""
    poly(ctx, pts)
    y0, y1 = pts[0][1], max(y for _x, y in pts)
    g = cairo.LinearGradient(0, y0, 0, y1)
    g.add_color_stop_rgba(0, 1, 1, 0.85, alpha)
    g.add_color_stop_rgba(1, 1, 1, 0.85, 0.0)
    ctx.set_source(g)
    ctx.fill()


# ---- dress-up room ----------------------------------------------------------------

# The floor starts high enough for the doctor to stand on it: his soles rest on a round
# rug at y DRESS_SOLE from the top.
DRESS_FLOOR = 540
DRESS_SOLE = 960 - DOCTOR_SOLE


@pic("doctor dressup/bg-1.png", 640, 960)
def dress_bg(ctx, w, h):
    room(ctx, w, h, P["lilac"], P["sand"], DRESS_FLOOR, stripe=P["white"])
    # the window sits in the top left corner, above the cap button (its top at y 246)
    stepped_pool(ctx, 110, 130, 200, 170, alpha=0.4, steps=3)
    window(ctx, 24, 28, 160, 180)
    curtains(ctx, 24, 28, 160, 180)
    stepped_light(ctx, [(24, DRESS_FLOOR), (184, DRESS_FLOOR), (330, h), (10, h)])     # across the floor
    # the sign hangs top right, clear of the doctor's head and cap (x 223..367) and
    # above the side panel (its top at y 130 from the top): a coat hanger and the words
    rrect(ctx, 387, 39, 172, 60, 20)
    ctx.set_source_rgba(0.3, 0.2, 0.4, 0.18)
    ctx.fill()
    rrect(ctx, 384, 34, 172, 60, 20)
    fs(ctx, P["pink"], shade=0.2)
    _hanger(ctx, 412, 66, 20)
    fit_text(ctx, "DRESS UP", 488, 64, 30, 116)
    _mirror(ctx, 492, 318)
    rug(ctx, 300, DRESS_SOLE + 4, 210, 62)
    _plant(ctx, 70, 640)
    # the lower floor: a toy doctor's bag and a round pouf, clear of the tick button
    # (bottom right, x 533..640) and of the list buttons
    _doctor_bag(ctx, 130, 850)
    _pouf(ctx, 420, 830)


def stepped_pool(ctx, cx, cy, rx, ry, color=(1.0, 0.96, 0.82), alpha=0.35, steps=4):
    """A window's pool of light in a few soft flat steps: it reads as the gradient does
    and costs a fraction of its bytes in a shipped picture."""
    for i in range(steps):
        f = 1 - i / steps
        ellipse(ctx, cx, cy, rx * f, ry * f)
        ctx.set_source_rgba(*color, alpha / steps)
        ctx.fill()


def stepped_light(ctx, pts, alpha=0.4, steps=3):
    """window_light in flat steps that fade away from the window (pts as there)."""
    y0, y1 = pts[0][1], max(y for _x, y in pts)
    for i in range(steps):
        ctx.save()
        poly(ctx, pts)
        ctx.clip()
        ctx.rectangle(-10, y0, 2000, (y1 - y0) * (1 - i / steps))
        ctx.set_source_rgba(1, 1, 0.85, alpha / steps)
        ctx.fill()
        ctx.restore()


BAG = lighter(P["red"], 0.35)     # soft, so that it reads as furniture beside the buttons


def _doctor_bag(ctx, cx, foot):
    """A toy doctor's bag standing on the floor: a rounded red case with a handle, a
    clasp and a white cross."""
    ellipse(ctx, cx + 8, foot + 2, 70, 10)
    ctx.set_source_rgba(0.3, 0.2, 0.3, 0.18)
    ctx.fill()
    ctx.arc(cx, foot - 88, 22, math.pi, 2 * math.pi)          # the handle
    stroke(ctx, INK, 12)
    ctx.arc(cx, foot - 88, 22, math.pi, 2 * math.pi)
    stroke(ctx, darker(BAG, 0.2), 6)
    rrect(ctx, cx - 62, foot - 88, 124, 88, 24)
    fs(ctx, BAG, shade=0.0)
    rrect(ctx, cx - 62, foot - 88, 124, 26, 13)                 # the lid's rim
    fs(ctx, darker(BAG, 0.1), shade=0.0, width=LINE * 0.8)
    rrect(ctx, cx - 9, foot - 70, 18, 12, 4)                    # the clasp
    fs(ctx, (0.98, 0.84, 0.45), shade=0.1, width=2.5)
    red_cross(ctx, cx, foot - 30, 17, color=P["cream"])
    ctx.move_to(cx - 46, foot - 56)                             # a shine along the case
    ctx.line_to(cx - 46, foot - 16)
    stroke(ctx, (1, 1, 1), 5, alpha=0.35)


def _pouf(ctx, cx, foot):
    """A low round pouf in the wardrobe's pink, buttoned in the middle."""
    ellipse(ctx, cx + 8, foot + 4, 66, 12)
    ctx.set_source_rgba(0.3, 0.2, 0.3, 0.18)
    ctx.fill()
    ctx.move_to(cx - 60, foot - 50)
    ctx.line_to(cx - 58, foot - 8)
    ctx.curve_to(cx - 40, foot + 6, cx + 40, foot + 6, cx + 58, foot - 8)
    ctx.line_to(cx + 60, foot - 50)
    ctx.close_path()
    fs(ctx, darker(P["lilac"], 0.05), shade=0.0)
    ellipse(ctx, cx, foot - 50, 60, 18)
    fs(ctx, lighter(P["pink"], 0.15), shade=0.0)
    circle(ctx, cx, foot - 50, 4)
    fs(ctx, P["pink"], shade=0.1, width=2)
    for k in (-1, 1):
        ctx.move_to(cx + k * 30, foot - 40)
        ctx.curve_to(cx + k * 32, foot - 24, cx + k * 32, foot - 14, cx + k * 30, foot - 4)
    stroke(ctx, darker(P["lilac"], 0.2), 2)


def _hanger(ctx, x, y, s):
    ctx.arc(x, y - s * 0.75, s * 0.22, math.pi, math.pi * 2.3)
    ctx.move_to(x, y - s * 0.5)
    ctx.line_to(x - s, y + s * 0.25)
    ctx.line_to(x + s, y + s * 0.25)
    ctx.close_path()
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    stroke(ctx, INK, 3)


def _mirror(ctx, cx, cy):
    """A tall standing mirror beside the doctor: a carved wooden oval on a stand, a gilt
    bead round silvery glass that shows the room (wall stripes, the floor's line) and a
    soft, pale reflection of a figure, crossed by two broad shine bands."""
    for sx in (-1, 1):                          # the stand and its feet on the floor
        ctx.move_to(cx + sx * 30, cy + 120)
        ctx.line_to(cx + sx * 46, DRESS_FLOOR + 24)
        stroke(ctx, INK, 11)
        ctx.move_to(cx + sx * 30, cy + 120)
        ctx.line_to(cx + sx * 46, DRESS_FLOOR + 24)
        stroke(ctx, P["brown"], 5)
        ellipse(ctx, cx + sx * 46, DRESS_FLOOR + 25, 11, 5)
        fs(ctx, darker(P["brown"], 0.1), shade=0.1, width=2.5)
    ellipse(ctx, cx + 10, DRESS_FLOOR + 30, 70, 9)
    ctx.set_source_rgba(0.3, 0.2, 0.3, 0.16)
    ctx.fill()
    ellipse(ctx, cx + 7, cy + 9, 60, 140)      # its shadow on the wall
    ctx.set_source_rgba(0.3, 0.2, 0.4, 0.14)
    ctx.fill()
    ellipse(ctx, cx, cy, 60, 140)
    cast.soft_fill(ctx, lighter(P["brown"], 0.2), shade=0.18, rim=0.35)
    ellipse(ctx, cx, cy, 50, 129)               # the gilt bead
    ctx.set_source_rgb(0.98, 0.84, 0.45)
    ctx.set_line_width(5)
    ctx.stroke()
    ellipse(ctx, cx, cy, 46, 124)
    g = cairo.LinearGradient(cx - 46, cy - 124, cx + 30, cy + 124)
    g.add_color_stop_rgb(0, 0.90, 0.95, 1.0)
    g.add_color_stop_rgb(0.55, 0.80, 0.86, 0.96)
    g.add_color_stop_rgb(1, 0.86, 0.82, 0.94)
    ctx.set_source(g)
    ctx.fill_preserve()
    stroke(ctx, INK, LINE * 0.7)
    ctx.save()
    ellipse(ctx, cx, cy, 46, 124)
    ctx.clip()
    for x in range(int(cx) - 60, int(cx) + 60, 30):       # the wall behind, seen in the glass
        ctx.rectangle(x, cy - 130, 13, 200)
    ctx.set_source_rgba(*P["lilac"], 0.35)
    ctx.fill()
    ctx.rectangle(cx - 50, cy + 66, 100, 80)              # the floor behind, and its skirting
    ctx.set_source_rgba(*P["sand"], 0.7)
    ctx.fill()
    ctx.rectangle(cx - 50, cy + 62, 100, 6)
    ctx.set_source_rgba(1, 1, 1, 0.6)
    ctx.fill()
    ghost = (1, 1, 1, 0.5)                                # a soft reflection of the one before it
    circle(ctx, cx - 4, cy - 52, 19)
    ctx.set_source_rgba(*cast.SKIN, 0.55)
    ctx.fill()
    ctx.move_to(cx - 34, cy + 80)
    ctx.curve_to(cx - 36, cy - 8, cx - 26, cy - 28, cx - 4, cy - 28)
    ctx.curve_to(cx + 18, cy - 28, cx + 28, cy - 8, cx + 26, cy + 80)
    ctx.close_path()
    ctx.set_source_rgba(*ghost)
    ctx.fill()
    for dx, wd, al in ((-22, 20, 0.5), (8, 8, 0.45)):    # the shine bands
        poly(ctx, [(cx + dx - 40, cy + 60), (cx + dx - 40 + wd, cy + 60), (cx + dx + 36 + wd, cy - 90), (cx + dx + 36, cy - 90)])
        ctx.set_source_rgba(1, 1, 1, al)
        ctx.fill()
    ctx.restore()
    star_path(ctx, cx + 24, cy - 88, 10, inner=0.35)   # a twinkle on the glass
    ctx.set_source_rgba(1, 1, 1, 0.95)
    ctx.fill()
    star_path(ctx, cx - 22, cy + 44, 6, inner=0.35)
    ctx.set_source_rgba(1, 1, 1, 0.85)
    ctx.fill()
    for sx in (-1, 1):                          # carved scrolls beside the crest
        ctx.arc(cx + sx * 16, cy - 134, 7, 0, 2 * math.pi)
        fs(ctx, lighter(P["brown"], 0.3), shade=0.15, width=2.5)
    heart_path(ctx, cx, cy - 142, 12)           # a little heart on the frame's top
    cast.soft_fill(ctx, P["pink"], shade=0.1, rim=0.3, width=LINE * 0.6)


def _plant(ctx, x, foot):
    """A low potted plant against the wall at the left: background, nothing to tap."""
    ellipse(ctx, x + 6, foot + 2, 40, 7)
    ctx.set_source_rgba(0.3, 0.2, 0.3, 0.18)
    ctx.fill()
    for dx, dy, r in ((-20, -52, 18), (20, -52, 18), (0, -74, 20), (-10, -92, 13), (12, -90, 12)):
        circle(ctx, x + dx, foot + dy, r)
        cast.soft_fill(ctx, lighter(P["green"], 0.15), shade=0.25, rim=0.3, width=LINE * 0.8)
    poly(ctx, [(x - 24, foot - 44), (x + 24, foot - 44), (x + 18, foot), (x - 18, foot)])
    cast.soft_fill(ctx, lighter(P["purple"], 0.45), shade=0.2, rim=0.3, width=LINE * 0.8)
    heart_path(ctx, x, foot - 24, 7)
    ctx.set_source_rgba(1, 1, 1, 0.8)
    ctx.fill()


def curtains(ctx, x, y, w, h):
    """Soft pink curtains gathered at the window's sides, on a rod above it."""
    for sx, x0 in ((1, x - 14), (-1, x + w + 14)):
        ctx.move_to(x0, y - 8)
        ctx.line_to(x0 + sx * 42, y - 8)
        ctx.curve_to(x0 + sx * 20, y + h * 0.4, x0 + sx * 30, y + h * 0.7, x0 + sx * 36, y + h + 14)
        ctx.line_to(x0 - sx * 4, y + h + 14)
        ctx.close_path()
        cast.soft_fill(ctx, lighter(P["pink"], 0.2), shade=0.2, rim=0.3, width=LINE * 0.8)
        for k in (1, 2):                          # folds
            ctx.move_to(x0 + sx * 12 * k, y)
            ctx.curve_to(x0 + sx * 8 * k, y + h * 0.4, x0 + sx * 10 * k, y + h * 0.7, x0 + sx * 12 * k, y + h + 8)
        stroke(ctx, darker(P["pink"], 0.1), 2, alpha=0.6)
        rrect(ctx, x0 - 2 if sx > 0 else x0 - 28, y + h * 0.55, 30, 10, 5)   # the tie-back
        fs(ctx, P["purple"], shade=0.1, width=2)
    rrect(ctx, x - 22, y - 14, w + 44, 10, 5)     # the rod
    fs(ctx, P["brown"], shade=0.15, width=2.5)


def rug(ctx, cx, cy, rx, ry):
    """A round rug seen in perspective: a pink border, a cream field with a ring of
    little hearts, a soft shade at its front edge."""
    ellipse(ctx, cx + 6, cy + 8, rx, ry)
    ctx.set_source_rgba(0.35, 0.2, 0.3, 0.12)
    ctx.fill()
    ellipse(ctx, cx, cy, rx, ry)
    cast.soft_fill(ctx, P["pink"], shade=0.12, rim=0.25)
    ellipse(ctx, cx, cy, rx - 20, ry - 7)
    cast.soft_fill(ctx, P["cream"], shade=0.05, rim=0.2, width=LINE * 0.7)
    ellipse(ctx, cx, cy, rx - 30, ry - 11)
    ctx.set_source_rgba(*P["lilac"], 0.9)
    ctx.set_line_width(3)
    ctx.set_dash([10, 8])
    ctx.stroke()
    ctx.set_dash([])
    for k in range(12):
        a = k * math.pi / 6 + 0.26
        heart_path(ctx, cx + (rx - 10) * math.cos(a), cy + (ry - 3.5) * math.sin(a), 4)
        ctx.set_source_rgba(1, 1, 1, 0.85)
        ctx.fill()


# Side panel.  The two scroll views are its children at (-0.62 Pw + 20, 0.07 Ph - 20)
# and their items are centred at x = 0.1 w = 64 of the view, i.e. at 84 - 0.62 Pw in
# panel space.  An item of width I lies inside the panel when
# (84 + I / 2) / 1.62 <= Pw <= (84 - I / 2) / 0.62: for the 72-wide caps
# 74.1 <= Pw <= 77.4.  76 puts the items' centre at panel x 36.9 (screen x 600.9).
# Vertically the panel, centred at 480, ends above the tick button that shows under it
# (y 47..157) at 165 for Ph = 630; its view runs from 0.07 Ph - 20 = 24 to 1.07 Ph - 55
# = 619 (595 high).  The items stand on their place (anchor at their bottom), from 9.6
# up, 80 apart: four caps (76 high) or four coats (84 high) fit in the view, the fifth
# waits wholly above it until the list is scrolled.
PANEL = (76, 630)


@pic("doctor dressup/grid.png", *PANEL)
def dress_panel(ctx, w, h):
    """The wardrobe's open side: a wooden frame with a crown of a heart, a cream inside
    with a soft shade at its far side, little wooden shelves under the items."""
    wood = lighter(P["brown"], 0.35)
    rrect(ctx, 3, 3, w - 6, h - 6, 22)
    cast.soft_fill(ctx, wood, shade=0.2, rim=0.3)
    for y in range(40, h - 30, 46):             # the wood's grain
        ctx.move_to(6, y)
        ctx.curve_to(8, y + 10, 6, y + 20, 8, y + 30)
        ctx.move_to(w - 6, y + 20)
        ctx.curve_to(w - 8, y + 30, w - 6, y + 40, w - 8, y + 50)
    stroke(ctx, darker(wood, 0.15), 1.5)
    rrect(ctx, 10, 18, w - 20, h - 36, 14)
    g = cairo.LinearGradient(10, 0, w - 10, 0)
    g.add_color_stop_rgb(0, *P["cream"])
    g.add_color_stop_rgb(1, *darker(P["cream"], 0.08))
    ctx.set_source(g)
    ctx.fill_preserve()
    ctx.save()
    ctx.clip_preserve()
    g = cairo.LinearGradient(10, 0, w - 10, 0)       # a pink lining with a soft shade at its far side
    g.add_color_stop_rgb(0, *lighter(P["pink"], 0.55))
    g.add_color_stop_rgb(1, *lighter(P["pink"], 0.25))
    ctx.set_source(g)
    ctx.fill()
    for k, y in enumerate(range(34, h - 30, 26)):     # little hearts and dots printed on it
        x = w / 2 + (-12 if k % 2 else 12)
        heart_path(ctx, x, y, 5)
        ctx.set_source_rgba(1, 1, 1, 0.75)
        ctx.fill()
        circle(ctx, w - x, y, 2.2)
        ctx.set_source_rgba(*P["purple"], 0.3)
        ctx.fill()
    rrect(ctx, 10, 18, w - 20, 16, 8)                 # the shade under the top
    ctx.set_source_rgba(0.35, 0.2, 0.3, 0.12)
    ctx.fill()
    ctx.restore()
    stroke(ctx, INK, LINE * 0.8)
    heart_path(ctx, w / 2, 9, 7)
    cast.soft_fill(ctx, P["pink"], shade=0.1, rim=0.3, width=LINE * 0.5)
    # Shelves under the first four caps (their bottoms 33.7, 189.7, ... above the
    # panel's bottom, the lists' items 80 apart), each with its soft shadow.
    for k in range(4):
        y = h - 33.7 - 156 * k
        rrect(ctx, 11, y + 5, w - 22, 5, 2)
        ctx.set_source_rgba(0.35, 0.2, 0.15, 0.2)
        ctx.fill()
        rrect(ctx, 10, y, w - 20, 7, 3)
        fs(ctx, wood, shade=0.15, width=LINE * 0.5)


@pic("doctor dressup/cap-btn.png", 110, 110)
def cap_button(ctx, w, h):
    cx, cy, r = round_button(ctx, w, h, P["orange"])
    ctx.save()
    ctx.translate(cx - 32, cy - 36)
    ctx.scale(64 / CAP[0], 64 / CAP[0])
    cap(ctx, CAP[0], CAP[1], 1)
    ctx.restore()


@pic("doctor dressup/coat-btn.png", 110, 110)
def coat_button(ctx, w, h):
    cx, cy, r = round_button(ctx, w, h, P["blue"])
    small_coat(ctx, cx - 32, cy - 33, 64, 1, stethoscope=False)


# The done tick: a child of the card at CARD_TICK_CHILD; its picture reaches over the
# card's slip, where it draws a big green tick once the hint there has faded.
TICK = (120, 200)


@pic("doctor dressup/tick.png", *TICK)
def card_tick(ctx, w, h):
    from .finale import CARD, CARD_TICK_CHILD, SLIP_C
    x = SLIP_C[0] - (CARD_TICK_CHILD[0] - w / 2)
    y = SLIP_C[1] - ((CARD[1] - CARD_TICK_CHILD[1]) - h / 2)
    circle(ctx, x, y, 30)
    fs(ctx, P["green"], shade=0.25)
    tick_shape(ctx, x, y, 15, P["white"])


# ---- medication room -------------------------------------------------------------------

# The room's sign (x, y from the top, width, height): top right above the shelves, clear
# of the doctor's head and cap (x 223..367, up to 65 from the top) and of the next button
# that shows at the end (x 530..640).
PHARMACY_SIGN = (372, 24, 150, 52)

# The doctor stands behind the counter on the floor: his soles are at DRESS_SOLE from
# the top, as in the dress-up room.
MED_FLOOR = 600
MED_HIDDEN = 562         # below this the counter's picture covers the room


@pic("doctor dressup/bg-2.png", 640, 960)
def med_bg(ctx, w, h):
    room(ctx, w, h, P["mint"], P["sand"], MED_FLOOR, stripe=P["white"])
    # sunlight from a window on the left falls across the wall
    window(ctx, 150, 150, 110, 150)
    stepped_light(ctx, [(150, 300), (260, 300), (380, MED_FLOOR), (120, MED_FLOOR)], 0.35)
    ctx.save()
    ctx.translate(166, 0)
    ctx.scale(1.2, 1.2)
    _hanging_plant(ctx, 0, 104)
    ctx.restore()
    _wall_clock(ctx, 566, 404, 30)
    # the counter and the low table (doctor dressup/table.png, from 548 down) hide the
    # floor: a plain fill there costs no download (only its thin side strips show)
    ctx.rectangle(0, MED_HIDDEN, w, h - MED_HIDDEN)
    ctx.set_source_rgb(*darker(P["sand"], 0.04))
    ctx.fill()
    # the medicine cabinet behind the doctor: two shelves of bottles with their shadows
    rrect(ctx, 372, 96, 256, 250, 14)
    fs(ctx, lighter(P["brown"], 0.55), shade=0.12)
    for y in (182, 312):               # two shelves, the stock wholly inside the cabinet
        rrect(ctx, 380, y + 6, 240, 10, 4)
        ctx.set_source_rgba(0.2, 0.3, 0.25, 0.18)
        ctx.fill()
        rrect(ctx, 380, y, 240, 16, 6)
        fs(ctx, P["brown"], shade=0.1)
        for i in range(4):
            bottle(ctx, 405 + i * 58, y - 40, 36, 72, (P["blue"], P["pink"], P["orange"], P["purple"])[(i + y) % 4], label=True)
    # glass doors over the shelves: the stock behind them is the room's, not the child's
    # to take, so it sits softly under a pale pane with a sheen
    rrect(ctx, 380, 102, 240, 236, 10)
    ctx.set_source_rgba(*P["cream"], 0.42)
    ctx.fill()
    ctx.save()
    rrect(ctx, 380, 102, 240, 236, 10)
    ctx.clip()
    for x0, wd in ((400, 34), (446, 12), (520, 30), (560, 10)):
        poly(ctx, [(x0, 338), (x0 + wd, 338), (x0 + wd + 90, 102), (x0 + 90, 102)])
        ctx.set_source_rgba(1, 1, 1, 0.28)
        ctx.fill()
    ctx.restore()
    ctx.move_to(500, 104)
    ctx.line_to(500, 336)
    stroke(ctx, lighter(P["brown"], 0.3), 4)
    # the sign: a green pharmacy cross beside the word
    x, y, sw, sh = PHARMACY_SIGN
    rrect(ctx, x + 3, y + 5, sw, sh, 18)
    ctx.set_source_rgba(0.2, 0.3, 0.25, 0.2)
    ctx.fill()
    rrect(ctx, x, y, sw, sh, 18)
    fs(ctx, P["cream"], shade=0.1)
    red_cross(ctx, x + 21, y + sh / 2, 12, P["green"])
    fit_text(ctx, "PHARMACY", x + 38 + (sw - 44) / 2, y + sh / 2, 24, sw - 46, color=darker(P["green"], 0.3),
             outline=None)


def _wall_clock(ctx, cx, cy, r):
    """A round, smiling wall clock under the cabinet, clear of the medicines' places
    on the counter below: a friendly prop, its hands at a quarter past ten."""
    circle(ctx, cx + 3, cy + 5, r)
    ctx.set_source_rgba(0.2, 0.3, 0.25, 0.18)
    ctx.fill()
    circle(ctx, cx, cy, r)
    fs(ctx, P["lemon"], shade=0.15)
    circle(ctx, cx, cy, r * 0.78)
    fs(ctx, P["cream"], shade=0.05, width=2.5)
    for k in range(12):                      # hour dots
        a = k * math.pi / 6
        circle(ctx, cx + math.cos(a) * r * 0.64, cy + math.sin(a) * r * 0.64, 1.6 if k % 3 else 2.4)
        ctx.set_source_rgb(*darker(P["lemon"], 0.35))
        ctx.fill()
    for sx in (-1, 1):                       # a little smile of a face
        circle(ctx, cx + sx * r * 0.22, cy + r * 0.14, 1.8)
        ctx.set_source_rgb(*INK)
        ctx.fill()
    ctx.arc(cx, cy + r * 0.22, r * 0.16, 0.2 * math.pi, 0.8 * math.pi)
    stroke(ctx, INK, 2)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    for ang, ln in ((-2.4, 0.42), (-1.2, 0.56)):
        ctx.move_to(cx, cy)
        ctx.line_to(cx + math.cos(ang) * r * ln, cy + math.sin(ang) * r * ln)
        stroke(ctx, INK, 3)
    circle(ctx, cx, cy, 3)
    ctx.set_source_rgb(*P["red"])
    ctx.fill()


def _hanging_plant(ctx, cx, pot_y):
    """A friendly plant in a round pot hanging on cords from the ceiling, left of the
    doctor's cap and over the window's top, its leaves trailing down the frame's side."""
    for dx in (-14, 0, 14):                 # the cords, meeting at a ring above the pot
        ctx.move_to(cx, 0)
        ctx.line_to(cx + dx, pot_y - 12)
    stroke(ctx, darker(P["sand"], 0.35), 2)
    leaf = darker(P["green"], 0.05)
    for k, (dx, dy, ang) in enumerate(((-24, 8, 2.2), (-30, 28, 1.9), (-26, 48, 2.1), (22, 6, 0.9), (28, 24, 1.2))):
        ctx.save()                          # trailing leaves, lit from the upper left
        ctx.translate(cx + dx, pot_y + dy)
        ctx.rotate(ang)
        ellipse(ctx, 0, 0, 13, 7)
        fs(ctx, leaf if k % 2 else lighter(leaf, 0.2), shade=0.2, width=2.5)
        ctx.restore()
    for dx, dy, r in ((-10, -18, 11), (8, -20, 12), (0, -28, 10)):
        circle(ctx, cx + dx, pot_y + dy, r)  # the bushy top
        fs(ctx, lighter(leaf, 0.15), shade=0.25, width=2.5)
    ctx.move_to(cx - 20, pot_y - 12)        # the pot, a round terracotta bowl
    ctx.line_to(cx + 20, pot_y - 12)
    ctx.curve_to(cx + 20, pot_y + 8, cx + 10, pot_y + 14, cx, pot_y + 14)
    ctx.curve_to(cx - 10, pot_y + 14, cx - 20, pot_y + 8, cx - 20, pot_y - 12)
    ctx.close_path()
    fs(ctx, P["peach"], shade=0.25, width=3)
    rrect(ctx, cx - 22, pot_y - 15, 44, 7, 3)
    fs(ctx, darker(P["peach"], 0.08), shade=0.1, width=2.5)


# Counter and table in front of the doctor (the picture is centred at (320, 192), 440
# high: its top at 412, 548 from the top).  The doctor stands behind the counter: its top
# board (picture y 6..24) carries medicines 1-4 (their feet 416..444 up), its front hides
# his legs below the knees; the low table in front (its top at picture y ~217, screen
# ~195 up) carries medicines 5-9.
TABLE = (640, 440)
COUNTER_TOP = 6
TABLE_TOP = 210


@pic("doctor dressup/table.png", *TABLE)
def med_table(ctx, w, h):
    # the counter's front: panels and the pharmacy's cross, lit from the upper left
    rrect(ctx, 8, COUNTER_TOP + 10, w - 16, TABLE_TOP - COUNTER_TOP, 6)
    fs(ctx, darker(P["cream"], 0.04), shade=0.2)
    # calm boards, not panels: soft grooves in a darker tint, no outline, nothing that
    # looks like a slot or a button; a painted cross without ink high on the right
    for k in range(1, 8):
        x = 8 + k * (w - 16) / 8
        ctx.move_to(x, COUNTER_TOP + 26)
        ctx.line_to(x, TABLE_TOP - 14)
    stroke(ctx, darker(P["cream"], 0.13), 2)
    red_cross(ctx, 540, COUNTER_TOP + 62, 16, lighter(P["green"], 0.35))
    # the counter's top board with a soft shadow under its lip
    rrect(ctx, 8, COUNTER_TOP + 16, w - 16, 10, 4)
    ctx.set_source_rgba(0.2, 0.25, 0.2, 0.25)
    ctx.fill()
    rrect(ctx, 0, COUNTER_TOP, w, 18, 7)
    fs(ctx, lighter(P["brown"], 0.15), shade=0.2)
    gloss(ctx, 150, COUNTER_TOP + 5, 120, 2.5, 0.4)
    # the low table in front: a deep top the medicines stand on (its far edge higher than
    # their feet), a lip along its front, a soft shadow, the front with drawers
    rrect(ctx, 0, TABLE_TOP - 12, w, 48, 10)
    fs(ctx, lighter(P["brown"], 0.38), shade=0.15)
    gloss(ctx, 180, TABLE_TOP - 4, 140, 3, 0.4)
    rrect(ctx, 0, TABLE_TOP + 22, w, 14, 6)
    fs(ctx, lighter(P["brown"], 0.2), shade=0.2)
    rrect(ctx, 16, TABLE_TOP + 34, w - 32, 10, 4)
    ctx.set_source_rgba(0.25, 0.15, 0.1, 0.25)
    ctx.fill()
    rrect(ctx, 16, TABLE_TOP + 34, w - 32, h - TABLE_TOP - 40, 14)
    fs(ctx, lighter(P["brown"], 0.45), shade=0.2)
    # the table's front is plain planks with a quiet grain: no drawers, knobs or labels,
    # so the order cards stay the only things in the room that look touchable
    wood = darker(lighter(P["brown"], 0.45), 0.12)
    for y in (TABLE_TOP + 100, TABLE_TOP + 166):
        ctx.move_to(20, y)
        ctx.line_to(w - 20, y)
    stroke(ctx, wood, 2)
    rnd = random.Random(7)
    for _ in range(9):                           # grain: long soft waves
        x0, y0 = rnd.uniform(40, w - 200), rnd.uniform(TABLE_TOP + 56, h - 24)
        ctx.move_to(x0, y0)
        ctx.curve_to(x0 + 50, y0 - 4, x0 + 100, y0 + 4, x0 + 150, y0)
    stroke(ctx, wood, 1.5, alpha=0.5)
    # a cloth runner hangs over the front edge: flat pastel with a scalloped hem and a
    # row of little white dots, soft and friendly, nothing to press
    top, drop, n = TABLE_TOP + 36, 44, 10
    sw = (w - 32) / n
    ctx.move_to(16, top)
    ctx.line_to(w - 16, top)
    for k in range(n, 0, -1):
        x1 = 16 + k * sw
        ctx.line_to(x1, top + drop - 10)
        ctx.curve_to(x1 - sw * 0.1, top + drop + 6, x1 - sw * 0.9, top + drop + 6, x1 - sw, top + drop - 10)
    ctx.close_path()
    fs(ctx, lighter(P["mint"], 0.2), shade=0, width=LINE * 0.8)
    for k in range(n):
        circle(ctx, 16 + (k + 0.5) * sw, top + drop - 8, 4)
    ctx.set_source_rgba(1, 1, 1, 0.9)
    ctx.fill()


# The medicines, their hints and the order cards are drawn with the medication room
# (finale.py).


# ---- dialogue scene ----------------------------------------------------------------------

@pic("animation/bg.png", 640, 960)
def dialogue_bg(ctx, w, h):
    # a warm apricot wall over a honey wainscot: the room feels like a kind home
    room(ctx, w, h, lighter(P["peach"], 0.3), P["sand"], 640, stripe=P["white"])
    wain = lighter(P["brown"], 0.5)
    ctx.rectangle(0, 520, w, 106)
    ctx.set_source_rgb(*wain)
    ctx.fill()
    for x in range(40, w, 80):                                          # its boards, no ink
        ctx.move_to(x, 534)
        ctx.line_to(x, 622)
    stroke(ctx, darker(wain, 0.12), 2)
    rrect(ctx, -4, 510, w + 8, 16, 6)                                   # the rail
    fs(ctx, lighter(P["brown"], 0.3), shade=0.15, width=LINE * 0.8)
    stepped_pool(ctx, 160, 150, 230, 190, alpha=0.45, steps=3)          # the window's glow on the wall
    window(ctx, 60, 60, 200, 170)
    curtains(ctx, 60, 60, 200, 170)
    stepped_light(ctx, [(60, 640), (260, 640), (360, h), (0, h)])     # on the floor
    rug(ctx, 330, 800, 300, 90)
    rrect(ctx, 400, 34, 170, 116, 16)      # the red-cross sign, above the speech bubble
    fs(ctx, P["white"], shade=0.1)
    red_cross(ctx, 485, 92, 36)
    toy_chest(ctx, 336, 640)
    for x in (50, 600):                    # potted plants in the corners
        ellipse(ctx, x + 4, 644, 36, 7)
        ctx.set_source_rgba(0.3, 0.25, 0.35, 0.2)
        ctx.fill()
        poly(ctx, [(x - 26, 580), (x + 26, 580), (x + 20, 642), (x - 20, 642)])
        fs(ctx, P["pink"], shade=0.2)
        for dx, dy, r in ((-20, -8, 22), (20, -8, 22), (0, -34, 26), (-8, -56, 16)):
            circle(ctx, x + dx, 580 + dy, r)
            fs(ctx, P["green"], shade=0.3)


def toy_chest(ctx, cx, floor):
    """A low toy chest with a teddy on it between patient and doctor: it stays under
    the map button's place, which the thanks show above it."""
    ellipse(ctx, cx + 4, floor + 2, 52, 8)
    ctx.set_source_rgba(0.3, 0.25, 0.35, 0.2)
    ctx.fill()
    top = floor - 62
    rrect(ctx, cx - 46, top, 92, 62, 10)
    fs(ctx, lighter(P["orange"], 0.25), shade=0.2)
    for k in (1, 2):                          # planks
        ctx.move_to(cx - 44, top + k * 20)
        ctx.line_to(cx + 44, top + k * 20)
        stroke(ctx, darker(P["orange"], 0.05), 2, alpha=0.5)
    rrect(ctx, cx - 50, top - 8, 100, 16, 7)  # the lid
    fs(ctx, P["orange"], shade=0.2)
    star_path(ctx, cx, top + 34, 11)
    fs(ctx, P["yellow"], shade=0.1, width=2)
    # the teddy sits on the lid
    ty = top - 8
    for sx in (-1, 1):
        circle(ctx, cx + sx * 14, ty - 6, 8)          # legs
        fs(ctx, (0.78, 0.58, 0.40), shade=0.15, width=2.5)
    ellipse(ctx, cx, ty - 22, 18, 20)                 # body
    fs(ctx, (0.78, 0.58, 0.40), shade=0.2, width=2.5)
    ellipse(ctx, cx, ty - 18, 9, 10)
    fs(ctx, (0.93, 0.80, 0.64), shade=0, line=False)
    for sx in (-1, 1):
        circle(ctx, cx + sx * 13, ty - 60, 7)         # ears
        fs(ctx, (0.78, 0.58, 0.40), shade=0.1, width=2.5)
    circle(ctx, cx, ty - 48, 16)                      # head
    fs(ctx, (0.78, 0.58, 0.40), shade=0.2, width=2.5)
    ellipse(ctx, cx, ty - 43, 7, 5)
    fs(ctx, (0.93, 0.80, 0.64), shade=0, line=False)
    circle(ctx, cx, ty - 45, 2.5)
    fs(ctx, INK, shade=0, line=False)
    for sx in (-1, 1):
        circle(ctx, cx + sx * 6, ty - 52, 2.2)
        fs(ctx, INK, shade=0, line=False)
    heart_path(ctx, cx, ty - 26, 7)                   # a little red heart on his tummy
    fs(ctx, P["red"], shade=0.1, width=1.5)


def floor_shadow(ctx, cx, y, r):
    """A soft shadow on the floor under a standing figure's slippers (y: their line)."""
    ellipse(ctx, cx, y, r * 0.95, r * 0.16)
    ctx.set_source_rgba(0.45, 0.25, 0.35, 0.2)
    ctx.fill()


# Patient of the dialogue, centred at (164.6, 299.5).  Children (patient space):
# closed eyes (173.3, 485.2), mouths (178.3, 413.4).  The patient stands whole in its
# 340 x 600 picture, head radius P_R (the doctor's is 62): the eyes child fixes the
# head, the feet rest near the picture's bottom third.  The picture holds the eyes
# only; brows and mouth (the feeling) are the mouth children's.
PATIENT = (340, 600)
P_EYES = (173.3, 485.2)
P_LIPS = (178.3, 413.4)
P_R = 66
P_HEAD = (P_EYES[0], P_EYES[1] + cast.EYE_DY * P_R)    # head centre, patient space (y up)


# Where it hurts, head units from the head's centre (y down): the hand on the heart, on
# the left ear of the picture, on the chest; and the ailment's badge beside it, on the
# side away from the face, so a non-reader sees at once what is wrong.
SORE = {1: (0.12, 1.6), 2: (-1.35, 0.35), 3: (0.0, 1.78)}
AILMENT_BADGE = {1: (1.78, -0.3), 2: (-1.58, -0.9), 3: (1.78, -0.3)}   # wholly inside the picture
OUCH_AWAY = {1: math.pi * 1.22, 2: math.pi * 0.92, 3: math.pi * 1.22}   # where the strokes point (clear of the hands)
AILMENT = {1: "heart", 2: "ear", 3: "lungs"}


def ouch_lines(ctx, x, y, R, away):
    """Three short red strokes springing from a sore place: it hurts here."""
    for k in (-1, 0, 1):
        a = away + k * 0.55
        ctx.move_to(x + math.cos(a) * R * 0.42, y + math.sin(a) * R * 0.42)
        ctx.line_to(x + math.cos(a) * R * 0.62, y + math.sin(a) * R * 0.62)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    stroke(ctx, P["red"], max(4.0, R * 0.07))


def patient(n):
    def draw(ctx, w, h):
        cx, cy, R = P_HEAD[0], h - P_HEAD[1], P_R
        floor_shadow(ctx, cx, cy + R * 4.0, R)
        cast.standing(ctx, n, cx, cy, R, pose="sore")
        sx, sy = cx + SORE[n][0] * R, cy + SORE[n][1] * R
        bx, by = cx + AILMENT_BADGE[n][0] * R, cy + AILMENT_BADGE[n][1] * R
        ouch_lines(ctx, sx, sy, R, OUCH_AWAY[n])
        ailment_badge(ctx, AILMENT[n], bx, by, R * 0.62, (sx + R * 0.4, sy) if n != 2 else (sx, sy))
    return draw


def patient_well(n):
    """The thanks: the same child, well again, waving to the doctor (no sore place)."""
    def draw(ctx, w, h):
        floor_shadow(ctx, P_HEAD[0], h - P_HEAD[1] + P_R * 4.0, P_R)
        cast.standing(ctx, n, P_HEAD[0], h - P_HEAD[1], P_R, pose="wave", sore_ear=0)   # no ear is sore now
    return draw


for _n in range(1, 4):
    PICTURES["animation/characters/b-%d.png" % _n] = (PATIENT[0], PATIENT[1], patient(_n))
    PICTURES["animation/characters/b-%d-well.png" % _n] = (PATIENT[0], PATIENT[1], patient_well(_n))


@pic("animation/characters/eye-close.png", 96, 36)
def patient_eyes_closed(ctx, w, h):
    cast.eyes_shut(ctx, w / 2, h / 2, P_R, cy=h / 2 - cast.EYE_DY * P_R)


# The mouth children carry the whole feeling: brows, mouth and the tears of the walk-in.
# 140 x 220 centred at the mouths' place reaches up over the brows.
P_MOUTH = (140, 220)


def mouth_pic(feeling, crying):
    def draw(ctx, w, h):
        cx = w / 2 + (P_HEAD[0] - P_LIPS[0])
        cy = h / 2 - (P_HEAD[1] - P_LIPS[1])
        R = P_R
        if feeling in ("sad", "talk_sad"):
            # Worry that reads from across the room: steep brows and a deep, wide frown,
            # drawn larger than the everyday face (k) about the same places.
            k = 1.45
            (lx, ey), (rx, _) = cast.eye_centres(cx, cy, R)
            cast.brows(ctx, (lx + rx) / 2, ey + cast.BROW_DY * R * (1 - k), R * k, "sad", gap=rx - lx)
            cast.mouth(ctx, cx, cy + cast.MOUTH_DY * R, R * k, feeling)
        else:
            cast.face(ctx, cx, cy, R, feeling, with_eyes=False)
        if crying:
            (lx, ly), (rx, _) = cast.eye_centres(cx, cy, R)
            cast.tear(ctx, lx - R * 0.04, ly + R * 0.32, R * 1.25)
            cast.tear(ctx, rx + R * 0.06, ly + R * 0.22, R * 1.0)
    return draw


PICTURES["animation/characters/lips-close.png"] = P_MOUTH + (mouth_pic("happy", False),)
PICTURES["animation/characters/lips-open.png"] = P_MOUTH + (mouth_pic("talk_sad", True),)
PICTURES["animation/characters/sad.png"] = P_MOUTH + (mouth_pic("sad", True),)
# The thanks are said with the happy face's talking mouth (the thank-you state shows it
# in place of the worried one).
PICTURES["animation/characters/lips-open-happy.png"] = P_MOUTH + (mouth_pic("talk_happy", False),)


def doc_lips(kind):
    """The dialogue's face for the doctor: skin laid over the head's brows and smile,
    then brows whose inner ends lift (he cares for the patient) and his gentle closed
    smile or a soft talking mouth: kind, never a grin while a patient tells of pain."""
    def draw(ctx, w, h):
        cx, cy = head_to_pic(FACE_C[0], FACE_C[1], LIPS_AT, LIPS)
        R = FACE_R
        (lx, ey), (rx, _) = cast.eye_centres(cx, cy, R, adult=True)
        ex = (lx + rx) / 2
        my = cy + cast.MOUTH_DY * R

        def shapes():
            ellipse(ctx, cx, my + R * 0.02, R * 0.36, R * 0.17)
            for sx in (-1, 1):
                ellipse(ctx, ex + sx * cast.EYE_DX * R, ey + cast.BROW_DY * R - R * 0.02, R * 0.19, R * 0.085)
        cast.skin_patch(ctx, cx, cy, R, shapes)
        cast.nose(ctx, cx, cy, R, adult=True)      # the patch's top edge touches it
        if kind == "glad":          # the thanks: raised brows and his warm smile
            cast.brows(ctx, ex, ey, R, "happy", color=darker(cast.DOCTOR_HAIR, 0.1))
            cast.doctor_mouth(ctx, cx, my, R, "smile")
            return
        # listening: soft caring brows and his gentle smile, so he reads kind while a
        # patient tells of pain; talking, the same brows with his soft open mouth
        cast.brows(ctx, ex, ey, R, "worried", color=darker(cast.DOCTOR_HAIR, 0.1))
        cast.doctor_mouth(ctx, cx, my, R, "talk" if kind == "open" else "gentle")
    return draw


PICTURES["animation/characters/doc-lips-close.png"] = (LIPS[0], LIPS[1], doc_lips("close"))
PICTURES["animation/characters/doc-lips-open.png"] = (LIPS[0], LIPS[1], doc_lips("open"))
PICTURES["animation/characters/doc-lips-glad.png"] = (LIPS[0], LIPS[1], doc_lips("glad"))


# Speech bar at (316.7, 693.8); the label starts at x 39.5, y 720.8 with lines up to
# 576 wide (three lines of the 34-point type at most, 126 high), so the bubble is 600
# wide and its body (top 150 of 210) holds 657.8..783.8 with 9 points to spare.  The tail is
# short and blunt: its tip stays above the doctor's cap (the cap's top is 182 down the
# picture), over the cap's middle.  Unflipped it points right, down to the doctor;
# flipped, to the patient.
BAR = (600, 210)
BAR_BODY = 150
BAR_TIP = 172
BAR_TIP_X = 466


@pic("animation/characters/bar.png", *BAR)
def speech_bar(ctx, w, h):
    def body():
        rrect(ctx, 4, 4, w - 8, BAR_BODY, 44)

    def tail():
        ctx.move_to(BAR_TIP_X - 40, BAR_BODY - 6)
        ctx.curve_to(BAR_TIP_X - 24, BAR_BODY + 8, BAR_TIP_X - 8, BAR_TIP - 10, BAR_TIP_X, BAR_TIP)
        ctx.curve_to(BAR_TIP_X + 2, BAR_TIP - 14, BAR_TIP_X + 8, BAR_BODY + 6, BAR_TIP_X + 16, BAR_BODY - 6)
        ctx.close_path()
    # the body and the tail are filled one at a time so their overlap never cancels out
    for shape in (body, tail):                  # a soft shadow under them
        shape()
        ctx.save()
        ctx.translate(3, 5)
        ctx.set_source_rgba(0.25, 0.2, 0.4, 0.16)
        ctx.fill()
        ctx.restore()
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    for shape in (body, tail):                  # the outline, its inner half covered below
        shape()
        stroke(ctx, INK, LINE * 2)
    g = cairo.LinearGradient(0, 4, 0, BAR_BODY)
    g.add_color_stop_rgb(0, *P["cream"])
    g.add_color_stop_rgb(1, *darker(P["cream"], 0.05))
    for shape in (body, tail):
        shape()
        ctx.set_source(g)
        ctx.fill()
    gloss(ctx, 120, 22, 80, 8, 0.5)


@pic("animation/skip-btn.png", 170, 74)
def skip(ctx, w, h):
    """A quiet lilac pill drawn inset in its picture: clearly a button, but softer than
    the story's characters, so it never outshines them."""
    base = lighter(P["lilac"], 0.15)
    button(ctx, w, h, base, None, pad=12, r=20)
    ink = darker(P["purple"], 0.35)
    text(ctx, "SKIP", w / 2 - 14, h / 2 - 6, 22, color=ink, outline=None)
    for dx in (0, 11):
        poly(ctx, [(w - 58 + dx, h / 2 - 15), (w - 47 + dx, h / 2 - 6), (w - 58 + dx, h / 2 + 3)])
        fs(ctx, ink, shade=0, line=False)


# ---- celebration ----------------------------------------------------------------------------

@pic("last scene/bg-1 - Copy.png", 640, 960)
def party_bg(ctx, w, h):
    room(ctx, w, h, P["pink"], P["sand"], 700, stripe=P["white"])
    # warm party light: a glow on the wall behind the guests and a pool on the floor
    light_pool(ctx, 320, 430, 330, 240, alpha=0.3)
    light_pool(ctx, 320, 770, 300, 70, alpha=0.25)
    for row in range(2):
        ctx.move_to(0, 40 + row * 60)
        pts = [(x, 40 + row * 60 + 30 * math.sin(x / 640 * math.pi)) for x in range(0, 641, 64)]
        for x, y in pts:
            ctx.line_to(x, y)
        stroke(ctx, INK, 3)
        for i, (x, y) in enumerate(pts[:-1]):
            poly(ctx, [(x + 8, y), (x + 56, y + 2), (x + 32, y + 40)])
            fs(ctx, (P["sky"], P["lemon"], P["mint"], P["lilac"])[(i + row) % 4], shade=0, width=3)
    # the party floor: a round rug under the guests, confetti, presents at both sides
    ellipse(ctx, w / 2, 850, 330, 92)
    fs(ctx, P["lilac"], shade=0.15)
    ellipse(ctx, w / 2, 850, 280, 70)
    ctx.set_source_rgba(*lighter(P["lilac"], 0.45), 1)
    ctx.fill()
    ctx.save()
    ctx.set_dash([14, 12])
    ellipse(ctx, w / 2, 850, 305, 81)
    stroke(ctx, P["white"], 4)
    ctx.restore()
    rnd = random.Random(7)
    for _ in range(46):
        x, y = rnd.uniform(20, w - 20), rnd.uniform(735, h - 12)
        c = (P["pink"], P["lemon"], P["sky"], P["mint"], P["orange"], P["purple"])[rnd.randrange(6)]
        ctx.save()
        ctx.translate(x, y)
        ctx.rotate(rnd.uniform(0, math.pi))
        if rnd.random() < 0.5:
            ctx.rectangle(-6, -3, 12, 6)
        else:
            circle(ctx, 0, 0, 4)
        ctx.set_source_rgb(*c)
        ctx.fill()
        ctx.restore()
    # a party cake on the rug, in front of the doctor's feet: cream tiers, a heart on top
    cx, base = w / 2, 900
    ellipse(ctx, cx + 6, base + 4, 86, 14)
    ctx.set_source_rgba(0.4, 0.2, 0.3, 0.22)
    ctx.fill()
    ellipse(ctx, cx, base, 80, 14)
    fs(ctx, P["white"], shade=0.1)
    for (tw, th, y0, col) in ((120, 44, base - 8, P["pink"]), (84, 36, base - 50, P["cream"])):
        rrect(ctx, cx - tw / 2, y0 - th, tw, th, 12)
        fs(ctx, col, shade=0.2)
        ctx.move_to(cx - tw / 2 + 4, y0 - th + 8)
        for k in range(7):                  # icing drips
            x = cx - tw / 2 + 4 + (k + 0.5) * (tw - 8) / 7
            ctx.line_to(x, y0 - th + 8 + (10 if k % 2 else 4))
        ctx.line_to(cx + tw / 2 - 4, y0 - th + 8)
        stroke(ctx, P["white"], 4)
    heart_path(ctx, cx, base - 100, 16)
    fs(ctx, P["red"], shade=0.2)
    gloss(ctx, cx - 6, base - 104, 4, 3, 0.7)
    for dx in (-28, 28):                    # two candles with flames
        rrect(ctx, cx + dx - 4, base - 112, 8, 26, 3)
        fs(ctx, P["sky"], shade=0.1, width=2.5)
        ellipse(ctx, cx + dx, base - 120, 5, 8)
        fs(ctx, P["yellow"], shade=0, width=2)
    # presents stand on the floor in the corners, whole, each with its soft shadow
    for x, y, bw, bh, box, ribbon in ((60, 800, 92, 72, P["sky"], P["red"]), (40, 862, 64, 50, P["lemon"], P["purple"]),
                                      (584, 790, 96, 80, P["pink"], P["green"]), (606, 866, 56, 44, P["mint"], P["orange"])):
        ellipse(ctx, x + 6, y + bh / 2, bw * 0.62, 9)
        ctx.set_source_rgba(0.4, 0.2, 0.3, 0.22)
        ctx.fill()
        rrect(ctx, x - bw / 2, y - bh / 2, bw, bh, 8)
        fs(ctx, box, shade=0.25)
        rrect(ctx, x - bw / 2 - 5, y - bh / 2 - 4, bw + 10, 18, 6)
        fs(ctx, darker(box, 0.08), shade=0.15)
        rrect(ctx, x - 7, y - bh / 2 - 4, 14, bh + 4, 3)
        fs(ctx, ribbon, shade=0.1, width=3)
        for sx in (-1, 1):
            ctx.move_to(x, y - bh / 2 - 4)
            ctx.curve_to(x + sx * 22, y - bh / 2 - 28, x + sx * 28, y - bh / 2 - 4, x, y - bh / 2 - 4)
            fs(ctx, ribbon, shade=0.1, width=3)


# Guests: the three cured patients, happy, at the places of their closed-eyes children
# (picture sizes fix where those fall on screen), none covering another's body or face.
# c3 (eyes on screen (122.8, 520.4)) is the ear girl at the front left, waving with her
# outer arm, away from the doctor.  c1, 316 wide, brings the lung girl's eyes out to
# (565.2, 517.6), clear of the heart boy's side; she waves close beside her head, and her
# figure is drawn EYES1_DX left of those eyes (e1 draws its eyes as far left of its
# centre) so the waving hand stays wholly inside the right edge.  The heart boy (c2) stands a step behind, between
# the doctor's coat and the lung girl: his closed-eyes child sits 42.7 from c2's left
# edge, so e2 draws its eyes EYES2_DX right of its own centre and his face stands that
# far right of the child, room for a head of 46.  c2 150 x 676 puts his eyes at
# (440.1, 470.2), above the third bunch of flowers, which lands at (462, 378) (its top
# at 422, under his chin at 424): he holds it at his waist.
EYES2_DX = 40
EYES1_DX = -16
GUESTS = {1: ((316, 600), (133.5 + EYES1_DX, 512.0), 50, 3, "wave_up"),
          2: ((150, 676), (42.7 + EYES2_DX, 350.7), 46, 1, "bouquet"),
          3: ((314, 900), (156.8, 793.2), 60, 2, "wave_left")}


def guest(ctx, w, h, eyes_at, r, n, pose):
    cx, cy = eyes_at[0], h - eyes_at[1] - cast.EYE_DY * r
    floor_shadow(ctx, cx, cy + r * 4.0, r)
    cast.standing(ctx, n, cx, cy, r, pose=pose, mood="happy", sore_ear=0)     # cured: no ear is sore


for _k, (_sz, _e, _r, _n, _p) in GUESTS.items():
    PICTURES["last scene/c%d.png" % _k] = (_sz[0], _sz[1], (lambda e, r, n, p: lambda ctx, w, h: guest(ctx, w, h, e, r, n, p))(_e, _r, _n, _p))


def guest_eyes(r, dx=0):
    def draw(ctx, w, h):
        cast.eyes_shut(ctx, w / 2 + dx, h / 2, r, kind="happy", cy=h / 2 - cast.EYE_DY * r)
    return draw


PICTURES["last scene/e1.png"] = (90 - 2 * EYES1_DX, 30, guest_eyes(GUESTS[1][2], EYES1_DX))
PICTURES["last scene/e2.png"] = (72 + 2 * EYES2_DX, 26, guest_eyes(GUESTS[2][2], EYES2_DX))
PICTURES["last scene/e3.png"] = (110, 36, guest_eyes(GUESTS[3][2]))


@pic("last scene/flowers.png", 240, 200)
def flowers(ctx, w, h):
    for i, (x, c) in enumerate(((60, P["pink"]), (120, P["lemon"]), (180, P["lilac"]), (90, P["orange"]), (150, P["sky"]))):
        y = 70 if i < 3 else 40
        ctx.move_to(w / 2, h - 20)
        ctx.curve_to(w / 2, h - 80, x, y + 60, x, y)
        stroke(ctx, P["green"], 6)
        for k in range(6):
            a = k * math.pi / 3
            circle(ctx, x + 16 * math.cos(a), y + 16 * math.sin(a), 12)
            fs(ctx, c, shade=0.1, width=3)
        circle(ctx, x, y, 10)
        fs(ctx, P["yellow"], shade=0, width=3)
    poly(ctx, [(w / 2 - 40, h - 60), (w / 2 + 40, h - 60), (w / 2 + 20, h - 4), (w / 2 - 20, h - 4)])
    fs(ctx, P["sky"], shade=0.2)


# The balloons rise straight up from their party places (x 33, 171, 225, 405, 464, 574).
# Each is drawn BALLOON_DX to the side of its node, into the lanes between the faces
# (the guests' and the doctor's faces span about x 87..160, 258..332, 410..470 and
# 525..605), so a rising balloon and its short string pass beside a face, not over it.
BALLOON = (190, 200)
BALLOON_DX = {1: -4, 2: 22, 3: 3, 4: -33, 5: 34, 6: 50}
for _n, _c in enumerate((P["red"], P["blue"], P["yellow"], P["green"], P["purple"], P["orange"]), 1):
    def _balloon(ctx, w, h, c=_c, n=_n):
        x = w / 2 + BALLOON_DX[n]
        ctx.move_to(x, 104)
        ctx.curve_to(x - 10, 130, x + 10, 150, x, 176)
        stroke(ctx, INK, 2)
        poly(ctx, [(x - 7, 110), (x + 7, 110), (x, 98)])
        fs(ctx, c, shade=0, width=3)
        ellipse(ctx, x, 56, 33, 45)
        fs(ctx, c, shade=0.3)
        gloss(ctx, x - 12, 34, 8, 12, 0.5)
    PICTURES["last scene/baloon/%d.png" % _n] = (BALLOON[0], BALLOON[1], _balloon)

for _n, _c in enumerate((P["pink"], P["lemon"], P["sky"], P["mint"]), 1):
    def _confetti(ctx, w, h, c=_c, n=_n):
        if n % 2:
            star_path(ctx, w / 2, h / 2, w / 2 - 3)
        else:
            rrect(ctx, 6, 10, w - 12, h - 20, 4)
        fs(ctx, c, shade=0.1, width=3)
    PICTURES["last scene/baloon/particles/%d.png" % _n] = (30, 30, _confetti)
