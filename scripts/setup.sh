#!/usr/bin/env bash
# Installs the Debian packages the build, the asset generator and the tests need.
# Does nothing when everything is already there. `setup.sh voice-check` adds the speech
# recogniser that only `make voice-check` uses; `setup.sh web` adds Emscripten for
# `make web`, `setup.sh web-test` adds Chromium and its driver for `make web-test`;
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
# The Debian package: dpkg-shlibdeps and the package's own checks.
if [ "${1:-}" = deb ]; then pkgs+=(dpkg-dev desktop-file-utils appstream lintian); fi
# With --fuzz: clang and its libFuzzer runtime, for `make fuzz` only.
if [ "${1:-}" = "--fuzz" ]; then pkgs=(clang libclang-rt-dev); fi
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then exit 0; fi
echo "setup: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}" >/dev/null
