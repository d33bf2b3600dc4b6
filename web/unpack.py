#!/usr/bin/python3
"""The asset tree as the browser gets it, out of the asset packages, with every sound
decoded to WAV (under its own name) so that the desktop's tools can measure it.

    unpack.py BUILD_WEB OUT
"""
import json
import os
import subprocess
import sys


def main(web, out):
    with open(os.path.join(web, "assets.json")) as f:
        packages = json.load(f)["packages"]
    for p in packages:
        with open(os.path.join(web, p["file"]), "rb") as f:
            data = f.read()
        for rel, offset, size in p["files"]:
            target = os.path.join(out, rel)
            os.makedirs(os.path.dirname(target), exist_ok=True)
            with open(target, "wb") as f:
                f.write(data[offset:offset + size])
            if data[offset:offset + 4] == b"OggS":
                subprocess.run(["oggdec", "-Q", "-o", target + ".dec", target], check=True)
                os.replace(target + ".dec", target)
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1], sys.argv[2]))
