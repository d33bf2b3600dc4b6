#!/usr/bin/python3
"""Contact sheet of the cast: cast_sheet.py ASSET_ROOT OUT.png

One row per character (the three patients and the doctor) with every feeling it shows
in the game, each put together from the generated pictures as the scenes assemble them:
the dialogue's standing patient with each mouth child, the bed's patient with each face
child, the party guest, the map entry and the order card; the doctor with both lips and
shut eyes.  The last rows show the examination faces side by side at the bed's size.
"""
import os
import sys

import cairo

CELL_W, CELL_H, LABEL = 220, 300, 26
BG = (0.96, 0.95, 0.99)


def load(root, rel):
    return cairo.ImageSurface.create_from_png(os.path.join(root, rel))


class Figure:
    """A picture with children placed as the scenes place them (child points from the
    parent's lower-left corner, y up; every sprite anchored at its centre)."""

    def __init__(self, root, rel):
        self.root, self.base = root, load(root, rel)
        self.children = []

    def add(self, rel, x, y):
        self.children.append((load(self.root, rel), x, y))
        return self

    def size(self):
        return self.base.get_width(), self.base.get_height()

    def paint(self, ctx):
        w, h = self.size()
        ctx.set_source_surface(self.base, 0, 0)
        ctx.paint()
        for s, x, y in self.children:
            ctx.set_source_surface(s, x - s.get_width() / 2, h - y - s.get_height() / 2)
            ctx.paint()


def dialogue_patient(root, n, mouth):
    f = Figure(root, "animation/characters/b-%d.png" % n)
    return f.add("animation/characters/" + mouth, 0.278646 * 640, 0.430664 * 960)


def bed_patient(root, n, face, shut=False):
    f = Figure(root, "checkupscene/character/body-%d.png" % n)
    if n == 2:
        f.children.append((load(root, "checkupscene/character/ear-1.png"), 0.15625 * 640, 0.545899 * 960))
    if shut:
        f.add("checkupscene/character/eye-close.png", 0.330209 * 640, 0.561848 * 960)
    f.add("checkupscene/character/" + face, 0.309896 * 640, 0.482617 * 960)
    f.add("checkupscene/character/hair-%d.png" % n, 0.352083 * 640, 0.483854 * 960)
    if n == 2:
        f.add("checkupscene/character/ear-2.png", 0.513021 * 640, 0.552734 * 960)
    return f


def doctor(root, lips, shut=False, coat=1, cap=1):
    """The doctor as the dialogue builds him (head, hair, cap, lips on the body and coat)."""
    class Doc:
        def size(self):
            return 300, 600

        def paint(self, ctx):
            # dialogue places, relative to a box whose lower-left is (350, 0) on screen
            parts = [("doctor dressup/character/body.png", 498.0, 106.9),
                     ("doctor dressup/character/pent.png", 498.0, 41.3),
                     ("doctor dressup/coat/%d.png" % coat, 497.2, 311.3)]
            for rel, x, y in parts:
                s = load(root, rel)
                ctx.set_source_surface(s, x - 350 - s.get_width() / 2, 600 - y - s.get_height() / 2)
                ctx.paint()
            head = Figure(root, "doctor dressup/character/face.png")
            if shut:
                head.add("doctor dressup/character/eye-close.png", 0.112865 * 640, 0.0725 * 960)
            head.add("doctor dressup/character/hair.png", 0.107656 * 640, 0.067617 * 960)
            head.add("doctor dressup/caps/%d.png" % cap, 0.10375 * 640, 0.155508 * 960)
            head.add("animation/characters/" + lips, 0.10625 * 640, 0.070312 * 960)
            hw, hh = head.size()
            ctx.save()
            ctx.translate(489.7 - 350 - hw / 2, 600 - 513.8 - hh / 2)
            head.paint(ctx)
            ctx.restore()
    return Doc()


