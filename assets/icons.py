#!/usr/bin/python3
"""Draws the program's icon for the desktop menu: PNGs at the usual sizes and an SVG.

    /usr/bin/python3 assets/icons.py OUTDIR
    /usr/bin/python3 assets/icons.py --web OUTDIR

Writes OUTDIR/<N>x<N>/apps/wardmedic.png for N in SIZES and
OUTDIR/scalable/apps/wardmedic.svg (the hicolor theme's layout). With --web: the web
page's icon-<N>.png for N in WEB_SIZES (its favicon and its web app manifest's icons). The picture is the
game's own doctor, smiling, with a stethoscope and a red-cross cap, on a rounded
mint tile, in the game's palette and line style.
"""
import math
import os
import sys

import cairo

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from gen.pictures import draw  # noqa: E402
from gen.pictures.draw import INK, LINE, P  # noqa: E402

SIZES = (48, 64, 128, 256, 512)
WEB_SIZES = (32, 192, 512)
DESIGN = 512.0


def icon(ctx):
    """The icon in a 512 × 512 design space."""
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_width(LINE * 3)
    # The tile: a soft mint-to-sky gradient with a thick plum outline.
    draw.rrect(ctx, 24, 24, 464, 464, 96)
    g = cairo.LinearGradient(0, 24, 0, 488)
    g.add_color_stop_rgb(0, *draw.lighter(P["sky"], 0.2))
    g.add_color_stop_rgb(1, *P["mint"])
    ctx.set_source(g)
    ctx.fill_preserve()
    ctx.set_source_rgb(*INK)
    ctx.stroke()
    # The coat's shoulders at the bottom of the tile.
    ctx.save()
    draw.rrect(ctx, 24, 24, 464, 464, 96)
    ctx.clip()
    ctx.move_to(80, 500)
    ctx.curve_to(90, 400, 170, 370, 256, 370)
    ctx.curve_to(342, 370, 422, 400, 432, 500)
    ctx.close_path()
    draw.fs(ctx, P["white"], shade=0.12, width=LINE * 3)
    # The collar's V and the shirt.
    draw.poly(ctx, [(206, 372), (256, 440), (306, 372)])
    draw.fs(ctx, P["sky"], shade=0.1, width=LINE * 3)
    ctx.restore()
    # The stethoscope around the neck, its chest piece hanging at the right.
    ctx.set_line_width(LINE * 3.2)
    ctx.move_to(196, 378)
    ctx.curve_to(190, 430, 230, 470, 300, 452)
    ctx.set_source_rgb(*P["steel"])
    ctx.stroke_preserve()
    ctx.set_line_width(LINE * 1.2)
    ctx.set_source_rgb(*INK)
    ctx.stroke()
    draw.circle(ctx, 318, 448, 24)
    draw.fs(ctx, P["steel"], shade=0.2, width=LINE * 2.5)
    draw.circle(ctx, 318, 448, 11)
    draw.fs(ctx, draw.lighter(P["steel"], 0.5), shade=0, width=LINE * 1.5)
    # The head: skin, hair, the smile.
    ctx.set_line_width(LINE * 3)
    cx, cy, r = 256, 238, 118
    draw.circle(ctx, cx - r * 0.98, cy + 12, 26)
    draw.fs(ctx, P["skin"], shade=0.1, width=LINE * 3)
    draw.circle(ctx, cx + r * 0.98, cy + 12, 26)
    draw.fs(ctx, P["skin"], shade=0.1, width=LINE * 3)
    draw.circle(ctx, cx, cy, r)
    draw.fs(ctx, P["skin"], shade=0.12, width=LINE * 3)
    ctx.arc(cx, cy, r, math.pi * 1.02, math.pi * 1.98)
    ctx.curve_to(cx + r * 0.6, cy - r * 0.55, cx - r * 0.6, cy - r * 0.55, cx - r, cy - r * 0.05)
    ctx.close_path()
    draw.fs(ctx, P["hair"], shade=0.1, width=LINE * 3)
    draw.eyes(ctx, cx, cy + r * 0.1, r * 0.72, r * 0.15)
    draw.cheeks(ctx, cx, cy + r * 0.42, r * 1.15, r * 0.17)
    ctx.set_line_width(LINE * 3)
    draw.mouth(ctx, cx, cy + r * 0.45, r * 0.55, "open")
    # The cap with its red cross.
    ctx.move_to(cx - 92, cy - 92)
    ctx.curve_to(cx - 80, cy - 175, cx + 80, cy - 175, cx + 92, cy - 92)
    ctx.curve_to(cx + 40, cy - 112, cx - 40, cy - 112, cx - 92, cy - 92)
    ctx.close_path()
    draw.fs(ctx, P["white"], shade=0.1, width=LINE * 3)
    ctx.set_line_width(LINE * 2.2)
    draw.red_cross(ctx, cx, cy - 132, 20)


def png(size, path):
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, size, size)
    ctx = cairo.Context(surf)
    ctx.scale(size / DESIGN, size / DESIGN)
    icon(ctx)
    surf.flush()
    surf.write_to_png(path)


def svg(path):
    surf = cairo.SVGSurface(path, DESIGN, DESIGN)
    icon(cairo.Context(surf))
    surf.finish()


def main(argv):
    if len(argv) == 3 and argv[1] == "--web":
        os.makedirs(argv[2], exist_ok=True)
        for n in WEB_SIZES:
            png(n, os.path.join(argv[2], "icon-%d.png" % n))
        return 0
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    out = argv[1]
    for n in SIZES:
        d = os.path.join(out, "%dx%d" % (n, n), "apps")
        os.makedirs(d, exist_ok=True)
        png(n, os.path.join(d, "wardmedic.png"))
    d = os.path.join(out, "scalable", "apps")
    os.makedirs(d, exist_ok=True)
    svg(os.path.join(d, "wardmedic.svg"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
