#!/usr/bin/python3
"""The page's files beside the game's build: its icons, its web app manifest and the
service worker with the list of files it caches, versioned by their content hash.

    finish.py BUILD_WEB
"""
import hashlib
import json
import os
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(HERE)
GAME_FILES = ["index.html", "index.js", "index.wasm", "index.data"]
PAGE_FILES = ["manifest.webmanifest", "icon-32.png", "icon-192.png", "icon-512.png"]


def main(out):
    subprocess.run(["/usr/bin/python3", os.path.join(SOURCE, "assets", "icons.py"), "--web", out], check=True)
    shutil.copy(os.path.join(HERE, "manifest.webmanifest"), out)
    files = GAME_FILES + PAGE_FILES
    h = hashlib.sha256()
    for f in files:
        with open(os.path.join(out, f), "rb") as fh:
            h.update(f.encode() + b"\0" + hashlib.sha256(fh.read()).digest())
    with open(os.path.join(HERE, "sw.js")) as fh:
        sw = fh.read()
    sw = sw.replace("@VERSION@", h.hexdigest()[:16]).replace("@FILES@", json.dumps(["./"] + files))
    with open(os.path.join(out, "sw.js"), "w") as fh:
        fh.write(sw)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
