#!/usr/bin/python3
"""Contact sheet of every picture for review: contact_sheet.py ASSET_ROOT OUT.png [FILTER]

Thumbnails in a grid on a checkerboard (so transparency shows), each labelled with
its path and size.  The list comes from ASSET_ROOT/.sizes when present, otherwise
from every .png under ASSET_ROOT.  FILTER keeps only paths that contain it.
"""
import os
import sys

import cairo

CELL_W, CELL_H, THUMB = 200, 220, 180
COLS = 8


def picture_list(root):
    sizes = os.path.join(root, ".sizes")
    if os.path.exists(sizes):
        with open(sizes, encoding="utf-8") as f:
            return [line.split("\t")[0] for line in f if line.strip()]
    out = []
    for d, _dirs, files in os.walk(root):
        for name in files:
            if name.endswith(".png"):
                out.append(os.path.relpath(os.path.join(d, name), root))
    return sorted(out)


def checker(ctx, x, y, w, h, s=10):
    ctx.rectangle(x, y, w, h)
    ctx.set_source_rgb(0.92, 0.92, 0.92)
    ctx.fill()
    ctx.set_source_rgb(0.78, 0.78, 0.80)
    for i in range(int(w // s) + 1):
        for j in range(int(h // s) + 1):
            if (i + j) % 2:
                ctx.rectangle(x + i * s, y + j * s, min(s, w - i * s), min(s, h - j * s))
    ctx.fill()


def main(argv):
    if len(argv) < 3:
        print(__doc__)
        return 2
    root, out = argv[1], argv[2]
    flt = argv[3] if len(argv) > 3 else ""
    paths = [p for p in picture_list(root) if flt in p]
    rows = max(1, (len(paths) + COLS - 1) // COLS)
    surf = cairo.ImageSurface(cairo.FORMAT_RGB24, COLS * CELL_W, rows * CELL_H)
    ctx = cairo.Context(surf)
    ctx.set_source_rgb(1, 1, 1)
    ctx.paint()
    ctx.select_font_face("DejaVu Sans", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    ctx.set_font_size(9)
    for i, p in enumerate(paths):
        cx, cy = (i % COLS) * CELL_W, (i // COLS) * CELL_H
        x0, y0 = cx + (CELL_W - THUMB) / 2, cy + 4
        checker(ctx, x0, y0, THUMB, THUMB)
        try:
            img = cairo.ImageSurface.create_from_png(os.path.join(root, p))
            w, h = img.get_width(), img.get_height()
            s = min(THUMB / w, THUMB / h, 1.0 if max(w, h) < THUMB / 2 else THUMB)
            s = min(s, THUMB / w, THUMB / h)
            ctx.save()
            ctx.translate(x0 + (THUMB - w * s) / 2, y0 + (THUMB - h * s) / 2)
            ctx.scale(s, s)
            ctx.set_source_surface(img, 0, 0)
            ctx.get_source().set_filter(cairo.FILTER_GOOD)
            ctx.paint()
            ctx.restore()
            label2 = "%dx%d" % (w, h)
        except Exception:       # a missing or broken file shows as a red cell
            ctx.rectangle(x0, y0, THUMB, THUMB)
            ctx.set_source_rgb(1, 0.4, 0.4)
            ctx.fill()
            label2 = "UNREADABLE"
        ctx.set_source_rgb(0.1, 0.1, 0.1)
        for k, line in enumerate((p[-34:], label2)):
            ctx.move_to(cx + 4, y0 + THUMB + 12 + k * 11)
            ctx.show_text(line)
    surf.write_to_png(out)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
