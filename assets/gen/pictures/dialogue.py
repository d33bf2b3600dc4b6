"""Dialogue scene (animation/), celebration (last scene/) and the doctor figure with
its dress-up and medication room (doctor dressup/)."""
import math

from .draw import (registry, P, INK, LINE, rrect, ellipse, circle, poly, star_path, heart_path, fs, stroke, gloss, text,
                   fit_text, button, round_button, tick_shape, eyes, mouth, cheeks, sky_gradient, cloud, dots,
                   room, window, red_cross, lighter, darker, pill, bottle, syringe)
from .mainscene import tree, flowers as flower_row
from . import cast

PICTURES, pic = registry()


# ---- doctor figure ------------------------------------------------------------
# Positions (dialogue scene, points): body (498, 106.9), head (489.7, 513.8),
# trousers (498, 41.3), coat (497.2, 311.3); dress-up/medication: body (301.3, 385.3),
# head (295.5, 778.1), trousers (299.7, 318.8), coat (299.7, 589.7), shoes (318, 82.5);
# the celebration uses the dress-up places moved 100 down.
# Head children (head space, from its lower-left): closed eyes (72.2, 69.6),
# hair (68.9, 64.9), cap (66.4, 149.3), lips (68, 67.5).
HEAD = (144, 140)        # eyes at (72.2, 69.6) = the face's middle; the cap centre 149 sits above its top
FACE_C = (72, 66)        # face circle centre in head space (y up), radius 62: chin at y 4
FACE_R = 62
EYES_C = (72.2, 69.6)
HAIR = (170, 170)        # centred at (68.9, 64.9): covers the face circle with room for curls
# Cap: centred at (66.4, 149.3), it spans y 111..187 and x 30..102; its band sits on the
# crown at y 115, where the face circle is 75 wide.  The same pictures fill the cap list
# on the side panel, so they are no wider than the panel allows (72, see PANEL).
CAP = (72, 76)
CAP_BAND = (CAP[0] / 2, 4)   # the middle of the band's lower edge, picture points from the bottom
CROWN = (66.4, 115.3)        # where that point rests on the head, head space
LIPS = (70, 110)         # centred at (68, 67.5); the mouth is drawn 38 below centre -> head y 29.5
EYECLOSE = (84, 30)
# Coat: its top must stay under the chin in the tightest scene (dress-up: head bottom
# 778.1 - 70 = 708.1, coat centre 589.7) -> half height <= 122 -> 244; dialogue: top 433,
# head bottom 443.8, the collar tucks under the chin.  250 wide with sleeves.
COAT = (250, 244)
# Trousers: the top must reach under the coat (dialogue: coat bottom 189.3, trousers
# centre 41.3 -> half > 148) and in the dress-up room the hem must reach the shoes
# (centre 82.5, top ~110; trousers centre 318.8 -> half >= 209) -> 430 high.
PANTS = (150, 430)
# Body: hands, neck and legs under the clothes.  Its top must reach the neck
# (dialogue: head bottom 443.8, body centre 106.9 -> half >= 337) -> 690 high;
# 280 wide so the hands show at the coat's cuffs (coat 250 wide).
BODY = (280, 690)
SHOES = (170, 56)        # the pair is centred 18.3 left of the picture's centre (under the trousers)


def head_to_pic(hx, hy, centre, size):
    """Head-space point (y up) -> cairo coordinates of a child picture centred at `centre`."""
    return hx - (centre[0] - size[0] / 2), (centre[1] + size[1] / 2) - hy


@pic("doctor dressup/character/face.png", *HEAD)
def doctor_head(ctx, w, h):
    cx, cy = FACE_C[0], h - FACE_C[1]
    cast.ears(ctx, cx, cy, FACE_R)
    cast.head(ctx, cx, cy, FACE_R, adult=True)
    ex, ey = EYES_C[0], h - EYES_C[1]
    cast.eyes(ctx, ex, ey, FACE_R, adult=True)
    cast.brows(ctx, ex, ey, FACE_R, "calm", color=darker(cast.DOCTOR_HAIR, 0.1))


@pic("doctor dressup/character/eye-close.png", *EYECLOSE)
def doctor_eyes_closed(ctx, w, h):
    cast.eyes_shut(ctx, w / 2, h / 2, FACE_R, cy=h / 2 - (EYES_C[1] - FACE_C[1]), adult=True)