def rows(root):
    out = []
    for n, name in ((1, "heart boy"), (2, "ear patient"), (3, "lung girl")):
        row = [
            (name + ": walks in crying", dialogue_patient(root, n, "sad.png"), 1.0),
            ("talks (worried)", dialogue_patient(root, n, "lips-open.png"), 1.0),
            ("thank you: happy", dialogue_patient(root, n, "lips-close.png"), 1.0),
            ("bed: calm", bed_patient(root, n, "simple.png"), 0.6),
            ("bed: nervous", bed_patient(root, n, "simple-2.png"), 0.6),
            ("bed: brave wince", bed_patient(root, n, "painfull.png"), 0.6),
            ("bed: happy", bed_patient(root, n, "smile.png"), 0.6),
            ("bed: eyes shut (mask)", bed_patient(root, n, "simple.png", shut=True), 0.6),
            ("party guest: happy", Figure(root, "last scene/c%d.png" % {1: 2, 2: 3, 3: 1}[n]), 0.6),
            ("map entry", Figure(root, "selectionscene/%d.png" % n), 1.0),
            ("order card", Figure(root, "doctor dressup/c-%d.png" % n), 1.2),
        ]
        out.append(row)
    out.append([
        ("doctor: calm", doctor(root, "doc-lips-close.png"), 0.7),
        ("doctor: talks", doctor(root, "doc-lips-open.png"), 0.7),
        ("doctor: blinks", doctor(root, "doc-lips-close.png", shut=True), 0.7),
        ("coat 2, cap 2", doctor(root, "doc-lips-close.png", coat=2, cap=2), 0.7),
        ("coat 3, cap 3", doctor(root, "doc-lips-close.png", coat=3, cap=3), 0.7),
        ("coat 4, cap 4", doctor(root, "doc-lips-close.png", coat=4, cap=4), 0.7),
        ("coat 5, cap 5", doctor(root, "doc-lips-close.png", coat=5, cap=5), 0.7),
    ])
    return out


def drawn_box(fig):
    """The figure's drawn part (alpha above a quarter), as x, y, w, h."""
    w, h = fig.size()
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    fig.paint(cairo.Context(surf))
    surf.flush()
    data, stride = surf.get_data(), surf.get_stride()
    xs, ys = [], []
    for y in range(0, h, 2):
        row = data[y * stride:(y + 1) * stride]
        hits = [x for x in range(0, w, 2) if row[4 * x + 3] > 64]
        if hits:
            xs += (hits[0], hits[-1])
            ys.append(y)
    if not xs:
        return 0, 0, w, h
    return min(xs), min(ys), max(xs) - min(xs) + 2, max(ys) - min(ys) + 2


def main(argv):
    if len(argv) < 3:
        print(__doc__)
        return 2
    root, out = argv[1], argv[2]
    table = rows(root)
    cols = max(len(r) for r in table)
    surf = cairo.ImageSurface(cairo.FORMAT_RGB24, cols * CELL_W, len(table) * CELL_H)
    ctx = cairo.Context(surf)
    ctx.set_source_rgb(*BG)
    ctx.paint()
    ctx.select_font_face("DejaVu Sans", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    ctx.set_font_size(12)
    for r, row in enumerate(table):
        for c, (label, fig, zoom) in enumerate(row):
            x0, y0 = c * CELL_W, r * CELL_H
            bx, by, w, h = drawn_box(fig)
            s = min((CELL_W - 10) / w, (CELL_H - LABEL - 10) / h)
            ctx.save()
            ctx.rectangle(x0 + 2, y0 + 2, CELL_W - 4, CELL_H - LABEL - 4)
            ctx.clip()
            ctx.translate(x0 + CELL_W / 2 - w * s / 2, y0 + (CELL_H - LABEL) / 2 - h * s / 2)
            ctx.scale(s, s)
            ctx.translate(-bx, -by)
            fig.paint(ctx)
            ctx.restore()
            ctx.set_source_rgb(0.2, 0.16, 0.28)
            ext = ctx.text_extents(label)
            ctx.move_to(x0 + CELL_W / 2 - ext.width / 2, y0 + CELL_H - 9)
            ctx.show_text(label)
    surf.write_to_png(out)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
