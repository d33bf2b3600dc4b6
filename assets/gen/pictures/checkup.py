"""Examination scenes: checkupscene/, earcheckupscene/, lungcheckupscene/."""
import math

import cairo

from .draw import (registry, P, INK, LINE, rrect, ellipse, circle, poly, star_path, heart_path, fs, stroke, gloss, text,
                   fit_text, button, tick_shape, eyes, mouth, cheeks, sky_gradient, cloud, room, window,
                   red_cross, lighter, darker, syringe, shaded, hand_pointer, mix, soft_shadow, light_pool)

from . import cast

PICTURES, pic = registry()


W, H = 640, 960

# ---- patient rig -----------------------------------------------------------------
# The patient picture is centred at (318.3, 334.7).  Its face child sits at (198.3, 463.3)
# in its own space and must lie under the oxygen target (283.7, 458.4), so its lower-left
# corner is at (85.3, -4.9): half size (233, 339.6) -> 466 x 680.  In body space (y up)
# the targets then fall on: chest (stethoscope/ECG ring 333.7, 285.6) at (248.4, 290.9);
# arm (cuff placed at 357.8, 208.6) at (272.5, 213.9); drip ring (416.5, 195.1) at (331.2, 200.4).
BODY = (466, 680)
BODY_LL = (85.33, -5.31)
EYES = (211.3, 539.4)        # closed-eyes child
MOUTH = (198.3, 463.3)       # face children
CHEST = (248.4, 290.9)
ARM = (272.5, 213.9)
DRIP = (331.2, 200.4)
# The head (the cast's child, seen close): radius HEAD_R, centred so the eyes fall on the
# closed-eyes child and the ears' children (100, 524), (328.3, 530.6) on its sides.  The
# mouth then lies at (212.5, 490.5), inside the mask's cup (centre (194, 471)).
HEAD_R = 106
HEAD_C = (212.5, EYES[1] + cast.EYE_DY * HEAD_R)
# The body lies low under the head (the head sinks into the pillow), so that the chest
# spot falls on the upper chest, between the rib arcs on the heart side, and the blanket
# folds over the waist just under it.  The near arm at the side: the cuff's band goes round
# the upper arm at CUFF_ON (body space), the drip's tape (331, 200) lies on the forearm
# just below the elbow.
SHOULDER_DROP = 30           # the shoulders' line below the cast's, picture points
ARM_SHOULDER = (303, 372)    # body space, under the sleeve
ARM_ELBOW = (311, 228)
ARM_WRIST = (352, 128)
CUFF_ON = (301.5, 338)
BLANKET_TOP = 205            # the blanket's fold above the picture's bottom edge


def td(p, h=BODY[1]):
    """Body space (y up) -> picture coordinates (y down)."""
    return p[0], h - p[1]


def chest_marks(ctx, tx, cx, cy, R, top, heart=True):
    """The rib cage under the gown, soft arcs either side of the breastbone, and (heart) a
    warm glow with a small heart on the heart side, where the stethoscope and the pads go."""
    ctx.save()
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    rib = darker(top, 0.3)
    for i, dy in enumerate((-R * 0.34, -R * 0.05, R * 0.24)):
        for side in (-1, 1):
            x0, y0 = tx + side * R * 0.16, cy + dy
            ctx.move_to(x0, y0)
            ctx.curve_to(x0 + side * R * 0.3, y0 - R * 0.14, x0 + side * R * 0.62, y0 - R * 0.02,
                         x0 + side * R * (0.74 - 0.05 * i), y0 + R * 0.22)
            ctx.set_source_rgba(*rib, 0.8)
            ctx.set_line_width(LINE * 0.7)
            ctx.stroke()
    if not heart:
        ctx.restore()
        return
    glow = cairo.RadialGradient(cx, cy, 0, cx, cy, R * 0.42)
    glow.add_color_stop_rgba(0, 1.0, 0.55, 0.6, 0.55)
    glow.add_color_stop_rgba(1, 1.0, 0.55, 0.6, 0.0)
    circle(ctx, cx, cy, R * 0.42)
    ctx.set_source(glow)
    ctx.fill()
    heart_path(ctx, cx, cy, R * 0.13)
    ctx.set_source_rgba(*P["red"], 0.75)
    ctx.fill()
    ctx.restore()


def patient_body(n):
    pat = cast.who(n)
    R = HEAD_R

    def draw(ctx, w, h):
        hx, hy = td(HEAD_C)
        cx, cy = td(CHEST)
        # pillow
        rrect(ctx, hx - 180, hy + 10, 360, 150, 60)
        cast.soft_fill(ctx, P["white"], shade=0.08, rim=0.3)
        cast.hair_back(ctx, pat["style"], hx, hy, R, pat["hair"])
        top_y = hy + R * 0.96 + SHOULDER_DROP
        tx = hx + 14
        # pyjama top, open at the front where the stethoscope and the leads go
        ctx.move_to(tx - R * 0.35, top_y)
        ctx.curve_to(tx - R * 0.8, top_y, tx - R * 0.95, top_y + R * 0.1, tx - R * 1.0, top_y + R * 0.4)
        ctx.curve_to(tx - R * 1.05, top_y + R * 1.4, tx - R * 1.05, h - 120, tx - R * 1.1, h + 5)
        ctx.line_to(tx + R * 1.1, h + 5)
        ctx.curve_to(tx + R * 1.05, h - 120, tx + R * 1.05, top_y + R * 1.4, tx + R * 1.0, top_y + R * 0.4)
        ctx.curve_to(tx + R * 0.95, top_y + R * 0.1, tx + R * 0.8, top_y, tx + R * 0.35, top_y)
        ctx.close_path()
        path = ctx.copy_path()
        cast.soft_fill(ctx, pat["top"], line=False)
        ctx.save()
        ctx.append_path(path)
        ctx.clip()
        cast._pattern(ctx, pat["pattern"], 0, top_y, w, h, R * 0.8, pat["top"])
        ctx.restore()
        chest_marks(ctx, tx, cx, cy, R, pat["top"], heart=n != 2)     # no stethoscope for the ear
        ctx.append_path(path)
        cast.outline(ctx)
        ox, oy = tx, top_y + R * 0.62          # the V neck's point, well above the chest spot

        def opening():
            ctx.move_to(tx - R * 0.4, top_y - 2)
            ctx.curve_to(tx - R * 0.3, top_y + R * 0.4, ox - 10, oy - 10, ox, oy)
            ctx.curve_to(ox + 10, oy - 10, tx + R * 0.3, top_y + R * 0.4, tx + R * 0.4, top_y - 2)
            ctx.close_path()
        opening()
        cast.skin_fill_plain(ctx)
        opening()
        ctx.set_source_rgb(*INK)
        ctx.set_line_width(R * 0.08 + LINE)
        ctx.stroke()
        opening()
        ctx.set_source_rgb(*lighter(pat["top"], 0.55))
        ctx.set_line_width(R * 0.08)
        ctx.stroke()
        # blanket folded over the waist (drawn before the near arm, which rests on it)
        b = h - BLANKET_TOP
        ctx.move_to(-5, b)
        ctx.curve_to(120, b - 40, 340, b - 20, w + 5, b - 5)
        ctx.line_to(w + 5, h + 5)
        ctx.line_to(-5, h + 5)
        ctx.close_path()
        cast.soft_fill(ctx, P["cream"], shade=0.1, rim=0.3)
        ctx.move_to(-5, b + 30)
        ctx.curve_to(120, b - 10, 340, b + 10, w + 5, b + 25)
        ctx.line_to(w + 5, b + 50)
        ctx.curve_to(340, b + 35, 120, b + 15, -5, b + 55)
        ctx.close_path()
        cast.soft_fill(ctx, pat["pants"], shade=0.1, rim=0.2)
        for x in range(40, w, 80):
            heart_path(ctx, x, b + 96, 9) if pat["pattern"] == "hearts" else circle(ctx, x, b + 96, 7)
            ctx.set_source_rgba(*pat["pants"], 0.5)
            ctx.fill()
        # both arms rest along the sides, clear of the chest: the near one's upper arm takes
        # the cuff and its forearm, just below the elbow, the drip's tape; the hands lie on
        # the blanket
        for side in (-1, 1):
            def at(x, y):
                return tx + side * (x - tx), y
            cast.arm(ctx, [at(*td(ARM_SHOULDER)), at(*td(ARM_ELBOW)), at(*td(ARM_WRIST))], R, pat["top"],
                     sleeve_to=0.2, thumb=-side)
        # neck and head with open eyes (the closed-eyes child covers them to blink)
        cast.neck(ctx, hx, hy + R * 0.75, top_y + R * 0.25, R * 1.35)    # sturdier: it shows longer here
        if pat["style"] != "bob" and n != 2:
            cast.ears(ctx, hx, hy, R)
        cast.head(ctx, hx, hy, R, freckles=pat.get("freckles", False))
        if n == 2:
            sore_ear_at(ctx, *td(SORE_EAR_BODY))
        ex, ey = td(EYES)
        cast.eyes(ctx, ex, ey, R)
    return draw


for _n in range(1, 4):
    PICTURES["checkupscene/character/body-%d.png" % _n] = (BODY[0], BODY[1], patient_body(_n))


@pic("checkupscene/character/eye-close.png", 104, 40)
def eyes_closed(ctx, w, h):
    cast.eyes_shut(ctx, w / 2, h / 2, HEAD_R, cy=h / 2 - cast.EYE_DY * HEAD_R)


# Face children: brows and mouth of a feeling over a skin patch, so the face shown on
# top hides any other; the ouch also shuts the eyes.  250 x 260 centred at the
# face children's place reaches the brows.
FACE = (250, 260)
# The patients are poorly while they are examined: the resting faces show it from across
# the room (droopy worried brows, a small turned-down mouth, flushed fever cheeks and a
# sweat drop at the temple; the second one puffs for breath); the smile is a tired,
# brave little one, never a broad grin; once the work is done every resting face reads
# relieved (soft brows, a calm smile, the fever gone from the cheeks).  The brave face
# keeps its eyes open on the tool, only the ouch shuts them.  (brows, mouth, extras)
FACE_LOOK = {"neutral": ("sad", "poorly", ("fever", "sweat")),
             "neutral2": ("worried", "puff", ("fever", "sweat")),
             "smile": ("worried", "weak_smile", ("fever", "sweat")),
             "relieved": ("kind", "calm", ("glow",)),
             "pain": ("brave", "brave", ()), "ouch": "ouch"}
FEVER = (1.0, 0.36, 0.38)
SWEAT = (0.62, 0.85, 1.0)


def small_mouth(ctx, mx, my, R, down=0.0):
    """A short, soft closed mouth, its corners turned down by `down` (0: level)."""
    w = R * 0.42
    ctx.move_to(mx - w * 0.26, my + w * (0.02 + down))
    ctx.curve_to(mx - w * 0.1, my + w * (0.08 - down * 1.6), mx + w * 0.1, my + w * (0.08 - down * 1.6),
                 mx + w * 0.26, my + w * (0.02 + down))
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    cast.outline(ctx, max(2.5, LINE * 0.8))


