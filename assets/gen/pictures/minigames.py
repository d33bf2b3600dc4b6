"""Mini-games: FindDifference/, HitMiniGame/, jumpingGame/."""
import math
import random

import cairo

from .draw import (registry, P, INK, LINE, rrect, ellipse, circle, poly, star_path, heart_path, fs, stroke, gloss, text,
                   fit_text, button, round_button, tick_shape, cross_shape, eyes, mouth, cheeks, sky_gradient,
                   cloud, dots, red_cross, lighter, darker, mix, germ, blob_path, shaded, light_pool)
from .mainscene import padlock, map_icon
from . import cast, dialogue, draw

PICTURES, pic = registry()


def marked_fill(ctx, color, marks, shade=0.2, rim=0.3):
    """Fill the current path softly, draw marks (stripes, layers) clipped inside it, then
    outline it."""
    path = ctx.copy_path()
    cast.soft_fill(ctx, color, shade=shade, rim=rim, line=False)
    ctx.save()
    ctx.append_path(path)
    ctx.clip()
    marks()
    ctx.restore()
    ctx.append_path(path)
    stroke(ctx)


def panel(ctx, w, h, color, title=None):
    rrect(ctx, 6, 12, w - 12, h - 16, 36)
    ctx.set_source_rgba(0, 0, 0, 0.15)
    ctx.fill()
    rrect(ctx, 4, 4, w - 10, h - 14, 36)
    fs(ctx, P["cream"], shade=0.08)
    rrect(ctx, 14, 14, w - 30, h - 34, 28)             # a stitched seam, as on a cushion
    ctx.set_dash([9, 7])
    stroke(ctx, lighter(color, 0.35), 3, 0.9)
    ctx.set_dash([])
    for x in (34, w - 40):                               # little hearts in the lower corners
        heart_path(ctx, x, h - 42, 8)
        cast.soft_fill(ctx, lighter(color, 0.3), shade=0.15, rim=0.4, width=2.5)
    if title:
        rrect(ctx, 40, 18, w - 90, 76, 30)
        fs(ctx, color, shade=0.2)
        fit_text(ctx, title, w / 2 - 5, 56, 40, w - 130)


# ---- frame pictures ---------------------------------------------------------------

def clouds(ctx, w, h):
    cloud(ctx, w / 2, h / 2 + 1, 56)      # whole inside the picture, top puff to lowest


PICTURES["jumpingGame/clouds.png"] = (220, 110, clouds)


@pic("HitMiniGame/clouds.png", 220, 110)
def foam_clouds(ctx, w, h):
    """A cloud of soap foam: a cloud for the pattern game's sky, suds over the sink."""
    clouds(ctx, w, h)
    for x, y, r in ((62, 62, 12), (96, 44, 9), (140, 58, 14), (170, 76, 8), (116, 76, 7)):
        _bubble(ctx, x, y, r, 0.7)


# Bar behind timer and score at (320, 787): full width.  A glossy candy bar: lit along its
# top, the two label windows set in with a soft inner shadow.
@pic("HitMiniGame/timer,-score-bg.png", 640, 110)
def hud_bar(ctx, w, h):
    rrect(ctx, 6, 14, w - 10, h - 20, 40)               # its soft shadow
    ctx.set_source_rgba(0.2, 0.1, 0.3, 0.25)
    ctx.fill()
    rrect(ctx, 4, 10, w - 8, h - 20, 40)
    cast.soft_fill(ctx, P["purple"], shade=0.25, rim=0.35)
    gloss(ctx, w / 2, 24, w * 0.42, 6, 0.35)
    for x, bw in ((70, 116), (300, 200)):
        rrect(ctx, x, 24, bw, h - 48, 20)
        g = cairo.LinearGradient(0, 24, 0, h - 24)
        g.add_color_stop_rgb(0, *darker(P["purple"], 0.45))
        g.add_color_stop_rgb(0.35, *darker(P["purple"], 0.25))
        g.add_color_stop_rgb(1, *darker(P["purple"], 0.2))
        ctx.set_source(g)
        ctx.fill_preserve()
        stroke(ctx, INK, LINE * 0.7)
        ctx.move_to(x + 16, h - 26)
        ctx.line_to(x + bw - 16, h - 26)
        stroke(ctx, lighter(P["purple"], 0.4), 2.5, 0.6)


@pic("HitMiniGame/SCORE.png", 110, 40)
def score_title(ctx, w, h):
    text(ctx, "SCORE", w / 2, h / 2, 26, P["lemon"])


@pic("HitMiniGame/pause.png", 80, 80)
def pause(ctx, w, h):
    cx, cy, r = round_button(ctx, w, h, P["orange"])
    for dx in (-10, 10):
        rrect(ctx, cx + dx - 6, cy - 16, 12, 32, 4)
        fs(ctx, P["white"], shade=0, width=3)


def stopwatch(ctx, cx, cy, r, alarm=False):
    """The red toy stopwatch: a steel crown, a cream face with its two hands; the alarm
    clock (the germ game's time bonus) also has bells and hour marks."""
    if alarm:
        for sx in (-1, 1):
            circle(ctx, cx + sx * r * 0.72, cy - r * 0.82, r * 0.34)
            cast.soft_fill(ctx, P["red"], shade=0.25, rim=0.5, width=3)
    rrect(ctx, cx - 6, cy - r - 10, 12, 10, 3)
    cast.soft_fill(ctx, P["steel"], shade=0.2, width=3)
    circle(ctx, cx, cy, r)
    cast.soft_fill(ctx, P["red"], shade=0.25, rim=0.45)
    circle(ctx, cx, cy, r * 0.76)
    g = cairo.RadialGradient(cx - r * 0.2, cy - r * 0.25, 1, cx, cy, r * 0.76)
    g.add_color_stop_rgb(0, 1, 1, 0.98)
    g.add_color_stop_rgb(1, 0.92, 0.90, 0.86)
    ctx.set_source(g)
    ctx.fill_preserve()
    stroke(ctx, INK, 3)
    if alarm:
        for k in range(12):
            a = k * math.pi / 6
            circle(ctx, cx + math.cos(a) * r * 0.6, cy + math.sin(a) * r * 0.6, 1.6 if k % 3 else 2.4)
            ctx.set_source_rgb(*INK)
            ctx.fill()
    ctx.move_to(cx, cy)
    ctx.line_to(cx, cy - r * 0.46)
    ctx.move_to(cx, cy)
    ctx.line_to(cx + r * 0.34, cy + r * 0.12)
    stroke(ctx, INK, 3.5)
    circle(ctx, cx, cy, 3)
    ctx.set_source_rgb(*P["red"])
    ctx.fill()
    gloss(ctx, cx - r * 0.45, cy - r * 0.5, r * 0.18, r * 0.1, 0.7)


@pic("HitMiniGame/big-timer.png", 70, 70)
def big_timer(ctx, w, h):
    stopwatch(ctx, w / 2, h / 2 + 4, 27)


@pic("HitMiniGame/play.png", 100, 100)
def play(ctx, w, h):
    cx, cy, r = round_button(ctx, w, h, P["green"])
    poly(ctx, [(cx - 12, cy - 20), (cx + 20, cy), (cx - 12, cy + 20)])
    fs(ctx, P["white"], shade=0)


def count(label, color):
    def draw(ctx, w, h):
        star_path(ctx, w / 2, h / 2, w / 2 - 8, 12, 0.82)
        fs(ctx, color, shade=0.25)
        text(ctx, label, w / 2, h / 2, 100 if len(label) == 1 else 74, P["white"], ow=10)
    return draw


# Countdown beats in the order they show: 3, 2, 1, GO.
PICTURES["HitMiniGame/1 2.png"] = (200, 200, count("3", P["red"]))
PICTURES["HitMiniGame/2.png"] = (200, 200, count("2", P["orange"]))
PICTURES["HitMiniGame/4.png"] = (200, 200, count("1", P["blue"]))


