"""Particle definitions (XML property lists) and their small sprite textures.

Keys the engine reads (a missing key is 0, colours "1 1 1 1", colour variances
"0 0 0 0", endSize -1):
  maxParticles                  integer, most particles alive at once
  duration                      seconds of emission; -1 emits until stopped
  emissionRate                  particles per second (absent: maxParticles / life)
  life, lifeVariance            seconds a particle lives
  angle, angleVariance          launch direction in degrees; 0 = right, 90 = up
  speed, speedVariance          points per second
  gravityX, gravityY            points per second squared
  radialAcceleration, radialAccelerationVariance, tangentialAcceleration,
  tangentialAccelerationVariance            points per second squared
  sourceVarianceX, sourceVarianceY          half-size of the emission box, points
  startSize, startSizeVariance, endSize, endSizeVariance   points; endSize -1 keeps the start size
  startSpin, startSpinVariance, endSpin, endSpinVariance   degrees
  startColor, startColorVariance, endColor, endColorVariance   "r g b a", each 0..1
  additive                      <true/> for additive blending, <false/> for normal
  texture                       PNG beside the plist, relative to the plist's folder
Every variance is a ± range around its value.
"""
import functools
import math
import os

import cairo

from .job import Job

INT_KEYS = {"maxParticles"}
COLOR_KEYS = {"startColor", "startColorVariance", "endColor", "endColorVariance"}
KEY_ORDER = ["maxParticles", "duration", "emissionRate", "life", "lifeVariance", "angle", "angleVariance",
             "speed", "speedVariance", "gravityX", "gravityY", "radialAcceleration", "radialAccelerationVariance",
             "tangentialAcceleration", "tangentialAccelerationVariance", "sourceVarianceX", "sourceVarianceY",
             "startSize", "startSizeVariance", "endSize", "endSizeVariance", "startSpin", "startSpinVariance",
             "endSpin", "endSpinVariance", "startColor", "startColorVariance", "endColor", "endColorVariance",
             "additive", "texture"]

# A finished step's burst: a ring of rainbow stars that flies out, grows, spins and
# fades.  Normal blending and tinted stars, so even the celebration's big burst (the same
# file at scale 2.75) stays colourful and never turns the screen white; the stars start
# small and leave the centre at once, so no blob covers what the child just did.
COMPLETION = dict(
    maxParticles=120, duration=0.14, emissionRate=860, life=1.0, lifeVariance=0.25,
    angle=90, angleVariance=180, speed=300, speedVariance=50, gravityX=0, gravityY=-170,
    radialAcceleration=-80, tangentialAcceleration=0, tangentialAccelerationVariance=40,
    sourceVarianceX=8, sourceVarianceY=8,
    startSize=12, startSizeVariance=4, endSize=34, endSizeVariance=10,
    startSpin=0, startSpinVariance=180, endSpin=200, endSpinVariance=160,
    # channels drawn widely round a light middle and clipped at 1: mostly bright, clear
    # colours (a channel at full), seldom a dull one
    startColor=(0.8, 0.74, 0.8, 1), startColorVariance=(0.45, 0.5, 0.45, 0),
    endColor=(0.85, 0.8, 0.85, 0.1), endColorVariance=(0, 0, 0, 0),
    additive=False, texture="taskCompletion_spark.png")

# Colourful stars that fly out of a point and drift down.
STARS = dict(
    maxParticles=300, duration=0.8, emissionRate=300, life=1.0, lifeVariance=0.3,
    angle=90, angleVariance=180, speed=320, speedVariance=110, gravityX=0, gravityY=-300,
    sourceVarianceX=6, sourceVarianceY=6,
    startSize=44, startSizeVariance=14, endSize=14, endSizeVariance=6,
    startSpin=0, startSpinVariance=180, endSpin=360, endSpinVariance=180,
    startColor=(1, 0.85, 0.3, 1), startColorVariance=(0, 0.15, 0.7, 0),
    endColor=(1, 1, 1, 0), endColorVariance=(0, 0, 0, 0),
    additive=False, texture="cloth_stars_star.png")

