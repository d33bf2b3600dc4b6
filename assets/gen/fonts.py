"""The two bitmap fonts, in the AngelCode BMFont text format, with their atlas PNGs.

Glyphs of printable ASCII (32..126) are drawn with cairo from DejaVu Sans Bold and
shelf-packed into one atlas page. Metrics per glyph:
  x, y, width, height   the glyph's cell in the atlas (ink box plus padding)
  xoffset, yoffset      from the pen position / line top to the cell's top-left corner
  xadvance              pen advance
  base                  line top to baseline; lineHeight the distance between lines
"""
import functools
import math
import os

import cairo

from .job import Job

HERE = os.path.dirname(os.path.abspath(__file__))
CHARS = [chr(c) for c in range(32, 127)]
ATLAS_WIDTH = 512
SPACING = 2

# name -> settings. Colours are (r, g, b); `outline` is the stroke width in pixels.
FONTS = {
    "animation/font/dialoguefont.fnt": dict(size=34, line_height=42, fill=(0.13, 0.12, 0.25), outline=0,
                                            outline_colour=None),
    "HitMiniGame/font.fnt": dict(size=40, line_height=52, fill=(1.0, 1.0, 1.0), outline=3,
                                 outline_colour=(0.18, 0.10, 0.32)),
}


def _context(surface, size):
    cr = cairo.Context(surface)
    cr.select_font_face("DejaVu Sans", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    cr.set_font_size(size)
    fo = cairo.FontOptions()
    fo.set_antialias(cairo.ANTIALIAS_GRAY)
    fo.set_hint_style(cairo.HINT_STYLE_NONE)
    fo.set_hint_metrics(cairo.HINT_METRICS_OFF)
    cr.set_font_options(fo)
    return cr


def layout(settings):
    """Measures every glyph and packs the cells. Returns (base, glyphs, atlas_height)."""
    probe = cairo.ImageSurface(cairo.FORMAT_ARGB32, 8, 8)
    cr = _context(probe, settings["size"])
    ascent, descent, height, _, _ = cr.font_extents()
    pad = settings["outline"] + 1
    base = int(round((settings["line_height"] - (ascent + descent)) / 2 + ascent))
    glyphs = []
    x = y = SPACING
    row_h = 0
    for ch in CHARS:
        xb, yb, w, h, xa, _ = cr.text_extents(ch)
        if ch == " " or w == 0:
            cell = dict(ch=ch, left=0, top=0, w=0, h=0)
        else:
            left = math.floor(xb) - pad
            top = math.floor(yb) - pad
            right = math.ceil(xb + w) + pad
            bottom = math.ceil(yb + h) + pad
            cell = dict(ch=ch, left=left, top=top, w=right - left, h=bottom - top)
        cell["advance"] = int(round(xa))
        if cell["w"]:
            if x + cell["w"] + SPACING > ATLAS_WIDTH:
                x = SPACING
                y += row_h + SPACING
                row_h = 0
            cell["x"], cell["y"] = x, y
            x += cell["w"] + SPACING
            row_h = max(row_h, cell["h"])
        else:
            cell["x"] = cell["y"] = 0
        glyphs.append(cell)
    used = y + row_h + SPACING
    atlas_h = 1
    while atlas_h < used:
        atlas_h *= 2
    return base, glyphs, atlas_h


def build_font(rel, root):
    s = FONTS[rel]
    base, glyphs, atlas_h = layout(s)
    png_rel = rel[:-4] + ".png"
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, ATLAS_WIDTH, atlas_h)
    cr = _context(surface, s["size"])
    for g in glyphs:
        if not g["w"]:
            continue
        cr.new_path()
        cr.move_to(g["x"] - g["left"], g["y"] - g["top"])
        cr.text_path(g["ch"])
        if s["outline"]:
            cr.set_source_rgb(*s["outline_colour"])
            cr.set_line_width(2 * s["outline"])
            cr.set_line_join(cairo.LINE_JOIN_ROUND)
            cr.stroke_preserve()
        cr.set_source_rgb(*s["fill"])
        cr.fill()
    surface.flush()
    png_path = os.path.join(root, png_rel)
    os.makedirs(os.path.dirname(png_path), exist_ok=True)
    surface.write_to_png(png_path)

    pad = s["outline"] + 1
    lines = [
        'info face="DejaVu Sans" size=%d bold=1 italic=0 charset="" unicode=1 stretchH=100 smooth=1 aa=1 '
        'padding=%d,%d,%d,%d spacing=%d,%d outline=%d' % (s["size"], pad, pad, pad, pad, SPACING, SPACING, s["outline"]),
        "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1 packed=0 alphaChnl=0 redChnl=0 greenChnl=0 blueChnl=0"
        % (s["line_height"], base, ATLAS_WIDTH, atlas_h),
        'page id=0 file="%s"' % os.path.basename(png_rel),
        "chars count=%d" % len(glyphs),
    ]
    for g in glyphs:
        lines.append("char id=%d x=%d y=%d width=%d height=%d xoffset=%d yoffset=%d xadvance=%d page=0 chnl=15"
                     % (ord(g["ch"]), g["x"], g["y"], g["w"], g["h"], g["left"], base + g["top"] if g["w"] else 0,
                        g["advance"]))
    lines.append("kernings count=0")
    with open(os.path.join(root, rel), "w", encoding="ascii", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


def jobs():
    return [Job(name="font " + rel, outputs=[rel, rel[:-4] + ".png"], build=functools.partial(build_font, rel),
                sources=[os.path.abspath(__file__)], key=cairo.cairo_version_string())
            for rel in sorted(FONTS)]
