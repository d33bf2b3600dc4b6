#!/usr/bin/env bash
# Installs the Debian packages the build, the asset generator and the tests need.
# Does nothing when everything is already there. `setup.sh voice-check` adds the speech
# recogniser that only `make voice-check` uses; `setup.sh web` adds Emscripten for
# `make web`, `setup.sh web-test` adds Chromium and its driver for `make web-test`;
# `setup.sh web-audit` adds Node's package manager and Lighthouse for `make web-audit`;
# `setup.sh deb` adds the packaging tools for `make deb`;
# `setup.sh --fuzz` installs only clang and its libFuzzer runtime, for `make fuzz`.
set -euo pipefail
pkgs=(cmake g++ make pkg-config
      libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libpugixml-dev
      libgtest-dev libgmock-dev libbenchmark-dev
      openjdk-17-jdk-headless default-jdk-headless
      python3 python3-cairo sox libsox-fmt-mp3 lame fonts-dejavu-core
      xdg-utils
      festival festvox-us-slt-hts)
if [ "${1:-}" = voice-check ]; then pkgs+=(pocketsphinx pocketsphinx-en-us); fi
# The browser build: Emscripten, dpkg-dev to unpack the libraries' source packages, and the
# tools that make its assets small (Ogg Vorbis sounds, palette pictures).
case "${1:-}" in web | web-test) pkgs+=(emscripten nodejs dpkg-dev xz-utils vorbis-tools pngquant) ;; esac
# Its tests: Debian's Chromium, driven through chromedriver from Python.
if [ "${1:-}" = web-test ]; then pkgs+=(chromium chromium-driver python3-selenium gzip); fi
# The browser audit: Lighthouse runs with the system's Node in the tests' Chromium.
if [ "${1:-}" = web-audit ]; then
  pkgs+=(chromium nodejs)
  command -v npm >/dev/null || pkgs+=(npm)  # a Node from elsewhere brings its own
fi
# The Debian package: dpkg-shlibdeps and the package's own checks.
if [ "${1:-}" = deb ]; then pkgs+=(dpkg-dev desktop-file-utils appstream lintian); fi
# With --fuzz: clang and its libFuzzer runtime, for `make fuzz` only.
if [ "${1:-}" = "--fuzz" ]; then pkgs=(clang libclang-rt-dev); fi
# Lighthouse itself, pinned, from the npm registry into the user's cache (not the system).
lighthouse_dir() { echo "${XDG_CACHE_HOME:-$HOME/.cache}/wardmedic/lighthouse-12.2.3"; }
install_lighthouse() {
  local dir
  dir=$(lighthouse_dir)
  if [ -x "$dir/node_modules/.bin/lighthouse" ]; then return; fi
  echo "setup: installing lighthouse 12.2.3 into $dir"
  mkdir -p "$dir"
  npm install --prefix "$dir" --no-audit --no-fund --loglevel=error -E lighthouse@12.2.3 >/dev/null
}
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}" >/dev/null
fi
if [ "${1:-}" = web-audit ]; then install_lighthouse; fi
