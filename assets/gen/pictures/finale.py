"""Medication room (doctor dressup/tools, order cards), the celebration's banner and buttons.

Each medicine's picture is cut to the drawn medicine, so the box a finger must hit is
the medicine a child sees; each hint shows the same medicine on a white badge, big
enough to be told apart from the others of its card without any words."""
import math

import cairo

from .draw import (registry, P, INK, LINE, rrect, circle, ellipse, poly, fs, stroke, gloss, tick_shape, round_button,
                   star_path, red_cross, heart_path, pill, bottle, syringe, lighter, darker, fit_text)
from . import cast

PICTURES, pic = registry()


# ---- medicines ------------------------------------------------------------------------
# Each entry: picture size and where the medicine's own origin lies in it.  The
# drawings reach to 3 points of each edge (the outline's half width plus a little).

BOTTLE = (62, 92)
PILLBOX = (74, 66)
SYRINGE = (42, 96)
JAR = (54, 94)
TUBE = (58, 98)

MEDICINE_SIZE = {1: BOTTLE, 4: BOTTLE, 7: BOTTLE, 2: PILLBOX, 5: PILLBOX, 3: SYRINGE, 8: SYRINGE, 6: JAR, 9: TUBE}
_BOTTLE_COLOURS = {1: (P["blue"], P["white"]), 4: (P["orange"], P["red"]), 7: (P["purple"], P["lemon"])}
# Each card's three medicines carry its patient's mark (1-3 the heart, 4-6 the ear,
# 7-9 the lungs) on a label in the card's colour, so a child matches picture to patient.
MARK = {1: "heart", 2: "heart", 3: "heart", 4: "ear", 5: "ear", 6: "ear", 7: "lungs", 8: "lungs", 9: "lungs"}
LABEL_TINT = {"heart": P["pink"], "ear": P["peach"], "lungs": P["sky"]}


def organ_mark(ctx, kind, cx, cy, s):
    """The patient's sore spot as a small sign about 2 s across: a heart, an ear, lungs."""
    if kind == "heart":
        heart_path(ctx, cx, cy + s * 0.1, s)
        fs(ctx, P["red"], shade=0.2, width=2.5)
        gloss(ctx, cx - s * 0.45, cy - s * 0.25, s * 0.2, s * 0.12, 0.6)
    elif kind == "ear":
        ctx.move_to(cx - s * 0.5, cy - s * 0.4)
        ctx.curve_to(cx - s * 0.5, cy - s * 1.25, cx + s * 0.85, cy - s * 1.2, cx + s * 0.75, cy - s * 0.15)
        ctx.curve_to(cx + s * 0.7, cy + s * 0.45, cx + s * 0.2, cy + s * 0.45, cx + s * 0.15, cy + s * 0.85)
        ctx.curve_to(cx + s * 0.05, cy + s * 1.2, cx - s * 0.55, cy + s * 1.1, cx - s * 0.5, cy + s * 0.6)
        ctx.close_path()
        fs(ctx, cast.SKIN, shade=0.2, width=2.5)
        ctx.move_to(cx - s * 0.15, cy - s * 0.2)
        ctx.curve_to(cx - s * 0.1, cy - s * 0.7, cx + s * 0.45, cy - s * 0.6, cx + s * 0.4, cy - s * 0.15)
        ctx.curve_to(cx + s * 0.35, cy + s * 0.15, cx + s * 0.05, cy + s * 0.1, cx + s * 0.05, cy + s * 0.4)
        stroke(ctx, darker(cast.SKIN, 0.35), 2.5)
    else:
        ctx.move_to(cx, cy - s * 1.05)
        ctx.line_to(cx, cy - s * 0.2)
        stroke(ctx, INK, 5)
        ctx.move_to(cx, cy - s * 1.05)
        ctx.line_to(cx, cy - s * 0.2)
        stroke(ctx, P["white"], 2)
        for sx in (-1, 1):
            ctx.move_to(cx + sx * s * 0.12, cy - s * 0.5)
            ctx.curve_to(cx + sx * s * 0.5, cy - s * 1.0, cx + sx * s * 1.0, cy - s * 0.4, cx + sx * s * 0.95, cy + s * 0.6)
            ctx.curve_to(cx + sx * s * 0.9, cy + s * 1.0, cx + sx * s * 0.3, cy + s * 1.0, cx + sx * s * 0.15, cy + s * 0.7)
            ctx.close_path()
            fs(ctx, (1.0, 0.62, 0.68), shade=0.25, width=2.5)