@pic("doctor dressup/character/hair.png", *HAIR)
def doctor_hair(ctx, w, h):
    cx, cy = head_to_pic(FACE_C[0], FACE_C[1], (68.9, 64.9), HAIR)
    cast.hair_front(ctx, "doctor", cx, cy, FACE_R, cast.DOCTOR_HAIR)


# The coat's cuffs, in body picture points (the coat lies 14 right of and 18.6 below the
# body's top-left corner in every room): the hands come out of them.
DOCTOR_WRISTS = ((38, 250), (240, 250))


@pic("doctor dressup/character/body.png", *BODY)
def doctor_body(ctx, w, h):
    nx = 133
    cast.neck(ctx, nx, -10, 60, FACE_R)
    poly(ctx, [(nx - 26, 40), (nx + 26, 40), (nx, 96)])  # shirt under the coat's V
    fs(ctx, P["sky"], shade=0.1)
    poly(ctx, [(nx - 10, 46), (nx + 10, 46), (nx + 6, 90), (nx, 100), (nx - 6, 90)])
    fs(ctx, P["red"], shade=0.1)                    # tie
    for x in (108, 168):                            # legs with socks
        rrect(ctx, x - 20, 380, 40, 300, 14)
        fs(ctx, P["dark"], shade=0.1)
    for (x, y), th in zip(DOCTOR_WRISTS, (1, -1)):  # wrists inside the cuffs, hands below
        cast.limb(ctx, [(x, y - 30), (x, y)], FACE_R * 0.3, cast.SKIN)
        cast.hand(ctx, x, y - 4, math.pi / 2, FACE_R * 0.56, thumb=th)


@pic("doctor dressup/character/pent.png", *PANTS)
def doctor_pants(ctx, w, h):
    poly(ctx, [(12, 0), (w - 12, 0), (w - 4, h - 6), (w / 2 + 6, h - 6), (w / 2, 150), (w / 2 - 6, h - 6), (4, h - 6)])
    fs(ctx, P["blue"], shade=0.25)
    ctx.move_to(w / 2, 150)
    ctx.line_to(w / 2, 20)
    stroke(ctx, darker(P["blue"], 0.3), 3)
    for x0, x1 in ((4, w / 2 - 6), (w / 2 + 6, w - 4)):
        ctx.move_to(x0 + 2, h - 30)
        ctx.line_to(x1 - 2, h - 30)
    stroke(ctx, darker(P["blue"], 0.3), 3)


@pic("doctor dressup/character/shoes.png", *SHOES)
def doctor_shoes(ctx, w, h):
    pc = w / 2 - 18.3                               # under the trousers' centre
    for sx in (-1, 1):
        x = pc + sx * 36
        ctx.move_to(x - 30 + sx * 4, h - 8)
        ctx.curve_to(x - 32, 10, x + 30, 6, x + 32 + sx * 6, h - 8)
        ctx.close_path()
        fs(ctx, P["brown"], shade=0.3)
        gloss(ctx, x - 4, 18, 12, 4, 0.4)


COAT_COLORS = {1: P["white"], 2: P["sky"], 3: P["mint"], 4: P["pink"], 5: P["lilac"]}


def coat(ctx, w, h, color, trim):
    cx = w / 2 - 6                                  # the head sits 4..8 points left of the coat's centre
    # sleeves
    for sx in (-1, 1):
        xo = 0 if sx < 0 else w
        poly(ctx, [(cx + sx * 70, 16), (xo - sx * 10, 60), (xo - sx * 4, h - 10), (xo - sx * 44, h - 10), (cx + sx * 60, 110)])
        fs(ctx, color, shade=0.2)
        rrect(ctx, min(xo - sx * 4, xo - sx * 44), h - 26, 40, 18, 6)
        fs(ctx, trim, shade=0.1)
    poly(ctx, [(cx - 74, 10), (cx - 26, 0), (cx, 70), (cx + 26, 0), (cx + 74, 10), (cx + 82, h - 4), (cx - 82, h - 4)])
    fs(ctx, color, shade=0.2)
    # lapels
    for sx in (-1, 1):
        poly(ctx, [(cx + sx * 26, 0), (cx + sx * 40, 8), (cx + sx * 30, 70), (cx, 78)])
        fs(ctx, darker(color, 0.06), shade=0.1)
    ctx.move_to(cx, 78)
    ctx.line_to(cx, h - 4)
    stroke(ctx)
    for y in (110, 150, 190):
        circle(ctx, cx + 10, y, 5)
        fs(ctx, trim, shade=0)
    rrect(ctx, cx - 70, 150, 44, 40, 8)
    fs(ctx, lighter(color, 0.2), shade=0)
    rrect(ctx, cx + 30, 90, 40, 34, 8)
    fs(ctx, lighter(color, 0.2), shade=0)
    ctx.move_to(cx + 40, 94)
    ctx.line_to(cx + 40, 76)
    stroke(ctx, P["blue"], 5)
    red_cross(ctx, cx - 48, 120, 12)