def puff_mouth(ctx, mx, my, R):
    """Puffing for breath: a small open round mouth and two little breath strokes."""
    ellipse(ctx, mx, my + R * 0.03, R * 0.075, R * 0.09)
    ctx.set_source_rgb(0.55, 0.16, 0.26)
    ctx.fill_preserve()
    cast.outline(ctx, max(2.5, LINE * 0.7))
    for k in (0, 1):
        x0, y0 = mx + R * (0.16 + k * 0.1), my + R * (0.0 + k * 0.06)
        ctx.move_to(x0, y0)
        ctx.curve_to(x0 + R * 0.06, y0 - R * 0.04, x0 + R * 0.1, y0 + R * 0.02, x0 + R * 0.16, y0 - R * 0.02)
        stroke(ctx, (1, 1, 1), max(2.5, LINE * 0.7), 0.9)
        ctx.move_to(x0, y0)
        ctx.curve_to(x0 + R * 0.06, y0 - R * 0.04, x0 + R * 0.1, y0 + R * 0.02, x0 + R * 0.16, y0 - R * 0.02)
        stroke(ctx, lighter(SWEAT, 0.1), max(1.5, LINE * 0.35), 0.9)


def fever_cheeks(ctx, cx, cy, R, strength):
    """Hot red cheeks over the usual blush, strongest at their middle."""
    for sx in (-1, 1):
        x, y = cx + sx * cast.CHEEK_DX * R, cy + cast.CHEEK_DY * R
        g = cairo.RadialGradient(x, y, 0, x, y, R * 0.26)
        g.add_color_stop_rgba(0, *FEVER, 0.55 * strength)
        g.add_color_stop_rgba(0.6, *FEVER, 0.3 * strength)
        g.add_color_stop_rgba(1, *FEVER, 0.0)
        ctx.set_source(g)
        circle(ctx, x, y, R * 0.26)
        ctx.fill()


def sweat_drop(ctx, x, y, s):
    """A shiny drop of sweat, its point up."""
    ctx.move_to(x, y - s * 1.5)
    ctx.curve_to(x + s * 0.3, y - s * 0.7, x + s, y - s * 0.1, x + s, y + s * 0.35)
    ctx.curve_to(x + s, y + s * 0.95, x - s, y + s * 0.95, x - s, y + s * 0.35)
    ctx.curve_to(x - s, y - s * 0.1, x - s * 0.3, y - s * 0.7, x, y - s * 1.5)
    ctx.close_path()
    fs(ctx, SWEAT, shade=0.25, width=LINE * 0.6)
    ellipse(ctx, x - s * 0.35, y + s * 0.2, s * 0.22, s * 0.32)
    ctx.set_source_rgba(1, 1, 1, 0.9)
    ctx.fill()


def features(ctx, cx, cy, R, kind):
    """Brows and mouth of a resting face `kind` (FACE_LOOK) over a skin patch of a head at
    (cx, cy) of radius R, with its fever cheeks and sweat drop; the ouch also shuts the eyes."""
    look = FACE_LOOK[kind]
    if isinstance(look, str):
        def lids():
            for (x, y) in cast.eye_centres(cx, cy, R):
                circle(ctx, x, y, R * 0.19)
        cast.skin_patch(ctx, cx, cy, R, lids)
        cast.face(ctx, cx, cy, R, look, with_eyes=False, patch=True)
        return
    brow, mouth_kind, extras = look
    (lx, ly), (rx, ry) = cast.eye_centres(cx, cy, R)
    ex, ey = (lx + rx) / 2, ly
    my = cy + cast.MOUTH_DY * R

    def cover():
        ellipse(ctx, cx, my + R * 0.03, R * 0.36, R * 0.2)
        for sx in (-1, 1):
            ellipse(ctx, ex + sx * cast.EYE_DX * R, ey + cast.BROW_DY * R - R * 0.03, R * 0.2, R * 0.09)
    cast.skin_patch(ctx, cx, cy, R, cover)
    if "fever" in extras:
        fever_cheeks(ctx, cx, cy, R, 1.0)
    if "glow" in extras:
        fever_cheeks(ctx, cx, cy, R, 0.35)
    cast.brows(ctx, ex, ey, R, brow)
    if mouth_kind == "poorly":
        small_mouth(ctx, cx, my, R, down=0.16)
    elif mouth_kind == "weak_smile":
        small_mouth(ctx, cx, my, R, down=-0.08)
    elif mouth_kind == "puff":
        puff_mouth(ctx, cx, my, R)
    else:
        cast.mouth(ctx, cx, my, R, mouth_kind)
    if "sweat" in extras:
        sweat_drop(ctx, cx + R * 0.74, ey - R * 0.12, R * 0.085)


def face(kind):
    def draw(ctx, w, h):
        features(ctx, w / 2 + (HEAD_C[0] - MOUTH[0]), h / 2 - (HEAD_C[1] - MOUTH[1]), HEAD_R, kind)
    return draw


PICTURES["checkupscene/character/simple.png"] = (FACE[0], FACE[1], face("neutral"))
PICTURES["checkupscene/character/simple-2.png"] = (FACE[0], FACE[1], face("neutral2"))
PICTURES["checkupscene/character/smile.png"] = (FACE[0], FACE[1], face("smile"))
PICTURES["checkupscene/character/relieved.png"] = (FACE[0], FACE[1], face("relieved"))
PICTURES["checkupscene/character/painfull.png"] = (FACE[0], FACE[1], face("pain"))
# The jabs (the injection, the ear drops) hurt a little: "ouch", shown while that tool is held.
PICTURES["checkupscene/character/ouch.png"] = (FACE[0], FACE[1], face("ouch"))

# Hair child at (225.3, 464.5): 400 x 480 centred there holds the head's hair from the
# cowlick down to the pigtails.
HAIR = (400, 480)
HAIR_C = (225.3, 464.5)


def hair(n):
    pat = cast.who(n)

    def draw(ctx, w, h):
        hx = HEAD_C[0] - HAIR_C[0] + w / 2
        hy = h / 2 - (HEAD_C[1] - HAIR_C[1])
        if n == 2:
            # the hair leaves the sore ear in sight, where the light and the drops go
            ctx.save()
            ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
            ctx.rectangle(0, 0, w, h)
            ex, ey = SORE_EAR_BODY[0] - HAIR_C[0] + w / 2, h / 2 - (SORE_EAR_BODY[1] - HAIR_C[1])
            ellipse(ctx, ex - 4, ey, SORE_EAR_R[0] + 6, SORE_EAR_R[1] + 6)
            ctx.clip()
            ctx.set_fill_rule(cairo.FILL_RULE_WINDING)
        cast.hair_front(ctx, pat["style"], hx, hy, HEAD_R, pat["hair"], bobble=pat.get("bobble"),
                        clip=pat.get("clip"), ears_free=(n == 2))
        if n == 2:
            ctx.restore()
    return draw


for _n in range(1, 4):
    PICTURES["checkupscene/character/hair-%d.png" % _n] = (HAIR[0], HAIR[1], hair(_n))


def healthy_ear(ctx, w, h):
    cast.ear(ctx, w / 2, h / 2, HEAD_R * 1.15, 1)


# The sore ear, the one the light and the drops go to, is on the head's left, round the
# lit point (185.3, 518.8) on screen (body space (100, 524.1)).  The body picture draws it
# in front of the pillow and the head's edge, red and glowing, and the hair leaves it
# free; the ear child behind the head adds the glow's outer rim.
SORE_EAR = (90, 90)
SORE_EAR_AT = (-20, 6)          # the child's glow centre from the picture's centre (y up)
SORE_EAR_BODY = (100.0, 524.1)
SORE_EAR_SCALE = 1.45
SORE_EAR_R = (HEAD_R * SORE_EAR_SCALE * 0.17, HEAD_R * SORE_EAR_SCALE * 0.24)


def sore_glow(ctx, x, y, r):
    g = cairo.RadialGradient(x, y, 8, x, y, r)
    g.add_color_stop_rgba(0, 1.0, 0.3, 0.3, 0.8)
    g.add_color_stop_rgba(1, 1.0, 0.35, 0.35, 0)
    circle(ctx, x, y, r)
    ctx.set_source(g)
    ctx.fill()


def sore_ear_at(ctx, x, y):
    sore_glow(ctx, x - 4, y, 46)
    cast.ear(ctx, x, y, HEAD_R * SORE_EAR_SCALE, -1, sore=True)


def sore_ear(ctx, w, h):
    sore_glow(ctx, w / 2 + SORE_EAR_AT[0], h / 2 - SORE_EAR_AT[1], 42)


# Ears at (100, 524) (behind) and (328.3, 530.6) (front), on the head's sides.
PICTURES["checkupscene/character/ear-1.png"] = (SORE_EAR[0], SORE_EAR[1], sore_ear)
PICTURES["checkupscene/character/ear-2.png"] = (46, 70, healthy_ear)


# The oxygen gauge's needle turns about (572, 642) (screen points, y up), on the wall
# right of the patient's head: the wall's oxygen unit carries the dial drawn there.
# The window moves to the left wall, clear of the head (x 195..403).
OXYGEN_DIAL = (0.89375 * W, 0.668752 * H)
OXYGEN_DIAL_R = 40


@pic("checkupscene/bg.png", W, H)
def ward_bg(ctx, w, h):
    """A sunny children's ward: a window on the left lets warm light in across the striped
    wall, a child's drawing hangs right of the head, and the bed has a rounded headboard
    and a quilted blanket; everything casts a soft shadow down to the right."""
    room(ctx, w, h, P["mint"], P["sand"], 560, stripe=P["white"])
    ward_wall(ctx, w)
    # the ECG monitor hangs on the wall, calm until the leads are on (the lit one shows
    # over it then)
    mx, my = MONITOR_AT
    x, y, ww, hh = WINDOW
    soft_shadow(ctx, lambda: rrect(ctx, mx + x - 30, my + y - 28, ww + 82, hh + 56, 24), 8, 12, 14, 0.25)
    ctx.save()
    ctx.translate(*MONITOR_AT)
    monitor_frame(ctx, mix(P["screen"], P["teal"], 0.18))
    # the resting screen waits in a friendly way until the leads are on
    calm_screen(ctx, x, y, ww, hh, wave=True)
    ctx.restore()
    ward_bed(ctx, w)
    balloon(ctx, *WARD_BALLOON)
    heart_screen(ctx, HEART_SCREEN[0], h - HEART_SCREEN[1])
    ward_blanket(ctx, w)
    teddy(ctx, *WARD_TEDDY)
    oxygen_unit(ctx, OXYGEN_DIAL[0], h - OXYGEN_DIAL[1], OXYGEN_DIAL_R)


WARD_TEDDY = (92, 676, 30)     # centre of the tummy (from the top) and the head's radius