def ailment_badge(ctx, kind, x, y, r, toward):
    """A round thought badge of the ailment (a heart with a plaster, a red ear, grey
    lungs), its little tail reaching toward the sore place at `toward`."""
    ang = math.atan2(toward[1] - y, toward[0] - x)
    tx, ty = x + math.cos(ang) * r * 1.55, y + math.sin(ang) * r * 1.55
    for k, rr in ((1.22, 0.16), (1.42, 0.1)):       # a trail of two bubbles to the spot
        circle(ctx, x + math.cos(ang) * r * k, y + math.sin(ang) * r * k, r * rr)
        fs(ctx, P["cream"], shade=0, width=LINE * 0.6)
    ellipse(ctx, x + 2, y + r * 0.12 + 3, r, r * 0.95)
    ctx.set_source_rgba(0.35, 0.2, 0.3, 0.18)
    ctx.fill()
    circle(ctx, x, y, r)
    fs(ctx, P["cream"], shade=0.08)
    circle(ctx, x, y, r - 5)
    ctx.set_source_rgba(*P["red"], 0.55)
    ctx.set_line_width(3)
    ctx.stroke()
    s = r * 0.52
    if kind == "ear":
        organ_mark(ctx, "ear", x, y, s)
        circle(ctx, x + s * 0.1, y + s * 0.1, s * 0.9)       # a sore red glow over it
        g = cairo.RadialGradient(x + s * 0.1, y + s * 0.1, 0, x + s * 0.1, y + s * 0.1, s * 0.9)
        g.add_color_stop_rgba(0, *P["red"], 0.7)
        g.add_color_stop_rgba(1, *P["red"], 0.0)
        ctx.set_source(g)
        ctx.fill()
    elif kind == "lungs":
        organ_mark(ctx, "lungs", x, y + s * 0.1, s)
        for dx, dy, rr in ((-0.5, 0.35, 0.16), (0.45, 0.2, 0.13), (0.2, 0.65, 0.11)):   # germs in them
            circle(ctx, x + dx * s, y + dy * s, rr * s * 1.6)
            fs(ctx, P["green"], shade=0.1, width=1.8)
    else:
        organ_mark(ctx, "heart", x, y, s * 1.05)
    if kind == "heart":                                  # a plaster across the heart
        ctx.save()
        ctx.translate(x + s * 0.1, y - s * 0.05)
        ctx.rotate(-0.6)
        rrect(ctx, -s * 0.75, -s * 0.22, s * 1.5, s * 0.44, s * 0.2)
        fs(ctx, (1.0, 0.86, 0.68), shade=0.05, width=2.2)
        rrect(ctx, -s * 0.22, -s * 0.16, s * 0.44, s * 0.32, s * 0.08)
        ctx.set_source_rgb(0.98, 0.74, 0.56)
        ctx.fill()
        ctx.restore()


def labelled(ctx, n, x, y, w, h, s):
    """A label of medicine n's patient: the card's tint, the patient's mark."""
    rrect(ctx, x, y, w, h, min(w, h) * 0.25)
    fs(ctx, LABEL_TINT[MARK[n]], shade=0, width=2.5)
    organ_mark(ctx, MARK[n], x + w / 2, y + h / 2, s)