# Coins raining from above the results panel.
COIN_SHOWER = dict(
    maxParticles=120, duration=3.0, emissionRate=40, life=2.2, lifeVariance=0.4,
    angle=270, angleVariance=12, speed=220, speedVariance=60, gravityX=0, gravityY=-320,
    sourceVarianceX=260, sourceVarianceY=10,
    startSize=40, startSizeVariance=8, endSize=-1,
    startSpin=0, startSpinVariance=180, endSpin=0, endSpinVariance=360,
    startColor=(1, 1, 1, 1), endColor=(1, 1, 1, 1),
    additive=False, texture="showerglow_coin.png")

# The suction spray: a narrow stream of soft drops from the pump's nozzle.
SPRAY = dict(
    maxParticles=200, duration=-1, emissionRate=250, life=0.55, lifeVariance=0.15,
    angle=270, angleVariance=14, speed=320, speedVariance=70, gravityX=0, gravityY=-250,
    sourceVarianceX=6, sourceVarianceY=6,
    startSize=26, startSizeVariance=8, endSize=8, endSizeVariance=3,
    startColor=(0.3, 1, 0.4, 0.9), startColorVariance=(0.1, 0, 0.1, 0.1),
    endColor=(0.2, 0.9, 0.3, 0), endColorVariance=(0, 0, 0, 0),
    additive=False, texture="showerParticle_drop.png")

# A fountain of stars thrown up that falls back.
STAR_FOUNTAIN = dict(
    maxParticles=200, duration=0.5, emissionRate=360, life=1.2, lifeVariance=0.3,
    angle=90, angleVariance=50, speed=420, speedVariance=120, gravityX=0, gravityY=-400,
    sourceVarianceX=20, sourceVarianceY=6,
    startSize=40, startSizeVariance=12, endSize=16, endSizeVariance=6,
    startSpin=0, startSpinVariance=180, endSpin=270, endSpinVariance=180,
    startColor=(1, 0.9, 0.35, 1), startColorVariance=(0, 0.1, 0.6, 0),
    endColor=(1, 1, 1, 0),
    additive=False, texture="star_star.png")

PLISTS = {
    "common/taskCompletion.plist": COMPLETION,
    "HitMiniGame/cloth_stars.plist": STARS,
    "HitMiniGame/showerglow.plist": COIN_SHOWER,
    "doctor dressup/cloth_stars.plist": dict(STARS, duration=1.0, emissionRate=160, maxParticles=200),
    "particles/cloth_stars.plist": STARS,
    "particles/showerParticle.plist": SPRAY,
    "star.plist": STAR_FOUNTAIN,
}


def _num(v):
    s = ("%.6f" % v).rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def plist_text(d):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
             '<plist version="1.0">', "<dict>"]
    for k in KEY_ORDER:
        if k not in d:
            continue
        v = d[k]
        lines.append("  <key>%s</key>" % k)
        if k in INT_KEYS:
            lines.append("  <integer>%d</integer>" % v)
        elif k in COLOR_KEYS:
            lines.append("  <string>%s</string>" % " ".join(_num(c) for c in v))
        elif k == "additive":
            lines.append("  <true/>" if v else "  <false/>")
        elif k == "texture":
            lines.append("  <string>%s</string>" % v)
        else:
            lines.append("  <real>%s</real>" % _num(v))
    lines += ["</dict>", "</plist>"]
    return "\n".join(lines) + "\n"


# --- textures: white or coloured sprites on transparent, tinted by the particle colours ---

def _surface(size):
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, size, size)
    return s, cairo.Context(s)