def teddy(ctx, cx, cy, r):
    """A friendly teddy sitting on the blanket's far-left corner, clear of the patient's arm
    and of every tool's place, keeping the patient company."""
    fur, snout = P["brown"], lighter(P["brown"], 0.45)
    soft_shadow(ctx, lambda: ellipse(ctx, cx + 4, cy + r * 1.35, r * 1.5, r * 0.45), 6, 6, 10, 0.22)
    for sx in (-1, 1):                                   # legs and arms
        ellipse(ctx, cx + sx * r * 0.75, cy + r * 1.05, r * 0.45, r * 0.38)
        fs(ctx, fur, shade=0.15)
        ellipse(ctx, cx + sx * r * 0.75, cy + r * 1.08, r * 0.24, r * 0.2)
        fs(ctx, snout, shade=0, line=False)
    ellipse(ctx, cx, cy + r * 0.45, r * 0.95, r * 0.9)   # tummy
    fs(ctx, fur, shade=0.18)
    ellipse(ctx, cx, cy + r * 0.55, r * 0.55, r * 0.5)
    fs(ctx, snout, shade=0, line=False)
    heart_path(ctx, cx, cy + r * 0.55, r * 0.22)
    ctx.set_source_rgb(*P["red"])
    ctx.fill()
    for sx in (-1, 1):
        ellipse(ctx, cx + sx * r * 0.92, cy + r * 0.35, r * 0.28, r * 0.42)
        fs(ctx, fur, shade=0.15)
        circle(ctx, cx + sx * r * 0.78, cy - r * 1.1, r * 0.36)   # ears
        fs(ctx, fur, shade=0.1)
        circle(ctx, cx + sx * r * 0.78, cy - r * 1.1, r * 0.18)
        fs(ctx, snout, shade=0, line=False)
    circle(ctx, cx, cy - r * 0.55, r)                    # head
    fs(ctx, fur, shade=0.2)
    ellipse(ctx, cx, cy - r * 0.3, r * 0.42, r * 0.32)
    fs(ctx, snout, shade=0.05, width=LINE * 0.6)
    ellipse(ctx, cx, cy - r * 0.42, r * 0.14, r * 0.1)
    ctx.set_source_rgb(*INK)
    ctx.fill()
    ctx.move_to(cx - r * 0.16, cy - r * 0.2)
    ctx.curve_to(cx - r * 0.08, cy - r * 0.1, cx + r * 0.08, cy - r * 0.1, cx + r * 0.16, cy - r * 0.2)
    stroke(ctx, INK, LINE * 0.6)
    eyes(ctx, cx, cy - r * 0.72, r * 0.72, r * 0.13)
    gloss(ctx, cx - r * 0.45, cy - r * 1.05, r * 0.22, r * 0.12, 0.35, angle=-0.5)


WARD_BALLOON = (462, 370, 492, 416)      # the balloon's centre and where its string is tied (from the top)
BALLOON = (1.0, 0.45, 0.52)              # a warm rosy red, softer than the medical red


def balloon(ctx, cx, cy, tx, ty):
    """A get-well balloon between the drawing and the oxygen unit, its string tied to the
    headboard, with its soft shadow on the wall."""
    soft_shadow(ctx, lambda: ellipse(ctx, cx, cy, 23, 27), 6, 8, 8, 0.18)
    ctx.move_to(cx, cy + 29)
    ctx.curve_to(cx + 6, cy + 44, tx - 14, ty - 30, tx, ty)
    stroke(ctx, INK, 1.6)
    poly(ctx, [(cx - 4, cy + 31), (cx + 4, cy + 31), (cx, cy + 25)])
    fs(ctx, darker(BALLOON, 0.15), shade=0, width=1.5)
    ellipse(ctx, cx, cy, 23, 27)
    fs(ctx, BALLOON, shade=0.25)
    heart_path(ctx, cx, cy + 2, 8)
    ctx.set_source_rgba(*P["white"], 0.85)
    ctx.fill()
    gloss(ctx, cx - 9, cy - 11, 4, 7, 0.55)


WARD_WINDOW = (16, 232, 128, 104)        # x, y (from the top), w, h: left of the head, under the monitor


def ward_wall(ctx, w):
    """The wall's wainscot, the window with its curtains and the light it lets in, and the
    drawing taped up by a patient before."""
    wall = P["mint"]
    # a deeper wainscot below a white rail, behind the bed
    ctx.rectangle(0, 462, w, 86)
    shaded(ctx, darker(wall, 0.08), shade=0.06)
    ctx.new_path()
    rrect(ctx, -6, 454, w + 12, 12, 6)
    fs(ctx, P["cream"], shade=0.1, width=2)
    # the window's warm light: a glow round it and a soft beam down across the wall
    x, y, ww, hh = WARD_WINDOW
    light_pool(ctx, x + ww / 2, y + hh / 2, 250, 200, alpha=0.45)
    ctx.move_to(x + ww, y + 4)
    ctx.line_to(x + ww + 300, y + 250)
    ctx.line_to(x + ww + 150, y + 420)
    ctx.line_to(x + 30, y + hh)
    ctx.close_path()
    g = cairo.LinearGradient(x + ww, y, x + ww + 260, y + 380)
    g.add_color_stop_rgba(0, 1.0, 0.97, 0.80, 0.5)
    g.add_color_stop_rgba(1, 1.0, 0.97, 0.80, 0)
    ctx.set_source(g)
    ctx.fill()
    # the window, its sill and the curtains tied back at both sides
    soft_shadow(ctx, lambda: rrect(ctx, x, y, ww, hh, 14), 6, 8, 10, 0.2)
    window(ctx, x, y, ww, hh)
    rrect(ctx, x - 8, y + hh - 6, ww + 16, 14, 6)
    fs(ctx, P["cream"], shade=0.15, width=2.5)
    curtain = P["pink"]
    for sx, cx in ((1, x - 6), (-1, x + ww + 6)):
        ctx.move_to(cx - sx * 6, y - 12)
        ctx.line_to(cx + sx * 24, y - 12)
        ctx.curve_to(cx + sx * 20, y + 30, cx + sx * 4, y + 50, cx + sx * 6, y + 62)
        ctx.curve_to(cx + sx * 16, y + 84, cx + sx * 18, y + hh, cx + sx * 12, y + hh + 14)
        ctx.line_to(cx - sx * 6, y + hh + 14)
        ctx.close_path()
        cast.soft_fill(ctx, curtain, shade=0.15, rim=0.25, width=3)
        ctx.move_to(cx + sx * 8, y - 8)
        ctx.curve_to(cx + sx * 10, y + 30, cx + sx * 3, y + 70, cx + sx * 5, y + hh + 8)
        stroke(ctx, darker(curtain, 0.15), 2.5, 0.6)
        ellipse(ctx, cx + sx * 8, y + 62, 11, 5)
        fs(ctx, P["lemon"], shade=0.2, width=2.5)
    rrect(ctx, x - 22, y - 24, ww + 44, 10, 5)
    fs(ctx, P["steel"], shade=0.2, width=2.5)
    # a child's drawing taped to the wall right of the head: a sun, a rainbow and a smiling
    # heart, a little crooked
    ctx.save()
    ctx.translate(466, 288)
    ctx.rotate(0.06)
    soft_shadow(ctx, lambda: rrect(ctx, -38, -42, 76, 84, 4), 4, 6, 6, 0.2)
    rrect(ctx, -38, -42, 76, 84, 4)
    fs(ctx, P["cream"], shade=0.05, width=2.5)
    for i, c in enumerate((P["red"], P["orange"], P["yellow"], P["green"], P["blue"])):
        ctx.arc(0, 14, 30 - i * 5, math.pi, 2 * math.pi)
        stroke(ctx, c, 4.5)
    heart_path(ctx, 0, 14, 12)
    fs(ctx, P["red"], shade=0.2, width=2)
    circle(ctx, -24, -28, 8)
    fs(ctx, P["yellow"], shade=0, width=2)
    for dx in (-30, 30):
        ctx.save()
        ctx.translate(dx, -42)
        ctx.rotate(0.6 if dx < 0 else -0.6)
        ctx.rectangle(-12, -5, 24, 10)
        ctx.set_source_rgba(1, 1, 0.9, 0.75)
        ctx.fill()
        ctx.restore()
    ctx.restore()


def ward_bed(ctx, w):
    """The bed behind the patient: a rounded headboard with little hearts and its posts,
    casting a soft shadow on the wall."""
    def board():
        ctx.move_to(64, 560)
        ctx.line_to(64, 470)
        ctx.curve_to(64, 420, 200, 404, w / 2, 404)
        ctx.curve_to(w - 200, 404, w - 64, 420, w - 64, 470)
        ctx.line_to(w - 64, 560)
        ctx.close_path()
    soft_shadow(ctx, board, 10, 10, 16, 0.22)
    board()
    cast.soft_fill(ctx, P["lilac"], shade=0.15, rim=0.2)
    ctx.move_to(86, 556)
    ctx.line_to(86, 476)
    ctx.curve_to(86, 440, 210, 426, w / 2, 426)
    ctx.curve_to(w - 210, 426, w - 86, 440, w - 86, 476)
    ctx.line_to(w - 86, 556)
    stroke(ctx, lighter(P["lilac"], 0.45), 5, 0.9)
    for x in (112, w - 112):                    # little hearts on the board's ends
        heart_path(ctx, x, 500, 11)
        fs(ctx, P["pink"], shade=0.2, width=2)
    for x in (82, w - 82):
        soft_shadow(ctx, lambda: rrect(ctx, x - 12, 420, 24, 360, 10), 8, 6, 10, 0.2)
        rrect(ctx, x - 12, 420, 24, 360, 10)
        cast.soft_fill(ctx, P["steel"], shade=0.2, rim=0.25)


def ward_blanket(ctx, w):
    """The mattress under a quilted blanket: a turned-down sheet at the top, stitched
    squares with little stars, and the patient's soft shadow on it."""
    def quilt():
        rrect(ctx, 40, 560, w - 80, 230, 30)
    soft_shadow(ctx, quilt, 12, 16, 20, 0.3)
    quilt()
    fs(ctx, P["sky"], shade=0.2)
    ctx.save()
    quilt()
    ctx.clip()
    for x in range(40, w, 70):                       # stitched squares
        ctx.move_to(x, 600)
        ctx.line_to(x, 800)
    for y in range(650, 800, 70):
        ctx.move_to(40, y)
        ctx.line_to(w - 40, y)
    ctx.set_dash([7, 6])
    stroke(ctx, darker(P["sky"], 0.15), 2.5, 0.7)
    ctx.set_dash([])
    for i, x in enumerate(range(75, w - 40, 70)):
        star_path(ctx, x, 625 + (i % 2) * 70, 8, 5, 0.5)
        ctx.set_source_rgba(1, 1, 1, 0.7)
        ctx.fill()
    # roundness at the mattress's sides, the sheet turned down over the top
    g = cairo.LinearGradient(40, 0, w - 40, 0)
    for t, a in ((0, 0.28), (0.12, 0), (0.88, 0), (1, 0.32)):
        g.add_color_stop_rgba(t, *darker(P["sky"], 0.4), a)
    ctx.rectangle(0, 560, w, 240)
    ctx.set_source(g)
    ctx.fill()
    ctx.move_to(30, 560)
    ctx.line_to(w - 30, 560)
    ctx.line_to(w - 30, 590)
    for i in range(10, -1, -1):
        ctx.curve_to(40 + i * (w - 80) / 10 + 30, 598, 40 + i * (w - 80) / 10 + 10, 592,
                     40 + i * (w - 80) / 10, 596 - (i % 2) * 3)
    ctx.close_path()
    fs(ctx, P["cream"], shade=0.1, width=2.5)
    # the patient's shadow on the blanket, down and to the right of the body
    ctx.save()
    ctx.translate(345, 640)
    ctx.scale(1, 0.24)
    g = cairo.RadialGradient(0, 0, 40, 0, 0, 220)
    g.add_color_stop_rgba(0, *darker(P["sky"], 0.5), 0.35)
    g.add_color_stop_rgba(1, *darker(P["sky"], 0.5), 0)
    ctx.arc(0, 0, 220, 0, 2 * math.pi)
    ctx.set_source(g)
    ctx.fill()
    ctx.restore()
    ctx.restore()
    quilt()
    fs(ctx, None)


# The stethoscope's heart beats at (81, 544) (screen points, y up): a bedside monitor on
# the bed's head post shows it there, wired to the patient, and stays dark otherwise.
HEART_SCREEN = (0.126563 * W, 0.566667 * H)


