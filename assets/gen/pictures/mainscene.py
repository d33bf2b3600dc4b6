"""Title screen, selection map, shared controls (common/, move/, thinkings/)."""
import math

from .draw import (mix, registry, P, INK, LINE, new, rrect, ellipse, circle, poly, star_path, heart_path, fs, stroke, gloss,
                   text, fit_text, button, round_button, tick_shape, cross_shape, eyes, mouth, cheeks,
                   sky_gradient, cloud, dots, room, window, red_cross, hand_pointer, lighter, darker, germ,
                   syringe, bottle, light_pool)
import cairo

from . import cast
from .finale import ailment_badge

PICTURES, pic = registry()


# Windows of the hospital (row, column) with a patient looking out, and who.
WINDOW_FACES = {(0, 0): 2, (0, 2): 1, (1, 0): 3}


def hospital(ctx, cx, base, w, h):
    """A friendly hospital block standing on `base`: sign with a cross, two rows of
    windows with flower boxes, a door under a striped awning."""
    x0 = cx - w / 2
    rrect(ctx, x0 + 10, base - h + 10, w, h, 18)                 # soft shadow
    ctx.set_source_rgba(*INK, 0.12)
    ctx.fill()
    rrect(ctx, x0, base - h, w, h, 18)
    fs(ctx, P["cream"], shade=0.14)
    rrect(ctx, x0 - 8, base - h - 6, w + 16, 26, 10)              # roof band
    fs(ctx, P["pink"], shade=0.2)
    rrect(ctx, cx - 48, base - h - 74, 96, 74, 16)                # sign
    fs(ctx, P["white"], shade=0.1)
    red_cross(ctx, cx, base - h - 37, 24)
    gloss(ctx, cx - 20, base - h - 60, 16, 5, 0.6)
    cols, ww, wh = 3, 48, 50
    gap = (w - cols * ww) / (cols + 1)
    for row in range(2):
        for col in range(cols):
            x = x0 + gap + col * (ww + gap)
            y = base - h + 44 + row * 86
            rrect(ctx, x, y, ww, wh, 10)
            fs(ctx, P["sky"], shade=0.35)
            face = WINDOW_FACES.get((row, col))
            if face:                      # a cured patient waves from the ward
                ctx.save()
                rrect(ctx, x, y, ww, wh, 10)
                ctx.clip()
                cast.bust(ctx, face, x + ww / 2, y + 21, 14, "calm")
                ctx.restore()
                rrect(ctx, x, y, ww, wh, 10)
                stroke(ctx)
            if not face:
                gloss(ctx, x + ww * 0.32, y + 13, 8, 5, 0.7)
                ctx.move_to(x + ww / 2, y)
                ctx.line_to(x + ww / 2, y + wh)
                stroke(ctx, INK, 3)
            rrect(ctx, x - 4, y + wh - 2, ww + 8, 10, 4)          # flower box
            fs(ctx, P["brown"], shade=0, width=3)
            for k in range(3):
                circle(ctx, x + 10 + k * 14, y + wh - 4, 5)
                fs(ctx, (P["pink"], P["lemon"], P["lilac"])[k], shade=0, width=2)
    dw, dh = 64, 86
    rrect(ctx, cx - dw / 2, base - dh, dw, dh + 6, 12)            # door
    fs(ctx, P["mint"], shade=0.25)
    ctx.move_to(cx, base - dh)
    ctx.line_to(cx, base)
    stroke(ctx, INK, 3)
    for sx in (-1, 1):
        circle(ctx, cx + sx * 8, base - dh / 2, 3.5)
        ctx.set_source_rgb(*INK)
        ctx.fill()
    for k in range(4):                                            # awning
        ax = cx - 48 + k * 24
        poly(ctx, [(ax, base - dh - 26), (ax + 24, base - dh - 26), (ax + 24, base - dh - 8), (ax + 12, base - dh - 2),
                   (ax, base - dh - 8)])
        fs(ctx, P["red"] if k % 2 == 0 else P["white"], shade=0.1, width=3)


def bush(ctx, x, y, r, color=None):
    color = color or P["green"]
    for dx, dy, k in ((-0.7, 0.15, 0.7), (0.7, 0.15, 0.7), (0, -0.2, 0.9)):
        circle(ctx, x + dx * r, y + dy * r, k * r)
    fs(ctx, color, shade=0.3)
    gloss(ctx, x - r * 0.3, y - r * 0.5, r * 0.25, r * 0.12, 0.35)


# Where the dress-up room shows the doctor's pieces (design points, y up) and the shoes'
# sole: the title composes the same pieces at the same places, so the title's doctor is
# the doctor the child dresses, in the first coat, as he waits in the dress-up room.
DOCTOR_PIECES = [("doctor dressup/character/body.png", (0.470833, 0.401367)),
                 ("doctor dressup/character/face.png", (0.461719, 0.810547)),
                 ("doctor dressup/character/shoes.png", (0.496875, 0.085938)),
                 ("doctor dressup/character/pent.png", (0.468229, 0.332031)),
                 ("doctor dressup/coat/1.png", (0.468229, 0.614258))]