def medicine(ctx, n, w, h):
    """Medicine n (1..9) filling a w x h canvas (its size from MEDICINE_SIZE, or scaled)."""
    bw, bh = MEDICINE_SIZE[n]
    ctx.save()
    ctx.scale(w / bw, h / bh)
    if n in (1, 4, 7):
        body, cap = _BOTTLE_COLOURS[n]
        if n == 4:      # ear drops: a dropper's rubber bulb on the cap
            ellipse(ctx, bw / 2, 13, 9, 11)
            fs(ctx, cap, shade=0.25)
        bottle(ctx, bw / 2, bh / 2 + (6 if n == 4 else 0), bw - 6, bh - 6 - (12 if n == 4 else 0), body, cap=cap)
        labelled(ctx, n, 9, bh / 2 - 2, bw - 18, 32, 11)
    elif n in (2, 5):
        rrect(ctx, 3, 3, bw - 6, bh - 6, 10)
        fs(ctx, P["pink"] if n == 2 else P["mint"], shade=0.2)
        pill(ctx, bw / 2 - 10, 18, 36, 9, -0.3, P["red"] if n == 2 else P["blue"], P["white"])
        labelled(ctx, n, 10, 30, bw - 20, 30, 11)
    elif n in (3, 8):
        # Upright, needle at the top: the box stays narrow around it.
        ctx.save()
        ctx.translate(bw / 2, bh / 2 + 2)
        ctx.rotate(-math.pi / 2)
        syringe(ctx, -42, 0, 86, 14, P["red"] if n == 3 else P["teal"])
        ctx.restore()
        labelled(ctx, n, 4, bh / 2 - 4, bw - 8, 28, 9)
    elif n == 6:
        # Ear drops in a round-bellied teal flask with a glass dropper standing in it
        # (a purple bulb): round and cool where the other ear drops (4) are a tall
        # orange bottle, so the two never read alike.
        cx = bw / 2
        rrect(ctx, cx - 4, 3, 8, 30, 4)                 # the dropper's glass tube
        fs(ctx, lighter(P["sky"], 0.4), shade=0.1, width=2.5)
        ellipse(ctx, cx, 12, 10, 9)                     # its rubber bulb
        fs(ctx, P["purple"], shade=0.25)
        gloss(ctx, cx - 3, 9, 3, 2.5, 0.6)
        rrect(ctx, cx - 12, 24, 24, 12, 4)              # the flask's neck
        fs(ctx, lighter(P["teal"], 0.45), shade=0.15)
        ctx.move_to(cx - 12, 34)                        # the round belly
        ctx.curve_to(cx - 12, 42, cx - bw / 2 + 3, 46, cx - bw / 2 + 3, bh - 26)
        ctx.curve_to(cx - bw / 2 + 3, bh - 6, cx - 12, bh - 3, cx, bh - 3)
        ctx.curve_to(cx + 12, bh - 3, cx + bw / 2 - 3, bh - 6, cx + bw / 2 - 3, bh - 26)
        ctx.curve_to(cx + bw / 2 - 3, 46, cx + 12, 42, cx + 12, 34)
        ctx.close_path()
        fs(ctx, P["teal"], shade=0.25)
        gloss(ctx, cx - 15, 58, 4, 9, 0.5)
        labelled(ctx, n, 9, bh / 2 + 6, bw - 18, 28, 11)
    else:   # 9: chest rub tube, cap at the bottom
        cx = bw / 2
        poly(ctx, [(cx - 26, 15), (cx + 26, 15), (cx + 18, bh - 14), (cx - 18, bh - 14)])
        fs(ctx, P["white"], shade=0.2)
        rrect(ctx, cx - 12, bh - 14, 24, 11, 3)
        fs(ctx, P["blue"])
        rrect(ctx, 3, 3, bw - 6, 12, 3)
        fs(ctx, P["teal"], shade=0)
        labelled(ctx, n, cx - 19, bh / 2 - 20, 38, 34, 11)
    ctx.restore()


for _n in range(1, 10):
    PICTURES["doctor dressup/tools/%d.png" % _n] = MEDICINE_SIZE[_n] + (
        (lambda n: lambda ctx, w, h: medicine(ctx, n, w, h))(_n),)