def heart_screen(ctx, cx, cy):
    """Bedside monitor centred on (cx, cy): a dark screen with a faint pulse line, its
    bracket on the post below and a cable down to the bed."""
    soft_shadow(ctx, lambda: rrect(ctx, cx - 66, cy - 62, 132, 120, 20), 6, 8, 10, 0.22)
    rrect(ctx, cx - 14, cy + 50, 28, 40, 6)
    fs(ctx, P["grey"], shade=0.2)
    ctx.move_to(cx + 40, cy + 62)
    ctx.curve_to(cx + 70, cy + 100, cx + 90, cy + 110, cx + 120, cy + 104)
    stroke(ctx, P["grey"], 5)
    rrect(ctx, cx - 66, cy - 62, 132, 120, 20)
    fs(ctx, P["lilac"], shade=0.25)
    rrect(ctx, cx - 56, cy - 52, 112, 96, 12)
    ctx.set_source_rgb(0.10, 0.16, 0.24)
    ctx.fill_preserve()
    stroke(ctx, INK, 2)
    ctx.move_to(cx - 50, cy + 30)
    for dx, dy in ((-22, 30), (-14, 18), (-8, 40), (-2, 30), (50, 30)):
        ctx.line_to(cx + dx, cy + dy)
    stroke(ctx, P["mint"], 2, 0.45)
    circle(ctx, cx + 50, cy + 50, 4)
    fs(ctx, P["green"], shade=0, line=False)


def oxygen_unit(ctx, cx, cy, r):
    """Wall plate with the oxygen supply's dial around (cx, cy) and its outlet below."""
    soft_shadow(ctx, lambda: rrect(ctx, cx - r - 16, cy - r - 16, 2 * r + 32, 2 * r + 96, 20), 6, 8, 10, 0.22)
    rrect(ctx, cx - r - 16, cy - r - 16, 2 * r + 32, 2 * r + 96, 20)
    fs(ctx, P["green"], shade=0.2)
    circle(ctx, cx, cy, r)
    fs(ctx, P["steel"], shade=0.2)
    circle(ctx, cx, cy, r - 7)
    fs(ctx, P["white"], shade=0)
    # the needle sweeps from straight down, round the right, to just past the top
    for i in range(11):
        a = math.pi * (0.5 - 1.05 * i / 10)
        ctx.move_to(cx + (r - 10) * math.cos(a), cy + (r - 10) * math.sin(a))
        ctx.line_to(cx + (r - 17) * math.cos(a), cy + (r - 17) * math.sin(a))
    stroke(ctx, INK, 2)
    ctx.arc(cx, cy, r - 13, -math.pi * 0.55, -math.pi * 0.3)
    stroke(ctx, P["green"], 4)
    circle(ctx, cx, cy, 4)
    ctx.set_source_rgb(*INK)
    ctx.fill()
    text(ctx, "O2", cx, cy + r + 28, 24, P["white"])
    rrect(ctx, cx - 10, cy + r + 46, 20, 22, 5)
    fs(ctx, P["steel"], shade=0.2)


# Tray at (320, 112): the five tray tools stand at y 109..146 on it.  Its top edge lies at
# y 164, below the patient's wrist, where the drip and the injection go (y 195): their
# rings sit on the arm, clear of the tray.
TRAY_TOP = 48              # from the picture's top
INJECTION_RING = (0.650782 * W, 0.203191 * H)


@pic("checkupscene/tool/tabel.png", 640, 200)
def tray(ctx, w, h):
    """A toy-like enamel tray: its lit rim, the grips at both ends and the shaded well all
    lie in its top 75 points, so the tray reads whole where the bottom edge cuts it."""
    body = mix(P["sky"], P["steel"], 0.45)
    # soft shadow on the table below
    rrect(ctx, 10, TRAY_TOP + 8, w - 20, h - TRAY_TOP - 8, 30)
    ctx.set_source_rgba(*darker(body, 0.5), 0.25)
    ctx.fill()
    rrect(ctx, 4, TRAY_TOP, w - 8, h - TRAY_TOP - 8, 30)
    fs(ctx, body, shade=0.25)
    # the inner well, a step down from the rim, shadowed under the rim's front
    rrect(ctx, 22, TRAY_TOP + 16, w - 44, h - TRAY_TOP - 40, 22)
    fs(ctx, lighter(body, 0.55), shade=0.12, width=0.6 * LINE)
    g = cairo.LinearGradient(0, TRAY_TOP + 16, 0, TRAY_TOP + 40)
    g.add_color_stop_rgba(0, *darker(body, 0.3), 0.35)
    g.add_color_stop_rgba(1, *darker(body, 0.3), 0)
    rrect(ctx, 24, TRAY_TOP + 18, w - 48, 24, 20)
    ctx.set_source(g)
    ctx.fill()
    # the rim's lit top edge and its shine from the upper left
    ctx.move_to(34, TRAY_TOP + 5)
    ctx.line_to(w - 34, TRAY_TOP + 5)
    stroke(ctx, lighter(body, 0.7), 4, 0.9)
    gloss(ctx, 150, TRAY_TOP + 28, 80, 5, 0.45)
    # grips at both ends, rounded slots through the rim
    for x in (12, w - 12):
        rrect(ctx, x - 5, TRAY_TOP + 22, 10, 40, 5)
        fs(ctx, darker(body, 0.35), shade=0, width=0.6 * LINE)
    # little rivets along the front of the rim
    for x in range(60, w - 40, 65):
        circle(ctx, x, TRAY_TOP + 9, 2.6)
        ctx.set_source_rgba(*lighter(body, 0.8), 0.9)
        ctx.fill()


def gauge(ctx, cx, cy, r, face=P["white"]):
    circle(ctx, cx, cy, r)
    fs(ctx, P["steel"], shade=0.2)
    circle(ctx, cx, cy, r * 0.8)
    fs(ctx, face, shade=0)
    for i in range(9):
        a = math.pi * (0.8 + 1.4 * i / 8)
        ctx.move_to(cx + r * 0.7 * math.cos(a), cy + r * 0.7 * math.sin(a))
        ctx.line_to(cx + r * 0.55 * math.cos(a), cy + r * 0.55 * math.sin(a))
    stroke(ctx, INK, 2)


def bp_set(ctx, cx, cy, s):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(s, s)
    rrect(ctx, -44, -10, 88, 44, 12)
    fs(ctx, P["blue"], shade=0.2)
    ctx.move_to(-30, 34)
    ctx.curve_to(-30, 60, 10, 50, 14, 56)
    stroke(ctx, INK, 4)
    ellipse(ctx, 20, 62, 14, 18)
    fs(ctx, P["red"], shade=0.3)
    gauge(ctx, 0, -30, 26)
    ctx.move_to(0, -30)
    ctx.line_to(-14, -40)
    stroke(ctx, P["red"], 3)
    ctx.restore()


# Cuff, centred on the arm at (357.8, 208.6): its bulb child (z -1) at (55, 23) and
# needle child at (56, 136) in its own space.  The hint hand points at (360.2, 60.4),
# so the cuff is 342 tall: the bulb hangs at the end of its tube over the tray, the
# dial sits on the band's lower edge around the needle's pivot.  112 x 342.
CUFF = (112, 342)
CUFF_DIAL = (56, 136)        # picture points, origin bottom-left
CUFF_BULB = (55, 23)


# The cuff stands at (357.8, 208.6) on screen once placed: its lower-left corner is then
# (216.5, 42.9) in the patient's body space, so the band is drawn round the upper arm.
CUFF_AT = (357.83 - CUFF[0] / 2 - BODY_LL[0], 208.56 - CUFF[1] / 2 - BODY_LL[1])
CUFF_BAND = (CUFF_ON[0] - CUFF_AT[0], CUFF_ON[1] - CUFF_AT[1])     # picture points, origin bottom-left


@pic("checkupscene/blood pressure/5.png", *CUFF)
def cuff(ctx, w, h):
    """The cuff round the upper arm, its tube down to the dial and the pump bulb."""
    bx, by = CUFF_BAND[0], h - CUFF_BAND[1]
    px, py = CUFF_BULB[0], h - CUFF_BULB[1] - 30       # the bulb's neck
    dx, dy = CUFF_DIAL[0], h - CUFF_DIAL[1]
    for colour, width in ((INK, 8), (P["dark"], 4)):
        ctx.move_to(bx - 8, by + 26)
        ctx.curve_to(bx - 14, by + 80, dx + 30, dy - 70, dx + 20, dy - 30)
        ctx.move_to(dx + 10, dy + 34)
        ctx.curve_to(dx + 36, dy + 80, px - 20, py - 50, px, py)
        stroke(ctx, colour, width)
    # the band, wrapped round the arm: a soft blue roll with a stitched edge and a
    # lighter strap
    rrect(ctx, bx - 27, by - 28, 54, 56, 16)
    fs(ctx, P["blue"], shade=0.25)
    for y in (by - 20, by + 20):
        ctx.move_to(bx - 22, y)
        ctx.line_to(bx + 22, y)
        stroke(ctx, lighter(P["blue"], 0.45), 2, 0.8)
    rrect(ctx, bx - 27, by - 8, 54, 16, 6)
    fs(ctx, lighter(P["blue"], 0.3), shade=0.15, width=2)
    gloss(ctx, bx - 12, by - 18, 8, 5, 0.5)
    gauge(ctx, dx, dy, 38)


@pic("checkupscene/blood pressure/1.png", 50, 12)
def needle(ctx, w, h):
    # pivot at the anchor (0.8, 0.1): x 40, near the bottom edge
    poly(ctx, [(2, h / 2), (40, 2), (48, h / 2), (40, h - 2)])
    fs(ctx, P["red"], shade=0, width=2)


# Pump bulb: the ball is centred on the picture (the point the hint hand shows), its
# neck joins the cuff's tube at the top.
BULB = (50, 70)
BULB_BALL = (25, 35)         # picture points, origin bottom-left


@pic("checkupscene/blood pressure/2.png", *BULB)
def bulb(ctx, w, h):
    rrect(ctx, w / 2 - 6, 0, 12, 18, 4)
    fs(ctx, P["dark"], shade=0)
    ellipse(ctx, BULB_BALL[0], h - BULB_BALL[1], 20, 24)
    fs(ctx, P["red"], shade=0.3)
    gloss(ctx, w / 2 - 7, h - BULB_BALL[1] - 9, 5, 8, 0.5)


def stethoscope(ctx, w, h, tip, s=1.0):
    """Stethoscope with its chest piece at `tip`; a short tube curls down to the ear
    pieces on its lower left, so that it lies whole on screen wherever it rests."""
    tx, ty = tip
    bx, by = tx - 190 * s, ty + 130 * s
    for colour, width in ((INK, 14 * s + 2 * LINE), (P["blue"], 14 * s)):
        ctx.move_to(tx, ty)
        ctx.curve_to(tx - 60 * s, ty + 10 * s, tx - 40 * s, ty + 150 * s, bx, by)
        stroke(ctx, colour, width)
    ctx.move_to(tx - 20 * s, ty + 8 * s)
    ctx.curve_to(tx - 58 * s, ty + 20 * s, tx - 50 * s, ty + 110 * s, tx - 100 * s, ty + 132 * s)
    stroke(ctx, lighter(P["blue"], 0.5), 4 * s, 0.7)
    for sx in (-1, 1):
        for colour, width in ((INK, 8 * s + 2 * LINE), (P["steel"], 8 * s)):
            ctx.move_to(bx, by)
            ctx.curve_to(bx + sx * 50 * s, by - 30 * s, bx + sx * 64 * s, by - 80 * s, bx + sx * 42 * s, by - 110 * s)
            stroke(ctx, colour, width)
        circle(ctx, bx + sx * 42 * s, by - 110 * s, 10 * s)
        fs(ctx, P["dark"], shade=0)
    circle(ctx, bx, by, 11 * s)
    fs(ctx, P["blue"], shade=0.3)
    circle(ctx, tx, ty, 24 * s)
    fs(ctx, P["steel"], shade=0.3)
    circle(ctx, tx, ty, 14 * s)
    fs(ctx, P["grey"], shade=0.2)
    gloss_spot_ = (tx - 8 * s, ty - 8 * s)
    ellipse(ctx, gloss_spot_[0], gloss_spot_[1], 6 * s, 4 * s)
    ctx.set_source_rgba(1, 1, 1, 0.7)
    ctx.fill()


