#!/usr/bin/env python3
"""Contact sheets of many moments of the whole game, for judging what the child sees.

    moments.py BUILD OUTDIR [STEP]

Replays the whole game's recorded input (BUILD/whole-game.script, left by the WholeGame
test) headless with a screenshot every STEP seconds of game time (default 0.5), then lays
the frames out on sheets of 5 × 4, each labelled with its time and the next scene the
gallery shows (the one the child is playing, or heading for). Writes OUTDIR/frames/*.png and
OUTDIR/sheet-NN.png.
"""
import os
import subprocess
import sys

import cairo

COLS, ROWS, THUMB_W, THUMB_H, LABEL = 5, 4, 256, 384, 28


def scene_marks(build):
    """(time, scene) of each gallery shot, in time order."""
    marks = []
    with open(os.path.join(build, "gallery.script"), encoding="utf-8") as f:
        for line in f:
            parts = line.split()
            if len(parts) == 3 and parts[1] == "shot":
                marks.append((float(parts[0]), parts[2][:-4]))
    return sorted(marks)


def scene_at(marks, t):
    """The scene of the nearest gallery moment at or after t (the one being played towards)."""
    for when, name in marks:
        if when >= t:
            return name
    return marks[-1][1] if marks else ""


def replay(build, frames, step):
    lines = []
    with open(os.path.join(build, "whole-game.script"), encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if line and not line.startswith("#"):
                lines.append((float(line.split()[0]), 0, line))
    end = max(t for t, _, _ in lines) + 3
    times, t = [], step
    while t < end:
        times.append(t)
        lines.append((t, 1, "%.6f shot f%05d.png" % (t, len(times) - 1)))
        t += step
    lines.sort(key=lambda x: (x[0], x[1]))
    with open(os.path.join(frames, "moments.script"), "w", encoding="utf-8") as f:
        f.write("\n".join(l for _, _, l in lines) + "\n")
    store = os.path.join(frames, "store.txt")
    if os.path.exists(store):
        os.remove(store)  # a fresh install, as the script was recorded from
    subprocess.run([os.path.join(build, "wardmedic"), "--headless", "--script", "moments.script", "--store", "store.txt",
                    "--seed", "1", "--assets", os.path.join(build, "assets")], cwd=frames, check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return times


def sheets(frames, out, times, marks):
    per = COLS * ROWS
    for n in range(0, len(times), per):
        sheet = cairo.ImageSurface(cairo.FORMAT_RGB24, COLS * THUMB_W, ROWS * (THUMB_H + LABEL))
        ctx = cairo.Context(sheet)
        ctx.set_source_rgb(1, 1, 1)
        ctx.paint()
        for i, t in enumerate(times[n:n + per]):
            x, y = (i % COLS) * THUMB_W, (i // COLS) * (THUMB_H + LABEL)
            path = os.path.join(frames, "f%05d.png" % (n + i))
            if os.path.exists(path):
                img = cairo.ImageSurface.create_from_png(path)
                ctx.save()
                ctx.translate(x, y + LABEL)
                ctx.scale(THUMB_W / img.get_width(), THUMB_H / img.get_height())
                ctx.set_source_surface(img, 0, 0)
                ctx.get_source().set_filter(cairo.FILTER_GOOD)
                ctx.paint()
                ctx.restore()
            ctx.set_source_rgb(0, 0, 0)
            ctx.select_font_face("DejaVu Sans")
            ctx.set_font_size(16)
            ctx.move_to(x + 6, y + 20)
            ctx.show_text("%.1f s  \u2192 %s" % (t, scene_at(marks, t)))
        sheet.write_to_png(os.path.join(out, "sheet-%02d.png" % (n // per)))


def main(argv):
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    build, out = os.path.abspath(argv[1]), os.path.abspath(argv[2])
    step = float(argv[3]) if len(argv) > 3 else 0.5
    frames = os.path.join(out, "frames")
    os.makedirs(frames, exist_ok=True)
    times = replay(build, frames, step)
    sheets(frames, out, times, scene_marks(build))
    print("%d moments on %d sheets in %s" % (len(times), (len(times) + COLS * ROWS - 1) // (COLS * ROWS), out))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