DOCTOR_HEAD_CHILDREN = [("doctor dressup/character/hair.png", (0.107656, 0.067617))]
def doctor_figure(ctx, feet_x, feet_y, s):
    """The dress-up doctor, scaled by s, standing with his soles' middle at (feet_x, feet_y)."""
    from . import dialogue                # imported here: the two modules import each other
    pics = dialogue.PICTURES
    sole = dialogue.DOCTOR_SOLE           # his soles' height in the dress-up room

    def place(path, x, y):                # x, y: the piece's centre in design points, y up
        w, h, fn = pics[path]
        ctx.save()
        ctx.translate(x - w / 2, -(y - sole) - h / 2)
        ctx.new_path()
        fn(ctx, w, h)
        ctx.restore()
        ctx.new_path()

    ctx.save()
    ctx.translate(feet_x, feet_y)
    ctx.scale(s, s)
    ctx.translate(-0.47 * 640, 0)
    for path, (fx, fy) in DOCTOR_PIECES:
        x, y = fx * 640, fy * 960
        place(path, x, y)
        if path.endswith("face.png"):
            hw, hh, _ = pics[path]
            for child, (cx, cy) in DOCTOR_HEAD_CHILDREN:
                place(child, x - hw / 2 + cx * 640, y - hh / 2 + cy * 960)
    ctx.restore()
    ctx.set_line_width(LINE)


# Background of the title, 640 x 960.  The play button (86..346 x 583..713 from the top)
# and the store buttons (y 765..863) stand on the front lawn; the hospital stands back
# on the right, clear of them and below the rocking title; the doctor waits on the path
# in front of its door.
TITLE_LAWN = [(0, 548), (170, 532), (330, 566), (470, 600), (640, 586)]


@pic("mainscene/5.png", 640, 960)
def title_bg(ctx, w, h):
    sky_gradient(ctx, w, h, (0.55, 0.80, 0.98), (0.90, 0.96, 1.0))
    for k, r in enumerate((130, 100, 76)):                      # sun with a soft halo
        circle(ctx, 560, 96, r)
        ctx.set_source_rgba(1, 0.95, 0.6, 0.18 + 0.1 * k)
        ctx.fill()
    circle(ctx, 560, 96, 52)
    fs(ctx, P["lemon"], shade=0.15)
    for cx, cy, s in ((70, 360, 34), (250, 420, 26), (600, 300, 24)):
        cloud(ctx, cx, cy, s)
    # the far hill and its trees
    ctx.move_to(0, 500)
    ctx.curve_to(160, 430, 330, 470, 460, 500)
    ctx.curve_to(540, 520, 600, 470, 640, 460)
    ctx.line_to(640, 960)
    ctx.line_to(0, 960)
    ctx.close_path()
    fs(ctx, P["mint"], shade=0.15)
    for x, y, r in ((40, 470, 26), (110, 452, 20), (620, 452, 22)):
        rrect(ctx, x - 5, y, 10, r * 1.1, 3)
        fs(ctx, P["brown"], shade=0, width=3)
        circle(ctx, x, y - r * 0.2, r)
        fs(ctx, lighter(P["green"], 0.15), shade=0.3, width=3)
    # a lane over the hill with an ambulance coming, birds over it
    ctx.move_to(-10, 522)
    ctx.curve_to(120, 486, 260, 500, 390, 520)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    stroke(ctx, INK, 24)
    ctx.move_to(-10, 522)
    ctx.curve_to(120, 486, 260, 500, 390, 520)
    stroke(ctx, P["sand"], 24 - 2 * LINE)
    ambulance(ctx, 190, 496, 0.62)
    for bx, by, bs in ((150, 380, 9), (186, 364, 7), (330, 346, 8)):
        ctx.move_to(bx - bs, by)
        ctx.curve_to(bx - bs * 0.5, by - bs * 0.7, bx - 2, by - bs * 0.5, bx, by)
        ctx.curve_to(bx + 2, by - bs * 0.5, bx + bs * 0.5, by - bs * 0.7, bx + bs, by)
        stroke(ctx, INK, 2.5)
    hospital(ctx, 500, 640, 236, 236)
    # a flag on the roof and a balloon tied to the sign
    ctx.move_to(416, 398)
    ctx.line_to(416, 340)
    stroke(ctx, INK, 3)
    poly(ctx, [(417, 342), (452, 352), (417, 364)])
    fs(ctx, P["red"], shade=0.1, width=2.5)
    ctx.move_to(556, 372)
    ctx.curve_to(566, 350, 552, 330, 562, 312)
    stroke(ctx, INK, 2)
    ellipse(ctx, 564, 290, 18, 23)
    fs(ctx, P["pink"], shade=0.25, width=3)
    gloss(ctx, 558, 280, 5, 8, 0.6)
    # the front lawn
    (x0, y0), rest = TITLE_LAWN[0], TITLE_LAWN[1:]
    ctx.move_to(x0, y0)
    for (ax, ay), (bx, by) in zip(TITLE_LAWN, rest):
        mx = (ax + bx) / 2
        ctx.curve_to(mx, ay, mx, by, bx, by)
    ctx.line_to(640, 960)
    ctx.line_to(0, 960)
    ctx.close_path()
    fs(ctx, lighter(P["green"], 0.35), shade=0.18)
    # the hospital's foot stands on the lawn: redraw its lower band over the lawn's edge
    ctx.save()
    ctx.rectangle(380, 560, 240, 80)
    ctx.clip()
    hospital(ctx, 500, 640, 236, 236)
    ctx.restore()
    # the path from the door down the lawn
    ctx.move_to(478, 640)
    ctx.curve_to(470, 720, 420, 800, 380, 960)
    ctx.line_to(540, 960)
    ctx.curve_to(540, 820, 530, 720, 522, 640)
    ctx.close_path()
    fs(ctx, P["sand"], shade=0.1)
    for x, y, r in ((404, 646, 22), (598, 648, 24), (620, 760, 20)):
        bush(ctx, x, y, r)
    dots(ctx, 640, 200, 0, 1, P["white"], 0, 1)
    for i, (x, y) in enumerate(((30, 640), (40, 900), (372, 700), (580, 840), (220, 930), (400, 905))):
        for k in range(5):
            a = k * 2 * math.pi / 5
            circle(ctx, x + 7 * math.cos(a), y + 7 * math.sin(a), 6)
            ctx.set_source_rgb(*(P["pink"], P["lemon"], P["lilac"], P["white"], P["peach"], P["sky"])[i])
            ctx.fill()
        circle(ctx, x, y, 4)
        ctx.set_source_rgb(*P["yellow"])
        ctx.fill()
    # the doctor stands in front of the door: his own picture (mainscene/doctor.png)
    # with a soft shadow on the path here under his feet
    ellipse(ctx, TITLE_DOCTOR_FEET[0], TITLE_DOCTOR_FEET[1], 62, 11)
    ctx.set_source_rgba(0.25, 0.3, 0.2, 0.25)
    ctx.fill()


