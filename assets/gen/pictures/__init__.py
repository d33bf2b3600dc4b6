"""Every picture of the game, drawn with pycairo.

Each scene module exposes PICTURES: {relative path: (width, height, draw)}, where
draw(ctx, w, h) paints onto a transparent w x h canvas (cairo coordinates, y down).
jobs() turns every entry into one Job so that editing one module rebuilds only
its pictures; two extra jobs write the frame sets, the .sizes manifest and the
.geometry numbers that the scenes rely on.
"""
import functools
import importlib
import os

from ..job import Job

MODULES = ["mainscene", "dialogue", "checkup", "treatment", "minigames", "finale"]
_HERE = os.path.dirname(os.path.abspath(__file__))


def _src(name):
    return os.path.join(_HERE, name + ".py")


def all_pictures():
    """{path: (w, h, module name)} for every picture drawn here (frame-set atlases included)."""
    out = {}
    for m in MODULES:
        mod = importlib.import_module(__name__ + "." + m)
        for path, (w, h, _fn) in mod.PICTURES.items():
            out[path] = (w, h, m)
    from . import framesets
    for path, (w, h) in framesets.ATLASES.items():
        out[path] = (w, h, "framesets")
    return out


def build_picture(module, path, root):
    from . import draw
    mod = importlib.import_module(__name__ + "." + module)
    w, h, fn = mod.PICTURES[path]
    surf, ctx = draw.new(w, h)
    fn(ctx, w, h)
    draw.save_png(surf, root, path)


def build_manifest(root):
    from . import geometry
    pics = all_pictures()
    lines = ["%s\t%d\t%d" % (p, w, h) for p, (w, h, _m) in sorted(pics.items())]
    os.makedirs(root, exist_ok=True)
    with open(os.path.join(root, ".sizes"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    with open(os.path.join(root, ".geometry"), "w", encoding="utf-8") as f:
        for name, vals in geometry.numbers():
            f.write(name + "\t" + "\t".join(_fmt(v) for v in vals) + "\n")


def _fmt(v):
    return ("%.4f" % v).rstrip("0").rstrip(".")


def jobs():
    out = []
    draw_src = _src("draw")
    # A picture may borrow another module's drawing (the title's doctor is the dress-up
    # room's), so every picture follows a change of any picture module.
    every_module = [draw_src, _src("cast")] + [_src(m) for m in MODULES]
    for m in MODULES:
        mod = importlib.import_module(__name__ + "." + m)
        for path in sorted(mod.PICTURES):
            out.append(Job(name="picture " + path, outputs=[path],
                           build=functools.partial(build_picture, m, path),
                           sources=every_module))
    from . import framesets
    out.append(Job(name="picture frame sets", outputs=framesets.outputs(), build=framesets.build,
                   sources=[draw_src, _src("framesets"), _src("treatment")]))
    out.append(Job(name="picture manifest", outputs=[".sizes", ".geometry"], build=build_manifest,
                   sources=[_src(m) for m in MODULES + ["__init__", "framesets", "geometry"]]))
    return out