for _n, _c in COAT_COLORS.items():
    _trim = (P["sky"], P["blue"], P["green"], P["red"], P["purple"])[_n - 1]
    PICTURES["doctor dressup/coat/%d.png" % _n] = (COAT[0], COAT[1], (lambda c, t: lambda ctx, w, h: coat(ctx, w, h, c, t))(_c, _trim))


# List items of the coat list: small coats (see the panel below for the width and the
# height).
COAT_ITEM = (60, 84)


def coat_item(n):
    def draw(ctx, w, h):
        ctx.save()
        ctx.scale(w / COAT[0], w / COAT[0])
        ctx.translate(0, (h * COAT[0] / w - COAT[1]) / 2)
        ctx.set_line_width(LINE)
        coat(ctx, COAT[0], COAT[1], COAT_COLORS[n], (P["sky"], P["blue"], P["green"], P["red"], P["purple"])[n - 1])
        ctx.restore()
    return draw


for _n in range(1, 6):
    PICTURES["doctor dressup/coat/grid/%d.png" % _n] = (COAT_ITEM[0], COAT_ITEM[1], coat_item(_n))


def cap(ctx, w, h, n):
    b = h - CAP_BAND[1]          # bottom of the band
    if n == 1:         # surgeon cap
        ctx.move_to(4, b)
        ctx.curve_to(0, 6, w, 6, w - 4, b)
        ctx.close_path()
        fs(ctx, P["mint"], shade=0.25)
        rrect(ctx, 3, b - 14, w - 6, 14, 6)
        fs(ctx, darker(P["mint"], 0.1), shade=0.1)
    elif n == 2:       # head mirror on a band
        rrect(ctx, 3, b - 13, w - 6, 12, 6)
        fs(ctx, P["grey"], shade=0.1)
        circle(ctx, w / 2, b - 36, 24)
        fs(ctx, P["steel"], shade=0.3)
        circle(ctx, w / 2, b - 36, 15)
        fs(ctx, P["bone"], shade=0.2)
        circle(ctx, w / 2, b - 36, 5)
        ctx.set_source_rgb(*INK)
        ctx.fill()
    elif n == 3:       # nurse cap with cross
        poly(ctx, [(5, b), (14, 16), (w - 14, 16), (w - 5, b)])
        fs(ctx, P["white"], shade=0.15)
        red_cross(ctx, w / 2, b - 28, 11)
    elif n == 4:       # sporty cap
        ctx.move_to(6, b)
        ctx.curve_to(6, 22, w - 20, 22, w - 20, b)
        ctx.close_path()
        fs(ctx, P["red"], shade=0.25)
        ellipse(ctx, w - 19, b - 3, 16, 6)
        fs(ctx, darker(P["red"], 0.1), shade=0)
        circle(ctx, w / 2 - 7, 27, 5)
        fs(ctx, P["white"], shade=0)
    else:              # flowery bandana
        ctx.move_to(4, b)
        ctx.curve_to(2, 12, w - 2, 12, w - 4, b)
        ctx.close_path()
        fs(ctx, P["lilac"], shade=0.2)
        for x, y in ((20, b - 16), (36, b - 30), (52, b - 16)):
            star_path(ctx, x, y, 7, 5, 0.55)
            fs(ctx, P["lemon"], shade=0, width=2)