# ---- order cards and their hints ---------------------------------------------------------
# Hints are children of the cards at (61.5, 20.1) in card space, 20 points above the
# card's bottom edge.  A hint's picture is the card's width and reaches from the card's
# top down past its bottom, so that it can draw its medicine large over the card's slip:
# its top 140 rows lie exactly over the card (shifted half a point), the rest is empty.
# The medicine stands up to HINT_MEDICINE tall (77 on screen at the cards' scale 0.8).
CARD = (124, 140)
CARD_HINT_CHILD = (0.096094 * 640, 0.020898 * 960)
CARD_TICK_CHILD = (0.109323 * 640, 0.029785 * 960)
CARD_SCALE = 0.8
HINT = (CARD[0], 2 * (CARD[1] - CARD_HINT_CHILD[1]))
HINT = (HINT[0], int(HINT[1]))
# hint picture point = card point + HINT_SHIFT (cairo, y down)
HINT_SHIFT = (CARD[0] / 2 - CARD_HINT_CHILD[0], HINT[1] / 2 - (CARD[1] - CARD_HINT_CHILD[1]))
HINT_MEDICINE = 92
SLIP = (36, 18, 80, 114)          # the order slip on the card: x, y (cairo), width, height
PORTRAIT = (31, 35, 25)           # the patient's round portrait in the top-left corner
# the medicine's middle: a little right of and below the slip's, clear of the portrait
SLIP_C = (SLIP[0] + SLIP[2] / 2 + 2, SLIP[1] + SLIP[3] / 2 + 3)


def hint(n):
    def draw(ctx, w, h):
        ctx.translate(*HINT_SHIFT)                # card space from here
        cx, cy = SLIP_C
        for k in range(3):                        # a soft glow: "this one"
            ellipse(ctx, cx, cy, 34 - k * 7, 46 - k * 9)
            ctx.set_source_rgba(*P["lemon"], 0.35)
            ctx.fill()
        mw, mh = MEDICINE_SIZE[n]
        s = min(HINT_MEDICINE / mh, (SLIP[2] - 10) / mw)
        ctx.save()
        ctx.translate(cx - mw * s / 2, cy - mh * s / 2)
        medicine(ctx, n, mw * s, mh * s)
        ctx.restore()
    return draw


for _n in range(1, 10):
    PICTURES["doctor dressup/tools/grid/%d.png" % _n] = (HINT[0], HINT[1], hint(_n))


def order_card(k):
    """A patient's order: a clipboard in the patient's colour with their round portrait
    in the corner and a slip on which the hint shows the medicine wanted next."""
    def draw(ctx, w, h):
        # Corners round enough that the card, spinning at its rest at scale 0.8, stays
        # inside the left edge (every drawn point within 74 of its centre).
        rrect(ctx, 4, 4, w - 8, h - 8, 34)
        fs(ctx, (P["pink"], P["peach"], P["sky"])[k - 1], shade=0.15)
        x, y, sw, sh = SLIP
        rrect(ctx, x, y, sw, sh, 18)
        fs(ctx, P["cream"], shade=0.04, width=LINE * 0.7)
        rrect(ctx, w / 2 - 14, 0, 40, 14, 5)       # the clip
        fs(ctx, P["steel"], shade=0)
        px, py, pr = PORTRAIT
        circle(ctx, px, py, pr)
        fs(ctx, lighter((P["pink"], P["peach"], P["sky"])[k - 1], 0.45), shade=0)
        ctx.save()
        circle(ctx, px, py, pr - 2)
        ctx.clip()
        cast.bust(ctx, k, px, py + 1, pr * 0.74, "happy")
        ctx.restore()
        circle(ctx, px, py, pr)
        stroke(ctx, INK, LINE * 0.8)
    return draw


for _k in range(1, 4):
    PICTURES["doctor dressup/c-%d.png" % _k] = (CARD[0], CARD[1], order_card(_k))


# ---- celebration banner ------------------------------------------------------------------
# The banner stands at (355.5, 810): 500 wide keeps it inside the screen (105..605) and
# clear of the store buttons (their right edge at 102).  Its
# tails stay 20 points short of the picture's lower edge, clear of the replay button
# below its right end.  The filling (a bar filling left to right) shows over the
# outline, the same shapes in colour; the words sit inside the ribbon with room at
# both ends.
BANNER = (500, 150)
# The ribbon is drawn in the picture's upper 90 points (the same screen line as before
# it grew), so the doctor's cap below it stays clear.
BANNER_RIBBON = (44, 4, BANNER[0] - 88, 86)      # x, y (cairo), width, height
BANNER_TAILS = (24, 100)                         # their top and bottom, cairo y


