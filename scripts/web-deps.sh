#!/usr/bin/env bash
# Builds the libraries the browser build links (zlib, libpng, SDL2, SDL2_image with PNG,
# SDL2_mixer with WAV, MP3 and Ogg Vorbis (its bundled decoder), pugixml) with Emscripten,
# from Debian's own source packages, into a cache: $1/prefix. Nothing else is downloaded; Emscripten's ports are not used.
# Does nothing when the cache is complete.
set -euo pipefail
source_root=$(cd "$(dirname "$0")/.." && pwd)
cache=${1:?usage: web-deps.sh CACHE_DIR}
mkdir -p "$cache"
cache=$(cd "$cache" && pwd)
prefix=$cache/prefix
stamp=$prefix/.complete
if [ -f "$stamp" ]; then exit 0; fi

# Debian's source packages through a private apt configuration (the system's own lists
# are left alone).
apt_dir=$cache/apt
mkdir -p "$apt_dir/lists/partial" "$cache/src"
. /etc/os-release
cat > "$apt_dir/sources.list" <<SRC
deb-src http://deb.debian.org/debian ${VERSION_CODENAME} main
deb-src http://deb.debian.org/debian ${VERSION_CODENAME}-updates main
SRC
APT=(-o Dir::Etc::SourceList="$apt_dir/sources.list" -o Dir::Etc::SourceParts=/nonexistent
     -o Dir::State::Lists="$apt_dir/lists" -o APT::Sandbox::User=root)
apt-get "${APT[@]}" update -qq
cd "$cache/src"
for pkg in zlib libpng1.6 libsdl2 libsdl2-image libsdl2-mixer pugixml; do
  if ! ls -d "$pkg"-*/ >/dev/null 2>&1 && ! ls -d "${pkg%1.6}"-*/ >/dev/null 2>&1; then
    apt-get "${APT[@]}" source -qq "$pkg" >/dev/null 2>&1 || apt-get "${APT[@]}" source "$pkg"
  fi
done

srcdir() { ls -d "$cache/src/$1"-*/ | head -1; }
jobs=${JOBS:-$(nproc)}
common=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix"
        -DBUILD_SHARED_LIBS=OFF -DCMAKE_FIND_ROOT_PATH="$prefix")

build() {  # name source-dir cmake-options...; each library once
  local name=$1 src=$2
  shift 2
  if [ -f "$prefix/.built-$name" ]; then return; fi
  local out=$cache/build-$name
  emcmake cmake -S "$src" -B "$out" "${common[@]}" "$@" >"$cache/$name.log" 2>&1 ||
    { tail -30 "$cache/$name.log"; exit 1; }
  cmake --build "$out" -j "$jobs" >>"$cache/$name.log" 2>&1 || { tail -30 "$cache/$name.log"; exit 1; }
  cmake --install "$out" >>"$cache/$name.log" 2>&1
  touch "$prefix/.built-$name"
  echo "web-deps: built $name"
}

# zlib's own configure script (its CMake file names Windows sources Debian leaves out).
if [ ! -f "$prefix/lib/libz.a" ]; then
  rm -rf "$cache/build-zlib" && cp -r "$(srcdir zlib)" "$cache/build-zlib"
  (cd "$cache/build-zlib" && CFLAGS=-O2 emconfigure ./configure --static --prefix="$prefix" &&
     emmake make -j "$jobs" install) >"$cache/zlib.log" 2>&1 || { tail -30 "$cache/zlib.log"; exit 1; }
  echo "web-deps: built zlib"
fi
build libpng "$(srcdir libpng1.6)" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
  -DZLIB_ROOT="$prefix" -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
# SDL's WebGL renderer compiles each shader when first drawn with, not all at its start
# (each compile is a wait on the browser's GPU process before the first frame).
if [ ! -f "$cache/src/.patched-sdl2" ]; then
  patch -d "$(srcdir libsdl2)" -p1 --forward -s < "$source_root/web/sdl-gles2-shaders-on-use.patch"
  touch "$cache/src/.patched-sdl2"
fi
build sdl2 "$(srcdir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
build sdl2-image "$(srcdir libsdl2-image)" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF \
  -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
  -DPNG_LIBRARY="$prefix/lib/libpng16.a" -DPNG_PNG_INCLUDE_DIR="$prefix/include" \
  -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" -DSDL2_DIR="$prefix/lib/cmake/SDL2"
build sdl2-mixer "$(srcdir libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF \
  -DSDL2MIXER_WAVE=ON -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_CMD=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2_DIR="$prefix/lib/cmake/SDL2"
build pugixml "$(srcdir pugixml)" -DPUGIXML_BUILD_TESTS=OFF
touch "$stamp"