# Stethoscope: anchor (0.92, 0.93) and its tip child at (475, 349) coincide, so the
# chest piece is under the finger: 0.92 W = 475 -> W = 516, 0.93 H = 349 -> H = 375.
STETHO = (516, 375)
STETHO_HEAD = (0.742188 * W, 0.363544 * H)       # the tip child: the chest piece's centre


@pic("checkupscene/tool/1.png", *STETHO)
def stetho(ctx, w, h):
    stethoscope(ctx, w, h, (STETHO_HEAD[0], h - STETHO_HEAD[1]))


# Oxygen mask: anchor (0.1, 0.8) and its tip child at (51, 248) coincide:
# 0.1 W = 51 -> 510, 0.8 H = 248 -> 310; the cup is there, the hose runs to a tank.
MASK = (510, 310)
MASK_CUP = (0.079687 * W, 0.258333 * H)          # the tip child: the cup's centre


# Put on the face the mask's picture spans x 228..738, y 218..528 on screen; its tube runs
# up to the wall's oxygen outlet, whose plate reaches down to y 522 at x 572.
MASK_OUTLET = (572 - (0.44323 * W - 0.1 * MASK[0]), 0)      # from the top-left


@pic("checkupscene/tool/2.png", *MASK)
def mask(ctx, w, h):
    cx, cy = MASK_CUP[0], h - MASK_CUP[1]
    ox, oy = MASK_OUTLET

    def tube():
        ctx.move_to(cx + 30, cy + 22)
        ctx.curve_to(cx + 110, cy + 110, ox - 30, cy + 120, ox, oy + 40)
        ctx.line_to(ox, oy + 10)
    tube()
    stroke(ctx, INK, 14 + 2 * LINE)
    tube()
    stroke(ctx, P["sky"], 14)
    tube()
    stroke(ctx, P["white"], 4, 0.35)
    rrect(ctx, ox - 13, oy - 4, 26, 22, 6)
    fs(ctx, P["steel"], shade=0.2)
    ctx.move_to(cx - 44, cy - 4)
    ctx.curve_to(cx - 30, cy - 50, cx + 30, cy - 50, cx + 44, cy - 4)
    stroke(ctx, P["mint"], 6)
    ellipse(ctx, cx, cy, 40, 36)
    fs(ctx, lighter(P["mint"], 0.3), shade=0.1, alpha=0.9)
    ellipse(ctx, cx, cy + 4, 20, 16)
    fs(ctx, P["mint"], shade=0)
    gloss(ctx, cx - 16, cy - 14, 8, 5, 0.5)


# Tray pictures (the drip is itself the dragged instrument; anchor (0.5, 0.8)).
@pic("checkupscene/tabel tool/1.png", 120, 130)
def tray_bp(ctx, w, h):
    bp_set(ctx, w / 2, h / 2, 1.0)


@pic("checkupscene/tabel tool/2.png", 130, 110)
def tray_stetho(ctx, w, h):
    ctx.save()
    ctx.scale(0.26, 0.26)
    ctx.set_line_width(LINE / 0.26)
    stethoscope(ctx, w / 0.26, h / 0.26, (440, 60), 1.0)
    ctx.restore()
    # redraw the outline width for later shapes
    ctx.set_line_width(LINE)


def electrode(ctx, x, y, r):
    circle(ctx, x, y, r)
    fs(ctx, P["white"], shade=0.1)
    circle(ctx, x, y, r * 0.45)
    fs(ctx, P["red"], shade=0)


@pic("checkupscene/tabel tool/3.png", 120, 110)
def tray_ecg(ctx, w, h):
    # Drawn in the left of its picture (x 334..398 on screen): the right part stays free
    # for the injection's syringe, which stands at x 416 after the injection.
    for i, (x, y) in enumerate(((13, 30), (33, 20), (53, 30))):
        ctx.move_to(x, y)
        ctx.curve_to(x, 70, 33, 60, 33, h - 14)
        stroke(ctx, (P["red"], P["yellow"], P["green"])[i], 5)
        electrode(ctx, x, y, 11)
    rrect(ctx, 17, h - 24, 32, 20, 6)
    fs(ctx, P["dark"], shade=0)


# The drip is its own tray picture, held at its anchor (0.5, 0.8): a slim bag hangs from
# the hook of a stand clamped to the bed's side, and its line droops down and back up to
# the tape.  Placed, the anchor stands at (419.7, 811.4) from the top and the tape at
# (414.5, 765), so the line ends under the tape on the forearm and the bag hangs high
# beside the arm, over the blanket; the stand ends in its clamp above the tray's rim
# (y 785), so no foot stands in the tray.  Everything lies right of the anchor's left 5
# points, beside the ear examination's greyed dropper (x 378..414).
DRIP_SIZE = (110, 700)
DRIP_ANCHOR = (DRIP_SIZE[0] * 0.5, DRIP_SIZE[1] * 0.2)      # from the top-left
DRIP_TAPE = (0.647657 * W - 0.655729 * W, (0.203061 - 0.154817) * H)  # the tape from the anchor, y up
DRIP_BAG = (50, 52)              # the bag's left edge and width, picture points
DRIP_POLE = 105                  # the stand's x


def drip(ctx, w, h):
    ax, ay = DRIP_ANCHOR
    tape = (ax + DRIP_TAPE[0], ay - DRIP_TAPE[1])
    x0, bw = DRIP_BAG
    bx = x0 + bw / 2
    top, foot = 2, ay - 28
    bag_h = 56
    # the stand: a pole down to its clamp on the bed's side, a hook arm at its top
    rrect(ctx, DRIP_POLE - 3, top, 6, foot - top, 3)
    fs(ctx, P["steel"], shade=0.2, width=LINE * 0.6)
    rrect(ctx, DRIP_POLE - 5, foot - 12, 10, 16, 3)
    fs(ctx, darker(P["steel"], 0.15), shade=0.1, width=LINE * 0.6)
    ctx.move_to(DRIP_POLE, top + 2)
    ctx.line_to(bx, top + 2)
    ctx.line_to(bx, top + 9)
    stroke(ctx, INK, 3)
    # the line first (the bag's spout covers its top), drooping in a soft loop to the tape
    spout = (bx, top + bag_h + 28)
    ctx.move_to(*spout)
    ctx.curve_to(bx, spout[1] + 26, tape[0] + 22, tape[1] + 24, tape[0], tape[1])
    stroke(ctx, INK, 5)
    ctx.move_to(*spout)
    ctx.curve_to(bx, spout[1] + 26, tape[0] + 22, tape[1] + 24, tape[0], tape[1])
    stroke(ctx, lighter(P["sky"], 0.5), 2.5)
    # the drip chamber under the bag, with a drop in it
    rrect(ctx, bx - 6, top + bag_h + 6, 12, 18, 3)
    fs(ctx, lighter(P["sky"], 0.6), shade=0, width=LINE * 0.6)
    circle(ctx, bx, top + bag_h + 16, 3)
    ctx.set_source_rgb(*P["sky"])
    ctx.fill()
    # the bag, with its level of saline and a red cross
    rrect(ctx, x0, top + 8, bw, bag_h, 12)
    fs(ctx, lighter(P["sky"], 0.3), shade=0.1, alpha=0.95)
    rrect(ctx, x0 + 5, top + 26, bw - 10, bag_h - 22, 8)
    ctx.set_source_rgba(*P["sky"], 0.9)
    ctx.fill()
    red_cross(ctx, bx, top + 44, 12)
    gloss(ctx, x0 + 8, top + 18, 3, 10, 0.6)


@pic("checkupscene/tabel tool/4.png", *DRIP_SIZE)
def tray_drip(ctx, w, h):
    drip(ctx, w, h)


def mask_cup_path(ctx, cx, cy, s):
    """A face mask's cup, narrow at the nose (top) and round at the chin, centred on (cx, cy)."""
    ctx.move_to(cx, cy - 24 * s)
    ctx.curve_to(cx + 10 * s, cy - 24 * s, cx + 24 * s, cy + 2 * s, cx + 22 * s, cy + 12 * s)
    ctx.curve_to(cx + 20 * s, cy + 24 * s, cx - 20 * s, cy + 24 * s, cx - 22 * s, cy + 12 * s)
    ctx.curve_to(cx - 24 * s, cy + 2 * s, cx - 10 * s, cy - 24 * s, cx, cy - 24 * s)
    ctx.close_path()


@pic("checkupscene/tabel tool/5.png", 80, 90)
def tray_mask(ctx, w, h):
    # A child's oxygen mask lying ready: the elastic strap loops behind it, the clear cup
    # with its star, and the ribbed tube curling down under it.  Drawn in the picture's left part:
    # the tray place is 34 points from the right edge, and the pulse scales it to 1.2.
    cx, cy = 30, 40
    ctx.move_to(cx - 20, cy + 4)
    ctx.curve_to(cx - 30, cy - 30, cx + 30, cy - 30, cx + 20, cy + 4)
    stroke(ctx, INK, 4 + 2 * LINE)
    ctx.move_to(cx - 20, cy + 4)
    ctx.curve_to(cx - 30, cy - 30, cx + 30, cy - 30, cx + 20, cy + 4)
    stroke(ctx, P["pink"], 4)

    def tube():
        ctx.move_to(cx + 2, cy + 20)
        ctx.curve_to(cx + 6, cy + 34, cx + 24, cy + 32, cx + 20, cy + 41)
    tube()
    stroke(ctx, INK, 8 + 2 * LINE)
    tube()
    stroke(ctx, P["sky"], 8)
    ctx.set_dash([2, 3])
    tube()
    stroke(ctx, darker(P["sky"], 0.25), 8, 0.6)
    ctx.set_dash([])
    mask_cup_path(ctx, cx, cy, 1.0)
    fs(ctx, lighter(P["mint"], 0.35), shade=0.15, alpha=0.95)
    mask_cup_path(ctx, cx, cy + 3, 0.62)
    ctx.set_source_rgba(*P["white"], 0.45)
    ctx.fill()
    circle(ctx, cx, cy + 12, 6)
    fs(ctx, P["mint"], shade=0.1, width=LINE * 0.7)
    star_path(ctx, cx - 8, cy - 2, 5)
    fs(ctx, P["yellow"], shade=0, width=1.5)
    gloss(ctx, cx - 9, cy - 10, 3, 6, 0.6)


@pic("checkupscene/tool/heart.png", 110, 100)
def heart(ctx, w, h):
    heart_path(ctx, w / 2, h / 2 + 4, 44)
    fs(ctx, P["red"], shade=0.3)
    gloss(ctx, w / 2 - 20, h / 2 - 14, 10, 6, 0.5)