@pic("HitMiniGame/go.png", 200, 200)
def go_badge(ctx, w, h):
    """GO: bold letters with a strong dark outline, so they read over a busy sky, but
    their fill lets what lies under them show: the first pattern's faces appear under
    it while it fades.  Short sunny rays sit round the word, nothing in its middle."""
    cx, cy = w / 2, h / 2
    for k in range(10):
        a = k * math.pi / 5 + 0.3
        for wdt, col in ((5 + 2 * LINE * 0.6, INK), (5, P["yellow"] if k % 2 else P["orange"])):
            ctx.move_to(cx + 84 * math.cos(a), cy + 58 * math.sin(a))
            ctx.line_to(cx + 96 * math.cos(a), cy + 76 * math.sin(a))
            stroke(ctx, col, wdt)
    ctx.push_group()
    text(ctx, "GO!", cx, cy, 66, P["green"], ow=14)
    ctx.pop_group_to_source()
    ctx.paint()
    ctx.save()                                           # the see-through middle of the letters
    ctx.select_font_face(draw.FONT, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    ctx.set_font_size(66)
    xb, yb, tw, th, _, _ = ctx.text_extents("GO!")
    ctx.move_to(cx - tw / 2 - xb, cy - th / 2 - yb)
    ctx.text_path("GO!")
    ctx.set_operator(cairo.OPERATOR_DEST_OUT)
    ctx.set_source_rgba(0, 0, 0, 0.8)
    ctx.fill_preserve()
    ctx.set_operator(cairo.OPERATOR_OVER)
    stroke(ctx, P["green"], 6)
    ctx.restore()

# Pause and results panels: their buttons are children at x 145 and 379 (pause; the
# results also 263.8) and y 105.2 -> symmetric about 262: 524 wide; the buttons'
# band is the lower 150, the title and the labels above.
PANEL = (524, 420)
# The results' rows stand where the count and best labels are placed (panel x 266,
# y 247.4 and 193.2, picture points from the bottom), 54 apart.  The labels' digits
# (the score font at scale 1.5) stand about 56 tall, so the two rows share one box,
# each a flat band of its own colour meeting the other at their midline: a digit's
# middle is on its band and its whole height inside the box.  The stars fill the band
# between the title and the box.
RESULT_X = 266.0
RESULT_ROWS = {"score": 247.4, "best": 193.2}
RESULT_DIGIT = 58                      # a label's drawn height on the panel, with room
RESULT_BOX = (RESULT_ROWS["best"] - RESULT_DIGIT / 2 - 4, RESULT_ROWS["score"] + RESULT_DIGIT / 2 + 4)
RESULT_STARS = (RESULT_X - 54, RESULT_X, RESULT_X + 54)
RESULT_STAR_Y = 304
RESULT_BODY = (30, 220)      # a point of the panel's plain body, beside the rows


@pic("HitMiniGame/1 3.png", 524, 380)
def pause_panel(ctx, w, h):
    panel(ctx, w, h, P["orange"], "PAUSED")
    text(ctx, "Take a break!", w / 2, 160, 30, P["purple"], outline=None)


@pic("HitMiniGame/hihg-score-popup.png", *PANEL)
def results_panel(ctx, w, h):
    panel(ctx, w, h, P["purple"], "RESULTS")
    lo, hi = RESULT_BOX
    mid = (RESULT_ROWS["score"] + RESULT_ROWS["best"]) / 2
    x0, x1 = 56, w - 62
    bands = (("SCORE", mid, hi, lighter(P["lilac"], 0.35)), ("BEST", lo, mid, lighter(P["lemon"], 0.45)))
    ctx.save()
    rrect(ctx, x0, h - hi, x1 - x0, hi - lo, 22)
    ctx.clip()
    for label, b0, b1, colour in bands:
        ctx.rectangle(x0, h - b1, x1 - x0, b1 - b0)
        ctx.set_source_rgb(*colour)
        ctx.fill()
    ctx.restore()
    rrect(ctx, x0, h - hi, x1 - x0, hi - lo, 22)
    fs(ctx, None)
    for (label, b0, b1, colour), y in zip(bands, (RESULT_ROWS["score"], RESULT_ROWS["best"])):
        text(ctx, label, 112, h - y, 22, darker(P["purple"], 0.1) if label == "SCORE" else P["orange"], outline=None)
    # Three hearts, not stars: the panel shows the same picture whatever the score, so
    # its decoration must not read as a rating (three gold stars over a failed game).
    # Each is whole and in its own bright colour, so none looks empty or lost: a hug
    # for having played, whatever the score.
    for i, x in enumerate(RESULT_STARS):
        y = h - RESULT_STAR_Y + (4 if i != 1 else 0)
        heart_path(ctx, x, y, 17 if i != 1 else 20)
        cast.soft_fill(ctx, (P["orange"], P["red"], P["purple"])[i], shade=0.3, rim=0.45)
        gloss(ctx, x - 6, y - 8, 4, 3, 0.8)
    for x, y, r in ((RESULT_STARS[0] - 34, RESULT_STAR_Y + 6, 7), (RESULT_STARS[2] + 34, RESULT_STAR_Y + 6, 7),
                    (RESULT_STARS[1] - 27, RESULT_STAR_Y + 22, 5), (RESULT_STARS[1] + 27, RESULT_STAR_Y + 22, 5)):
        star_path(ctx, x, h - y, r, 4, 0.3)
        ctx.set_source_rgba(*P["yellow"], 0.95)
        ctx.fill()


# Panel buttons, 150 x 90: 234 apart in the pause panel, 118 in the results.
BTN = (110, 90)


@pic("HitMiniGame/2 4.png", *BTN)
def btn_map(ctx, w, h):
    button(ctx, w, h, P["blue"])
    map_icon(ctx, w / 2, h / 2 - 3, 24)


@pic("HitMiniGame/3.png", *BTN)
def btn_retry(ctx, w, h):
    button(ctx, w, h, P["orange"])
    ctx.arc(w / 2, h / 2 - 3, 20, -0.3, 4.6)
    stroke(ctx, P["white"], 7)
    poly(ctx, [(w / 2 + 10, h / 2 - 8), (w / 2 + 30, h / 2 - 8), (w / 2 + 20, h / 2 + 6)])
    ctx.set_source_rgb(1, 1, 1)
    ctx.fill()


@pic("HitMiniGame/2 2.png", *BTN)
def btn_skip(ctx, w, h):
    button(ctx, w, h, P["grey"])
    for dx in (-12, 10):
        poly(ctx, [(w / 2 + dx - 10, h / 2 - 18), (w / 2 + dx + 12, h / 2 - 3), (w / 2 + dx - 10, h / 2 + 12)])
        fs(ctx, P["white"], shade=0, width=3)


@pic("HitMiniGame/next.png", *BTN)
def btn_next(ctx, w, h):
    button(ctx, w, h, P["green"])
    poly(ctx, [(w / 2 - 14, h / 2 - 20), (w / 2 + 18, h / 2 - 3), (w / 2 - 14, h / 2 + 14)])
    fs(ctx, P["white"], shade=0)


# The coin's body sits low in its picture, like the other items' (see the holes below).
COIN = (90, 90)
COIN_BODY = (0, -6, 38)


def gold_coin(ctx, cx, cy, r):
    circle(ctx, cx, cy, r)
    cast.soft_fill(ctx, P["yellow"], shade=0.3, rim=0.5)
    circle(ctx, cx, cy, r * 0.7)
    g = cairo.LinearGradient(0, cy - r * 0.7, 0, cy + r * 0.7)
    g.add_color_stop_rgb(0, *darker(P["yellow"], 0.12))
    g.add_color_stop_rgb(1, *lighter(P["yellow"], 0.35))
    ctx.set_source(g)
    ctx.fill_preserve()
    stroke(ctx, darker(P["orange"], 0.1), 3)
    star_path(ctx, cx, cy, r * 0.44)
    cast.soft_fill(ctx, P["orange"], shade=0.2, rim=0.4, width=2.5)
    gloss(ctx, cx - r * 0.45, cy - r * 0.45, r * 0.28, r * 0.1, 0.75, angle=-0.7)


@pic("HitMiniGame/coin.png", *COIN)
def coin(ctx, w, h):
    gold_coin(ctx, w / 2 + COIN_BODY[0], h / 2 - COIN_BODY[1], COIN_BODY[2])


@pic("HitMiniGame/coinForParticle.png", 40, 40)
def coin_small(ctx, w, h):
    circle(ctx, w / 2, h / 2, 16)
    fs(ctx, P["yellow"], shade=0.3, width=3)


# The picture stands at (324, 673) from the bottom; a slim ribbon drawn along its top
# edge lies on screen at y 195..251 from the top: under the score bar's label windows and
# above the pattern game's top cards, the jumping doctor's head and the germs' holes.
GAME_OVER = (420, 200)
RIBBON = (8, 58)          # the ribbon's top and bottom, from the picture's top


@pic("HitMiniGame/game-over.png", *GAME_OVER)
def game_over(ctx, w, h):
    """The end of any game (time up or a bad candy): a slim ribbon banner, "ALL DONE!"."""
    top, bot = RIBBON
    mid = (top + bot) / 2
    for sx in (-1, 1):                                  # the ribbon's folded tails
        x = w / 2 + sx * (w / 2 - 6)
        poly(ctx, [(x, top + 8), (x - sx * 56, top + 8), (x - sx * 56, bot), (x, bot), (x - sx * 18, mid + 4)])
        cast.soft_fill(ctx, darker(P["red"], 0.15), shade=0.2, rim=0.3)
    rrect(ctx, 46, top, w - 92, bot - top, 20)
    cast.soft_fill(ctx, P["red"], shade=0.25, rim=0.4)
    gloss(ctx, w / 2, top + 9, w * 0.3, 4, 0.4)
    rrect(ctx, 54, top + 6, w - 108, bot - top - 12, 14)
    ctx.set_dash([8, 7])
    stroke(ctx, lighter(P["red"], 0.5), 2.5, 0.9)
    ctx.set_dash([])
    star_path(ctx, 82, mid, 11, 5, 0.5)
    star_path(ctx, w - 82, mid, 11, 5, 0.5)
    fs(ctx, P["lemon"], shade=0.1, width=2.5)
    fit_text(ctx, "ALL DONE!", w / 2, mid, 38, w - 190)


def intro(title, lines, art):
    def draw(ctx, w, h):
        panel(ctx, w, h, P["blue"], title)
        for i, s in enumerate(lines):
            fit_text(ctx, s, w / 2, 140 + i * 40, 28, w - 80, color=P["purple"], outline=None)
        art(ctx, w / 2, h - 90)
    return draw


def _art_faces(ctx, x, y):
    for i, dx in enumerate((-120, 0, 120)):
        kid_face(ctx, x + dx, y, 36, 1, odd=(i == 1))


def _art_germ(ctx, x, y):
    for dx, c, look in ((-135, P["purple"], 1), (-45, P["green"], 0)):
        funny_germ(ctx, x + dx, y + 4, 34, lighter(c, 0.1), look)
    gold_coin(ctx, x + 45, y + 8, 26)
    ctx.save()                                  # the bomb to leave alone, crossed out
    ctx.translate(x + 135, y + 8)
    circle(ctx, 0, 0, 26)
    cast.soft_fill(ctx, (0.30, 0.25, 0.38), shade=0.2, rim=0.3)
    gloss(ctx, -10, -10, 7, 4, 0.5)
    circle(ctx, 0, 0, 36)
    ctx.move_to(-25, -25)
    ctx.line_to(25, 25)
    stroke(ctx, P["red"], 7)
    ctx.restore()


def bad_sweet(ctx, x, y, r):
    """The bad candy in small: a green lump with two dots for eyes."""
    blob_path(ctx, x, y, r, 7, 0.1, 8)
    cast.soft_fill(ctx, (0.55, 0.70, 0.25), shade=0.15, rim=0.3, width=min(LINE, 2.5 + r * 0.1))
    for sx in (-1, 1):
        circle(ctx, x + sx * r * 0.38, y - r * 0.2, max(1.5, r * 0.17))
        ctx.set_source_rgb(*INK)
        ctx.fill()


def _art_jump(ctx, x, y):
    for dx, c in ((-150, P["pink"]), (-50, None), (50, P["blue"]), (150, P["orange"])):
        _mini_tile(ctx, x + dx, y + 10, 36)
        if c:
            candy(ctx, x + dx, y - 12, 16, c)
    x0, x1 = x - 150, x + 50                        # the leap over the bad candy
    bad_sweet(ctx, x - 50, y - 10, 16)
    ctx.move_to(x - 50 - 22, y - 32)
    ctx.line_to(x - 50 + 22, y + 12)
    stroke(ctx, P["red"], 6)
    hop_arrow(ctx, (x0, y - 28), (x1, y - 30), y - 110, 20, width=8)     # as on the leap button



def goal_flag(ctx, x, y, label):
    """The score to reach, shown without words: a little finish flag on a pole."""
    for wdt, col in ((5 + 2 * LINE * 0.6, INK), (5, P["steel"])):
        ctx.move_to(x, y + 40)
        ctx.line_to(x, y - 40)
        stroke(ctx, col, wdt)
    poly(ctx, [(x + 2, y - 38), (x + 50, y - 24), (x + 2, y - 8)])
    cast.soft_fill(ctx, P["red"], shade=0.2, rim=0.4)
    text(ctx, label, x + 18, y - 23, 15, P["white"], ow=4)
    circle(ctx, x, y - 42, 5)
    cast.soft_fill(ctx, P["yellow"], shade=0.2, rim=0.5, width=2.5)


def _art_jump_goal(ctx, x, y):
    """The jump's lesson, and the goal of 30 points as a finish flag at the chain's end."""
    _art_jump(ctx, x, y)
    goal_flag(ctx, x + 178, y - 36, "30")

PICTURES["FindDifference/game-message.png"] = (520, 380, intro("FIND THE ODD ONE", ["One face is different.", "Tap it quickly!"], _art_faces))
PICTURES["HitMiniGame/begin.png"] = (520, 380, intro("WHACK THE GERMS", ["Tap germs and coins.", "Do not tap the bomb!"], _art_germ))
PICTURES["HitMiniGame/2 3.png"] = (520, 380, intro("CANDY JUMP", ["Jump from tile to tile.", "Skip the bad candy!"], _art_jump_goal))


# ---- germ board ------------------------------------------------------------------

# The board is a giant bathroom sink: a tiled wall with a shelf up top, the cream basin
# below with a big tap; the nine holes are plugholes in little porcelain cups, and the
# items pop up out of them.  The picture is shown at scale 1.1 about its centre, so it
# is drawn here in screen points.
BOARD_SCALE = 1.1
HOLE_CENTRES = [(fx * 640, 960 - fy * 960) for fy in (0.54, 0.35, 0.16) for fx in (0.18, 0.5, 0.8)]


def _tiles(ctx, x0, y0, x1, y1, size, color):
    ctx.rectangle(x0, y0, x1 - x0, y1 - y0)
    g = cairo.LinearGradient(0, y0, 0, y1)
    g.add_color_stop_rgb(0, *lighter(color, 0.25))
    g.add_color_stop_rgb(1, *color)
    ctx.set_source(g)
    ctx.fill()
    y = y0
    while y < y1:
        x = x0
        while x < x1:
            rrect(ctx, x + 3, y + 3, size - 6, size - 6, 8)
            g = cairo.LinearGradient(x, y, x + size, y + size)
            g.add_color_stop_rgba(0, 1, 1, 1, 0.35)
            g.add_color_stop_rgba(1, 1, 1, 1, 0.0)
            ctx.set_source(g)
            ctx.fill()
            x += size
        y += size
    ctx.set_source_rgba(*darker(color, 0.18), 0.6)
    ctx.set_line_width(3)
    x = x0
    while x <= x1:
        ctx.move_to(x, y0)
        ctx.line_to(x, y1)
        x += size
    y = y0
    while y <= y1:
        ctx.move_to(x0, y)
        ctx.line_to(x1, y)
        y += size
    ctx.stroke()


def _bubble(ctx, x, y, r, alpha=0.8):
    circle(ctx, x, y, r)
    g = cairo.RadialGradient(x - r * 0.35, y - r * 0.35, r * 0.1, x, y, r)
    g.add_color_stop_rgba(0, 1, 1, 1, 0.15 * alpha)
    g.add_color_stop_rgba(0.8, 0.80, 0.92, 1.0, 0.25 * alpha)
    g.add_color_stop_rgba(1, 0.70, 0.80, 1.0, 0.7 * alpha)
    ctx.set_source(g)
    ctx.fill_preserve()
    ctx.set_source_rgba(0.55, 0.65, 0.90, 0.6 * alpha)
    ctx.set_line_width(max(1.5, r * 0.08))
    ctx.stroke()
    ctx.arc(x, y, r * 0.68, math.pi * 1.05, math.pi * 1.4)
    stroke(ctx, (1, 1, 1), max(2, r * 0.14), 0.9 * alpha)


def _duck(ctx, x, y, s):
    ellipse(ctx, x, y, s * 1.1, s * 0.62)              # body
    cast.soft_fill(ctx, P["yellow"], shade=0.25, rim=0.4)
    ctx.move_to(x - s * 1.0, y - s * 0.2)              # tail
    ctx.line_to(x - s * 1.35, y - s * 0.6)
    ctx.line_to(x - s * 0.85, y - s * 0.45)
    ctx.close_path()
    cast.soft_fill(ctx, P["yellow"], shade=0.2)
    circle(ctx, x + s * 0.5, y - s * 0.75, s * 0.48)   # head
    cast.soft_fill(ctx, P["yellow"], shade=0.25, rim=0.45)
    ctx.move_to(x + s * 0.9, y - s * 0.8)               # beak
    ctx.curve_to(x + s * 1.3, y - s * 0.8, x + s * 1.35, y - s * 0.62, x + s * 0.88, y - s * 0.58)
    ctx.close_path()
    cast.soft_fill(ctx, P["orange"], shade=0.2, width=max(2.5, LINE * 0.7))
    circle(ctx, x + s * 0.6, y - s * 0.86, s * 0.08)
    ctx.set_source_rgb(*INK)
    ctx.fill()
    circle(ctx, x + s * 0.58, y - s * 0.89, s * 0.03)
    ctx.set_source_rgb(1, 1, 1)
    ctx.fill()
    ctx.move_to(x - s * 0.45, y - s * 0.05)            # wing
    ctx.curve_to(x - s * 0.1, y + s * 0.25, x + s * 0.35, y + s * 0.1, x + s * 0.4, y - s * 0.2)
    stroke(ctx, darker(P["yellow"], 0.25), max(2.5, LINE * 0.7))


def _boat(ctx, x, y, s):
    """A little toy sailboat resting on the basin's floor, its shadow under it."""
    ellipse(ctx, x, y + s * 0.55, s * 1.3, s * 0.22)
    ctx.set_source_rgba(0.35, 0.40, 0.55, 0.2)
    ctx.fill()
    ctx.move_to(x, y - s * 0.1)
    ctx.line_to(x, y - s * 1.6)
    stroke(ctx, INK, 3 + 2 * LINE * 0.5)
    ctx.move_to(x, y - s * 0.1)
    ctx.line_to(x, y - s * 1.6)
    stroke(ctx, P["brown"], 3)
    poly(ctx, [(x + 3, y - s * 1.55), (x + s * 0.95, y - s * 0.3), (x + 3, y - s * 0.3)])
    cast.soft_fill(ctx, P["cream"], shade=0.15, rim=0.3, width=3)
    poly(ctx, [(x - 3, y - s * 1.2), (x - s * 0.7, y - s * 0.3), (x - 3, y - s * 0.3)])
    cast.soft_fill(ctx, P["sky"], shade=0.15, rim=0.3, width=3)
    ctx.move_to(x - s * 1.2, y - s * 0.2)
    ctx.line_to(x + s * 1.2, y - s * 0.2)
    ctx.curve_to(x + s * 0.9, y + s * 0.5, x - s * 0.9, y + s * 0.5, x - s * 1.2, y - s * 0.2)
    ctx.close_path()
    cast.soft_fill(ctx, P["red"], shade=0.25, rim=0.4)
    ctx.move_to(x - s * 0.95, y + s * 0.05)
    ctx.line_to(x + s * 0.95, y + s * 0.05)
    stroke(ctx, (1, 1, 1), 3, 0.8)


@pic("HitMiniGame/bg.png", 640, 960)
def board_bg(ctx, w, h):
    ctx.translate(w / 2, h / 2)
    ctx.scale(1 / BOARD_SCALE, 1 / BOARD_SCALE)
    ctx.translate(-w / 2, -h / 2)
    x0, y0, x1, y1 = -40, -60, w + 40, h + 60          # the whole picture, in screen points
    # the wall: pale aqua tiles behind the score bar
    _tiles(ctx, x0, y0, x1, 274, 80, (0.70, 0.88, 0.90))
    # the sink: a cream basin across the lower screen, its rim lit from the upper left;
    # the basin's far edge runs well above the top cups, so what rises there stands on
    # the plain porcelain
    rrect(ctx, x0 + 10, 244, x1 - x0 - 20, y1 - 244 + 40, 90)
    cast.soft_fill(ctx, (0.97, 0.95, 0.90), shade=0.06, rim=0.3)
    rrect(ctx, 8, 304, w - 16, 696, 80)
    g = cairo.RadialGradient(w * 0.42, 560, 60, w / 2, 680, 520)
    g.add_color_stop_rgb(0, 0.90, 0.96, 1.0)
    g.add_color_stop_rgb(0.7, 0.80, 0.90, 0.98)
    g.add_color_stop_rgb(1, 0.64, 0.78, 0.92)
    ctx.set_source(g)
    ctx.fill_preserve()
    ctx.set_source_rgb(*INK)
    ctx.set_line_width(LINE)
    ctx.stroke()
    ctx.save()                                          # a shine on the basin's far wall
    rrect(ctx, 8, 304, w - 16, 696, 80)
    ctx.clip()
    ctx.move_to(60, 324)
    ctx.curve_to(200, 310, 440, 310, 580, 324)
    ctx.curve_to(440, 340, 200, 340, 60, 324)
    ctx.set_source_rgba(1, 1, 1, 0.7)
    ctx.fill()
    # sunlight from a window at the upper left: two soft beams across the basin
    for x, wd, a in ((-60, 150, 0.42), (150, 70, 0.32)):
        poly(ctx, [(x, 304), (x + wd, 304), (x + wd + 420, 1000), (x + 420, 1000)])
        g = cairo.LinearGradient(0, 304, 0, 1000)
        g.add_color_stop_rgba(0, 1, 1, 0.92, a)
        g.add_color_stop_rgba(1, 1, 1, 0.92, 0.0)
        ctx.set_source(g)
        ctx.fill()
    rnd = random.Random(4)                              # water drops on the porcelain
    for _ in range(26):
        x, y = rnd.uniform(30, w - 30), rnd.uniform(344, 940)
        if min(math.hypot(x - hx, (y - hy) * 1.6) for hx, hy in HOLE_CENTRES) < 110:
            continue
        r = rnd.uniform(3, 6)
        ellipse(ctx, x, y, r, r * 0.8)
        ctx.set_source_rgba(0.55, 0.70, 0.90, 0.35)
        ctx.fill()
        circle(ctx, x - r * 0.3, y - r * 0.3, r * 0.35)
        ctx.set_source_rgba(1, 1, 1, 0.9)
        ctx.fill()
    # the basin is sunk into the counter: its rim shades the far wall and the left side
    for g in (cairo.LinearGradient(0, 304, 0, 360), cairo.LinearGradient(8, 0, 56, 0)):
        g.add_color_stop_rgba(0, 0.30, 0.38, 0.58, 0.30)
        g.add_color_stop_rgba(1, 0.30, 0.38, 0.58, 0.0)
        ctx.set_source(g)
        ctx.paint()
    # the porcelain's faint glaze ripples near the rim
    for k in range(3):
        rrect(ctx, 24 + k * 10, 320 + k * 10, w - 48 - k * 20, 666 - k * 20, 70 - k * 6)
        ctx.set_source_rgba(1, 1, 1, 0.18)
        ctx.set_line_width(2)
        ctx.stroke()
    ctx.restore()
    # the tap, over the basin's far rim: its spout comes down in the gap between the
    # middle and right columns of holes, and the tooth mug stands beyond the right
    # column, so what rises from the top holes stays clear of both
    ctx.save()
    ctx.translate(27, -56)
    rrect(ctx, 286, 286, 68, 40, 14)
    cast.soft_fill(ctx, P["steel"], shade=0.35, rim=0.55)
    ctx.move_to(305, 300)
    ctx.curve_to(305, 250, 390, 250, 392, 300)
    ctx.line_to(392, 338)
    stroke(ctx, INK, 26 + 2 * LINE)
    ctx.move_to(305, 300)
    ctx.curve_to(305, 250, 390, 250, 392, 300)
    ctx.line_to(392, 338)
    stroke(ctx, P["steel"], 26)
    ctx.move_to(300, 296)
    ctx.curve_to(302, 258, 384, 256, 386, 290)
    stroke(ctx, (1, 1, 1), 6, 0.6)
    for hx, c in ((246, P["red"]), (444, P["blue"])):  # the hot and cold handles
        ellipse(ctx, hx, 318, 26, 14)
        cast.soft_fill(ctx, P["steel"], shade=0.3, rim=0.5)
        circle(ctx, hx, 308, 11)
        cast.soft_fill(ctx, c, shade=0.25, rim=0.5, width=3)
    ctx.restore()
    # a folded striped towel lying on the basin's rim at the left, whole on screen
    ellipse(ctx, 62, 292, 50, 7)
    ctx.set_source_rgba(0.35, 0.40, 0.55, 0.2)
    ctx.fill()
    for k, (ty, th) in enumerate(((266, 24), (246, 22))):
        rrect(ctx, 16 + k * 4, ty, 92 - k * 8, th, 9)

        def stripes(ty=ty, th=th, k=k):
            for x in (38 + k * 2, 52 + k * 2):
                ctx.move_to(x, ty - 2)
                ctx.line_to(x, ty + th + 2)
            stroke(ctx, P["cream"], 6)
        marked_fill(ctx, P["pink"] if k == 0 else lighter(P["pink"], 0.25), stripes, shade=0.18, rim=0.35)
    # on the rim: a bar of soap with suds and a tooth mug, beside the handles
    ellipse(ctx, 170, 292, 44, 6)
    ctx.set_source_rgba(0.35, 0.40, 0.55, 0.2)
    ctx.fill()
    rrect(ctx, 132, 262, 78, 30, 14)
    cast.soft_fill(ctx, P["lilac"], shade=0.2, rim=0.4)
    for bx, by, br in ((146, 256, 9), (166, 250, 11), (188, 256, 8), (204, 246, 6)):
        _bubble(ctx, bx, by, br)
    for dx, c, ang in ((-8, P["blue"], -0.25), (8, P["green"], 0.2)):
        ctx.save()
        ctx.translate(592 + dx, 244)
        ctx.rotate(ang)
        rrect(ctx, -4, -52, 8, 56, 4)
        cast.soft_fill(ctx, c, shade=0.2, width=3)
        rrect(ctx, -6, -62, 12, 16, 4)
        cast.soft_fill(ctx, P["cream"], shade=0.1, width=3)
        ctx.restore()
    rrect(ctx, 570, 240, 44, 52, 10)
    cast.soft_fill(ctx, P["pink"], shade=0.2, rim=0.35)
    heart_path(ctx, 592, 264, 8)
    ctx.set_source_rgba(1, 1, 1, 0.8)
    ctx.fill()
    # bubbles and the duck around the plugholes, clear of the holes' columns
    for bx, by, br in ((40, 372, 12), (610, 470, 10), (600, 640, 16), (36, 640, 10), (52, 880, 16),
                       (250, 930, 8), (455, 930, 9), (300, 560, 7), (420, 720, 6)):
        _bubble(ctx, bx, by, br, 0.9)
    _boat(ctx, 350, 922, 30)
    _duck(ctx, 572, 920, 24)
    ellipse(ctx, 126, 946, 44, 8)                       # a sponge on the basin's floor
    ctx.set_source_rgba(0.35, 0.40, 0.55, 0.2)
    ctx.fill()
    rrect(ctx, 86, 906, 80, 36, 12)
    cast.soft_fill(ctx, P["lemon"], shade=0.2, rim=0.35)
    rrect(ctx, 86, 906, 80, 12, 6)
    cast.soft_fill(ctx, P["green"], shade=0.15, rim=0.3, width=3)
    for x, y in ((102, 926), (120, 934), (140, 924), (154, 934), (112, 936)):
        circle(ctx, x, y, 2.6)
        ctx.set_source_rgba(*darker(P["lemon"], 0.25), 0.8)
        ctx.fill()
    for x, y in ((392 + 27, 296), (392 + 27, 316)):     # drips from the spout
        ctx.move_to(x, y - 8)
        ctx.curve_to(x + 6, y, x + 6, y + 6, x, y + 6)
        ctx.curve_to(x - 6, y + 6, x - 6, y, x, y - 8)
        cast.soft_fill(ctx, lighter(P["sky"], 0.2), shade=0.1, rim=0.5, width=2.5)
    # soft shadows where each cup stands on the basin
    for cx, cy in HOLE_CENTRES:
        ellipse(ctx, cx + 6, cy + 26, 96, 18)
        ctx.set_source_rgba(0.35, 0.40, 0.55, 0.18)
        ctx.fill()


# Holes on a 3 x 3 grid 198 x 182 apart.  Each is a little porcelain cup round a
# plughole: the back (behind the items) holds the cup's far rim and the dark drain, the
# front (over them) the cup's near wall, whose top edge reaches RIM_TOP above the hole's
# centre.  An item at the top of its rise has its lower part behind that wall, so it
# comes up out of the hole, and its aim point stands clear of the wall by half its body.
HOLE_BACK = (170, 110)
HOLE_FRONT = (180, 60)
RIM_TOP = 25
PORCELAIN = (0.98, 0.96, 0.92)


def _porcelain(ctx, y0, y1, dark=0.18):
    g = cairo.LinearGradient(0, y0, 0, y1)
    g.add_color_stop_rgb(0, *PORCELAIN)
    g.add_color_stop_rgb(1, *mix(PORCELAIN, (0.62, 0.70, 0.86), dark * 2.5))
    ctx.set_source(g)


@pic("HitMiniGame/back.png", *HOLE_BACK)
def hole_back(ctx, w, h):
    cx, cy = w / 2, h / 2 - 22            # the cup's mouth, 22 above the hole's centre
    ellipse(ctx, cx, cy, w / 2 - 6, 27)   # the far rim's top
    _porcelain(ctx, cy - 27, cy + 27, 0.1)
    ctx.fill_preserve()
    stroke(ctx)
    ellipse(ctx, cx, cy + 2, w / 2 - 22, 19)   # the chrome ring
    g = cairo.LinearGradient(0, cy - 17, 0, cy + 21)
    g.add_color_stop_rgb(0, *darker(P["steel"], 0.2))
    g.add_color_stop_rgb(1, *lighter(P["steel"], 0.5))
    ctx.set_source(g)
    ctx.fill_preserve()
    stroke(ctx, INK, LINE * 0.8)
    ellipse(ctx, cx, cy + 4, w / 2 - 32, 14)   # the drain going down
    g = cairo.LinearGradient(0, cy - 10, 0, cy + 18)
    g.add_color_stop_rgb(0, 0.10, 0.07, 0.14)
    g.add_color_stop_rgb(1, *P["dark"])
    ctx.set_source(g)
    ctx.fill()
    ctx.move_to(cx - w / 2 + 40, cy - 11)       # the far rim's shine
    ctx.curve_to(cx - 20, cy - 24, cx + 20, cy - 24, cx + w / 2 - 40, cy - 11)
    stroke(ctx, (1, 1, 1), 4, 0.8)


@pic("HitMiniGame/1.png", *HOLE_FRONT)
def hole_front(ctx, w, h):
    top = h / 2 - RIM_TOP + 2             # the wall's top edge, the stroke reaching RIM_TOP
    side = top + 6

    def wall():
        ctx.move_to(5, side)
        ctx.curve_to(50, top - 2, w - 50, top - 2, w - 5, side)
        ctx.curve_to(w - 2, h - 20, w - 46, h - 4, w / 2, h - 4)
        ctx.curve_to(46, h - 4, 2, h - 20, 5, side)
        ctx.close_path()
    wall()
    _porcelain(ctx, top, h - 4)
    ctx.fill()
    ctx.save()
    wall()
    ctx.clip()
    g = cairo.LinearGradient(0, 0, w, 0)      # round: a shadow on the right, a glow on the left
    g.add_color_stop_rgba(0, 1, 1, 1, 0.0)
    g.add_color_stop_rgba(0.25, 1, 1, 1, 0.55)
    g.add_color_stop_rgba(0.6, 1, 1, 1, 0.0)
    g.add_color_stop_rgba(1, 0.45, 0.52, 0.70, 0.35)
    ctx.set_source(g)
    ctx.paint()
    ctx.move_to(5, side + 8)                  # the lit top of the near rim
    ctx.curve_to(50, top + 6, w - 50, top + 6, w - 5, side + 8)
    stroke(ctx, (1, 1, 1), 5, 0.9)
    ctx.move_to(8, h - 28)                    # a blue band round the cup
    ctx.curve_to(50, h - 8, w - 50, h - 8, w - 8, h - 28)
    stroke(ctx, lighter(P["blue"], 0.45), 7)
    ctx.restore()
    wall()
    stroke(ctx)


# Item bodies: (dx, dy, r), the centre of the drawn body from the picture's centre in
# y-up points, and its radius.  A touch there, at the item's full scale, lands on it.
GERM = (104, 110)
GERM_BODY = (0, -12, 38)   # low in the picture: at the top its lower edge stays behind the rim


def shine(ctx, cx, cy, r):
    """The soft light of a round item: a glow at the upper left, a shade at the lower right."""
    ctx.save()
    circle(ctx, cx, cy, r - 1)
    ctx.clip()
    g = cairo.RadialGradient(cx - r * 0.4, cy - r * 0.45, r * 0.05, cx, cy, r * 1.1)
    g.add_color_stop_rgba(0, 1, 1, 1, 0.45)
    g.add_color_stop_rgba(0.45, 1, 1, 1, 0.0)
    g.add_color_stop_rgba(0.8, 0.15, 0.1, 0.25, 0.0)
    g.add_color_stop_rgba(1, 0.15, 0.1, 0.25, 0.3)
    ctx.set_source(g)
    ctx.paint()
    ctx.restore()


def _dizzy_face(ctx, cx, cy, r):
    """A swatted germ's face: spiral eyes, a wobbly open mouth, stars going round."""
    for sx in (-1, 1):
        ex, ey = cx + sx * r * 0.36, cy - r * 0.22
        circle(ctx, ex, ey, r * 0.3)
        cast.soft_fill(ctx, (1, 1, 0.98), shade=0.08, rim=0.2, width=3)
        ctx.move_to(ex, ey)
        for k in range(1, 30):
            a, rr = k * 0.5 * sx, r * 0.22 * k / 29
            ctx.line_to(ex + rr * math.cos(a), ey + rr * math.sin(a))
        stroke(ctx, INK, 2.5)
    my = cy + r * 0.42
    ctx.move_to(cx - r * 0.3, my)
    for k in range(1, 7):
        ctx.line_to(cx - r * 0.3 + k * r * 0.1, my + (r * 0.07 if k % 2 else -r * 0.07))
    stroke(ctx, INK, 3.5)
    for k, a in enumerate((-2.6, -1.6, -0.6)):
        star_path(ctx, cx + r * 0.95 * math.cos(a), cy - r * 0.55 + r * 0.35 * math.sin(a), r * 0.2, 5, 0.5)
        cast.soft_fill(ctx, P["yellow"], shade=0.1, rim=0.4, width=2.5)


def funny_germ(ctx, cx, cy, r, color, look, dizzy=False):
    """A silly, soft germ: a wobbly jelly body on bendy feelers with bobbles, big
    googly eyes of two sizes, blushing cheeks and a goofy grin: funny, never fierce.
    Swatted (dizzy), the same germ with spiral eyes and stars round its head."""
    deep = darker(color, 0.2)
    for k, a in enumerate((-2.2, -1.57, -0.95)):          # bendy feelers on top
        x0, y0 = cx + r * 0.8 * math.cos(a), cy + r * 0.8 * math.sin(a)
        x1, y1 = cx + r * 1.25 * math.cos(a) + (k - 1) * 4, cy + r * 1.22 * math.sin(a)
        ctx.move_to(x0, y0)
        ctx.curve_to(x0 + 6, (y0 + y1) / 2, x1 - 6, (y0 + y1) / 2, x1, y1)
        stroke(ctx, INK, 5 + 2 * LINE * 0.6)
        ctx.move_to(x0, y0)
        ctx.curve_to(x0 + 6, (y0 + y1) / 2, x1 - 6, (y0 + y1) / 2, x1, y1)
        stroke(ctx, deep, 5)
        circle(ctx, x1, y1, r * 0.14)
        cast.soft_fill(ctx, lighter(color, 0.35), shade=0.15, rim=0.5, width=3)
    for sx in (-1, 1):                                    # stubby feet
        ellipse(ctx, cx + sx * r * 0.45, cy + r * 0.92, r * 0.24, r * 0.14)
        cast.soft_fill(ctx, deep, shade=0.1, rim=0.3, width=3)
    blob_path(ctx, cx, cy, r, 9, 0.06, 3)
    cast.soft_fill(ctx, color, shade=0.3, rim=0.4)
    for dx, dy, rr in ((-0.55, 0.35, 0.1), (0.6, 0.2, 0.08), (0.2, 0.6, 0.07)):   # jelly spots
        circle(ctx, cx + dx * r, cy + dy * r, rr * r)
        ctx.set_source_rgba(*lighter(color, 0.4), 0.8)
        ctx.fill()
    for dx, dy, rr in ((-0.72, -0.05, 0.07), (0.74, -0.12, 0.06), (0.48, 0.62, 0.06), (-0.3, 0.72, 0.05)):
        circle(ctx, cx + dx * r, cy + dy * r, rr * r)          # germy speckles, a darker tint
        ctx.set_source_rgba(*darker(color, 0.3), 0.75)
        ctx.fill()
    shine(ctx, cx, cy, r)
    if dizzy:
        cast.cheeks(ctx, cx, cy + r * 0.08, r * 0.95, 0.9)
        _dizzy_face(ctx, cx, cy, r)
        return
    big, small = (r * 0.34, r * 0.25) if look != 2 else (r * 0.28, r * 0.28)
    for sx, er in ((-1, big), (1, small)):                # googly eyes
        ex, ey = cx + sx * r * 0.36, cy - r * 0.22
        circle(ctx, ex, ey, er)
        cast.soft_fill(ctx, (1, 1, 0.98), shade=0.08, rim=0.2, width=3)
        px = ex + (er * 0.3 if look == 1 else -er * 0.2 * sx)
        py = ey + er * 0.2
        circle(ctx, px, py, er * 0.5)
        ctx.set_source_rgb(*INK)
        ctx.fill()
        circle(ctx, px - er * 0.18, py - er * 0.2, er * 0.17)
        ctx.set_source_rgb(1, 1, 1)
        ctx.fill()
    # cheeky brows: the left one slanting down to the nose, the right one raised, both
    # thick and round-ended, so the grin reads as up to mischief
    ctx.move_to(cx - r * 0.60, cy - r * 0.70)
    ctx.curve_to(cx - r * 0.46, cy - r * 0.74, cx - r * 0.28, cy - r * 0.66, cx - r * 0.16, cy - r * 0.52)
    stroke(ctx, INK, 4.5)
    ctx.arc(cx + r * 0.38, cy - r * 0.66, r * 0.17, math.pi * 1.12, math.pi * 1.88)
    stroke(ctx, INK, 4.5)
    cast.cheeks(ctx, cx, cy + r * 0.08, r * 0.95, 0.9)
    my = cy + r * 0.3                                     # the grin
    ctx.move_to(cx - r * 0.36, my - r * 0.04)
    ctx.curve_to(cx - r * 0.25, my + r * 0.42, cx + r * 0.25, my + r * 0.42, cx + r * 0.36, my - r * 0.04)
    ctx.curve_to(cx + r * 0.12, my + r * 0.06, cx - r * 0.12, my + r * 0.06, cx - r * 0.36, my - r * 0.04)
    ctx.close_path()
    path = ctx.copy_path()
    ctx.set_source_rgb(*P["dark"])
    ctx.fill()
    ctx.save()
    ctx.append_path(path)
    ctx.clip()
    if look == 0:                                         # one goofy tooth
        rrect(ctx, cx - r * 0.1, my - r * 0.02, r * 0.16, r * 0.14, 3)
        ctx.set_source_rgb(1, 1, 0.97)
        ctx.fill()
    ellipse(ctx, cx + (r * 0.08 if look == 1 else 0), my + r * 0.3, r * 0.2, r * 0.14)   # tongue
    ctx.set_source_rgb(*P["gum"])
    ctx.fill()
    ctx.restore()
    ctx.append_path(path)
    stroke(ctx, INK, 3)
    if look == 1:                                         # a cheeky tongue poking out
        ellipse(ctx, cx + r * 0.1, my + r * 0.36, r * 0.13, r * 0.1)
        cast.soft_fill(ctx, P["gum"], shade=0.15, rim=0.3, width=2.5)


def hit_germ(color, look, dizzy=False):
    def draw(ctx, w, h):
        cx, cy, r = w / 2 + GERM_BODY[0], h / 2 - GERM_BODY[1], GERM_BODY[2]
        funny_germ(ctx, cx, cy, r, color, look, dizzy)
        gloss(ctx, cx - r * 0.5, cy - r * 0.55, r * 0.2, r * 0.11, 0.7)
    return draw


for _n, _c in enumerate((P["green"], P["purple"], P["orange"]), 1):
    PICTURES["HitMiniGame/germ/%d.png" % _n] = (GERM[0], GERM[1], hit_germ(lighter(_c, 0.1), _n - 1))
    PICTURES["HitMiniGame/germ/%d swatted.png" % _n] = (GERM[0], GERM[1], hit_germ(lighter(_c, 0.1), _n - 1, True))


# The lock child's centre sits at (51.84, 24) of the germ (y up), that is 24 above the
# hole's centre when a locked germ is up, while the rim reaches RIM_TOP (25) above it.
# The padlock hangs on a short chain at the germ's upper right, well above the rim and
# beside its face, so a child still sees the germ it locks.
# The lock is the germ's child with its centre 51.8 right of and 24 above the germ
# picture's lower-left corner, so the germ's body (centre 52, 43) lies LOCK_BUBBLE[1]
# above the lock picture's centre.  The locked germ sits shut in a soap bubble, a big
# padlock hung on the bubble's side: the first tap pops the bubble, the second swats.
LOCK = (100, 130)
LOCK_BUBBLE = (0, 19, 47)   # the bubble's centre from the picture's centre (y up), radius
LOCK_AT = (32, 28, 19)      # the padlock's body from the picture's centre (y up), its size
# At the top of its rise the germ's cup wall hides the lock picture below 74 from its top:
# the cup's front edge curves up at its middle, so the bubble is drawn down to 66
# that, as a dome coming up out of the cup.
LOCK_RIM = 66


@pic("HitMiniGame/lock.png", *LOCK)
def lock(ctx, w, h):
    bx, by, r = w / 2 + LOCK_BUBBLE[0], h / 2 - LOCK_BUBBLE[1], LOCK_BUBBLE[2]
    ctx.save()
    ctx.rectangle(0, 0, w, LOCK_RIM)
    ctx.clip()
    circle(ctx, bx, by, r)
    g = cairo.RadialGradient(bx - r * 0.3, by - r * 0.35, r * 0.1, bx, by, r)
    g.add_color_stop_rgba(0, 1, 1, 1, 0.10)
    g.add_color_stop_rgba(0.75, 0.80, 0.92, 1.0, 0.22)
    g.add_color_stop_rgba(1, 0.62, 0.76, 1.0, 0.55)
    ctx.set_source(g)
    ctx.fill_preserve()
    stroke(ctx, (0.45, 0.55, 0.85), 3.5, 0.9)
    for k, c in enumerate((P["pink"], P["lemon"], P["mint"])):       # the soap's rainbow sheen
        ctx.arc(bx, by, r - 5 - k * 3, math.pi * 0.1, math.pi * 0.45)
        stroke(ctx, c, 2.5, 0.55)
    ctx.arc(bx, by, r * 0.78, math.pi * 1.08, math.pi * 1.42)       # its shine
    stroke(ctx, (1, 1, 1), 6, 0.9)
    circle(ctx, bx + r * 0.38, by - r * 0.6, 4)
    ctx.set_source_rgba(1, 1, 1, 0.9)
    ctx.fill()
    ctx.restore()
    dx, dy, s = LOCK_AT
    x, y = w / 2 + dx, h / 2 - dy
    ctx.arc(x, y - s * 0.2, s * 0.55, math.pi, 0)       # hung on the bubble's edge
    padlock(ctx, x, y, s)
    gloss(ctx, x - s * 0.45, y, s * 0.22, s * 0.12, 0.6)


# The bat pivots about its centre, placed 50 right of the germ it swats, and swings from
# 0 to -60 degrees (anticlockwise).  Its head is drawn 50 from the pivot, 60 degrees above
# the leftward line: raised at 0, it lands square on the germ at -60.  BAT_HEAD is
# (dx, dy, r) from the centre, y up.
BAT = (190, 190)
BAT_REACH = 50
BAT_SWING = 60
BAT_HEAD = (-BAT_REACH * math.cos(math.radians(BAT_SWING)), BAT_REACH * math.sin(math.radians(BAT_SWING)), 32)


@pic("HitMiniGame/bat.png", *BAT)
def bat(ctx, w, h):
    ctx.save()
    ctx.translate(w / 2, h / 2)
    # Local -y points from the pivot to the head.
    ctx.rotate(math.atan2(-BAT_HEAD[0], BAT_HEAD[1]) * -1)
    r = BAT_HEAD[2]
    rrect(ctx, -7, -BAT_REACH + r - 4, 14, 80, 6)
    fs(ctx, P["brown"], shade=0.2)
    rrect(ctx, -9, 34, 18, 28, 7)
    fs(ctx, P["blue"], shade=0.2)
    rrect(ctx, -r, -BAT_REACH - r, 2 * r, 2 * r, 16)
    fs(ctx, P["red"], shade=0.25)
    for x in (-r / 2, 0, r / 2):
        ctx.move_to(x, -BAT_REACH - r + 6)
        ctx.line_to(x, -BAT_REACH + r - 6)
    for y in (-r / 2, 0, r / 2):
        ctx.move_to(-r + 6, -BAT_REACH + y)
        ctx.line_to(r - 6, -BAT_REACH + y)
    stroke(ctx, darker(P["red"], 0.3), 3)
    ctx.restore()


BOMB = (100, 110)
BOMB_BODY = (0, -16, 38)


@pic("HitMiniGame/bomb.png", *BOMB)
def bomb(ctx, w, h):
    cx, cy, r = w / 2 + BOMB_BODY[0], h / 2 - BOMB_BODY[1], BOMB_BODY[2]
    ctx.move_to(w / 2 + 2, cy - r - 8)          # the fuse, then its spark
    ctx.curve_to(w / 2 + 8, 14, w / 2 + 22, 12, w / 2 + 28, 16)
    stroke(ctx, INK, 5 + 2 * LINE * 0.6)
    ctx.move_to(w / 2 + 2, cy - r - 8)
    ctx.curve_to(w / 2 + 8, 14, w / 2 + 22, 12, w / 2 + 28, 16)
    stroke(ctx, P["sand"], 5)
    star_path(ctx, w / 2 + 31, 14, 12, 8, 0.45)
    cast.soft_fill(ctx, P["yellow"], shade=0.1, rim=0.6, width=2.5)
    star_path(ctx, w / 2 + 31, 14, 6, 6, 0.5)
    ctx.set_source_rgb(1, 1, 1)
    ctx.fill()
    circle(ctx, cx, cy, r)
    # A classic cartoon bomb, coal black with a red warning band: nothing like a germ, so a
    # small child sees at once that it is not one to swat.
    g = cairo.RadialGradient(cx - r * 0.35, cy - r * 0.4, r * 0.1, cx, cy, r)
    g.add_color_stop_rgb(0, 0.36, 0.36, 0.40)
    g.add_color_stop_rgb(1, 0.08, 0.08, 0.10)
    ctx.set_source(g)
    ctx.fill_preserve()
    stroke(ctx)
    ctx.save()
    circle(ctx, cx, cy, r - LINE / 2)
    ctx.clip()
    ctx.rectangle(cx - r, cy + r * 0.08, 2 * r, r * 0.3)
    ctx.set_source_rgb(*P["red"])
    ctx.fill()
    for i in range(-3, 4):                       # the band's hazard stripes
        x = cx + i * r * 0.32
        ctx.move_to(x, cy + r * 0.08)
        ctx.line_to(x + r * 0.14, cy + r * 0.08)
        ctx.line_to(x + r * 0.04, cy + r * 0.38)
        ctx.line_to(x - r * 0.10, cy + r * 0.38)
        ctx.close_path()
    ctx.set_source_rgb(*P["yellow"])
    ctx.fill()
    ctx.restore()
    rrect(ctx, w / 2 - 13, cy - r - 12, 26, 16, 5)     # the cap
    cast.soft_fill(ctx, P["steel"], shade=0.3, rim=0.5)
    gloss(ctx, cx - r * 0.42, cy - r * 0.4, r * 0.26, r * 0.16, 0.55)
    circle(ctx, cx - r * 0.15, cy - r * 0.62, r * 0.06)
    ctx.set_source_rgba(1, 1, 1, 0.6)
    ctx.fill()


# The clock item is the big timer with a plus, drawn low in its picture; it comes up at
# scale 1.3.
CLOCK = (90, 100)
CLOCK_BODY = (0, -8, 28)


@pic("HitMiniGame/timer.png", *CLOCK)
def clock(ctx, w, h):
    stopwatch(ctx, w / 2 + CLOCK_BODY[0], h / 2 - CLOCK_BODY[1], CLOCK_BODY[2], alarm=True)
    text(ctx, "+", w - 14, 16, 30, P["green"])


@pic("HitMiniGame/boom.png", 170, 170)
def boom(ctx, w, h):
    star_path(ctx, w / 2, h / 2, 80, 12, 0.6)
    fs(ctx, P["orange"], shade=0.2)
    star_path(ctx, w / 2, h / 2, 54, 10, 0.6)
    fs(ctx, P["yellow"], shade=0.1)
    text(ctx, "BOOM", w / 2, h / 2, 30, P["red"])


# A pop rises 80 from the item's place; kept to 118 x 66 it stays inside the gaps between
# the holes (198 x 182 apart) and does not hide the next hole's item.
def score_pic(label, color):
    """A hit's pop: a puffy comic splash behind bold points, so every swat reads."""
    def draw(ctx, w, h):
        cx, cy = w / 2, h / 2
        ctx.save()
        ctx.translate(cx, cy)
        ctx.scale(1.0, (h / 2 - 4) / (w / 2 - 4))
        star_path(ctx, 0, 0, w / 2 - 4, 10, 0.72, rot=0.2)
        ctx.restore()
        cast.soft_fill(ctx, lighter(color, 0.55), shade=0.15, rim=0.35, width=3)
        text(ctx, label, cx, cy + 2, 40, color, ow=8)
    return draw


for _name, _label, _c in (("twenty", "+20", P["green"]), ("forty", "+40", P["green"]), ("fifty", "+50", P["orange"]),
                          ("five", "+5", P["blue"]), ("ten", "+10", P["blue"]), ("minas20", "-20", P["red"])):
    PICTURES["HitMiniGame/score/%s.png" % _name] = (118, 66, score_pic(_label, _c))


# ---- odd face out -----------------------------------------------------------------

# The board is a playroom card table seen from above: a window of sky at the top where
# the clouds drift, a honey-wood table with a soft felt cloth framed by stitching, where
# the faces lie as picture cards, and a few toys resting gently on the table's near edge.
# The cloth spans every layout's cards (centres from y 288 to 750 from the top, cards
# 140 tall; x 83..563 at the widest), so each pattern lies on it.
# The densest layouts' cards reach x 20.8..619.2 and y 234..806 (from the top): the felt
# and its stitched frame hold them all, just under the score bar.
FELT = (6, 220, 628, 622)          # x, y (from the top), width, height
FELT_STITCH = 7                    # the stitched frame's inset
FELT_COLOUR = (0.68, 0.85, 0.68)       # a warm sage
WOOD = (0.86, 0.62, 0.40)


def _wood(ctx, x0, y0, x1, y1, seed):
    """Honey wood with soft grain, lit from the upper left."""
    ctx.rectangle(x0, y0, x1 - x0, y1 - y0)
    g = cairo.LinearGradient(x0, y0, x1, y1)
    g.add_color_stop_rgb(0, *lighter(WOOD, 0.22))
    g.add_color_stop_rgb(1, *darker(WOOD, 0.08))
    ctx.set_source(g)
    ctx.fill()
    rnd = random.Random(seed)
    for _ in range(int((y1 - y0) / 9)):
        y = rnd.uniform(y0, y1)
        ctx.move_to(x0, y)
        xs = x0
        while xs < x1:
            ctx.curve_to(xs + 40, y + rnd.uniform(-3, 3), xs + 80, y + rnd.uniform(-3, 3), xs + 120, y)
            xs += 120
        stroke(ctx, darker(WOOD, 0.18), rnd.uniform(1, 2.2), 0.35)


def _block(ctx, x, y, s, colour, mark):
    """A toy building block standing on the table, a simple mark on its face."""
    poly(ctx, [(x, y), (x + s * 0.3, y - s * 0.25), (x + s * 1.3, y - s * 0.25), (x + s, y)])
    cast.soft_fill(ctx, lighter(colour, 0.3), shade=0.05, rim=0.1, width=3)
    poly(ctx, [(x + s, y), (x + s * 1.3, y - s * 0.25), (x + s * 1.3, y + s * 0.75), (x + s, y + s)])
    cast.soft_fill(ctx, darker(colour, 0.15), shade=0.05, rim=0.1, width=3)
    rrect(ctx, x, y, s, s, 5)
    cast.soft_fill(ctx, colour, shade=0.15, rim=0.25)
    if mark == "heart":
        heart_path(ctx, x + s / 2, y + s / 2, s * 0.24)
    elif mark == "star":
        star_path(ctx, x + s / 2, y + s / 2 + 2, s * 0.3, 5, 0.5)
    else:
        circle(ctx, x + s / 2, y + s / 2, s * 0.22)
    ctx.set_source_rgba(1, 1, 1, 0.85)
    ctx.fill()


def _teddy(ctx, x, y, s):
    """A small teddy bear sitting on the table, its head's centre at (x, y)."""
    bear, snout = (0.78, 0.56, 0.38), (0.96, 0.84, 0.70)
    for sx in (-1, 1):
        circle(ctx, x + sx * s * 0.72, y + s * 1.55, s * 0.34)          # feet
        cast.soft_fill(ctx, bear, shade=0.2, rim=0.3)
    ellipse(ctx, x, y + s * 1.25, s * 0.78, s * 0.66)                   # body
    cast.soft_fill(ctx, bear, shade=0.2, rim=0.35)
    ellipse(ctx, x, y + s * 1.32, s * 0.42, s * 0.36)
    cast.soft_fill(ctx, snout, shade=0.08, rim=0.15, width=2.5)
    for sx in (-1, 1):
        circle(ctx, x + sx * s * 0.7, y - s * 0.62, s * 0.3)          # ears
        cast.soft_fill(ctx, bear, shade=0.2, rim=0.35)
        circle(ctx, x + sx * s * 0.7, y - s * 0.62, s * 0.14)
        ctx.set_source_rgb(*snout)
        ctx.fill()
    circle(ctx, x, y, s * 0.86)                                          # head
    cast.soft_fill(ctx, bear, shade=0.2, rim=0.35)
    ellipse(ctx, x, y + s * 0.3, s * 0.36, s * 0.27)
    cast.soft_fill(ctx, snout, shade=0.08, rim=0.15, width=2.5)
    ellipse(ctx, x, y + s * 0.18, s * 0.1, s * 0.07)
    ctx.set_source_rgb(*INK)
    ctx.fill()
    for sx in (-1, 1):
        circle(ctx, x + sx * s * 0.32, y - s * 0.08, s * 0.09)
        ctx.set_source_rgb(*INK)
        ctx.fill()
        circle(ctx, x + sx * s * 0.32 - s * 0.03, y - s * 0.11, s * 0.03)
        ctx.set_source_rgb(1, 1, 1)
        ctx.fill()
    ctx.move_to(x - s * 0.12, y + s * 0.4)
    ctx.curve_to(x - s * 0.05, y + s * 0.48, x + s * 0.05, y + s * 0.48, x + s * 0.12, y + s * 0.4)
    stroke(ctx, INK, 2.5)
    _bow(ctx, x, y + s * 0.82, s * 0.9, P["red"])


@pic("FindDifference/bg.png", 640, 960)
def faces_bg(ctx, w, h):
    fx, fy, fw, fh = FELT
    # the sky through the playroom's big window, light coming in from the upper left
    sky_gradient(ctx, w, 250, (0.62, 0.80, 0.98), (0.90, 0.90, 1.0))
    g = cairo.RadialGradient(70, 30, 10, 70, 30, 260)
    g.add_color_stop_rgba(0, 1.0, 0.97, 0.80, 0.9)
    g.add_color_stop_rgba(1, 1.0, 0.97, 0.80, 0.0)
    ctx.rectangle(0, 0, w, 250)
    ctx.set_source(g)
    ctx.fill()
    for x, y, s in ((560, 214, 22), (120, 224, 16)):                     # far little clouds
        cloud(ctx, x, y, s, color=(1, 1, 1), line=False)
    # the wall under the window: soft lilac stripes
    ctx.rectangle(0, 232, w, h - 232)
    shaded(ctx, (0.90, 0.84, 0.96), 232, h, shade=0.1)
    ctx.new_path()
    for x in range(-20, w + 40, 64):
        ctx.rectangle(x, 232, 26, h - 232)
    ctx.set_source_rgba(1, 1, 1, 0.28)
    ctx.fill()
    # the table: warm wood all round the cloth, its shadow on the wall below
    rrect(ctx, 2, 226, w - 4, 690, 34)
    ctx.set_source_rgba(0.25, 0.15, 0.30, 0.18)
    ctx.fill()
    ctx.save()
    rrect(ctx, 0, 218, w, 684, 34)
    ctx.clip()
    _wood(ctx, 0, 218, w, 902, 5)
    ctx.restore()
    rrect(ctx, 0, 218, w, 684, 34)
    stroke(ctx)
    # the felt cloth, a pool of window light on its upper left, a stitched frame inside
    rrect(ctx, fx, fy, fw, fh, 28)
    ctx.set_source_rgb(*FELT_COLOUR)
    ctx.fill()
    ctx.save()
    rrect(ctx, fx, fy, fw, fh, 28)
    ctx.clip()
    g = cairo.RadialGradient(fx + fw * 0.28, fy + fh * 0.22, 20, fx + fw * 0.5, fy + fh * 0.5, fh * 0.8)
    g.add_color_stop_rgba(0, 1, 0.96, 0.78, 0.55)
    g.add_color_stop_rgba(0.55, 1, 0.96, 0.78, 0.0)
    g.add_color_stop_rgba(1, 0.20, 0.22, 0.10, 0.24)
    ctx.set_source(g)
    ctx.paint()
    # the cloth's printed pattern: little hearts and stars in rows, pale and without ink,
    # so the cards keep the strongest lines
    for j, y in enumerate(range(fy + 52, fy + fh - 30, 70)):
        for i, x in enumerate(range(fx + 44 + (j % 2) * 45, fx + fw - 30, 90)):
            (heart_path(ctx, x, y, 9) if (i + j) % 2 else star_path(ctx, x, y, 11, 5, 0.5))
            ctx.set_source_rgba(1, 0.97, 0.88, 0.36)
            ctx.fill()
    ctx.restore()
    rrect(ctx, fx, fy, fw, fh, 28)
    ctx.set_source_rgba(*darker(FELT_COLOUR, 0.35), 1)
    ctx.set_line_width(3)
    ctx.stroke()
    rrect(ctx, fx + FELT_STITCH, fy + FELT_STITCH, fw - 2 * FELT_STITCH, fh - 2 * FELT_STITCH, 22)
    ctx.set_dash([10, 8])
    stroke(ctx, (1, 1, 1), 3, 0.7)
    ctx.set_dash([])
    # small suit marks in the cloth's corners, as on a card table, faint
    for (x, y), mark in zip(((fx + 24, fy + 24), (fx + fw - 24, fy + 24), (fx + 24, fy + fh - 24),
                             (fx + fw - 24, fy + fh - 24)), ("heart", "star", "star", "heart")):
        (heart_path(ctx, x, y, 9) if mark == "heart" else star_path(ctx, x, y, 11, 5, 0.5))
        ctx.set_source_rgba(1, 1, 1, 0.45)
        ctx.fill()
    # the table's near edge, and toys resting on it, clear of the cards
    rrect(ctx, 0, 880, w, 80, 0)
    g = cairo.LinearGradient(0, 880, 0, h)
    g.add_color_stop_rgb(0, *darker(WOOD, 0.12))
    g.add_color_stop_rgb(1, *darker(WOOD, 0.3))
    ctx.set_source(g)
    ctx.fill()
    ctx.move_to(0, 880)
    ctx.line_to(w, 880)
    stroke(ctx, INK, LINE * 0.7)
    ctx.move_to(20, 886)
    ctx.line_to(w - 20, 886)
    stroke(ctx, lighter(WOOD, 0.4), 3, 0.6)
    for x, y, rx in ((92, 934, 70), (330, 936, 60), (548, 934, 56)):       # the toys' soft shadows
        ellipse(ctx, x, y, rx, 10)
        ctx.set_source_rgba(0.25, 0.12, 0.10, 0.25)
        ctx.fill()
    _block(ctx, 30, 880, 46, P["sky"], "heart")
    _block(ctx, 88, 888, 40, P["lemon"], "star")
    _block(ctx, 60, 846, 38, P["pink"], "dot")
    _teddy(ctx, 548, 870, 30)
    circle(ctx, 330, 912, 26)                                             # a striped ball
    cast.soft_fill(ctx, P["red"], shade=0.2, rim=0.4)
    ctx.save()
    circle(ctx, 330, 912, 26)
    ctx.clip()
    ctx.move_to(304, 900)
    ctx.curve_to(320, 916, 340, 916, 356, 900)
    stroke(ctx, P["cream"], 9)
    ctx.restore()
    circle(ctx, 330, 912, 26)
    stroke(ctx)
    gloss(ctx, 320, 900, 7, 4, 0.7, angle=-0.6)


# Eight children, one per face kind.  The odd face of a kind is told apart at a glance by
# three things at once: a different hair colour, a bright hat, and a big feeling (a
# surprised gasp or a laugh) where the others smile calmly.
HAIR_DARK = (0.24, 0.16, 0.14)
FACE_KINDS = {
    1: dict(style="tuft", hair=P["hair"], skin=P["skin"], odd=dict(hair=P["yellow"], hat="beanie", feel="surprised")),
    2: dict(style="pigtails", hair=P["orange"], skin=P["skin"], bobble=P["purple"], freckles=True,
            odd=dict(hair=HAIR_DARK, bobble=P["yellow"], hat="crown", feel="laugh")),
    3: dict(style="bob", hair=(0.52, 0.33, 0.20), skin=P["skin2"], clip=P["teal"],
            odd=dict(hat="beanie", hair=P["orange"], feel="surprised")),
    4: dict(style="tuft", hair=P["yellow"], skin=P["skin"], glasses=P["blue"],
            odd=dict(hair=P["orange"], glasses=P["red"], hat="cap", feel="laugh")),
    5: dict(style="doctor", hair=HAIR_DARK, skin=P["skin3"], odd=dict(hat="cap", hair=P["orange"], feel="laugh")),
    6: dict(style="bob", hair=HAIR_DARK, skin=P["skin"], bow=P["pink"],
            odd=dict(hair=P["orange"], bow=None, hat="crown", feel="surprised")),
    7: dict(style="pigtails", hair=P["hair"], skin=P["skin3"], bobble=P["pink"],
            odd=dict(hair=P["yellow"], bobble=P["blue"], hat="beanie", feel="surprised")),
    8: dict(style="tuft", hair=P["orange"], skin=P["skin2"], odd=dict(hat="crown", hair=P["hair"], feel="laugh")),
}


def _glasses(ctx, ex, ey, R, color):
    for sx in (-1, 1):
        circle(ctx, ex + sx * cast.EYE_DX * R, ey, R * 0.25)
        ctx.set_source_rgba(0.85, 0.95, 1.0, 0.35)
        ctx.fill_preserve()
        ctx.set_source_rgb(*INK)
        ctx.set_line_width(R * 0.13 + 2)
        ctx.stroke_preserve()
        ctx.set_source_rgb(*color)
        ctx.set_line_width(R * 0.13)
        ctx.stroke()
        ctx.arc(ex + sx * cast.EYE_DX * R, ey, R * 0.17, math.pi * 1.1, math.pi * 1.45)
        stroke(ctx, (1, 1, 1), max(1.5, R * 0.04), 0.8)
    ctx.move_to(ex - R * 0.12, ey - R * 0.04)
    ctx.curve_to(ex - R * 0.05, ey - R * 0.1, ex + R * 0.05, ey - R * 0.1, ex + R * 0.12, ey - R * 0.04)
    stroke(ctx, color, R * 0.08)


def _bow(ctx, x, y, R, color):
    ctx.save()
    ctx.translate(x, y)
    ctx.rotate(0.35)
    for sx in (-1, 1):
        ctx.move_to(0, 0)
        ctx.curve_to(sx * R * 0.25, -R * 0.32, sx * R * 0.5, -R * 0.3, sx * R * 0.5, 0)
        ctx.curve_to(sx * R * 0.5, R * 0.3, sx * R * 0.25, R * 0.32, 0, 0)
        ctx.close_path()
        cast.soft_fill(ctx, color, shade=0.2, rim=0.45, width=max(2.5, LINE * 0.8))
    circle(ctx, 0, 0, R * 0.11)
    cast.soft_fill(ctx, darker(color, 0.1), shade=0.1, width=max(2.5, LINE * 0.8))
    ctx.restore()


def _hat(ctx, kind, cx, cy, R):
    """A bright hat over the crown: a red bobble beanie, a blue cap, a golden crown."""
    if kind == "beanie":
        ctx.move_to(cx - R * 1.06, cy - R * 0.3)
        ctx.curve_to(cx - R * 1.1, cy - R * 1.45, cx + R * 1.1, cy - R * 1.45, cx + R * 1.06, cy - R * 0.3)
        ctx.close_path()
        cast.soft_fill(ctx, P["red"], shade=0.2, rim=0.35)
        for k in range(-3, 4):          # knit ribs
            ctx.move_to(cx + k * R * 0.26, cy - R * 0.5)
            ctx.curve_to(cx + k * R * 0.22, cy - R * 0.8, cx + k * R * 0.16, cy - R * 1.0, cx + k * R * 0.1, cy - R * 1.1)
        stroke(ctx, darker(P["red"], 0.25), max(1.5, LINE * 0.5))
        rrect(ctx, cx - R * 1.14, cy - R * 0.58, R * 2.28, R * 0.34, R * 0.16)
        cast.soft_fill(ctx, P["lemon"], shade=0.15, rim=0.3)
        circle(ctx, cx + R * 0.1, cy - R * 1.32, R * 0.22)
        cast.soft_fill(ctx, P["lemon"], shade=0.2, rim=0.5)
    elif kind == "cap":
        ctx.move_to(cx - R * 1.0, cy - R * 0.36)
        ctx.curve_to(cx - R * 1.05, cy - R * 1.38, cx + R * 1.05, cy - R * 1.38, cx + R * 1.0, cy - R * 0.36)
        ctx.close_path()
        cast.soft_fill(ctx, P["blue"], shade=0.22, rim=0.35)
        ctx.move_to(cx, cy - R * 1.12)
        ctx.line_to(cx, cy - R * 0.4)
        stroke(ctx, darker(P["blue"], 0.3), max(1.5, LINE * 0.5))
        ctx.move_to(cx - R * 1.02, cy - R * 0.42)      # the peak, out to the right
        ctx.curve_to(cx - R * 0.2, cy - R * 0.56, cx + R * 0.95, cy - R * 0.6, cx + R * 1.3, cy - R * 0.3)
        ctx.curve_to(cx + R * 0.95, cy - R * 0.14, cx - R * 0.2, cy - R * 0.24, cx - R * 1.02, cy - R * 0.3)
        ctx.close_path()
        cast.soft_fill(ctx, darker(P["blue"], 0.12), shade=0.15, rim=0.2)
        circle(ctx, cx, cy - R * 1.14, R * 0.1)
        cast.soft_fill(ctx, P["yellow"], shade=0.1, width=max(2.0, LINE * 0.6))
        star_path(ctx, cx - R * 0.32, cy - R * 0.8, R * 0.2, 5, 0.5)
        cast.soft_fill(ctx, P["yellow"], shade=0.2, rim=0.4, width=max(2.0, LINE * 0.6))
    elif kind == "crown":
        base, top = cy - R * 0.62, cy - R * 1.5
        pts = [(cx - R * 0.8, base), (cx - R * 0.9, top + R * 0.2), (cx - R * 0.45, top + R * 0.5), (cx, top),
               (cx + R * 0.45, top + R * 0.5), (cx + R * 0.9, top + R * 0.2), (cx + R * 0.8, base)]
        ctx.move_to(*pts[0])
        for q in pts[1:]:
            ctx.line_to(*q)
        ctx.curve_to(cx + R * 0.4, base + R * 0.14, cx - R * 0.4, base + R * 0.14, cx - R * 0.8, base)
        ctx.close_path()
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        cast.soft_fill(ctx, P["yellow"], shade=0.3, rim=0.5)
        for (x, y), c in zip(((cx - R * 0.45, base - R * 0.12), (cx, base - R * 0.16), (cx + R * 0.45, base - R * 0.12)),
                             (P["red"], P["blue"], P["green"])):
            circle(ctx, x, y, R * 0.11)
            cast.soft_fill(ctx, c, shade=0.2, rim=0.6, width=max(1.5, LINE * 0.5))
        for x, y in ((cx - R * 0.9, top + R * 0.2), (cx, top), (cx + R * 0.9, top + R * 0.2)):
            circle(ctx, x, y, R * 0.1)
            cast.soft_fill(ctx, lighter(P["yellow"], 0.3), shade=0.1, width=max(1.5, LINE * 0.5))


def _feeling(ctx, cx, cy, R, feel, skin):
    """Eyes, brows and mouth: the ordinary faces' calm smile, or the odd face's big
    surprised gasp or laugh."""
    (lx, ly), (rx, ry) = cast.eye_centres(cx, cy, R)
    ex, ey = (lx + rx) / 2, ly
    my = cy + cast.MOUTH_DY * R
    brow = darker(P["hair"], 0.15)
    if feel == "surprised":
        cast.eyes(ctx, ex, ey, R * 1.45, gap=cast.EYE_DX * 2 * R, happy=True)
        cast.brows(ctx, ex, ey - R * 0.12, R, "happy", color=brow)
        ellipse(ctx, cx, my + R * 0.06, R * 0.15, R * 0.19)
        cast._mouth_fill(ctx)
    elif feel == "laugh":
        cast.eyes_shut(ctx, ex, ey, R * 1.25, gap=cast.EYE_DX * 2 * R, kind="happy", cover=False)
        cast.brows(ctx, ex, ey - R * 0.05, R, "happy", color=brow)
        cast.cheeks(ctx, cx, cy, R, 0.9)
        cast.mouth(ctx, cx, my - R * 0.04, R * 1.3, "happy")
    else:
        cast.eyes(ctx, ex, ey, R)
        cast.brows(ctx, ex, ey, R, "calm", color=brow)
        cast.mouth(ctx, cx, my, R, "calm")


def kid_face(ctx, cx, cy, R, kind, odd=False):
    """Face kind 1..8: a child's head in the cast's style; the odd one per FACE_KINDS."""
    k = dict(FACE_KINDS[kind])
    if odd:
        k.update(k["odd"])
    style, hair, skin = k["style"], k["hair"], k["skin"]
    cast.hair_back(ctx, style, cx, cy, R, hair)
    if style != "bob":
        cast.ears(ctx, cx, cy, R, skin=skin)
    cast.head(ctx, cx, cy, R, skin=skin, freckles=k.get("freckles", False))
    _feeling(ctx, cx, cy, R, k.get("feel", "calm"), skin)
    if k.get("glasses"):
        (lx, ly), _ = cast.eye_centres(cx, cy, R)
        _glasses(ctx, cx, ly, R, k["glasses"])
    cast.hair_front(ctx, style, cx, cy, R, hair, bobble=k.get("bobble"), clip=k.get("clip"),
                    ears_free=(style == "pigtails"))
    if k.get("hat"):
        _hat(ctx, k["hat"], cx, cy, R)
    if k.get("bow"):
        _bow(ctx, cx + R * 0.62, cy - R * 0.78, R, k["bow"])


# Faces: a 140-point picture, so the touch box stays generous.
FACE = (140, 140)
# The card drawn on the picture: the eight-face rows stand 124.8 apart and the columns
# 160, so a card of CARD_W x CARD_H leaves a clear gap of felt round every card.
CARD_W, CARD_H = 112, 106
FACE_R = 39
CARD_COLOURS = {1: P["sky"], 2: P["pink"], 3: P["mint"], 4: P["lemon"], 5: P["lilac"], 6: P["peach"], 7: P["sky"],
                8: P["mint"]}


def face_card(kind, odd):
    """A picture card lying on the felt: a cream card with a coloured border and a soft
    shadow, the child's face on it (the odd card is the same card: the face tells)."""
    def draw(ctx, w, h):
        x0, y0 = (w - CARD_W) / 2, (h - CARD_H) / 2
        rrect(ctx, x0 + 3, y0 + 5, CARD_W, CARD_H, 17)          # its shadow on the felt
        ctx.set_source_rgba(0.10, 0.25, 0.28, 0.28)
        ctx.fill()
        rrect(ctx, x0, y0, CARD_W, CARD_H, 17)
        cast.soft_fill(ctx, CARD_COLOURS[kind], shade=0.12, rim=0.25)
        for k in range(18):                                     # candy dots round the border
            t = k / 18
            per = 2 * (CARD_W + CARD_H - 56)
            dist = t * per
            if dist < CARD_W - 28:
                x, y = x0 + 14 + dist, y0 + 3.6
            elif dist < CARD_W + CARD_H - 56:
                x, y = x0 + CARD_W - 3.6, y0 + 14 + dist - (CARD_W - 28)
            elif dist < 2 * CARD_W + CARD_H - 84:
                x, y = x0 + CARD_W - 14 - (dist - (CARD_W + CARD_H - 56)), y0 + CARD_H - 3.6
            else:
                x, y = x0 + 3.6, y0 + CARD_H - 14 - (dist - (2 * CARD_W + CARD_H - 84))
            circle(ctx, x, y, 1.9)
            ctx.set_source_rgba(1, 1, 0.96, 0.85)
            ctx.fill()
        rrect(ctx, x0 + 7, y0 + 7, CARD_W - 14, CARD_H - 14, 12)
        g = cairo.RadialGradient(w * 0.35, h * 0.3, 4, w / 2, h / 2, w * 0.5)
        g.add_color_stop_rgb(0, *lighter(P["cream"], 0.4))
        g.add_color_stop_rgb(1, *P["cream"])
        ctx.set_source(g)
        ctx.fill()
        ctx.save()
        rrect(ctx, x0 + 4, y0 + 4, CARD_W - 8, CARD_H - 8, 13)   # a hat may reach the border
        ctx.clip()
        kid_face(ctx, w / 2, h / 2 + 7, FACE_R, kind, odd)
        ctx.restore()
    return draw


for _k in range(1, 9):
    PICTURES["FindDifference/faces/0%d.png" % _k] = (FACE[0], FACE[1], face_card(_k, False))
    PICTURES["FindDifference/faces/%d.png" % _k] = (FACE[0], FACE[1], face_card(_k, True))


@pic("FindDifference/tick.png", 100, 100)
def fd_tick(ctx, w, h):
    tick_shape(ctx, w / 2, h / 2, 34)


@pic("FindDifference/cross.png", 100, 100)
def fd_cross(ctx, w, h):
    cross_shape(ctx, w / 2, h / 2, 30)


def glint(size, colour):
    """A soft twinkle of light on the felt: no outline, so it never competes with a face
    it passes over."""
    def draw(ctx, w, h):
        g = cairo.RadialGradient(w / 2, h / 2, 1, w / 2, h / 2, w / 2)
        g.add_color_stop_rgba(0, *colour, 0.7)
        g.add_color_stop_rgba(1, *colour, 0.0)
        ctx.set_source(g)
        ctx.paint()
        star_path(ctx, w / 2, h / 2, size, 4, 0.22)
        ctx.set_source_rgba(*colour, 0.95)
        ctx.fill()
    return draw


PICTURES["FindDifference/star 1.png"] = (50, 50, glint(20, (1.0, 1.0, 0.96)))
PICTURES["FindDifference/star 2.png"] = (40, 40, glint(15, lighter(P["lemon"], 0.3)))


# ---- jumping game ------------------------------------------------------------------
# Stations (tile bottom centres): S3 (335, 400), S4 (207, 326.8), S5 (74, 251.6).  A tile is
# scaled 0.9 from its bottom centre; its candy child sits at (84, 104) (bad ones 84, 152).
# With the tile 168 wide the candy is at the tile's middle: world (station x, station y
# + 0.9 * 104) -> S4 (207, 420.4), bad (207, 463.6); S3 (335, 493.6)/(335, 536.8);
# S5 (74, 345.2)/(74, 388.4).  The doctor rests at (194, 532.4): a 160 x 260 box spans
# x 114..274, y 402.4..662.4, which holds both S4 candies and neither S3's (x 335 > 274)
# nor S5's (x 74 < 114).  At its start (61, 456.4) it spans x -19..141: it holds no
# candy of S4 (x 207).
# Standing: the tile's mint top band (TILE_BAND, from the picture's top) is where feet
# and candies rest.  At S4 it spans y 382.6..413.2; the doctor's shoes end at 404.4, the
# good candy's lowest point at 404.2, the bad candy's stick (scale 0.95) at 411.4.
TILE = (168, 110)
TILE_BAND = (14, 48)      # top and bottom of the standing band, from the picture's top
CANDY_GOOD = (88, 56)
CANDY_GOOD_FOOT = 46      # lowest drawn row of a good candy, from its picture's top
CANDY_BAD = (70, 130)
CANDY_BAD_FOOT = 126      # the bad candy's stick ends here
JUMP_DOCTOR = (160, 260)
JUMP_DOCTOR_FEET = 258    # the shoes' lowest row, from the picture's top


def candy(ctx, cx, cy, r, color):
    """A wrapped sweet: frilled twists either side, a glossy round middle with a swirl."""
    for sx in (-1, 1):
        ctx.move_to(cx + sx * r * 0.85, cy)
        ctx.curve_to(cx + sx * r * 1.2, cy - r * 0.2, cx + sx * r * 1.4, cy - r * 0.75, cx + sx * r * 1.72, cy - r * 0.62)
        ctx.curve_to(cx + sx * r * 1.55, cy - r * 0.2, cx + sx * r * 1.55, cy + r * 0.2, cx + sx * r * 1.72, cy + r * 0.62)
        ctx.curve_to(cx + sx * r * 1.4, cy + r * 0.75, cx + sx * r * 1.2, cy + r * 0.2, cx + sx * r * 0.85, cy)
        ctx.close_path()
        cast.soft_fill(ctx, lighter(color, 0.3), shade=0.15, rim=0.3, width=3)
    circle(ctx, cx, cy, r)
    cast.soft_fill(ctx, color, shade=0.3, rim=0.35)
    ctx.save()
    circle(ctx, cx, cy, r - 2)
    ctx.clip()
    for k in range(-3, 4):                      # candy stripes across the middle
        ctx.move_to(cx + k * r * 0.5 - r, cy + r)
        ctx.line_to(cx + k * r * 0.5 + r * 0.2, cy - r)
    stroke(ctx, lighter(color, 0.5), r * 0.18, 0.7)
    ctx.restore()
    ctx.arc(cx, cy, r * 0.55, 0.5, 4.5)
    stroke(ctx, P["white"], 4, 0.8)
    cast.gloss_spot(ctx, cx - r * 0.4, cy - r * 0.45, r * 0.28, r * 0.18, 0.8)


def tile(ctx, w, h):
    """A floating slice of cake: pink icing on top (the standing band) dripping over a
    sponge with a cream layer, tapering to a rounded point underneath, sprinkles on top."""
    top, band = TILE_BAND
    # the sponge under the icing, narrowing to the island's soft point
    ctx.move_to(8, band - 8)
    ctx.curve_to(14, h - 30, w * 0.36, h - 4, w / 2, h - 4)
    ctx.curve_to(w * 0.64, h - 4, w - 14, h - 30, w - 8, band - 8)
    ctx.close_path()

    def layers():
        ctx.move_to(0, band + 20)                   # the cream layer through the sponge
        ctx.curve_to(w * 0.3, band + 26, w * 0.7, band + 26, w, band + 20)
        stroke(ctx, P["cream"], 9)
        ctx.move_to(0, band + 42)                   # a jam layer lower down
        ctx.curve_to(w * 0.3, band + 48, w * 0.7, band + 48, w, band + 42)
        stroke(ctx, (0.93, 0.40, 0.50), 6, 0.85)
    marked_fill(ctx, (0.96, 0.80, 0.55), layers, shade=0.2, rim=0.25)
    # the icing: a rounded slab with drips down the sponge's front
    rrect(ctx, 2, top, w - 4, band - top, 16)
    for x, d in ((28, 16), (62, 24), (104, 13), (138, 20)):
        ctx.new_sub_path()
        ctx.arc(x, band + d - 6, 7, 0, math.pi)
        ctx.line_to(x - 7, band - 4)
        ctx.line_to(x + 7, band - 4)
        ctx.close_path()
    cast.soft_fill(ctx, (1.0, 0.70, 0.82), shade=0.18, rim=0.35)
    gloss(ctx, w * 0.34, top + 8, w * 0.22, 3.5, 0.55)
    for i, (x, y) in enumerate(((26, 24), (48, 34), (74, 22), (98, 36), (122, 24), (146, 32), (60, 40), (112, 42))):
        ctx.save()
        ctx.translate(x, y)
        ctx.rotate(0.5 + i * 0.9)
        rrect(ctx, -5, -1.6, 10, 3.2, 1.6)
        ctx.set_source_rgb(*(P["yellow"], P["sky"], P["mint"], P["lilac"], P["orange"], (1, 1, 1))[i % 6])
        ctx.fill()
        ctx.restore()


PICTURES["jumpingGame/0.png"] = (TILE[0], TILE[1], tile)


def candy_swirl(ctx, cx, cy, r, color):
    """A peppermint swirl in clear wrap: cream and colour in pinwheel stripes."""
    for sx in (-1, 1):                                  # the clear wrapper's twists
        poly(ctx, [(cx + sx * r * 0.8, cy), (cx + sx * r * 1.75, cy - r * 0.6), (cx + sx * r * 1.6, cy),
                   (cx + sx * r * 1.75, cy + r * 0.6)])
        cast.soft_fill(ctx, (0.92, 0.96, 1.0), shade=0.1, rim=0.3, width=3)
    circle(ctx, cx, cy, r)
    ctx.set_source_rgb(*P["cream"])
    ctx.fill()
    ctx.save()
    circle(ctx, cx, cy, r)
    ctx.clip()
    for k in range(6):
        a = k * math.pi / 3
        ctx.move_to(cx, cy)
        ctx.arc(cx, cy, r, a, a + math.pi / 6)
        ctx.close_path()
        ctx.set_source_rgb(*color)
        ctx.fill()
    ctx.restore()
    circle(ctx, cx, cy, r)
    shine(ctx, cx, cy, r)
    circle(ctx, cx, cy, r)
    stroke(ctx)
    cast.gloss_spot(ctx, cx - r * 0.4, cy - r * 0.45, r * 0.28, r * 0.18, 0.85)


def good_candy(color, swirl=False):
    """A good sweet resting on the icing, its lowest row at CANDY_GOOD_FOOT."""
    r = 21
    if swirl:
        return lambda c, w, h: candy_swirl(c, w / 2, CANDY_GOOD_FOOT - r, r, color)
    return lambda c, w, h: candy(c, w / 2, CANDY_GOOD_FOOT - r, r, color)


def bad_candy(c, w, h):
    """Rotten candy: a green lollipop with a frowning germ face and flies."""
    rrect(c, w / 2 - 4, h / 2, 8, CANDY_BAD_FOOT - h / 2, 3)
    fs(c, P["white"], shade=0)
    germ(c, w / 2, h / 2 - 22, 22, (0.55, 0.70, 0.25), 8, mood="o")
    for x, y in ((10, 10), (w - 12, 20)):
        ellipse(c, x, y, 5, 3)
        fs(c, P["dark"], shade=0, width=2)


for _n, _c, _swirl in ((1, P["pink"], False), (2, P["orange"], True), (4, P["blue"], False), (5, P["purple"], True),
                       (7, P["red"], False)):
    PICTURES["jumpingGame/%d.png" % _n] = (CANDY_GOOD[0], CANDY_GOOD[1], good_candy(_c, _swirl))
PICTURES["jumpingGame/3.png"] = (CANDY_BAD[0], CANDY_BAD[1], bad_candy)
PICTURES["jumpingGame/6.png"] = (CANDY_BAD[0], CANDY_BAD[1], bad_candy)


@pic("jumpingGame/bg.png", 640, 960)
def jump_bg(ctx, w, h):
    """Candy land at sunset: a warm sky with a soft sun, far lilac hills and near mint
    ones topped with lollipops and candy canes.  The picture scrolls sideways in two
    copies, so every line meets itself at the left and right edges (the hills repeat
    once per width) and nothing drawn crosses them."""
    sky_gradient(ctx, w, h, (0.56, 0.76, 0.98), (1.0, 0.84, 0.86))
    light_pool(ctx, 320, 560, 380, 380, (1.0, 0.96, 0.78), 0.9)
    for x, y, r in ((120, 200, 6), (300, 120, 4), (500, 260, 5), (560, 80, 4), (80, 420, 4), (420, 400, 5),
                    (220, 330, 3), (600, 470, 3), (40, 90, 3)):
        star_path(ctx, x, y, r * 2, 4, 0.4)
        ctx.set_source_rgba(1, 1, 1, 0.85)
        ctx.fill()

    def hills(base, amp, phase, color, shade):
        ctx.move_to(0, base + amp * math.sin(phase))
        for x in range(0, w + 1, 8):
            ctx.line_to(x, base + amp * math.sin(phase + x / w * 4 * math.pi))
        ctx.line_to(w, h)
        ctx.line_to(0, h)
        ctx.close_path()
        shaded(ctx, color, base - amp, h, shade=shade)      # a vertical shade only: the edges meet
        ctx.new_path()
        ctx.move_to(0, base + amp * math.sin(phase))
        for x in range(0, w + 1, 8):
            ctx.line_to(x, base + amp * math.sin(phase + x / w * 4 * math.pi))
        stroke(ctx, darker(color, 0.25), 3, 0.7)

    # the farthest hills, hazy in the warm light, with cotton-candy trees
    hills(650, 16, 1.7, (0.93, 0.84, 0.94), 0.04)
    for x, c in ((40, (1.0, 0.80, 0.90)), (170, (0.86, 0.82, 1.0)), (330, (1.0, 0.86, 0.80)), (490, (0.86, 0.82, 1.0)),
                 (610, (1.0, 0.80, 0.90))):
        y = 650 + 16 * math.sin(1.7 + x / w * 4 * math.pi)
        ctx.move_to(x, y + 4)
        ctx.line_to(x, y - 30)
        stroke(ctx, (0.92, 0.86, 0.80), 4, 0.8)
        cloud(ctx, x, y - 40, 14, color=c, line=False)
    hills(720, 22, 0.6, (0.84, 0.78, 0.96), 0.08)
    for x, c in ((90, P["pink"]), (250, P["lemon"]), (410, P["sky"]), (560, P["pink"])):
        y = 720 + 22 * math.sin(0.6 + x / w * 4 * math.pi)
        ctx.move_to(x, y + 6)
        ctx.line_to(x, y - 52)
        stroke(ctx, P["cream"], 6)
        circle(ctx, x, y - 66, 20)
        cast.soft_fill(ctx, c, shade=0.2, rim=0.4, width=3)
        ctx.arc(x, y - 66, 11, 0.3, 4.4)
        stroke(ctx, (1, 1, 1), 3.5, 0.85)
    hills(815, 26, 2.2, (0.70, 0.92, 0.82), 0.1)
    for x in (170, 480):
        y = 815 + 26 * math.sin(2.2 + x / w * 4 * math.pi)
        ctx.save()                                   # a candy cane stuck in the hill
        ctx.move_to(x, y + 8)
        ctx.line_to(x, y - 56)
        ctx.arc_negative(x - 14, y - 56, 14, 0, math.pi)
        stroke(ctx, INK, 12 + 2 * LINE)
        ctx.move_to(x, y + 8)
        ctx.line_to(x, y - 56)
        ctx.arc_negative(x - 14, y - 56, 14, 0, math.pi)
        stroke(ctx, (1, 1, 1), 12)
        ctx.move_to(x, y + 8)
        ctx.line_to(x, y - 56)
        ctx.arc_negative(x - 14, y - 56, 14, 0, math.pi)
        ctx.set_dash([8, 8])
        stroke(ctx, P["red"], 12)
        ctx.set_dash([])
        ctx.restore()
    for x, c in ((70, P["red"]), (260, P["green"]), (340, P["orange"]), (560, P["purple"])):   # gumdrops on the hill
        y = 815 + 26 * math.sin(2.2 + x / w * 4 * math.pi) + 14
        ctx.move_to(x - 16, y)
        ctx.curve_to(x - 16, y - 24, x + 16, y - 24, x + 16, y)
        ctx.close_path()
        cast.soft_fill(ctx, lighter(c, 0.25), shade=0.2, rim=0.4, width=3)
        for dx, dy in ((-6, -8), (4, -12), (8, -5)):
            circle(ctx, x + dx, y + dy, 1.5)
            ctx.set_source_rgba(1, 1, 1, 0.85)
            ctx.fill()
    for x, y in ((60, 880), (300, 900), (390, 870), (590, 905)):
        for k, c in enumerate((P["yellow"], P["pink"], P["sky"])):
            circle(ctx, x + k * 14, y + (k % 2) * 6, 5)
            ctx.set_source_rgba(*c, 0.9)
            ctx.fill()


@pic("jumpingGame/candy-home.png", 260, 240)
def candy_home(ctx, w, h):
    """A gingerbread house: iced roof with drips and gumdrops, a candy-striped door,
    round windows with a warm light, lollipops either side."""
    gb = (0.80, 0.55, 0.34)
    rrect(ctx, 34, 96, w - 68, h - 100, 14)          # the walls
    cast.soft_fill(ctx, gb, shade=0.2, rim=0.25)
    for y in (150, 196):
        ctx.move_to(40, y)
        for x in range(40, w - 40, 20):
            ctx.curve_to(x + 5, y + 7, x + 15, y + 7, x + 20, y)
        stroke(ctx, (1, 1, 1), 4, 0.9)
    poly(ctx, [(10, 108), (w / 2, 14), (w - 10, 108)])   # the roof, iced
    cast.soft_fill(ctx, (1.0, 0.72, 0.84), shade=0.18, rim=0.35)
    ctx.move_to(16, 106)
    for x in range(16, w - 16, 24):
        ctx.curve_to(x + 4, 122, x + 20, 122, x + 24, 106)
    stroke(ctx, (1, 1, 1), 7)
    for x, y, c in ((70, 84, P["mint"]), (110, 56, P["yellow"]), (150, 56, P["sky"]), (190, 84, P["lilac"]),
                    (130, 88, P["orange"])):
        ellipse(ctx, x, y, 10, 8)
        cast.soft_fill(ctx, c, shade=0.2, rim=0.5, width=3)
    for x in (72, w - 72):                           # the lit round windows
        circle(ctx, x, 156, 20)
        g = cairo.RadialGradient(x, 156, 2, x, 156, 20)
        g.add_color_stop_rgb(0, 1.0, 0.95, 0.7)
        g.add_color_stop_rgb(1, 1.0, 0.78, 0.4)
        ctx.set_source(g)
        ctx.fill_preserve()
        stroke(ctx)
        ctx.move_to(x - 20, 156)
        ctx.line_to(x + 20, 156)
        ctx.move_to(x, 136)
        ctx.line_to(x, 176)
        stroke(ctx, P["white"], 4)
    ctx.move_to(w / 2 - 26, h - 4)                   # the door, round-topped and striped
    ctx.line_to(w / 2 - 26, h - 56)
    ctx.arc(w / 2, h - 56, 26, math.pi, 2 * math.pi)
    ctx.line_to(w / 2 + 26, h - 4)
    ctx.close_path()

    def stripes():
        for k in range(-4, 6):
            ctx.move_to(w / 2 - 40 + k * 16, h)
            ctx.line_to(w / 2 + 20 + k * 16, h - 90)
        stroke(ctx, (1, 1, 1), 6, 0.85)
    marked_fill(ctx, P["red"], stripes)
    circle(ctx, w / 2 + 14, h - 36, 4)
    fs(ctx, P["yellow"], shade=0, width=2)
    candy(ctx, w / 2, 52, 13, P["yellow"])


def _jumper(ctx, x, y, s):
    """The doctor's little silhouette in mid-air, arms up: his head's centre at (x, y)."""
    for sx in (-1, 1):
        ctx.move_to(x + sx * s * 0.5, y + s * 1.5)         # arms up
        ctx.line_to(x + sx * s * 1.3, y + s * 0.2)
        ctx.move_to(x + sx * s * 0.35, y + s * 2.6)        # legs tucked
        ctx.line_to(x + sx * s * 0.8, y + s * 3.3)
    stroke(ctx, INK, s * 0.8)
    for sx in (-1, 1):
        ctx.move_to(x + sx * s * 0.5, y + s * 1.5)
        ctx.line_to(x + sx * s * 1.3, y + s * 0.2)
        ctx.move_to(x + sx * s * 0.35, y + s * 2.6)
        ctx.line_to(x + sx * s * 0.8, y + s * 3.3)
    stroke(ctx, P["blue"], s * 0.45)
    rrect(ctx, x - s * 0.75, y + s * 0.9, s * 1.5, s * 1.9, s * 0.5)    # the coat
    fs(ctx, P["cream"], shade=0.1, width=2.5)
    circle(ctx, x, y, s * 0.8)
    fs(ctx, cast.SKIN, shade=0.1, width=2.5)
    ctx.arc(x, y - s * 0.1, s * 0.8, math.pi, 2 * math.pi)              # his brown hair
    ctx.close_path()
    fs(ctx, cast.DOCTOR_HAIR, shade=0, width=2.5)


def _mini_tile(ctx, x, y, half):
    """A tiny cake tile for the jump buttons: pink icing on a sponge."""
    ctx.move_to(x - half, y)
    ctx.curve_to(x - half, y + 14, x - half * 0.4, y + 16, x, y + 16)
    ctx.curve_to(x + half * 0.4, y + 16, x + half, y + 14, x + half, y)
    ctx.close_path()
    cast.soft_fill(ctx, (0.96, 0.80, 0.55), shade=0.15, rim=0.2, width=2.5)
    rrect(ctx, x - half - 2, y - 6, 2 * half + 4, 10, 5)
    cast.soft_fill(ctx, (1.0, 0.70, 0.82), shade=0.1, rim=0.3, width=2.5)


def hop_arrow(ctx, start, end, peak, inset, width=7):
    """A jump's path as one bold white arrow from tile to tile over a peak, outlined in
    ink, its head on the landing tile."""
    c1, c2 = (start[0] + inset, peak), (end[0] - inset, peak)
    ang = math.atan2(end[1] - c2[1], end[0] - c2[0])
    tip = (end[0] + math.cos(ang) * width, end[1] + math.sin(ang) * width)
    back, side = width * 2.0, width * 1.5
    bx, by = tip[0] - math.cos(ang) * back, tip[1] - math.sin(ang) * back
    head = [tip, (bx - math.sin(ang) * side, by + math.cos(ang) * side), (bx + math.sin(ang) * side, by - math.cos(ang) * side)]
    for wdt, col in ((width + 2 * LINE * 0.7, INK), (width, P["white"])):
        ctx.move_to(*start)
        ctx.curve_to(*c1, *c2, end[0] - math.cos(ang) * width, end[1] - math.sin(ang) * width)
        stroke(ctx, col, wdt)
        poly(ctx, head)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.set_source_rgb(*col)
        ctx.fill_preserve()
        ctx.set_line_width(max(wdt - width, 0.01))
        ctx.stroke()


def jump_button(big):
    """A small hop onto the next tile, or a high leap over a tile (with its bad candy) to
    the one after: one short low arrow or one long high one, and the little doctor at its
    top, say which without a word to read."""
    def draw(ctx, w, h):
        button(ctx, w, h, P["orange"] if big else P["sky"], None)
        base = h - 28
        x0, x1 = (34, 186) if big else (56, 164)
        top = 12 if big else 40
        tiles = (x0, (x0 + x1) / 2, x1) if big else (x0, x1)
        for x in tiles:
            _mini_tile(ctx, x, base, 22)
        if big:                     # the tile leapt over holds a bad candy
            xm = (x0 + x1) / 2
            ctx.move_to(xm, base - 4)
            ctx.line_to(xm, base - 14)
            stroke(ctx, P["cream"], 3)
            bad_sweet(ctx, xm, base - 22, 10)
        hop_arrow(ctx, (x0, base - 8), (x1, base - 10), top - 14, 10 if big else 14)
        # the doctor at the top of his flight (the big leap's a little past the bad candy)
        _jumper(ctx, (x0 + x1) / 2 + (30 if big else 0), top + (4 if big else -8), 11)
    return draw


# Jump buttons stand on the screen's bottom at x 128 and 512: 220 wide each.
PICTURES["jumpingGame/button-1.png"] = (220, 110, jump_button(False))
PICTURES["jumpingGame/button-2.png"] = (220, 110, jump_button(True))


# The doctor of the dress-up room jumping for joy: the cast's adult head (neat brown hair
# with a side parting, eyes at the middle), the white coat with its red cross over a blue
# shirt and red tie, blue trousers, brown shoes.  At the start he stands 61 from the
# screen's left edge, so nothing is drawn in the picture's leftmost JUMP_CLEAR points.
# He is drawn small and big-headed in the lower part of his picture: the big leap's top
# puts the picture's centre 246 below the screen's top at a squash of 1.18, and the score
# bar ends at 218, so his hair may rise at most JUMP_HEAD_TOP above the centre.  His body
# is the standing figure scaled by JUMP_BODY_SCALE from the soles.
JUMP_CLEAR = 20
JUMP_HEAD_TOP = 23
JUMP_BODY_SCALE = 0.64
COAT_WHITE = (0.98, 0.98, 0.97)


JUMP_HEAD = (90, 29)                # the head's centre x and radius; its centre y below


def _jump_head_y(h):
    return h / 2 - JUMP_HEAD_TOP + JUMP_HEAD[1] * 1.16


def _jump_body(ctx, colour, trim, legs=True):
    """The standing figure from the soles up, scaled by JUMP_BODY_SCALE: legs and shoes,
    arms up out of the coat's sleeves, the coat in `colour` with `trim` buttons."""
    cx, R = 90, 34
    sh_y, hem = 98, 184                   # the coat's shoulders and hem, before scaling
    ctx.save()
    ctx.translate(cx, JUMP_DOCTOR_FEET)
    ctx.scale(JUMP_BODY_SCALE, JUMP_BODY_SCALE)
    ctx.translate(-cx, -JUMP_DOCTOR_FEET)
    # legs and shoes, the soles on the bottom row
    for sx in (-1, 1) if legs else ():
        x = cx + sx * 17
        poly(ctx, [(x - 15, hem - 10), (x + 15, hem - 10), (x + 13, JUMP_DOCTOR_FEET - 20), (x - 13, JUMP_DOCTOR_FEET - 20)])
        cast.soft_fill(ctx, P["blue"], shade=0.15, rim=0.2)
        fy = JUMP_DOCTOR_FEET - 2              # the sole's lowest row, inside the stroke
        ctx.move_to(x - sx * 14, fy)
        ctx.curve_to(x - sx * 16, fy - 22, x + sx * 12, fy - 24, x + sx * 16, fy - 10)
        ctx.curve_to(x + sx * 24, fy - 6, x + sx * 22, fy, x + sx * 14, fy)
        ctx.close_path()
        cast.soft_fill(ctx, P["brown"], shade=0.3, rim=0.45)
        gloss(ctx, x + sx * 6, JUMP_DOCTOR_FEET - 19, 6, 2.5, 0.5)
    # arms up for joy, out of the coat's sleeves
    for sx, th in ((-1, 1), (1, -1)):
        pts = [(cx + sx * 36, sh_y + 10), (cx + sx * 62, sh_y - 16), (cx + sx * 74, sh_y - 44)]
        cast.arm(ctx, pts, R * 1.05, colour, long_sleeve=True, thumb=th)
    # the coat: its V shows the shirt and tie
    ctx.move_to(cx - 20, sh_y - 6)
    ctx.curve_to(cx - 34, sh_y - 6, cx - 44, sh_y, cx - 44, sh_y + 16)
    ctx.curve_to(cx - 46, sh_y + 50, cx - 46, hem - 20, cx - 46, hem)
    ctx.line_to(cx + 46, hem)
    ctx.curve_to(cx + 46, hem - 20, cx + 46, sh_y + 50, cx + 44, sh_y + 16)
    ctx.curve_to(cx + 44, sh_y, cx + 34, sh_y - 6, cx + 20, sh_y - 6)
    ctx.close_path()
    cast.soft_fill(ctx, colour, shade=0.08, rim=0.3)
    poly(ctx, [(cx - 16, sh_y - 6), (cx + 16, sh_y - 6), (cx, sh_y + 34)])
    cast.soft_fill(ctx, P["sky"], shade=0.1, rim=0.2, width=3)
    poly(ctx, [(cx - 5, sh_y - 3), (cx + 5, sh_y - 3), (cx + 7, sh_y + 20), (cx, sh_y + 30), (cx - 7, sh_y + 20)])
    cast.soft_fill(ctx, P["red"], shade=0.15, rim=0.3, width=2.5)
    for sx in (-1, 1):                    # lapels
        poly(ctx, [(cx + sx * 17, sh_y - 7), (cx + sx * 28, sh_y - 2), (cx + sx * 20, sh_y + 26), (cx + sx * 3, sh_y + 40)])
        cast.soft_fill(ctx, darker(colour, 0.05), shade=0.06, rim=0.2, width=3)
    ctx.move_to(cx, sh_y + 40)
    ctx.line_to(cx, hem)
    stroke(ctx, INK, LINE * 0.7)
    for y in (sh_y + 52, sh_y + 70):
        circle(ctx, cx + 7, y, 3.5)
        cast.soft_fill(ctx, trim, shade=0.1, rim=0.4, width=2)
    for sx in (-1, 1):                    # hip pockets
        rrect(ctx, cx + sx * 26 - 10, hem - 40, 20, 18, 4)
        cast.soft_fill(ctx, lighter(colour, 0.2), shade=0.05, rim=0.1, width=2.5)
    heart_path(ctx, cx - 31, sh_y + 12, 6)             # the coat's heart badge
    cast.soft_fill(ctx, P["red"], shade=0.2, rim=0.45, width=2.5)
    for k, (pc, dx) in enumerate(((P["blue"], 21), (P["red"], 27))):   # two pens in the pocket
        rrect(ctx, cx + dx - 2, sh_y + 8 + k * 2, 4, 14, 2)
        cast.soft_fill(ctx, pc, shade=0.2, rim=0.3, width=2)
    rrect(ctx, cx + 16, sh_y + 18, 22, 18, 5)          # the breast pocket
    cast.soft_fill(ctx, lighter(colour, 0.2), shade=0.05, rim=0.1, width=3)
    # the stethoscope round his neck, its chest piece on the left lapel
    tube = (0.35, 0.40, 0.55)
    ctx.move_to(cx - 13, sh_y - 5)
    ctx.curve_to(cx - 22, sh_y + 8, cx - 20, sh_y + 22, cx - 15, sh_y + 32)
    ctx.move_to(cx + 13, sh_y - 5)
    ctx.curve_to(cx + 20, sh_y + 4, cx + 22, sh_y + 12, cx + 26, sh_y + 16)
    path = ctx.copy_path()
    ctx.new_path()
    for wdt, col in ((4 + LINE, INK), (4, tube), (1.5, lighter(tube, 0.5))):
        ctx.append_path(path)
        ctx.set_source_rgb(*col)
        ctx.set_line_width(wdt)
        ctx.stroke()
    circle(ctx, cx - 15, sh_y + 37, 6)
    cast.soft_fill(ctx, P["steel"], shade=0.25, rim=0.6, width=2.5)
    ctx.restore()


JUMP_FACE_SCALE = JUMP_BODY_SCALE   # the head is drawn like the body, its lines as thin


def _face_space(ctx, h):
    """Moves the origin to the head's centre and scales by JUMP_FACE_SCALE, so the face
    is the dialogue's doctor's drawn with the same line weights as his body; returns the
    head's radius in that space."""
    cx, R = JUMP_HEAD
    ctx.translate(cx, _jump_head_y(h))
    ctx.scale(JUMP_FACE_SCALE, JUMP_FACE_SCALE)
    return R / JUMP_FACE_SCALE


def _jump_head(ctx, w, h):
    """The dialogue's doctor's own head (his side-parted hair, eyes at the middle, calm
    brows), glad: an open smile with no corner dimples, which read as a moustache this
    small."""
    cx, R = JUMP_HEAD
    neck_y = JUMP_DOCTOR_FEET - JUMP_BODY_SCALE * (JUMP_DOCTOR_FEET - 98)
    ctx.save()
    r = _face_space(ctx, h)
    cast.neck(ctx, 0, r * 0.7, (neck_y + 3 - _jump_head_y(h)) / JUMP_FACE_SCALE, r)
    cast.ears(ctx, 0, 0, r)
    cast.head(ctx, 0, 0, r, adult=True)
    (lx, ly), (rx, _) = cast.eye_centres(0, 0, r, adult=True)
    ex = (lx + rx) / 2
    cast.eyes(ctx, ex, ly, r, adult=True)
    cast.brows(ctx, ex, ly, r, "calm", color=darker(cast.DOCTOR_HAIR, 0.1))
    cast.mouth(ctx, 0, cast.MOUTH_DY * r, r, "talk_happy")
    cast.hair_front(ctx, "doctor", 0, 0, r, cast.DOCTOR_HAIR)
    ctx.restore()


def _clear_left(ctx, h):
    """Keeps the leftmost strip empty."""
    ctx.set_operator(cairo.OPERATOR_CLEAR)
    ctx.rectangle(0, 0, JUMP_CLEAR, h)
    ctx.fill()
    ctx.set_operator(cairo.OPERATOR_OVER)


@pic("jumpingGame/doctor.png", *JUMP_DOCTOR)
def jump_doctor(ctx, w, h):
    _jump_body(ctx, COAT_WHITE, P["sky"])
    _jump_head(ctx, w, h)
    _clear_left(ctx, h)


# The outfit chosen in the dress-up room, as children of the doctor the size of his picture
# and at its centre, so the doctor's own box stays his picture's.  A coat repaints the
# white coat and its sleeves exactly and leaves his head uncovered; coat 1 is the white
# one of his own picture.  A cap is the dress-up room's cap, scaled to his head, its band
# on the crown.  The blink closes his eyes for a moment now and then.
def jump_coat(n):
    def draw(ctx, w, h):
        _jump_body(ctx, dialogue.COAT_COLORS[n], dialogue.COAT_TRIMS[n], legs=False)
        ctx.push_group()
        _jump_head(ctx, w, h)
        head = ctx.pop_group()
        ctx.set_operator(cairo.OPERATOR_DEST_OUT)
        ctx.set_source(head)
        ctx.paint()
        _clear_left(ctx, h)
    return draw


JUMP_CAP_SCALE = 0.5
JUMP_CAP_BAND = 0.62                # the cap's band rests this many head radii above the centre


def jump_cap(n):
    def draw(ctx, w, h):
        cx, R = JUMP_HEAD
        ctx.translate(cx - 0.06 * R, _jump_head_y(h) - JUMP_CAP_BAND * R)
        ctx.scale(JUMP_CAP_SCALE, JUMP_CAP_SCALE)
        ctx.translate(-dialogue.CAP[0] / 2, -(dialogue.CAP[1] - dialogue.CAP_BAND[1]))
        dialogue.cap(ctx, dialogue.CAP[0], dialogue.CAP[1], n)
    return draw


@pic("jumpingGame/doctor-blink.png", *JUMP_DOCTOR)
def jump_blink(ctx, w, h):
    r = _face_space(ctx, h)
    (lx, ly), (rx, _) = cast.eye_centres(0, 0, r, adult=True)
    cast.eyes_shut(ctx, (lx + rx) / 2, ly, r, cy=0, adult=True)


for _n in range(1, 6):
    if _n > 1:
        PICTURES["jumpingGame/coat-%d.png" % _n] = (JUMP_DOCTOR[0], JUMP_DOCTOR[1], jump_coat(_n))
    PICTURES["jumpingGame/cap-%d.png" % _n] = (JUMP_DOCTOR[0], JUMP_DOCTOR[1], jump_cap(_n))