def ambulance(ctx, x, y, s):
    """A small ambulance, its wheels' line at y, facing right."""
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(s, s)
    rrect(ctx, -70, -66, 104, 56, 10)
    fs(ctx, P["cream"], shade=0.12)
    ctx.move_to(34, -54)
    ctx.line_to(58, -54)
    ctx.curve_to(72, -54, 78, -36, 78, -24)
    ctx.line_to(78, -10)
    ctx.line_to(34, -10)
    ctx.close_path()
    fs(ctx, P["cream"], shade=0.12)
    rrect(ctx, 42, -48, 24, 18, 4)
    fs(ctx, P["sky"], shade=0.3, width=3)
    ctx.rectangle(-70, -34, 148, 8)
    ctx.set_source_rgb(*P["red"])
    ctx.fill()
    red_cross(ctx, -18, -46, 11)
    rrect(ctx, -10, -78, 22, 12, 4)
    fs(ctx, P["blue"], shade=0.2, width=3)
    gloss(ctx, -5, -75, 6, 2.5, 0.7)
    for wx in (-44, 50):
        circle(ctx, wx, -8, 13)
        fs(ctx, P["dark"], shade=0, width=3)
        circle(ctx, wx, -8, 5)
        ctx.set_source_rgb(*P["grey"])
        ctx.fill()
    ctx.restore()


# The title's doctor: his own picture, so the scene can let him breathe.  His soles'
# middle stands at TITLE_DOCTOR_FEET (from the top) at scale TITLE_DOCTOR_SCALE; the
# picture's bottom edge is TITLE_DOCTOR_PAD below the soles.
TITLE_DOCTOR_FEET = (404, 884)
TITLE_DOCTOR_SCALE = 0.5
TITLE_DOCTOR = (150, 330)
TITLE_DOCTOR_PAD = 8


@pic("mainscene/doctor.png", *TITLE_DOCTOR)
def title_doctor(ctx, w, h):
    doctor_figure(ctx, w / 2, h - TITLE_DOCTOR_PAD, TITLE_DOCTOR_SCALE)


# Title text; rocks +-10 degrees at scale 0.9, so 560 wide stays on screen (504 points).
@pic("mainscene/text.png", 560, 260)
def title_text(ctx, w, h):
    rrect(ctx, 20, 30, w - 40, h - 60, 50)
    fs(ctx, P["white"], shade=0.1)
    text(ctx, "WARD", w / 2, 95, 86, P["red"], ow=10)
    text(ctx, "MEDIC", w / 2, 180, 86, P["blue"], ow=10)
    red_cross(ctx, 62, 70, 26)
    heart_path(ctx, w - 60, 70, 28)
    fs(ctx, P["pink"])


# Play button, centred at (215.8, 312.3): 260 wide keeps it on screen (86..346).  The
# triangle's tip stands clear of the label's "P" so the two read apart.
PLAY_BTN = (260, 130)
PLAY_TIP = (106, 66)         # the triangle's tip, picture points from the bottom-left
PLAY_LABEL_X = 180           # the label's centre


@pic("mainscene/play.png", *PLAY_BTN)
def play(ctx, w, h):
    button(ctx, w, h, P["green"], None)
    # a big rounded triangle, the sign every child knows for "go", with a soft shadow
    tx, ty = PLAY_TIP[0], h - PLAY_TIP[1]
    tri = [(tx - 64, ty - 38), (tx - 64, ty + 38), (tx, ty)]
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    poly(ctx, [(x + 3, y + 4) for x, y in tri])
    ctx.set_source_rgb(*darker(P["green"], 0.3))
    ctx.fill()
    poly(ctx, tri)
    fs(ctx, P["white"], shade=0)
    text(ctx, "PLAY", PLAY_LABEL_X, h / 2 - 4, 38)


# The store buttons ("mainscene/2.png", "mainscene/3.png") and the replay button are
# drawn with the celebration (finale.py): the same pictures serve the title.


# Quit dialog: its yes/no children sit at (169, 88) and (410, 88) in its own space,
# symmetric about x = 289.5, so the dialog is 580 wide; 88 up from the bottom puts
# the buttons (90 high) in its lower band, under the question.
@pic("mainscene/are-you-sure-you-to-quit.png", 580, 340)
def quit_dialog(ctx, w, h):
    rrect(ctx, 6, 10, w - 12, h - 16, 40)
    ctx.set_source_rgba(0, 0, 0, 0.15)
    ctx.fill()
    rrect(ctx, 4, 4, w - 12, h - 16, 40)
    fs(ctx, P["cream"], shade=0)          # flat: it pays for the buttons' clearer signs
    rrect(ctx, 24, 24, w - 52, 150, 28)
    fs(ctx, P["sky"], shade=0)
    text(ctx, "Are you sure", w / 2, 70, 42, P["white"])
    text(ctx, "you want to quit?", w / 2, 128, 42, P["white"])