for _n in range(1, 6):
    PICTURES["doctor dressup/caps/%d.png" % _n] = (CAP[0], CAP[1], (lambda n: lambda ctx, w, h: cap(ctx, w, h, n))(_n))


# ---- dress-up room ----------------------------------------------------------------

@pic("doctor dressup/bg-1.png", 640, 960)
def dress_bg(ctx, w, h):
    room(ctx, w, h, P["lilac"], P["sand"], 700, stripe=P["white"])
    window(ctx, 40, 120, 170, 200)
    # the sign hangs top right, clear of the doctor's head and cap (x 223..367) and
    # above the side panel (its top at y 130 from the top)
    rrect(ctx, 384, 34, 172, 60, 20)
    fs(ctx, P["pink"], shade=0.2)
    fit_text(ctx, "DRESS UP", 470, 64, 32, 150)
    for i, c in enumerate((P["sky"], P["mint"], P["pink"])):
        ellipse(ctx, 90 + i * 60, 860 + (i % 2) * 20, 22, 10)
        ctx.set_source_rgba(*c, 0.6)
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
    rrect(ctx, 3, 3, w - 6, h - 6, 22)
    fs(ctx, P["pink"], shade=0.2)
    rrect(ctx, 10, 18, w - 20, h - 36, 14)
    fs(ctx, P["cream"], shade=0.05)
    # Soft boards under the first four caps (their bottoms 33.7, 189.7, ... above the
    # panel's bottom, the lists' items 80 apart).
    for k in range(4):
        rrect(ctx, 12, h - 33.7 - 156 * k, w - 24, 6, 3)
        ctx.set_source_rgba(*P["lilac"], 0.7)
        ctx.fill()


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
    ctx.save()
    ctx.translate(cx - 30, cy - 30)
    ctx.scale(60 / COAT[0], 60 / COAT[0])
    ctx.set_line_width(LINE * 3)
    coat(ctx, COAT[0], COAT[1], P["white"], P["sky"])
    ctx.restore()


@pic("doctor dressup/tick.png", 60, 60)
def card_tick(ctx, w, h):
    circle(ctx, w / 2, h / 2, 26)
    fs(ctx, P["green"], shade=0.25)
    tick_shape(ctx, w / 2, h / 2, 12, P["white"])


# ---- medication room -------------------------------------------------------------------

# The room's sign (x, y from the top, width, height): top right above the shelves, clear
# of the doctor's head and cap (x 223..367, up to 65 from the top) and of the next button
# that shows at the end (x 530..640).
PHARMACY_SIGN = (372, 24, 150, 52)


@pic("doctor dressup/bg-2.png", 640, 960)
def med_bg(ctx, w, h):
    room(ctx, w, h, P["mint"], P["sand"], 720, stripe=P["white"])
    for y in (140, 300):
        rrect(ctx, 380, y, 240, 16, 6)
        fs(ctx, P["brown"], shade=0.1)
        for i in range(4):
            bottle(ctx, 405 + i * 58, y - 40, 36, 72, (P["blue"], P["pink"], P["orange"], P["purple"])[(i + y) % 4], label=True)
    x, y, sw, sh = PHARMACY_SIGN
    rrect(ctx, x, y, sw, sh, 18)
    fs(ctx, P["sky"], shade=0.2)
    fit_text(ctx, "PHARMACY", x + sw / 2, y + sh / 2, 26, sw - 18)


# Table with a shelf: medicines 1-4 start at y 416..444, 5-9 at y 222..244 (screen).
# Centred at (320, 192), 440 high: top edge at 412, the shelf board at 392..400 (picture
# y 12..20) carries the upper row, the table top at ~195 (picture y ~217) the lower row.
TABLE = (640, 440)


@pic("doctor dressup/table.png", *TABLE)
def med_table(ctx, w, h):
    for x in (30, w - 50):
        rrect(ctx, x, 20, 20, 200, 6)
        fs(ctx, P["brown"], shade=0.1)
    rrect(ctx, 10, 10, w - 20, 14, 6)
    fs(ctx, P["brown"], shade=0.1)
    rrect(ctx, 0, 210, w, 36, 10)
    fs(ctx, lighter(P["brown"], 0.3), shade=0.2)
    rrect(ctx, 16, 244, w - 32, h - 250, 14)
    fs(ctx, lighter(P["brown"], 0.45), shade=0.2)
    for x in (w / 3, 2 * w / 3):
        ctx.move_to(x, 250)
        ctx.line_to(x, h - 10)
    stroke(ctx)
    for x in (w / 6, w / 2, 5 * w / 6):
        circle(ctx, x, 300, 8)
        fs(ctx, P["yellow"], shade=0)


