#!/usr/bin/env bash
# Builds the browser version into $1 (default build-web/): index.html, index.js and
# index.wasm, the asset packages (web/package.py, in the order of the scene trace $2, which
# the desktop build's wardmedic_asset_order writes), then the page's icons, web app manifest
# and service worker (web/finish.py). The libraries come from scripts/web-deps.sh, cached
# under the user's cache folder and keyed by the Emscripten and Debian versions, so only the
# first build (or one after an upgrade) spends the minutes to make them.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build-web}
order=${2:?usage: web-build.sh OUT ASSET_ORDER}
# Optimised links run node tools that live in Debian's module folder.
export NODE_PATH=/usr/share/nodejs
key=$( { emcc --version | head -1
         dpkg-query -W -f='${Package}=${Version}\n' libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev \
           libpng-dev zlib1g-dev 2>/dev/null || true
         sha256sum scripts/web-deps.sh web/sdl-gles2-shaders-on-use.patch; } | sha256sum | cut -c1-16)
cache=${WARDMEDIC_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/wardmedic/web-deps-$key}
bash scripts/web-deps.sh "$cache"
emcmake cmake -S . -B "$out" -DCMAKE_BUILD_TYPE=Release -DWARDMEDIC_WEB_DEPS="$cache/prefix" \
  -DCMAKE_CROSSCOMPILING_EMULATOR=/usr/bin/node >/dev/null
cmake --build "$out" -j "${JOBS:-6}"
rm -f "$out/index.data"  # the single package of earlier builds
# The assets made small and split by scene, then the page's own files.
/usr/bin/python3 web/package.py "$out/assets" "$order" "$out"
/usr/bin/python3 web/finish.py "$out"