# Dialog buttons: 180 x 90 each, 241 apart.
@pic("mainscene/yes.png", 180, 90)
def yes(ctx, w, h):
    button(ctx, w, h, P["green"], "YES")


@pic("mainscene/no.png", 180, 90)
def no(ctx, w, h):
    button(ctx, w, h, P["red"], "NO")


# Privacy button at (0.92 w, 0.05 h) = (588.8, 48): 80 wide stays inside the screen.
@pic("mainscene/qb.png", 80, 80)
def privacy(ctx, w, h):
    cx, cy, r = round_button(ctx, w, h, P["teal"])
    poly(ctx, [(cx, cy - 22), (cx + 18, cy - 14), (cx + 15, cy + 8), (cx, cy + 22), (cx - 15, cy + 8), (cx - 18, cy - 14)])
    fs(ctx, P["white"], shade=0)
    tick_shape(ctx, cx, cy, 9, P["teal"])


def map_icon(ctx, cx, cy, s):
    poly(ctx, [(cx - s, cy - s * 0.7), (cx - s * 0.33, cy - s * 0.9), (cx + s * 0.33, cy - s * 0.7),
               (cx + s, cy - s * 0.9), (cx + s, cy + s * 0.7), (cx + s * 0.33, cy + s * 0.9),
               (cx - s * 0.33, cy + s * 0.7), (cx - s, cy + s * 0.9)])
    fs(ctx, P["lemon"], shade=0.1)
    for x in (-0.33, 0.33):
        ctx.move_to(cx + x * s, cy - s * 0.8)
        ctx.line_to(cx + x * s, cy + s * 0.8)
    stroke(ctx)
    ctx.move_to(cx - s * 0.7, cy + s * 0.4)
    ctx.curve_to(cx - s * 0.2, cy - s * 0.2, cx + s * 0.1, cy + s * 0.5, cx + s * 0.55, cy - s * 0.3)
    ctx.set_dash([6, 6])
    stroke(ctx, P["red"], 4)
    ctx.set_dash([])
    cross_shape(ctx, cx + s * 0.55, cy - s * 0.35, s * 0.14)


# Map button of the dialogue, at (345.7, 578.7).
@pic("mainscene/map.png", 140, 140)
def map_button(ctx, w, h):
    cx, cy, r = round_button(ctx, w, h, P["blue"])
    map_icon(ctx, cx, cy + 4, r * 0.55)
    map_pin(ctx, cx + r * 0.3, cy - r * 0.08, r * 0.3)


def map_pin(ctx, x, y, s):
    """A red map pin whose point is at (x, y): "the map", "you are here"."""
    ctx.move_to(x, y)
    ctx.curve_to(x - s * 0.35, y - s * 0.6, x - s * 0.75, y - s * 0.95, x - s * 0.75, y - s * 1.35)
    ctx.arc(x, y - s * 1.35, s * 0.75, math.pi, 2 * math.pi)
    ctx.curve_to(x + s * 0.75, y - s * 0.95, x + s * 0.35, y - s * 0.6, x, y)
    ctx.close_path()
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    fs(ctx, P["red"], shade=0, width=max(2.5, s * 0.14))
    circle(ctx, x, y - s * 1.35, s * 0.3)
    ctx.set_source_rgb(*P["cream"])
    ctx.fill()


# ---- selection map -------------------------------------------------------------

@pic("selectionscene/bg.png", 640, 960)
def map_bg(ctx, w, h):
    sky_gradient(ctx, w, h, (0.72, 0.92, 0.78), (0.60, 0.86, 0.70))
    dots(ctx, w, h, 90, 7, P["white"], 0.25, 7)
    # sunlight from the upper left, tufts of grass, a pond with a duck
    light_pool(ctx, 0, 0, 700, 700, (1, 1, 0.85), 0.35)
    import random as _r
    rnd = _r.Random(11)
    for _ in range(70):
        x, y = rnd.uniform(10, w - 10), rnd.uniform(10, h - 10)
        for dx, dy in ((-5, -8), (0, -11), (5, -8)):
            ctx.move_to(x, y)
            ctx.line_to(x + dx, y + dy)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    stroke(ctx, (0.42, 0.72, 0.50), 2.5)
    ellipse(ctx, 520, 760, 74, 36)
    fs(ctx, (0.55, 0.80, 0.95), shade=0.2)
    ellipse(ctx, 520, 756, 56, 24)
    ctx.set_source_rgba(1, 1, 1, 0.3)
    ctx.fill()
    for dx in (-40, 30):
        ctx.move_to(520 + dx - 10, 766)
        ctx.curve_to(520 + dx - 4, 762, 520 + dx + 4, 762, 520 + dx + 10, 766)
    stroke(ctx, P["white"], 2.5)
    ellipse(ctx, 548, 752, 13, 8)           # the duck
    fs(ctx, P["yellow"], shade=0.15, width=2.5)
    circle(ctx, 558, 741, 7)
    fs(ctx, P["yellow"], shade=0.1, width=2.5)
    poly(ctx, [(564, 740), (572, 742), (564, 745)])
    fs(ctx, P["orange"], shade=0, width=1.5)
    circle(ctx, 559, 739, 1.6)
    ctx.set_source_rgb(*INK)
    ctx.fill()
    # winding path that links the five entries (dress-up -> heart -> ear -> lung -> medication)
    pts = [(293, 960 - 161), (133, 960 - 405), (503, 960 - 495), (253, 960 - 772), (524, 960 - 786)]
    ctx.move_to(*pts[0])
    for a, b in zip(pts, pts[1:]):
        mx = (a[0] + b[0]) / 2
        ctx.curve_to(mx, a[1], mx, b[1], b[0], b[1])
    ctx.set_source_rgb(*INK)
    ctx.set_line_width(54)
    ctx.stroke_preserve()
    ctx.set_source_rgb(*P["sand"])
    ctx.set_line_width(54 - 2 * LINE)
    ctx.stroke_preserve()
    ctx.set_dash([14, 18])
    ctx.set_source_rgb(*P["white"])
    ctx.set_line_width(5)
    ctx.stroke()
    ctx.set_dash([])
    ctx.set_line_width(LINE)
    # Trees and flowers keep clear of the houses and of the stars under them.
    for i, (x, y) in enumerate(((60, 80), (612, 330), (40, 700), (600, 600), (40, 930), (420, 930), (600, 930), (320, 40))):
        tree(ctx, x, y, 30 + (i % 3) * 6)
    for x, y in ((430, 300), (90, 860), (80, 330)):
        flowers(ctx, x, y)
    for x, y, c, a in ((474, 270, P["pink"], -0.3), (132, 826, P["lilac"], 0.25), (118, 300, P["lemon"], 0.1)):
        butterfly(ctx, x, y, c, a)