def draw_spark(size=64):
    """A plump rounded star, white with a pale rim: the particle colour tints it."""
    s, cr = _surface(size)
    c = size / 2
    cr.set_line_join(cairo.LINE_JOIN_ROUND)
    _star_path(cr, c, c * 0.82, c * 0.42)
    cr.set_source_rgba(0.78, 0.78, 0.82, 1)
    cr.set_line_width(size * 0.12)
    cr.stroke_preserve()
    cr.set_source_rgba(1, 1, 1, 1)
    cr.fill()
    return s


def _star_path(cr, c, r_out, r_in, points=5):
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = -math.pi / 2 + i * math.pi / points
        (cr.move_to if i == 0 else cr.line_to)(c + r * math.cos(a), c + r * math.sin(a))
    cr.close_path()


def draw_star(size=64):
    s, cr = _surface(size)
    c = size / 2
    g = cairo.RadialGradient(c, c, 0, c, c, c)
    g.add_color_stop_rgba(0, 1, 1, 1, 0.45)
    g.add_color_stop_rgba(1, 1, 1, 1, 0)
    cr.set_source(g)
    cr.paint()
    _star_path(cr, c, c * 0.86, c * 0.38)
    cr.set_line_join(cairo.LINE_JOIN_ROUND)
    cr.set_source_rgba(1, 1, 1, 1)
    cr.fill_preserve()
    cr.set_line_width(size * 0.05)
    cr.stroke()
    return s


def draw_coin(size=64):
    s, cr = _surface(size)
    c = size / 2
    cr.arc(c, c, c * 0.92, 0, 2 * math.pi)
    cr.set_source_rgb(0.80, 0.52, 0.08)
    cr.fill()
    cr.arc(c, c, c * 0.78, 0, 2 * math.pi)
    g = cairo.LinearGradient(0, 0, size, size)
    g.add_color_stop_rgb(0, 1.0, 0.93, 0.45)
    g.add_color_stop_rgb(1, 0.95, 0.68, 0.12)
    cr.set_source(g)
    cr.fill()
    _star_path(cr, c, c * 0.45, c * 0.2)
    cr.set_source_rgba(1, 1, 0.85, 0.9)
    cr.fill()
    return s


def draw_drop(size=32):
    """A see-through bubble: a faint body, a bright rim and a glint, so that the tinted
    spray reads as a stream of bubbles rather than a smear."""
    s, cr = _surface(size)
    c = size / 2
    g = cairo.RadialGradient(c, c, 0, c, c, c * 0.92)
    g.add_color_stop_rgba(0, 1, 1, 1, 0.18)
    g.add_color_stop_rgba(0.68, 1, 1, 1, 0.3)
    g.add_color_stop_rgba(0.84, 1, 1, 1, 0.95)
    g.add_color_stop_rgba(1, 1, 1, 1, 0)
    cr.set_source(g)
    cr.arc(c, c, c, 0, 2 * math.pi)
    cr.fill()
    cr.set_source_rgba(1, 1, 1, 1)
    cr.arc(c * 0.72, c * 0.68, c * 0.16, 0, 2 * math.pi)
    cr.fill()
    return s


TEXTURES = {
    "taskCompletion_spark.png": draw_spark,
    "cloth_stars_star.png": draw_star,
    "showerglow_coin.png": draw_coin,
    "showerParticle_drop.png": draw_drop,
    "star_star.png": draw_star,
}


def texture_of(rel):
    folder = os.path.dirname(rel)
    return (folder + "/" if folder else "") + PLISTS[rel]["texture"]


def build_particle(rel, root):
    path = os.path.join(root, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(plist_text(PLISTS[rel]))
    surface = TEXTURES[PLISTS[rel]["texture"]]()
    surface.flush()
    surface.write_to_png(os.path.join(root, texture_of(rel)))


def jobs():
    return [Job(name="particle " + rel, outputs=[rel, texture_of(rel)], build=functools.partial(build_particle, rel),
                sources=[os.path.abspath(__file__)], key=cairo.cairo_version_string())
            for rel in sorted(PLISTS)]