# The medicines, their hints and the order cards are drawn with the medication room
# (finale.py).


# ---- dialogue scene ----------------------------------------------------------------------

@pic("animation/bg.png", 640, 960)
def dialogue_bg(ctx, w, h):
    room(ctx, w, h, P["sky"], P["sand"], 640, stripe=P["white"])
    window(ctx, 60, 60, 200, 170)
    rrect(ctx, 400, 100, 170, 120, 16)
    fs(ctx, P["white"], shade=0.1)
    red_cross(ctx, 485, 160, 36)
    rrect(ctx, 300, 500, 60, 140, 12)
    fs(ctx, P["mint"], shade=0.15)
    for i, x in enumerate((30, 580)):
        rrect(ctx, x, 520, 40, 120, 10)
        fs(ctx, P["brown"], shade=0.1)
        circle(ctx, x + 20, 500, 38)
        fs(ctx, P["green"], shade=0.3)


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


def patient(n):
    def draw(ctx, w, h):
        cast.standing(ctx, n, P_HEAD[0], h - P_HEAD[1], P_R, pose="sore")
    return draw


for _n in range(1, 4):
    PICTURES["animation/characters/b-%d.png" % _n] = (PATIENT[0], PATIENT[1], patient(_n))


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
        cast.face(ctx, cx, cy, P_R, feeling, with_eyes=False)
        if crying:
            (lx, ly), _r = cast.eye_centres(cx, cy, P_R)
            cast.tear(ctx, lx - P_R * 0.04, ly + P_R * 0.3, P_R)
    return draw


PICTURES["animation/characters/lips-close.png"] = P_MOUTH + (mouth_pic("happy", False),)
PICTURES["animation/characters/lips-open.png"] = P_MOUTH + (mouth_pic("talk_sad", True),)
PICTURES["animation/characters/sad.png"] = P_MOUTH + (mouth_pic("sad", True),)


def doc_lips(kind):
    def draw(ctx, w, h):
        # the mouth sits 0.52 R under the face's centre: head (72, 33.8) -> here (39, 88.7)
        cx = w / 2 + (FACE_C[0] - 68)
        cy = h / 2 + (67.5 - (FACE_C[1] - cast.MOUTH_DY * FACE_R))
        cast.mouth(ctx, cx, cy, FACE_R, "talk" if kind == "open" else "calm")
    return draw


PICTURES["animation/characters/doc-lips-close.png"] = (LIPS[0], LIPS[1], doc_lips("smile"))
PICTURES["animation/characters/doc-lips-open.png"] = (LIPS[0], LIPS[1], doc_lips("open"))


# Speech bar at (316.7, 693.8); the label starts at x 39.5, y 720.8 with lines up to
# 576 wide, so the bubble is 600 wide and its body (top 130 of 170) holds y 720.8.
# Unflipped its tail points right, down to the doctor; flipped, to the patient.
@pic("animation/characters/bar.png", 600, 170)
def speech_bar(ctx, w, h):
    ctx.move_to(w - 150, 120)
    ctx.line_to(w - 110, h - 4)
    ctx.line_to(w - 100, 120)
    ctx.close_path()
    fs(ctx, P["white"], shade=0)
    rrect(ctx, 4, 4, w - 8, 126, 40)
    fs(ctx, P["white"], shade=0.05)
    ctx.rectangle(w - 146, 118, 42, 10)
    ctx.set_source_rgb(1, 1, 1)
    ctx.fill()


@pic("animation/skip-btn.png", 170, 74)
def skip(ctx, w, h):
    button(ctx, w, h, P["orange"], None)
    text(ctx, "SKIP", w / 2 - 18, h / 2 - 3, 30)
    for dx in (0, 16):
        poly(ctx, [(w - 52 + dx, h / 2 - 14), (w - 38 + dx, h / 2 - 3), (w - 52 + dx, h / 2 + 8)])
        fs(ctx, P["white"], shade=0, width=3)