def butterfly(ctx, x, y, color, ang):
    """A small butterfly over the flowers: two pairs of round wings and a dark body."""
    ctx.save()
    ctx.translate(x, y)
    ctx.rotate(ang)
    for sx in (-1, 1):
        ellipse(ctx, sx * 8, -4, 8, 7)
        fs(ctx, color, shade=0, width=2.5)
        ellipse(ctx, sx * 6, 6, 5, 4.5)
        fs(ctx, darker(color, 0.08), shade=0, width=2.5)
    ellipse(ctx, 0, 1, 2.2, 8)
    ctx.set_source_rgb(*INK)
    ctx.fill()
    for sx in (-1, 1):
        ctx.move_to(0, -6)
        ctx.line_to(sx * 5, -13)
    stroke(ctx, INK, 1.6)
    ctx.restore()


def tree(ctx, x, y, r):
    ellipse(ctx, x + r * 0.3, y + r * 0.9, r * 0.9, r * 0.25)     # its shadow on the grass
    ctx.set_source_rgba(0.15, 0.35, 0.2, 0.2)
    ctx.fill()
    rrect(ctx, x - 7, y, 14, r * 0.9, 4)
    fs(ctx, P["brown"], shade=0)
    circle(ctx, x, y - r * 0.3, r)
    fs(ctx, P["green"], shade=0.3)
    gloss(ctx, x - r * 0.35, y - r * 0.75, r * 0.3, r * 0.2, 0.35)


def flowers(ctx, x, y):
    for i, c in enumerate((P["pink"], P["lemon"], P["lilac"])):
        fx, fy = x + i * 22, y + (i % 2) * 10
        for k in range(5):
            a = k * 2 * math.pi / 5
            circle(ctx, fx + 7 * math.cos(a), fy + 7 * math.sin(a), 6)
            ctx.set_source_rgb(*c)
            ctx.fill()
        circle(ctx, fx, fy, 4)
        ctx.set_source_rgb(*P["yellow"])
        ctx.fill()


def entry_base(ctx, w, h, color):
    """House-shaped map entry: a shingled roof, a cream wall with boards, a soft shadow
    on the grass; the lower 60 px carry the stars."""
    ellipse(ctx, w / 2 + 4, h - 62, w / 2 - 18, 10)
    ctx.set_source_rgba(0.15, 0.35, 0.2, 0.22)
    ctx.fill()
    rrect(ctx, 28, 80, w - 56, h - 140, 16)
    fs(ctx, P["cream"], shade=0.1)
    ctx.save()                              # boards on the wall, lit from the upper left
    rrect(ctx, 28, 80, w - 56, h - 140, 16)
    ctx.clip()
    for y in range(96, h - 60, 14):
        ctx.move_to(30, y)
        ctx.line_to(w - 30, y)
    stroke(ctx, darker(P["cream"], 0.08), 1.5)
    ctx.restore()
    rrect(ctx, 28, 80, w - 56, h - 140, 16)
    stroke(ctx)
    roof = [(12, 90), (w / 2, 12), (w - 12, 90)]
    poly(ctx, roof)
    fs(ctx, color, shade=0.25)
    ctx.save()                              # rows of round shingles
    poly(ctx, roof)
    ctx.clip()
    for row, y in enumerate(range(40, 92, 16)):
        for x in range(-10 + (row % 2) * 12, w + 12, 24):
            ctx.arc(x, y, 12, 0.15, math.pi - 0.15)
            ctx.new_sub_path()
    stroke(ctx, darker(color, 0.18), 2)
    ctx.restore()
    poly(ctx, roof)
    stroke(ctx)
    gloss(ctx, w / 2 - 30, 52, 22, 5, 0.35, angle=-0.55)


