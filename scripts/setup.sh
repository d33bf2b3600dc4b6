#!/usr/bin/env bash
# Installs the Debian packages the build, the asset generator and the tests need.
# Does nothing when everything is already there.
# Usage: setup.sh [--fuzz]
set -euo pipefail
pkgs=(cmake g++ make pkg-config
      libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libpugixml-dev
      libgtest-dev libgmock-dev libbenchmark-dev
      openjdk-17-jdk-headless default-jdk-headless
      python3 python3-cairo espeak-ng sox libsox-fmt-mp3 lame fonts-dejavu-core
      xdg-utils)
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
