#!/usr/bin/env python3
"""Copies the gallery's screenshots into docs/gallery at half size (320 x 480) and
writes the README's grid between its gallery markers, one image per scene in the
order the game reaches them."""
import os
import sys

import cairo

ORDER = ["MainScene", "SelectionScene", "DressUpScene", "FindSpecial", "AnimationScene", "CheckupScene",
         "BodyCutScene", "HeartOperationScene", "StichingScene", "HitMiniGame", "EarCheckupScene", "EarScene",
         "JumpingGame", "LungCheckupScene", "LungScene", "MedicationScene", "LastScene"]
BEGIN, END = "<!-- gallery -->", "<!-- /gallery -->"


def shrink(src, dst):
    image = cairo.ImageSurface.create_from_png(src)
    w, h = image.get_width() // 2, image.get_height() // 2
    out = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    ctx = cairo.Context(out)
    ctx.scale(0.5, 0.5)
    ctx.set_source_surface(image, 0, 0)
    ctx.get_source().set_filter(cairo.FILTER_GOOD)
    ctx.paint()
    out.write_to_png(dst)


def main(shots, root):
    docs = os.path.join(root, "docs", "gallery")
    os.makedirs(docs, exist_ok=True)
    cells = []
    for scene in ORDER:
        src = os.path.join(shots, scene + ".png")
        if not os.path.exists(src):
            print("gallery: no picture of %s" % scene, file=sys.stderr)
            continue
        shrink(src, os.path.join(docs, scene + ".png"))
        cells.append('<img src="docs/gallery/%s.png" width="160" alt="%s" title="%s">' % (scene, scene, scene))
    rows = [" ".join(cells[i:i + 6]) for i in range(0, len(cells), 6)]
    readme = os.path.join(root, "README.md")
    text = open(readme, encoding="utf-8").read()
    if BEGIN in text and END in text:
        head, rest = text.split(BEGIN, 1)
        tail = rest.split(END, 1)[1]
        text = head + BEGIN + "\n" + "\n".join(rows) + "\n" + END + tail
        open(readme, "w", encoding="utf-8").write(text)
    print("gallery: %d scenes" % len(cells))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
