#!/usr/bin/python3
"""The page's files beside the game's build: the asset packages' list written into
index.html, the page's icons, its web app manifest and the service worker with the list
of files it caches, versioned by their content hash.

    finish.py BUILD_WEB

BUILD_WEB holds index.html, index.js, index.wasm and the packages web/package.py made
(assets.json and assets-N.data).
"""
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(HERE)
CODE_FILES = ["index.html", "index.js", "index.wasm"]
PAGE_FILES = ["manifest.webmanifest", "icon-32.png", "icon-192.png", "icon-512.png"]
# The list's place in the page, kept with the list so that a later run replaces it.
PLACE = re.compile(r"wardmedicFiles: .*? /\* WARDMEDIC_FILES \*/")


def game_files(out):
    """Every file the game fetches, the code first, then the packages in their order."""
    with open(os.path.join(out, "assets.json")) as f:
        packages = json.load(f)["packages"]
    return CODE_FILES + [p["file"] for p in packages]


def write_package_list(out):
    """The packages (and the code's size, for the loading bar) into index.html."""
    with open(os.path.join(out, "assets.json")) as f:
        files = {"wasm": os.path.getsize(os.path.join(out, "index.wasm")), "packages": json.load(f)["packages"]}
    page = os.path.join(out, "index.html")
    with open(page) as f:
        html = f.read()
    if not PLACE.search(html):
        raise SystemExit("finish.py: index.html has no place for the package list")
    listed = "wardmedicFiles: " + json.dumps(files, separators=(",", ":")) + " /* WARDMEDIC_FILES */"
    with open(page, "w") as f:
        f.write(PLACE.sub(lambda _: listed, html, count=1))


def main(out):
    write_package_list(out)
    subprocess.run(["/usr/bin/python3", os.path.join(SOURCE, "assets", "icons.py"), "--web", out], check=True)
    shutil.copy(os.path.join(HERE, "manifest.webmanifest"), out)
    files = game_files(out) + PAGE_FILES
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