# ---- celebration ----------------------------------------------------------------------------

@pic("last scene/bg-1 - Copy.png", 640, 960)
def party_bg(ctx, w, h):
    room(ctx, w, h, P["pink"], P["sand"], 700, stripe=P["white"])
    for row in range(2):
        ctx.move_to(0, 40 + row * 60)
        pts = [(x, 40 + row * 60 + 30 * math.sin(x / 640 * math.pi)) for x in range(0, 641, 64)]
        for x, y in pts:
            ctx.line_to(x, y)
        stroke(ctx, INK, 3)
        for i, (x, y) in enumerate(pts[:-1]):
            poly(ctx, [(x + 8, y), (x + 56, y + 2), (x + 32, y + 40)])
            fs(ctx, (P["sky"], P["lemon"], P["mint"], P["lilac"])[(i + row) % 4], shade=0, width=3)


# Guests: the three cured patients, happy, at the places of their closed-eyes children
# (picture sizes fix where those fall on screen).  c3 (eyes on screen (122.8, 520.4)) is
# the ear girl at the front left, c1 (589.2, 517.6) the lung girl at the right, c2
# (431.7, 588.2) the heart boy jumping for joy beside the doctor's arm: his picture is
# only 86 wide (43 either side of his eyes), so he has short hair and his arms up.
GUESTS = {1: ((268, 600), (133.5, 512.0), 58, 3, "wave"),
          2: ((86, 440), (42.7, 350.7), 36, 1, "hooray"),
          3: ((314, 900), (156.8, 793.2), 64, 2, "wave")}


def guest(ctx, w, h, eyes_at, r, n, pose):
    cx, cy = eyes_at[0], h - eyes_at[1] - cast.EYE_DY * r
    if pose == "hooray":    # in the air: a soft shadow on the floor far below
        ellipse(ctx, cx, h - 16, r * 0.9, r * 0.18)
        ctx.set_source_rgba(0.3, 0.2, 0.3, 0.18)
        ctx.fill()
    cast.standing(ctx, n, cx, cy, r, pose=pose, mood="happy")


for _k, (_sz, _e, _r, _n, _p) in GUESTS.items():
    PICTURES["last scene/c%d.png" % _k] = (_sz[0], _sz[1], (lambda e, r, n, p: lambda ctx, w, h: guest(ctx, w, h, e, r, n, p))(_e, _r, _n, _p))


def guest_eyes(r):
    def draw(ctx, w, h):
        cast.eyes_shut(ctx, w / 2, h / 2, r, kind="happy", cy=h / 2 - cast.EYE_DY * r)
    return draw


PICTURES["last scene/e1.png"] = (90, 30, guest_eyes(58))
PICTURES["last scene/e2.png"] = (60, 22, guest_eyes(36))
PICTURES["last scene/e3.png"] = (110, 36, guest_eyes(64))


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


BALLOON = (90, 200)
for _n, _c in enumerate((P["red"], P["blue"], P["yellow"], P["green"], P["purple"], P["orange"]), 1):
    def _balloon(ctx, w, h, c=_c):
        ctx.move_to(w / 2, 112)
        ctx.curve_to(w / 2 - 16, 140, w / 2 + 16, 170, w / 2, h - 4)
        stroke(ctx, INK, 2)
        poly(ctx, [(w / 2 - 8, 118), (w / 2 + 8, 118), (w / 2, 104)])
        fs(ctx, c, shade=0, width=3)
        ellipse(ctx, w / 2, 58, 40, 52)
        fs(ctx, c, shade=0.3)
        gloss(ctx, w / 2 - 14, 34, 9, 14, 0.5)
    PICTURES["last scene/baloon/%d.png" % _n] = (BALLOON[0], BALLOON[1], _balloon)

for _n, _c in enumerate((P["pink"], P["lemon"], P["sky"], P["mint"]), 1):
    def _confetti(ctx, w, h, c=_c, n=_n):
        if n % 2:
            star_path(ctx, w / 2, h / 2, w / 2 - 3)
        else:
            rrect(ctx, 6, 10, w - 12, h - 20, 4)
        fs(ctx, c, shade=0.1, width=3)
    PICTURES["last scene/baloon/particles/%d.png" % _n] = (30, 30, _confetti)
