"""Frame sets (atlas picture + property-list definition): the scissors of the heart
operation (open, closed) and the water poured into the ear (five growing frames)."""
import os

from . import draw
from . import treatment

SW, SH = treatment.SCISSOR_FRAME
WW, WH = treatment.WATER_FRAME

SETS = {
    "heartoperationscene/used tool/scissor": [("s1.png", True), ("s2.png", False)],
    "earscene/water/water": [("%d.png" % k, k) for k in range(1, 6)],
}
ATLASES = {
    "heartoperationscene/used tool/scissor.png": (2 * SW, SH),
    "earscene/water/water.png": (5 * WW, WH),
}


def outputs():
    out = []
    for base in SETS:
        out += [base + ".png", base + ".plist"]
    return out


def _plist(texture, frames):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', '<plist version="1.0"><dict>',
             "  <key>texture</key><string>%s</string>" % texture, "  <key>frames</key><dict>"]
    for name, (x, y, w, h) in frames:
        lines.append("    <key>%s</key><string>%d %d %d %d</string>" % (name, x, y, w, h))
    lines += ["  </dict>", "</dict></plist>", ""]
    return "\n".join(lines)


def build(root):
    for base, frames in SETS.items():
        scissor = base.endswith("scissor")
        fw, fh = (SW, SH) if scissor else (WW, WH)
        surf, ctx = draw.new(fw * len(frames), fh)
        rects = []
        for i, (name, arg) in enumerate(frames):
            ctx.save()
            ctx.translate(i * fw, 0)
            ctx.rectangle(0, 0, fw, fh)
            ctx.clip()
            ctx.set_line_width(draw.LINE)
            if scissor:
                treatment.draw_scissor_frame(ctx, fw, fh, arg)
            else:
                treatment.draw_water_frame(ctx, fw, fh, arg)
            ctx.restore()
            rects.append((name, (i * fw, 0, fw, fh)))
        draw.save_png(surf, root, base + ".png")
        path = os.path.join(root, base + ".plist")
        with open(path, "w", encoding="utf-8") as f:
            f.write(_plist(os.path.basename(base) + ".png", rects))