@pic("checkupscene/tool/bandege.png", 80, 50)
def bandage(ctx, w, h):
    rrect(ctx, 4, 8, w - 8, h - 16, 14)
    fs(ctx, P["sand"], shade=0.15)
    rrect(ctx, w / 2 - 16, 12, 32, h - 24, 6)
    fs(ctx, lighter(P["sand"], 0.4), shade=0, width=2)


# Breath fog: the steam picture stands at (312.5, 596.1) while the mask is put on the face
# with its cup at (279.3, 466), 130 points lower; so the picture reaches down over the
# cup and the fog is drawn there, inside the cup's outline (radii 40 x 36).
STEAM_POS = (0.48832 * W, 0.62096 * H)
MASK_ON = (0.436458 * W, 0.485417 * H)
STEAM = (180, 360)
STEAM_FOG = (MASK_ON[0] - STEAM_POS[0] + STEAM[0] / 2, MASK_ON[1] - STEAM_POS[1] + STEAM[1] / 2)


@pic("checkupscene/tool/steam.png", *STEAM)
def steam(ctx, w, h):
    # The mask (z 1) is drawn over the fog: the fog fills the cup, where it shows through
    # the clear plastic, and spills round its rim; one wisp rises towards the nose.
    fx, fy = STEAM_FOG[0], h - STEAM_FOG[1]
    puffs = ((0, 0, 30, 0.7), (-36, -22, 15, 0.6), (36, -24, 15, 0.6), (-12, -40, 16, 0.6), (16, -42, 14, 0.55),
             (-44, 8, 11, 0.5), (44, 6, 11, 0.5), (28, -62, 9, 0.45), (36, -76, 6, 0.4))
    for dx, dy, r, a in puffs:
        circle(ctx, fx + dx, fy + dy, r)
        ctx.set_source_rgba(1, 1, 1, a)
        ctx.fill()


# ECG monitor at (234, 842.0).  Its screen layers sit behind it (z -1) at (326, 106) and
# (319, 106) and the trace sweeps from x 216 to 441, so the monitor's window is a hole
# around x 170..480, y 38..174 (from the top), 652 x 212 overall (window on screen x 78..388).
MONITOR = (652, 212)
WINDOW = (170, 38, 310, 136)


MONITOR_AT = (0.365626 * W - MONITOR[0] / 2, H - 0.877084 * H - MONITOR[1] / 2)     # its top-left on screen


def monitor_frame(ctx, screen=None):
    """The wall monitor's case around its window (a hole, or `screen`'s colour when it is
    off), its lights on the right and its mount up to the ceiling.  The case ends at x 440
    on screen, left of the finishing button."""
    x, y, ww, hh = WINDOW
    if screen:
        rrect(ctx, x, y, ww, hh, 10)
        ctx.set_source_rgb(*screen)
        ctx.fill()
    ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    rrect(ctx, x - 30, y - 28, ww + 82, hh + 56, 24)
    rrect(ctx, x, y, ww, hh, 10)
    fs(ctx, P["grey"], shade=0.2)
    ctx.set_fill_rule(cairo.FILL_RULE_WINDING)
    for i, c in enumerate((P["green"], P["yellow"], P["red"])):
        circle(ctx, x + ww + 26, y + 22 + i * 32, 10)
        fs(ctx, c, shade=0.2)
    heart_path(ctx, x + ww + 26, y + hh - 12, 9)
    fs(ctx, P["red"], shade=0)
    rrect(ctx, x + ww / 2 - 10, -20, 20, y - 6, 4)
    fs(ctx, P["steel"], shade=0)


@pic("checkupscene/ecg/1.png", *MONITOR)
def monitor(ctx, w, h):
    monitor_frame(ctx)


# The heart badge in the screen's top-left corner (x, y from the screen's top-left, radius);
# the traces stay below its circle (they reach at most TRACE_UP above their middle line).
BADGE = (24, 22, 17)
TRACE_UP = 26


def calm_screen(ctx, x, y, w, h, wave):
    """A friendly monitor screen at (x, y): glowing teal with a soft grid, a small calm
    heart in its corner and, while it waits (`wave`), a slow gentle wave; no numbers."""
    ctx.save()
    rrect(ctx, x, y, w, h, 10)
    ctx.clip()
    g = cairo.LinearGradient(0, y, 0, y + h)
    g.add_color_stop_rgb(0, *mix(P["screen"], (0.1, 0.45, 0.5), 0.55))
    g.add_color_stop_rgb(1, *mix(P["screen"], (0.05, 0.25, 0.32), 0.5))
    ctx.set_source(g)
    ctx.paint()
    for gx in range(15, int(w), 24):
        ctx.move_to(x + gx, y)
        ctx.line_to(x + gx, y + h)
    for gy in range(12, int(h), 24):
        ctx.move_to(x, y + gy)
        ctx.line_to(x + w, y + gy)
    stroke(ctx, (0.55, 0.95, 0.85), 1, 0.16)
    poly(ctx, [(x + 40, y), (x + 120, y), (x + 40, y + h), (x - 40, y + h)])
    ctx.set_source_rgba(1, 1, 1, 0.07)
    ctx.fill()
    if wave:
        ctx.move_to(x + 64, y + h * 0.58)
        for i in range(24):
            ctx.line_to(x + 64 + i * 9.5, y + h * 0.58 - 8 * math.sin(i * 0.55))
        stroke(ctx, (0.6, 1.0, 0.8), 3, 0.6)
    ctx.restore()
    hx, hy = x + BADGE[0], y + BADGE[1]
    circle(ctx, hx, hy, BADGE[2])
    ctx.set_source_rgba(1.0, 0.6, 0.65, 0.22)
    ctx.fill()
    heart_path(ctx, hx, hy, BADGE[2] * 0.62)
    fs(ctx, lighter(P["red"], 0.15), shade=0.2, width=2.5)
    ellipse(ctx, hx - 6, hy - 6, 4, 3)
    ctx.set_source_rgba(1, 1, 1, 0.85)
    ctx.fill()


@pic("checkupscene/ecg/4.png", 310, 136)
def monitor_screen(ctx, w, h):
    calm_screen(ctx, 0, 0, w, h, wave=False)


@pic("checkupscene/ecg/3.png", 300, 130)
def monitor_grid(ctx, w, h):
    # this layer lies 2 points left of and 3 below the screen picture: keep its grid off the badge
    ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    ctx.rectangle(0, 0, w, h)
    circle(ctx, BADGE[0] + 2, BADGE[1] - 3, BADGE[2] + 4)
    ctx.clip()
    ctx.set_fill_rule(cairo.FILL_RULE_WINDING)
    for x in range(10, w, 20):
        ctx.move_to(x, 4)
        ctx.line_to(x, h - 4)
    for y in range(5, h, 20):
        ctx.move_to(4, y)
        ctx.line_to(w - 4, y)
    stroke(ctx, (0.2, 0.7, 0.4), 1, 0.5)
    ctx.move_to(4, h / 2)
    for x in range(4, w - 4, 60):
        ctx.line_to(x + 20, h / 2)
        ctx.line_to(x + 26, h / 2 - TRACE_UP)
        ctx.line_to(x + 32, h / 2 + 20)
        ctx.line_to(x + 38, h / 2)
        ctx.line_to(x + 60, h / 2)
    stroke(ctx, (0.3, 0.9, 0.5), 2, 0.45)


@pic("checkupscene/ecg/2.png", 80, 110)
def trace(ctx, w, h):
    # A soft wide glow, then the sharp line over it.
    for color, width, alpha in (((0.3, 1.0, 0.5), 7, 0.35), ((0.5, 1.0, 0.6), 3, 1.0)):
        ctx.move_to(0, h / 2)
        for x, y in ((20, h / 2), (28, h / 2 - 6), (34, h / 2), (40, h / 2 - TRACE_UP), (48, h - 12), (54, h / 2), (80, h / 2)):
            ctx.line_to(x, y)
        stroke(ctx, color, width, alpha)


# ECG leads: anchor (0.2, 0.95) and the tip child at (43, 590) coincide:
# 0.2 W = 43 -> 215, 0.95 H = 590 -> 620; the pads hang from the top-left, the cable down.
LEADS = (215, 620)
LEADS_PAD = (0.067188 * W, 0.614583 * H)         # the tip child: the first pad's centre


@pic("checkupscene/ecg/ecg.png", *LEADS)
def leads(ctx, w, h):
    # Three pads spread across the upper chest, the first on the heart spot (the tip), the
    # others either side at the same height (the picture ends 30 points above the tip).
    # Their leads run side by side without crossing, down and out to a clip resting on the
    # blanket beside the arm, on the side the monitor's cable comes from.
    tx, ty = LEADS_PAD[0], h - LEADS_PAD[1]
    pads = [(tx - 29, ty - 12), (tx, ty), (tx + 44, ty - 14)]
    clip = (tx + 102, ty + 66)
    for i, (x, y) in enumerate(pads):
        end = (clip[0] - 9 + i * 9, clip[1] - 4)
        bend = 60 - i * 14
        for color, width in ((INK, 5 + 2 * LINE), ((P["red"], P["yellow"], P["green"])[i], 5)):
            ctx.move_to(x, y)
            ctx.curve_to(x, y + bend, end[0] - 50 + i * 10, end[1] + 6 - i * 6, *end)
            stroke(ctx, color, width)
    for x, y in pads:
        electrode(ctx, x, y, 14)
    ctx.move_to(clip[0] + 20, clip[1] + 8)
    ctx.curve_to(clip[0] + 44, clip[1] + 10, clip[0] + 46, clip[1] - 14, clip[0] + 60, clip[1] - 18)
    stroke(ctx, INK, 6 + 2 * LINE)
    ctx.move_to(clip[0] + 20, clip[1] + 8)
    ctx.curve_to(clip[0] + 44, clip[1] + 10, clip[0] + 46, clip[1] - 14, clip[0] + 60, clip[1] - 18)
    stroke(ctx, P["grey"], 6)
    rrect(ctx, clip[0] - 20, clip[1] - 6, 42, 24, 8)
    fs(ctx, P["dark"], shade=0.1)
    circle(ctx, clip[0] + 11, clip[1] + 6, 4)
    fs(ctx, P["green"], shade=0, line=False)


# X-ray machine: held by the finger at its anchor (0.2, 0.5).  The scope's window spans
# x -125..+69 and y -70..+50 around the finger; at 650 x 160 that is x 5..199, y 10..130 of
# the picture (from its lower-left), all of it over the machine's head.  The head's frame
# covers the window's rim and leaves a see-through glass inside it, so the x-ray layer
# (z 2, under the machine's z 3) shows only through the glass.  The probe child at
# (91, 70) is the lens: the finding shows round it, well inside the glass.
MACHINE = (650, 160)
XRAY_WINDOW = (0.2 * MACHINE[0] - 125, 0.5 * MACHINE[1] - 70, 194, 120)
GLASS = (XRAY_WINDOW[0] + 11, XRAY_WINDOW[1] + 8, 172, 104)     # x, y (from the bottom), w, h
XRAY_LENS = (0.142188 * W, 0.072917 * H)