def house_window(ctx, w, h, n, mood):
    """The patient's window in the house's wall: n's head and shoulders behind the
    glass with curtains drawn aside and a sill; sad: a poorly patient waiting (a tear,
    a paler, cooler glass), happy: well again.  n None: the medication room's window,
    medicine on a shelf behind the glass and no one there."""
    x0, y0, x1, y1 = 52, 88, w - 52, h - 70
    cx = (x0 + x1) / 2
    rrect(ctx, x0, y0, x1 - x0, y1 - y0, 12)
    g = cairo.LinearGradient(0, y0, 0, y1)
    glass = (0.80, 0.88, 0.96) if mood == "sad" else lighter(P["lemon"], 0.35)
    g.add_color_stop_rgb(0, *glass)
    g.add_color_stop_rgb(1, *lighter(glass, 0.5))
    ctx.set_source(g)
    ctx.fill()
    ctx.save()
    rrect(ctx, x0, y0, x1 - x0, y1 - y0, 12)
    ctx.clip()
    if n is None:
        medicine_shelf(ctx, cx, y0, y1)
    else:
        cast.bust(ctx, n, cx, y0 + 40, 27, mood)
    if n is not None and mood == "sad":
        (lx, ly), _r = cast.eye_centres(cx, y0 + 40, 27)
        cast.tear(ctx, lx - 1, ly + 9, 27)
    for sx in (-1, 1):                      # curtains tied back at the sides
        xe = x0 if sx < 0 else x1
        ctx.move_to(xe, y0)
        ctx.line_to(xe - sx * 26, y0)
        ctx.curve_to(xe - sx * 14, y0 + 30, xe - sx * 10, y1 - 20, xe - sx * 20, y1)
        ctx.line_to(xe, y1)
        ctx.close_path()
        fs(ctx, lighter(P["pink"], 0.2) if n not in (1, None) else lighter(P["sky"], 0.2), shade=0.15, width=2.5)
    ctx.restore()
    rrect(ctx, x0, y0, x1 - x0, y1 - y0, 12)
    stroke(ctx, P["brown"], 5)
    rrect(ctx, x0 - 3, y0 - 3, x1 - x0 + 6, y1 - y0 + 6, 14)
    stroke(ctx, INK, 2.5)
    rrect(ctx, x0 - 8, y1 - 2, x1 - x0 + 16, 9, 4)       # the sill
    fs(ctx, lighter(P["brown"], 0.25), shade=0.1, width=2.5)


def medicine_shelf(ctx, cx, y0, y1):
    """Behind the medication room's glass: a shelf of bottles, the big one in the middle
    with a red cross on its label, a pink and a green one either side."""
    sy = y1 - 16                            # the shelf board
    for dx, bw, bh, colour, label in ((-34, 20, 30, P["pink"], False), (34, 20, 26, P["green"], False),
                                      (0, 34, 50, P["blue"], True)):
        bottle(ctx, cx + dx, sy - bh / 2, bw, bh, colour)
        if label:                           # a bold cross, no outline, to read on the small map
            x, y, a = cx + dx, sy - bh / 2 + bh * 0.13, bh * 0.17
            ctx.rectangle(x - a, y - a * 0.36, 2 * a, a * 0.72)
            ctx.rectangle(x - a * 0.36, y - a, a * 0.72, 2 * a)
            ctx.set_source_rgb(*P["red"])
            ctx.fill()
    rrect(ctx, cx - 58, sy, 116, 7, 3)
    fs(ctx, lighter(P["brown"], 0.2), shade=0.1, width=2.5)


# Map entries: children stars sit at (49.5, 35.9), (110.3, 26.5), (169.5, 41.5) in entry
# space for entries 0, 1, 4 (symmetric about ~110 -> 220 wide) and at (57.8, 37.7),
# (120.3, 30.2), (178.7, 40.6) for entries 2, 3 (symmetric about ~118 -> 236 wide).
# Height 230: the stars fill the bottom band (y 0..60), the picture the rest.
# On screen the entries are at scale 0.7 (154..165 x 161 points).
ENTRY_SIZE = {0: (220, 230), 1: (220, 230), 2: (236, 230), 3: (236, 230), 4: (220, 230)}
ENTRY_COLORS = {0: P["lilac"], 1: P["pink"], 2: P["peach"], 3: P["sky"], 4: P["mint"]}


def entry_art(ctx, i, w, h):
    entry_base(ctx, w, h, ENTRY_COLORS[i])
    cx, cy = w / 2, 125
    if i == 0:      # dress-up room: a coat on a hanger
        ctx.move_to(cx - 40, cy - 30)
        ctx.line_to(cx, cy - 48)
        ctx.line_to(cx + 40, cy - 30)
        stroke(ctx)
        poly(ctx, [(cx - 40, cy - 30), (cx + 40, cy - 30), (cx + 46, cy + 40), (cx - 46, cy + 40)])
        fs(ctx, P["white"], shade=0.1)
        ctx.move_to(cx, cy - 30)
        ctx.line_to(cx, cy + 40)
        stroke(ctx)
        red_cross(ctx, cx - 22, cy, 9)
    elif i in (1, 2, 3):
        # The entry shows once its mini-game is passed, that is once the case is on its
        # way to the cure: the patient smiles at the window, sparkles of the cure about.
        house_window(ctx, w, h, i, "happy")
        for sx, sy, r in ((-78, -30, 9), (-80, 22, 6), (80, 28, 7), (78, -26, 8)):
            star_path(ctx, cx + sx, cy + sy, r, 4, 0.4)
            fs(ctx, P["yellow"], shade=0, width=2)
        heart_path(ctx, w / 2, 58, 11)
        fs(ctx, P["red"], shade=0.2, width=2.5)
    else:           # medication room: medicine bottle and pills
        bottle(ctx, cx - 24, cy, 48, 74, P["blue"], label=True)
        import math as _m
        from .draw import pill
        pill(ctx, cx + 40, cy - 10, 42, 10, -0.6, P["red"], P["white"])
        pill(ctx, cx + 40, cy + 24, 42, 10, 0.4, P["yellow"], P["white"])