def banner(fill):
    def draw(ctx, w, h):
        rx, ry, rw, rh = BANNER_RIBBON
        t0, t1 = BANNER_TAILS
        tail = darker(P["pink"], 0.12) if fill else P["white"]
        for sx in (-1, 1):
            x_out, x_in = (4, 64) if sx < 0 else (w - 4, w - 64)
            poly(ctx, [(x_out, t0), (x_in, t0), (x_in, t1), (x_out, t1), (x_out - sx * 18, (t0 + t1) / 2)])
            fs(ctx, tail, shade=0.12 if fill else 0)
            # the fold where the ribbon turns behind
            poly(ctx, [(rx if sx < 0 else rx + rw, ry + rh - 6), (x_in, t1), (rx + 10 if sx < 0 else rx + rw - 10, t1)])
            fs(ctx, darker(P["pink"], 0.35) if fill else P["grey"], shade=0)
        rrect(ctx, rx, ry, rw, rh, 26)
        fs(ctx, P["pink"] if fill else P["white"], shade=0.2 if fill else 0)
        if fill:
            gloss(ctx, w / 2, ry + 14, rw * 0.4, 6, 0.4)
            for sx in (-1, 1):
                star_path(ctx, w / 2 + sx * (rw / 2 - 18), ry + rh / 2, 11)
                fs(ctx, P["yellow"], shade=0.2, width=3)
        fit_text(ctx, "Thanks Doctor!", w / 2, ry + rh / 2 + 1, 52, rw - 76,
                 color=P["white"] if fill else P["cream"], outline=INK if fill else P["grey"])
    return draw


PICTURES["last scene/Thanks-Doctor 1.png"] = BANNER + (banner(False),)
PICTURES["last scene/Thanks-Doctor 2.png"] = BANNER + (banner(True),)


# ---- celebration buttons ------------------------------------------------------------------
# The two store buttons stand at (53, 750.6) and (53, 640.3), 110 points apart: their
# 116-point pictures overlap a little, so the drawn buttons keep a radius of 42 (with the
# 3-point shadow) and show a gap; on the title they stand 134 apart side by side under
# PLAY.  They are helpers, not the story: pastel discs smaller than their pictures, with
# quiet symbols (a star, four little toy blocks) that nothing reads as "play".
STORE_BUTTON = (116, 116)
STORE_RADIUS = 42
CELEBRATION_DEVELOPER = (0.082812 * 640, 0.781836 * 960)
CELEBRATION_STORE = (0.082812 * 640, 0.666992 * 960)


def small_round_button(ctx, w, h, r, color, soft=False):
    """A round button with a drop shadow; soft: a lighter shadow, outline and shine."""
    circle(ctx, w / 2, h / 2 + 3, r)
    ctx.set_source_rgb(*(darker(color, 0.22) if soft else [c * 0.65 for c in color]))
    ctx.fill()
    circle(ctx, w / 2, h / 2, r)
    fs(ctx, color, shade=0.18 if soft else 0.3, width=3 if soft else None)
    gloss(ctx, w / 2, h / 2 - r * 0.55, r * (0.5 if soft else 0.55), r * (0.16 if soft else 0.2), 0.35 if soft else 0.4)
    return w / 2, h / 2, r


@pic("mainscene/3.png", *STORE_BUTTON)
def more_games(ctx, w, h):
    """More games: four little toy blocks, two by two, in soft colours."""
    cx, cy, r = small_round_button(ctx, w, h, STORE_RADIUS, P["lilac"], soft=True)
    for dx, dy, c in ((-1, -1, P["pink"]), (1, -1, P["lemon"]), (-1, 1, P["mint"]), (1, 1, P["sky"])):
        rrect(ctx, cx + dx * 9.5 - 8, cy + 2 + dy * 9.5 - 8, 16, 16, 4.5)
        fs(ctx, c, shade=0.15, width=2.2)