@pic("checkupscene/x-ray/machine.png", *MACHINE)
def machine(ctx, w, h):
    wx, wy, ww, wh = XRAY_WINDOW
    gx, gy, gw, gh = GLASS
    gtop = h - (gy + gh)
    head_r = wx + ww + 14
    ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    rrect(ctx, 1, 3, head_r, h - 5, 18)
    rrect(ctx, gx, gtop, gw, gh, 10)
    fs(ctx, P["lilac"], shade=0.25)
    ctx.set_fill_rule(cairo.FILL_RULE_WINDING)
    rrect(ctx, gx, gtop, gw, gh, 10)
    ctx.set_source_rgba(0.6, 0.9, 1.0, 0.12)
    ctx.fill()
    ctx.move_to(gx + 12, gtop + 18)
    ctx.line_to(gx + 44, gtop + 8)
    stroke(ctx, P["white"], 4, 0.6)
    # the head's soft bevel and shine: a chunky toy camera
    rrect(ctx, 9, 10, head_r - 16, h - 19, 13)
    stroke(ctx, lighter(P["lilac"], 0.5), 3, 0.8)
    gloss(ctx, 80, 16, 26, 4, 0.6)
    # arm towards the right: a lit steel tube with a lilac joint along it
    rrect(ctx, head_r - 2, h / 2 - 26, w - head_r - 2, 52, 20)
    fs(ctx, P["grey"], shade=0.25)
    ctx.move_to(head_r + 12, h / 2 - 14)
    ctx.line_to(w - 20, h / 2 - 14)
    stroke(ctx, P["white"], 4, 0.55)
    joint = head_r + 190
    for x in range(int(head_r) + 50, w - 20, 90):
        if abs(x - joint) > 60:
            circle(ctx, x, h / 2, 14)
            fs(ctx, P["steel"], shade=0.2)
    circle(ctx, joint, h / 2, 34)
    cast.soft_fill(ctx, P["lilac"], shade=0.2, rim=0.25)
    circle(ctx, joint, h / 2, 12)
    fs(ctx, P["steel"], shade=0.2, width=3)
    ctx.rectangle(head_r - 8, h / 2 - 30, 12, 60)
    fs(ctx, P["lilac"], shade=0.25)
    circle(ctx, gx + 140, gtop / 2 + 1, 6)         # the lamp stays on screen at the rest place
    fs(ctx, P["green"], shade=0, width=2)
    red_cross(ctx, gx + 14, gtop / 2 + 1, 8)


# The label fills the machine's glass (it lies behind it, centred on the glass): a card
# that says "drag me" without words, a hand pulling the machine along a big arrow.
XRAY_CARD = (GLASS[2] - 4, GLASS[3] - 4)


@pic("checkupscene/x-ray/text.png", *XRAY_CARD)
def xray_label(ctx, w, h):
    # At its rest place the machine's right end lies past the screen's edge: the cue keeps
    # to the card's left 150 points, which stay on screen.
    rrect(ctx, 3, 3, w - 6, h - 6, 12)
    fs(ctx, darker(P["sky"], 0.55), shade=0.2, width=2)
    # the arrow: from the machine's side towards the patient on the left
    poly(ctx, [(140, 30), (50, 30), (50, 13), (10, 40), (50, 67), (50, 50), (140, 50)])
    fs(ctx, P["lemon"], shade=0.15)
    # the hand holding on, pulling the same way, with the strokes of its drag behind it
    ctx.save()
    ctx.translate(w / 2 - 52, 60)
    ctx.rotate(-math.pi / 2)
    hand_pointer(ctx, 0, 0, 0.62)
    ctx.restore()
    for i, y in enumerate((60, 72, 84)):
        ctx.move_to(120 + 6 * (i % 2), y)
        ctx.line_to(146, y)
    stroke(ctx, P["white"], 3, 0.8)
    text(ctx, "X-RAY", 76, h - 12, 16, P["white"], ow=3)


@pic("checkupscene/x-ray/sniper scope.png", 200, 130)
def scope(ctx, w, h):
    rrect(ctx, 4, 4, w - 8, h - 8, 16)
    stroke(ctx, P["lemon"], 6)
    for a, b in (((w / 2, 10), (w / 2, h - 10)), ((10, h / 2), (w - 10, h / 2))):
        ctx.move_to(*a)
        ctx.line_to(*b)
    stroke(ctx, P["lemon"], 2)


@pic("checkupscene/x-ray/wound.png", 60, 60)
def wound(ctx, w, h):
    """The finding: a soft red glowing sore spot with a warm core and a pulse ring."""
    cx, cy = w / 2, h / 2
    g = cairo.RadialGradient(cx, cy, 2, cx, cy, w / 2)
    g.add_color_stop_rgba(0, 1.0, 0.35, 0.38, 0.95)
    g.add_color_stop_rgba(0.45, 1.0, 0.30, 0.34, 0.6)
    g.add_color_stop_rgba(1, 1.0, 0.30, 0.34, 0)
    circle(ctx, cx, cy, w / 2)
    ctx.set_source(g)
    ctx.fill()
    circle(ctx, cx, cy, 19)
    ctx.set_source_rgba(1.0, 0.55, 0.58, 0.8)
    ctx.set_line_width(2.5)
    ctx.stroke()
    circle(ctx, cx, cy, 11)
    g = cairo.RadialGradient(cx - 3, cy - 3, 1, cx, cy, 11)
    g.add_color_stop_rgb(0, 1.0, 0.62, 0.62)
    g.add_color_stop_rgb(1, *P["red"])
    ctx.set_source(g)
    ctx.fill()
    gloss(ctx, cx - 4, cy - 4, 3.5, 2.5, 0.8)


# X-ray picture at (309, 344.0), the size of the patient so the bones lie where the
# patient's are: its lower-left (76, 4) is 9.3 points right/up... of the body's (85.3, -5.3).
XRAY_SHIFT = (85.33 - 76.0, -5.31 - 4.0)


def xray_ear(ctx, x, y, side):
    """A cartoon ear on the x-ray at the ear's place (side -1 left, 1 right): the ear's
    curl outside the skull, its canal running in to the drum, where the ear case's blocked
    spot glows, and the little snail and loops of the inner ear behind it."""
    bone, hollow = P["bone"], (0.1, 0.16, 0.24)
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(-side, 1)          # drawn for the left ear: inwards is +x
    # the outer ear's curl
    ctx.move_to(4, -30)
    ctx.curve_to(-26, -40, -34, -6, -24, 12)
    ctx.curve_to(-16, 28, -4, 36, 4, 28)
    stroke(ctx, bone, 9, 0.9)
    ctx.move_to(-2, -16)
    ctx.curve_to(-16, -18, -18, 2, -8, 6)
    stroke(ctx, bone, 4, 0.7)
    # the canal: a hollow tube through the bone to the drum
    ctx.move_to(-2, 2)
    ctx.curve_to(8, -1, 16, 3, 26, 0)
    stroke(ctx, lighter(bone, 0.2), 20, 0.95)
    ctx.move_to(-2, 2)
    ctx.curve_to(8, -1, 16, 3, 26, 0)
    stroke(ctx, hollow, 11)
    ellipse(ctx, 28, 0, 3.5, 10)
    fs(ctx, (0.95, 0.75, 0.7), shade=0, width=2)
    # the snail of the inner ear below the drum, its three loops above
    sx, sy = 38, 20
    ctx.move_to(sx, sy)
    for k in range(1, 22):
        a = k * 0.5
        r = 1.5 + k * 0.38
        ctx.line_to(sx + r * math.cos(a), sy + r * math.sin(a))
    stroke(ctx, hollow, 3.5)
    for lx, ly in ((32, -18), (42, -22), (46, -12)):
        circle(ctx, lx, ly, 5)
        stroke(ctx, hollow, 3)
    ctx.restore()


@pic("checkupscene/x-ray/x-ray.png", *BODY)
def xray(ctx, w, h):
    def p(bx, by):
        return bx + XRAY_SHIFT[0], h - (by + XRAY_SHIFT[1])
    bone = P["bone"]
    hx, hy = p(*HEAD_C)
    circle(ctx, hx, hy, HEAD_R - 6)
    fs(ctx, bone, shade=0, alpha=0.85)
    for sx in (-1, 1):
        circle(ctx, hx + sx * 34, hy + 4, 22)
        ctx.set_source_rgb(0.1, 0.16, 0.24)
        ctx.fill()
    # a friendly grin of teeth, not a grim slot
    ctx.move_to(hx - 40, hy + 58)
    ctx.curve_to(hx - 22, hy + 86, hx + 22, hy + 86, hx + 40, hy + 58)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    stroke(ctx, (0.1, 0.16, 0.24), 16)
    for dx in (-18, 0, 18):
        ctx.move_to(hx + dx, hy + 64)
        ctx.line_to(hx + dx * 1.05, hy + 82)
        stroke(ctx, P["bone"], 3)
    for side, at in ((-1, (100, 524)), (1, (328.3, 530.6))):
        xray_ear(ctx, *p(*at), side)
    cx, cy = p(*CHEST)
    # lungs
    for sx in (-1, 1):
        ellipse(ctx, cx + sx * 62, cy + 20, 52, 110)
        ctx.set_source_rgba(0.4, 0.6, 0.8, 0.35)
        ctx.fill()
    # spine
    for i in range(12):
        rrect(ctx, cx - 12, hy + 100 + i * 30, 24, 22, 6)
        fs(ctx, bone, shade=0, alpha=0.8, width=2)
    # ribs
    for i in range(6):
        y = cy - 80 + i * 34
        for sx in (-1, 1):
            ctx.move_to(cx + sx * 12, y)
            ctx.curve_to(cx + sx * 90, y - 24, cx + sx * 120, y + 10, cx + sx * 100, y + 34)
            stroke(ctx, bone, 8, 0.85)
    # collar bones
    for sx in (-1, 1):
        ctx.move_to(cx + sx * 10, cy - 110)
        ctx.line_to(cx + sx * 120, cy - 126)
        stroke(ctx, bone, 10, 0.85)
    heart_path(ctx, cx - 20, cy + 30, 28)
    ctx.set_source_rgba(1, 0.5, 0.6, 0.3)
    ctx.fill()


# Measuring bar: the bar child sits at (20, 127) in the cover's space, and the cover stands
# at (576, 576) while shown.  The cover is tall and see-through above the bar, so the bar
# (408 +- 100 on screen) stays below the oxygen unit's plate (y 520..700) over its dial.
BARCOVER = (40, 590)
BAR = (24, 200)


@pic("checkupscene/barCover.png", *BARCOVER)
def bar_cover(ctx, w, h):
    ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    top = h - 127 - BAR[1] / 2
    rrect(ctx, 2, top - 8, w - 4, BAR[1] + 16, 16)
    rrect(ctx, 8, top, BAR[0], BAR[1], 10)
    fs(ctx, P["white"], shade=0.1)
    ctx.set_fill_rule(cairo.FILL_RULE_WINDING)


@pic("checkupscene/bar.png", *BAR)
def bar(ctx, w, h):
    g = cairo.LinearGradient(0, 0, 0, h)
    g.add_color_stop_rgb(0, *P["green"])
    g.add_color_stop_rgb(0.5, *P["yellow"])
    g.add_color_stop_rgb(1, *P["orange"])
    rrect(ctx, 0, 0, w, h, 10)
    ctx.set_source(g)
    ctx.fill()


# ---- ear examination ------------------------------------------------------------------
# Points a tool's success or animation depends on are given from the picture's centre,
# in points with y up, and exported through geometry.py.

# Ear light: dragged up from the tray to the ring on the ear, its box's top edge meets
# the ring first, so the beam reaches that edge.
EAR_LIGHT = (90, 140)
EAR_LIGHT_BEAM = (0.0, EAR_LIGHT[1] / 2 - 1)


