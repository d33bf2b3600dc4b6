#!/usr/bin/python3
"""The browser's asset packages: the generated assets made small and split in the order
the game reaches them, so that the title needs only the first package.

    package.py ASSETS ORDER OUT

ASSETS is the generated asset tree, ORDER the scenes' files in the order the game first
reaches them (wardmedic_asset_order writes it: "scene<TAB>file" lines). Into OUT go
assets-N.data, each the bytes of its files one after another, and assets.json, which
names each package's files (path, offset, length), its size and the scenes that can be
built once it and every package before it have arrived.

Sounds are shipped as Ogg Vorbis under their own names (the mixer tells an effect's
format by its content), the long background tracks as MP3 at 64 kbit/s (music is told by
its name's ending), pictures reduced to a palette where that keeps them alike (pngquant,
at quality 80 to 100); each conversion is kept in OUT/.shipped by the source's hash, so a
later build converts only what changed.
"""
import concurrent.futures
import hashlib
import json
import os
import shutil
import struct
import subprocess
import sys
import threading
import zlib

# The title and the map come in the first package, with the dress-up room, the first
# entry a new player can open.
FIRST = ["MainScene", "SelectionScene"]
OGG_QUALITY = "2"
PNG_QUALITY = "80-100"
MUSIC_SECONDS = 5  # an MP3 longer than this is a background track
MUSIC_KBPS = "64"
TOOLS_VERSION = f"3; oggenc -q {OGG_QUALITY}; pngquant {PNG_QUALITY} --speed 3 --strip; lame -b {MUSIC_KBPS}"


def asset_files(root):
    """Relative paths of the asset tree's files, without its hidden bookkeeping."""
    out = []
    for folder, dirs, files in os.walk(root):
        dirs[:] = sorted(d for d in dirs if not d.startswith("."))
        out += [os.path.relpath(os.path.join(folder, f), root) for f in sorted(files) if not f.startswith(".")]
    return out


def chunks(png):
    """[(type, data)] of a PNG's chunks."""
    out, at = [], 8
    while at < len(png):
        n, kind = struct.unpack(">I4s", png[at:at + 8])
        out.append((kind, png[at + 8:at + 8 + n]))
        at += 12 + n
    return out


def clear_see_through(png):
    """The palette picture with its fully see-through colours black, as the generator
    writes them: the game draws a picture's colour added under its alpha, so a clear pixel
    must carry no colour."""
    parts = chunks(png)
    kinds = [k for k, _ in parts]
    if parts[0][1][9] != 3 or b"tRNS" not in kinds:
        return png
    palette = bytearray(parts[kinds.index(b"PLTE")][1])
    for i, a in enumerate(parts[kinds.index(b"tRNS")][1]):
        if a == 0:
            palette[3 * i:3 * i + 3] = b"\0\0\0"
    out = png[:8]
    for kind, data in parts:
        data = bytes(palette) if kind == b"PLTE" else data
        out += struct.pack(">I4s", len(data), kind) + data + struct.pack(">I", zlib.crc32(kind + data))
    return out


def convert(source, target):
    """`source` as shipped, written to `target`."""
    ext = os.path.splitext(source)[1].lower()
    if ext == ".wav":
        subprocess.run(["oggenc", "-Q", "-q", OGG_QUALITY, "-o", target, source], check=True)
    elif ext == ".mp3" and float(subprocess.run(["soxi", "-D", source], check=True, capture_output=True,
                                                text=True).stdout) > MUSIC_SECONDS:
        subprocess.run(["lame", "--quiet", "--mp3input", "-b", MUSIC_KBPS, "-m", "m", source, target], check=True)
    elif ext == ".png":
        # 99: the palette would not keep the picture within the quality asked; it ships as it is.
        r = subprocess.run(["pngquant", "--quality", PNG_QUALITY, "--speed", "3", "--strip", "--force",
                            "--output", target, source])
        if r.returncode not in (0, 99):
            raise RuntimeError(f"pngquant failed on {source}")
        if r.returncode == 0:
            with open(target, "rb") as f:
                png = clear_see_through(f.read())
            if len(png) < os.path.getsize(source):
                with open(target, "wb") as f:
                    f.write(png)
                return
        shutil.copyfile(source, target)
    else:
        shutil.copyfile(source, target)


def shipped(root, rel, cache):
    """The path of `rel` as shipped, converted once per content."""
    source = os.path.join(root, rel)
    with open(source, "rb") as f:
        key = hashlib.sha256(TOOLS_VERSION.encode() + b"\0" + f.read()).hexdigest()
    target = os.path.join(cache, key + os.path.splitext(rel)[1])
    if not os.path.exists(target):
        part = f"{target}.{threading.get_ident()}.part"  # two files may share a content
        convert(source, part)
        os.replace(part, target)
    return target


def read_order(path):
    """[(scene, [files])] in the order the scenes are first reached; a file counts for the
    first scene that uses it."""
    scenes, files, taken = [], {}, set()
    with open(path) as f:
        for line in f:
            scene, _, rel = line.rstrip("\n").partition("\t")
            if not rel:
                continue
            if scene not in files:
                scenes.append(scene)
                files[scene] = []
            if rel not in taken:
                taken.add(rel)
                files[scene].append(rel)
    return [(s, files[s]) for s in scenes]


def groups(order, all_files):
    """[(scenes, files)]: the first scenes together, then one package a scene, then the files
    no scene of the played game opened (the loader waits for them before any scene the
    order does not name)."""
    known = set(all_files)
    first = [(s, fs) for s in FIRST for sc, fs in order if sc == s]
    out = [([s for s, _ in first], [f for _, fs in first for f in fs if f in known])]
    for s, fs in order:
        if s not in FIRST:
            out.append(([s], [f for f in fs if f in known]))
    placed = {f for _, fs in out for f in fs}
    out.append(([], [f for f in all_files if f not in placed]))
    return [(s, fs) for s, fs in out if fs or s]


def main(root, order_file, out, jobs):
    cache = os.path.join(out, ".shipped")
    os.makedirs(cache, exist_ok=True)
    all_files = asset_files(root)
    plan = groups(read_order(order_file), all_files)
    with concurrent.futures.ThreadPoolExecutor(max(1, jobs)) as pool:
        paths = dict(zip(all_files, pool.map(lambda rel: shipped(root, rel, cache), all_files)))
    for old in os.listdir(out):
        if old.startswith("assets-") and old.endswith(".data"):
            os.remove(os.path.join(out, old))
    packages = []
    for n, (scenes, files) in enumerate(plan):
        name = f"assets-{n}.data"
        index, offset = [], 0
        with open(os.path.join(out, name), "wb") as pack:
            for rel in files:
                with open(paths[rel], "rb") as f:
                    data = f.read()
                pack.write(data)
                index.append([rel, offset, len(data)])
                offset += len(data)
        packages.append({"file": name, "bytes": offset, "scenes": scenes, "files": index})
    with open(os.path.join(out, "assets.json"), "w") as f:
        json.dump({"packages": packages}, f, separators=(",", ":"))
    source = sum(os.path.getsize(os.path.join(root, r)) for r in all_files)
    print("web-package: %d files, %.2f MB as generated, %.2f MB shipped in %d packages (the first %.2f MB)"
          % (len(all_files), source / 1e6, sum(p["bytes"] for p in packages) / 1e6, len(packages),
             packages[0]["bytes"] / 1e6))
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1], sys.argv[2], sys.argv[3], int(os.environ.get("JOBS") or os.cpu_count() or 1)))