@pic("mainscene/2.png", *STORE_BUTTON)
def rate(ctx, w, h):
    """Rate the game: one friendly star with a small smile."""
    cx, cy, r = small_round_button(ctx, w, h, STORE_RADIUS, P["peach"], soft=True)
    star_path(ctx, cx, cy + 3, r * 0.56, inner=0.55)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    fs(ctx, P["lemon"], shade=0.12, width=2.6)
    gloss(ctx, cx - 6, cy - 6, 5, 3, 0.6)
    for sx in (-1, 1):
        ellipse(ctx, cx + sx * 5, cy + 3, 1.8, 2.6)
        ctx.set_source_rgb(*INK)
        ctx.fill()
    ctx.arc(cx, cy + 7, 4, 0.15 * math.pi, 0.85 * math.pi)
    stroke(ctx, INK, 1.8)


# Replay button of the celebration at (588.8, 720.2), scale 1.3 (1.1 in its pulse): a
# drawn radius of 36 (46.8 on screen) keeps it inside the right edge, far from the store
# buttons on the left.
REPLAY = (80, 80)
REPLAY_RADIUS = 36
REPLAY_SCALE = 1.3
CELEBRATION_REPLAY = (0.920052 * 640, 0.750195 * 960)


@pic("mainscene/reply-btn.png", *REPLAY)
def replay(ctx, w, h):
    """Play again: one bold round arrow, with the map's red pin inside (it leads there)."""
    from .mainscene import map_pin        # imported here: the two modules import each other
    cx, cy, r = small_round_button(ctx, w, h, REPLAY_RADIUS, P["green"])
    ra, a0, a1 = r * 0.56, -0.5, 3.75            # the arrow's ring runs clockwise to its head
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    for wdt, col in ((10 + LINE, INK), (10, P["white"])):
        ctx.arc(cx, cy, ra, a0, a1)
        stroke(ctx, col, wdt)
    ux, uy = math.cos(a1), math.sin(a1)         # the head, pointing along the ring
    tx, ty = -uy, ux
    hx, hy = cx + ux * ra, cy + uy * ra
    head = [(hx + ux * 14, hy + uy * 14), (hx - ux * 14, hy - uy * 14), (hx + tx * 15, hy + ty * 15)]
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    poly(ctx, head)
    fs(ctx, P["white"], shade=0, width=LINE * 0.8)
    map_pin(ctx, cx, cy + r * 0.3, r * 0.3)
    ctx.set_line_width(LINE)


# ---- places the tests aim at -----------------------------------------------------------------
MEDICINE_PLACES = {1: (0.485417, 0.433008), 2: (0.248437, 0.411523), 3: (0.636458, 0.447656),
                   4: (0.81875, 0.462305), 5: (0.16901, 0.230859), 6: (0.340885, 0.237695),
                   7: (0.508854, 0.251367), 8: (0.683333, 0.241367), 9: (0.846094, 0.254297)}
CARD_RESTS = {1: (0.094531, 0.55), 2: (0.094531, 0.704427), 3: (0.094531, 0.852864)}
CELEBRATION_DROP = 100   # the celebration's doctor stands 100 points lower than in the rooms


def numbers():
    out = []
    for n, (a, b) in sorted(MEDICINE_PLACES.items()):
        out.append(("medicine_place_%d" % n, (a * 640, b * 960)))
    for k, (a, b) in sorted(CARD_RESTS.items()):
        out.append(("order_card_rest_%d" % k, (a * 640, b * 960)))
    out += [
        ("order_card_scale", (CARD_SCALE,)),
        ("order_hint_child", CARD_HINT_CHILD),
        ("store_button_radius", (STORE_RADIUS,)),
        ("celebration_developer_pos", CELEBRATION_DEVELOPER),
        ("celebration_store_pos", CELEBRATION_STORE),
        ("replay_button_radius", (REPLAY_RADIUS,)),
        ("replay_button_pos", CELEBRATION_REPLAY),
        ("replay_button_scale", (REPLAY_SCALE,)),
        ("celebration_doctor_drop", (CELEBRATION_DROP,)),
    ]
    return out