@pic("earcheckupscene/2.png", *EAR_LIGHT)
def ear_light(ctx, w, h):
    cx = w / 2
    # beam: a short cone of light from the lamp to the top edge
    poly(ctx, [(cx - 7, 30), (cx + 7, 30), (cx + 18, 1), (cx - 18, 1)])
    ctx.set_source_rgba(*P["lemon"], 0.8)
    ctx.fill()
    ctx.move_to(cx, 28)
    ctx.line_to(cx, 1)
    stroke(ctx, P["white"], 4, 0.9)
    # handle with its switch
    rrect(ctx, cx - 16, 62, 32, h - 66, 12)
    fs(ctx, P["blue"], shade=0.3)
    rrect(ctx, cx - 8, 92, 16, 22, 5)
    fs(ctx, P["yellow"], shade=0, width=2)
    # head: the funnel that looks into the ear, the lamp at its end
    poly(ctx, [(cx - 18, 66), (cx + 18, 66), (cx + 9, 32), (cx - 9, 32)])
    fs(ctx, P["steel"], shade=0.2)
    circle(ctx, cx, 32, 8)
    fs(ctx, P["lemon"], shade=0)


# The lit ear: the glow picture stands at (89.9, 511.1) and the sore ear (the one behind
# the head, body child at (100, 524.1), the body's lower-left at (85.3, -5.3)) at
# (185.3, 518.8) on the screen: 95.4 right of and 7.7 above the picture's centre. The
# light is hidden while the glow shows, so the glow draws it held there, shining in.
EAR_GLOW = (300, 240)
EAR_GLOW_LIT = (95.4, 7.7)
EAR_LIGHT_TILT = math.radians(50)       # the light comes up from the lower left


@pic("earcheckupscene/3.png", *EAR_GLOW)
def ear_glow(ctx, w, h):
    ex, ey = w / 2 + EAR_GLOW_LIT[0], h / 2 - EAR_GLOW_LIT[1]
    g = cairo.RadialGradient(ex, ey, 4, ex, ey, 52)
    g.add_color_stop_rgba(0, 1, 1, 0.75, 0.95)
    g.add_color_stop_rgba(0.55, 1, 0.95, 0.6, 0.6)
    g.add_color_stop_rgba(1, 1, 0.95, 0.6, 0)
    circle(ctx, ex, ey, 52)
    ctx.set_source(g)
    ctx.fill()
    # the beam from the lamp to the ear
    away = (-math.sin(EAR_LIGHT_TILT), math.cos(EAR_LIGHT_TILT))
    lx, ly = ex + 52 * away[0], ey + 52 * away[1]
    nx, ny = -away[1], away[0]
    poly(ctx, [(lx + 7 * nx, ly + 7 * ny), (ex + 28 * nx, ey + 28 * ny), (ex - 28 * nx, ey - 28 * ny),
               (lx - 7 * nx, ly - 7 * ny)])
    ctx.set_source_rgba(*P["lemon"], 0.55)
    ctx.fill()
    # the light, lamp towards the ear, its handle down to the lower left
    ctx.save()
    ctx.translate(lx, ly)
    ctx.rotate(EAR_LIGHT_TILT)
    poly(ctx, [(-18, 34), (18, 34), (9, 0), (-9, 0)])
    fs(ctx, P["steel"], shade=0.2)
    rrect(ctx, -16, 30, 32, 80, 12)
    fs(ctx, P["blue"], shade=0.3)
    rrect(ctx, -8, 56, 16, 22, 5)
    fs(ctx, P["yellow"], shade=0, width=2)
    circle(ctx, 0, 0, 8)
    fs(ctx, P["lemon"], shade=0)
    ctx.restore()
    for a in (-0.9, -0.3, 0.3):
        ctx.move_to(ex + 40 * math.cos(a) + 6, ey + 40 * math.sin(a))
        ctx.line_to(ex + 50 * math.cos(a) + 6, ey + 50 * math.sin(a))
    stroke(ctx, P["yellow"], 3)


@pic("earcheckupscene/drop.png", 24, 34)
def drop(ctx, w, h):
    ctx.move_to(w / 2, 3)
    ctx.curve_to(w / 2 + 14, 18, w - 3, h - 3, w / 2, h - 3)
    ctx.curve_to(3, h - 3, w / 2 - 14, 18, w / 2, 3)
    fs(ctx, P["sky"], shade=0.3, width=3)


# Dropper: it flies to (127.3, 581.1) and tilts by 45 degrees anticlockwise; the drop
# shows at (180.5, 530.5), so the nozzle, rotated, must land there: (1.8, -73.4) from the
# centre, at the bottom edge of the box.
DROPPER = (60, 150)
DROPPER_NOZZLE = (1.8, -73.4)


@pic("earcheckupscene/dropper.png", *DROPPER)
def dropper(ctx, w, h):
    nx, ny = w / 2 + DROPPER_NOZZLE[0], h / 2 - DROPPER_NOZZLE[1]
    rrect(ctx, w / 2 - 16, 4, 32, 40, 14)
    fs(ctx, P["red"], shade=0.3)
    rrect(ctx, w / 2 - 12, 42, 24, 76, 8)
    fs(ctx, P["white"], shade=0.1, alpha=0.9)
    rrect(ctx, w / 2 - 8, 66, 16, 48, 5)
    ctx.set_source_rgba(*P["sky"], 0.9)
    ctx.fill()
    poly(ctx, [(w / 2 - 8, 118), (w / 2 + 8, 118), (nx + 2.5, ny - 2), (nx - 2.5, ny - 2)])
    fs(ctx, P["white"], shade=0.1, width=2.5)
    circle(ctx, nx, ny - 3, 2.5)
    ctx.set_source_rgba(*P["sky"], 1)
    ctx.fill()


# ---- thermometer (ear and lung examinations) -------------------------------------------

# Held at scale 0.8 it lands at (266.7, 398.4); its tip must then be in the mouth
# (283.6, 458.0): (21.1, 74.5) from the centre at scale 1, on the top edge, so the tip
# is what the ring meets coming up from the tray. The stem leans to reach it.
THERMO = (64, 152)
THERMO_TIP = (21.1, 74.5)


@pic("lungcheckupscene/th1.png", *THERMO)
def thermometer(ctx, w, h):
    tx, ty = w / 2 + THERMO_TIP[0], h / 2 - THERMO_TIP[1]
    ctx.save()
    ctx.translate(tx, ty)
    ctx.rotate(math.atan2(tx - 17, h - 6 - ty))   # the stem runs from the tip to the back end
    rrect(ctx, -5, 0, 10, 22, 5)                   # metal tip
    fs(ctx, P["steel"], shade=0.3, width=2.5)
    rrect(ctx, -10, 18, 20, 100, 9)                # glass stem
    fs(ctx, P["white"], shade=0.1)
    rrect(ctx, -3.5, 24, 7, 80, 3)
    ctx.set_source_rgb(*P["red"])
    ctx.fill()
    for y in range(34, 110, 12):
        ctx.move_to(4, y)
        ctx.line_to(8, y)
    stroke(ctx, INK, 1.5)
    rrect(ctx, -11, 114, 22, 30, 8)                # cap at the back
    fs(ctx, P["blue"], shade=0.3)
    ctx.restore()


# The panel's card fills only the lower part of its picture: the picture's top reaches up
# over the oxygen unit on the wall (its plate ends 84 points below the picture's top edge),
# so the card starts below the plate and both read while the panel shows.
READING_TOP = 104


def reading(value, level, color):
    def draw(ctx, w, h):
        top = READING_TOP
        soft_shadow(ctx, lambda: rrect(ctx, 4, top, w - 8, h - top - 4, 22), 4, 6, 8, 0.25)
        rrect(ctx, 4, top, w - 8, h - top - 4, 22)
        fs(ctx, P["cream"], shade=0.1)
        # the reading on a little screen
        rrect(ctx, 16, top + 10, w - 32, 54, 12)
        fs(ctx, P["screen"], shade=0, width=3)
        text(ctx, value, w / 2, top + 38, 34, color, outline=None)
        # a thermometer lying along the bottom, filled as far as the fever goes, and a
        # face that shows how the patient feels
        y = h - 32
        rrect(ctx, 22, y - 9, 96, 18, 9)
        fs(ctx, P["white"], shade=0, width=3)
        rrect(ctx, 30, y - 4, 12 + 70 * level, 8, 4)
        ctx.set_source_rgb(*P["red"])
        ctx.fill()
        circle(ctx, 26, y, 14)
        fs(ctx, P["red"], shade=0.3, width=3)
        gloss(ctx, 22, y - 5, 4, 3, 0.7)
        fc = (w - 36, y - 4)
        circle(ctx, fc[0], fc[1], 24)
        fs(ctx, color, shade=0.2, width=3)
        eyes(ctx, fc[0], fc[1] - 5, 16, 3.6)
        mouth(ctx, fc[0], fc[1] + 9, 16, "sad" if level > 0.6 else "flat" if level > 0.5 else "smile")
    return draw


# Reading panels slide in at (543.5, 499): 180 wide stays on screen (453..633).
PICTURES["lungcheckupscene/terma.png"] = (180, 230, reading("36.8", 0.35, P["green"]))
PICTURES["lungcheckupscene/terma2.png"] = (180, 230, reading("38.2", 0.65, P["orange"]))
PICTURES["lungcheckupscene/terma3.png"] = (180, 230, reading("39.5", 0.92, P["red"]))


# ---- lung examination -------------------------------------------------------------------

# Syringe: placed at (416.5, 119.0) for the injection at the ring (416.5, 195.1) on the
# arm, so it stands upright with the needle's point 76.05 above its centre, on the top
# edge of its box. The used one stands in the same place.
SYRINGE = (50, 156)
MEDICINE = (0.93, 0.33, 0.55)      # a strong berry pink: the full barrel reads full from afar
SYRINGE_NEEDLE = (0.0, 76.05)


def upright_syringe(amount):
    def draw(ctx, w, h):
        ctx.save()
        ctx.translate(w / 2, h)
        ctx.rotate(-math.pi / 2)                   # the helper's needle points right: now up
        ctx.set_line_width(LINE)
        length = h / 2 + SYRINGE_NEEDLE[1] - 6
        syringe(ctx, 6, 0, length, 16, MEDICINE, amount)
        ctx.restore()
    return draw


PICTURES["lungcheckupscene/3.png"] = (SYRINGE[0], SYRINGE[1], upright_syringe(0.8))
PICTURES["lungcheckupscene/4.png"] = (SYRINGE[0], SYRINGE[1], upright_syringe(0.05))


# Where the needle went in (the drip's arm place, (416.5, 195.1) on screen) a small round
# plaster shows with the emptied syringe: the jab is over and looked after.
@pic("lungcheckupscene/plaster.png", 34, 34)
def jab_plaster(ctx, w, h):
    cx, cy = w / 2, h / 2
    circle(ctx, cx, cy, 14)
    fs(ctx, P["peach"], shade=0.18, width=2.5)
    circle(ctx, cx, cy, 6.5)
    fs(ctx, lighter(P["peach"], 0.45), shade=0, width=1.5)
    for a in (0.6, 2.2, 3.8, 5.3):
        circle(ctx, cx + 10 * math.cos(a), cy + 10 * math.sin(a), 1.2)
        ctx.set_source_rgb(*darker(P["peach"], 0.3))
        ctx.fill()
    gloss(ctx, cx - 5, cy - 6, 4, 2.2, 0.7, angle=-0.6)