def cover_art(ctx, i, w, h):
    """Cover over a map entry.  The patients' covers show while their mini-game is still
    to be played (also before the entry opens): the patient waits at the window, poorly,
    the ailment's badge beside them (the map's pointer marks the one entry to play next).
    The medication room's cover shows only while it is locked: medicine at its window
    and a padlock.  The dress-up room never has a cover."""
    if i in PATIENT_COVERS:
        entry_base(ctx, w, h, ENTRY_COLORS[i])
        house_window(ctx, w, h, i, "sad")
        ailment_badge(ctx, PATIENT_COVERS[i], w - 44, 104, 24, (w - 80, 130))
        return
    # The locked medication room: its own colour, a little greyed, medicine waiting at
    # its window (no one: it is no fourth patient) and a big padlock on its door.
    entry_base(ctx, w, h, mix(ENTRY_COLORS[i], P["grey"], 0.45))
    house_window(ctx, w, h, None, "sad")
    padlock(ctx, w / 2, h - 52, 26)


# The ailment each patient's cover shows beside the poorly patient at the window.
PATIENT_COVERS = {1: "heart", 2: "ear", 3: "lungs"}


def padlock(ctx, cx, cy, s):
    ctx.arc(cx, cy - s * 0.2, s * 0.55, math.pi, 0)
    ctx.set_line_width(s * 0.28)
    ctx.set_source_rgb(*INK)
    ctx.stroke_preserve()
    ctx.set_line_width(s * 0.28 - 2 * LINE)
    ctx.set_source_rgb(*P["grey"])
    ctx.stroke()
    ctx.set_line_width(LINE)
    rrect(ctx, cx - s * 0.85, cy - s * 0.25, s * 1.7, s * 1.25, s * 0.25)
    fs(ctx, P["yellow"], shade=0.25)
    circle(ctx, cx, cy + s * 0.25, s * 0.16)
    ctx.set_source_rgb(*INK)
    ctx.fill()
    rrect(ctx, cx - s * 0.06, cy + s * 0.25, s * 0.12, s * 0.4, 2)
    ctx.fill()


for _i, (_w, _h) in ENTRY_SIZE.items():
    PICTURES["selectionscene/%d.png" % _i] = (_w, _h, (lambda i: lambda ctx, w, h: entry_art(ctx, i, w, h))(_i))
    PICTURES["selectionscene/0%d.png" % _i] = (_w, _h, (lambda i: lambda ctx, w, h: cover_art(ctx, i, w, h))(_i))


# Pointer over the newest open entry: a bouncing arrow pointing down at the house.
@pic("selectionscene/pointer.png", 64, 76)
def map_pointer(ctx, w, h):
    poly(ctx, [(w / 2, h - 6), (6, h - 36), (20, h - 36), (20, 8), (w - 20, 8), (w - 20, h - 36), (w - 6, h - 36)])
    fs(ctx, P["yellow"], shade=0.3)
    gloss(ctx, w / 2 - 4, 20, 6, 8, 0.45)


# Star of a finished entry; the three stars are ~60 apart inside the entry.
@pic("selectionscene/star.png", 54, 54)
def map_star(ctx, w, h):
    star_path(ctx, w / 2, h / 2 + 2, 24)
    fs(ctx, P["yellow"], shade=0.3)


# ---- common controls ----------------------------------------------------------

# Finishing button: centred at (1.215625 w, 0.923958 h) = (778, 887), beyond the right
# edge.  The hint hand at (474, 848) points with its fingertip at (588, 738), so the
# button reaches down to y 717 (660 x 340: x 448..1108, y 717..1057).  The "DONE" tab is
# drawn whole inside the on-screen corner (x 458..632, y 723..949); the stars to its right
# lie beyond the edge and come in with it when the tap slides the button in.
FINISH_SIZE = (660, 340)
FINISH_TAB = (10, 108, 174, 226)          # x, y (from the top), w, h in the picture


@pic("common/1.png", *FINISH_SIZE)
def finish_button(ctx, w, h):
    x, y, tw, th = FINISH_TAB
    rrect(ctx, x, y + 6, tw, th, 40)
    ctx.set_source_rgb(*darker(P["green"], 0.35))
    ctx.fill()
    rrect(ctx, x, y, tw, th - 6, 40)
    fs(ctx, P["green"], shade=0.25)
    gloss(ctx, x + 40, y + 20, 90, 10, 0.3)
    cx = x + tw / 2
    # the word on top, clear of the hint hand that points at the tick below it
    text(ctx, "DONE", cx, y + 50, 42)
    circle(ctx, cx, y + 146, 48)
    fs(ctx, P["white"], shade=0)
    tick_shape(ctx, cx, y + 146, 26)
    for i, sx in enumerate((250, 340, 430)):
        star_path(ctx, sx, y + 110 - 20 * (i % 2), 30 - 4 * i)
        fs(ctx, P["yellow"], shade=0.3)


# Closing picture over the whole examination scene.
@pic("common/2.png", 640, 960)
def finish_overlay(ctx, w, h):
    ctx.rectangle(0, 0, w, h)
    ctx.set_source_rgba(1, 1, 1, 0.55)
    ctx.fill()
    for i in range(16):
        a = i * math.pi / 8
        ctx.move_to(w / 2, h / 2)
        ctx.arc(w / 2, h / 2, 700, a, a + math.pi / 16)
        ctx.close_path()
    ctx.set_source_rgba(1.0, 0.93, 0.55, 0.45)
    ctx.fill()
    # the tick stays below the DONE tab, which slides in to y 627..853
    circle(ctx, w / 2, h / 2 - 10, 120)
    fs(ctx, P["green"], shade=0.25)
    tick_shape(ctx, w / 2, h / 2 - 10, 64, P["white"])
    rrect(ctx, 90, h / 2 + 140, w - 180, 110, 40)
    fs(ctx, P["pink"], shade=0.2)
    text(ctx, "WELL DONE!", w / 2, h / 2 + 193, 56)


# Round next button at (580, 800) and at (w - its width/2, ...): 110 keeps it on screen.
@pic("common/btn_next.png", 110, 110)
def btn_next(ctx, w, h):
    cx, cy, r = round_button(ctx, w, h, P["green"])
    poly(ctx, [(cx - 18, cy - 24), (cx + 24, cy), (cx - 18, cy + 24)])
    fs(ctx, P["white"], shade=0)


# Pointing hand, reaching in from the upper left: its fingertip lies 114 right of and
# 110 below the picture's centre (the hand kept small round the fingertip, so that it
# hides little of what it points at), so wherever the scenes place the hand, the finger
# shows the point to touch: the cuff's bulb (the hand at (246.2, 170.4)), the finishing
# button (at (474, 848)) and the start of the incision stroke (at (201, 758)).
HAND = (256, 244)
HAND_TIP = (128 + 114, 122 - 110)      # picture points, origin bottom-left


@pic("common/hand.png", *HAND)
def hint_hand(ctx, w, h):
    tx, ty = HAND_TIP[0], h - HAND_TIP[1]
    ctx.save()
    ctx.translate(tx, ty)
    ctx.rotate(math.radians(134))
    hand_pointer(ctx, 0, 0, 0.62)
    ctx.restore()
    circle(ctx, tx, ty, 9)
    ctx.set_source_rgba(1, 1, 1, 0.7)
    ctx.fill()


@pic("move/hand.png", 120, 120)
def drag_hand(ctx, w, h):
    hand_pointer(ctx, w / 2, h / 2 - 4, 0.44, P["skin2"])


# Target rings.  r1 is also the invisible hit marker of the tool tips, so it is kept
# small (64): a tip "holds" the ring centre when within ~32 points of it.
def ring(ctx, w, h, color, dash, inner):
    ctx.arc(w / 2, h / 2, w / 2 - 5, 0, 2 * math.pi)
    ctx.set_source_rgb(*INK)
    ctx.set_line_width(10)
    ctx.set_dash(dash)
    ctx.stroke_preserve()
    ctx.set_source_rgb(*color)
    ctx.set_line_width(5)
    ctx.stroke()
    ctx.set_dash([])
    ctx.set_line_width(LINE)
    if inner:
        circle(ctx, w / 2, h / 2, w * 0.12)
        fs(ctx, color, shade=0)


@pic("common/r1.png", 64, 64)
def r1(ctx, w, h):
    ring(ctx, w, h, P["yellow"], [14, 8], True)


@pic("common/r2.png", 88, 88)
def r2(ctx, w, h):
    ring(ctx, w, h, P["orange"], [6, 10], False)


@pic("common/w1.png", 64, 64)
def w1(ctx, w, h):
    ring(ctx, w, h, P["white"], [14, 8], True)


@pic("common/w2.png", 88, 88)
def w2(ctx, w, h):
    ring(ctx, w, h, P["sky"], [6, 10], False)


# The glow behind the tray's next tool: a warm halo, brightest in a soft band just inside
# its rim so that it frames the tool rather than washing over it.
@pic("common/tray-glow.png", 64, 64)
def tray_glow(ctx, w, h):
    g = cairo.RadialGradient(w / 2, h / 2, 0, w / 2, h / 2, w / 2)
    c = lighter(P["yellow"], 0.35)
    for at, a in ((0.0, 0.55), (0.45, 0.7), (0.72, 0.5), (1.0, 0.0)):
        g.add_color_stop_rgba(at, c[0], c[1], c[2], a)
    ctx.set_source(g)
    ctx.paint()


# X-ray scope background: the layer's lower-left corner at its origin, full screen.
@pic("move/BG2.png", 640, 960)
def xray_bg(ctx, w, h):
    sky_gradient(ctx, w, h, (0.05, 0.10, 0.18), (0.08, 0.16, 0.26))
    for x in range(0, w, 32):
        ctx.move_to(x, 0)
        ctx.line_to(x, h)
    for y in range(0, h, 32):
        ctx.move_to(0, y)
        ctx.line_to(w, y)
    stroke(ctx, (0.3, 0.6, 0.8), 1, 0.25)


# Thought bubbles of the ear treatment, one per step, each showing its instrument:
# 1 water, 2 cleaner, 3 laser, 4 picker, 5 cream.
def bubble(ctx, w, h):
    circle(ctx, 24, h - 18, 10)
    fs(ctx, P["white"], shade=0)
    circle(ctx, 46, h - 44, 16)
    fs(ctx, P["white"], shade=0)
    from .draw import blob_path
    blob_path(ctx, w / 2 + 14, h / 2 - 14, min(w, h) * 0.36, 9, 0.12, 5)
    fs(ctx, P["white"], shade=0.08)
    return w / 2 + 14, h / 2 - 14


def thinking(n):
    def draw(ctx, w, h):
        cx, cy = bubble(ctx, w, h)
        from . import treatment
        treatment.tool_icon(ctx, n, cx, cy, 0.5)
    return draw


for _n in range(1, 6):
    PICTURES["thinkings/%d.png" % _n] = (200, 180, thinking(_n))
