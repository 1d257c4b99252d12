#!/usr/bin/env bash
# Builds libjpeg-turbo (Debian's source package, with its SIMD code), libspng,
# libdeflate, Anti-Grain Geometry, giflib, libwebp, openh264 and ffmpeg's MP4 muxer
# (Debian's source packages) and GoogleTest (Debian's googletest sources) for
# MinGW-w64 into <build>/deps, once; zlib is Debian's own MinGW build. A finished
# dependency leaves a stamp and is reused while the build tree lives.
# Usage: scripts/mingw-deps.sh <deps-dir>
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
deps=${1:?usage: mingw-deps.sh <deps-dir>}
mkdir -p "$deps"
deps=$(cd "$deps" && pwd)
prefix=$deps/prefix
toolchain=$top/cmake/mingw-w64-x86_64.cmake
jobs=$(nproc)

build_cmake() { # name source-dir extra-args...
  local name=$1 src=$2; shift 2
  cmake -S "$src" -B "$deps/build-$name" -G "Unix Makefiles" \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" "$@" >"$deps/$name.log" 2>&1
  cmake --build "$deps/build-$name" -j"$jobs" >>"$deps/$name.log" 2>&1
  cmake --install "$deps/build-$name" >>"$deps/$name.log" 2>&1
}

# Unpacks Debian's source package <name> into <deps>/src-<name> and prints its folder.
debian_source() { # name
  local name=$1
  rm -rf "$deps/src-$name" && mkdir -p "$deps/src-$name"
  (cd "$deps/src-$name" && apt-get source -q "$name" >"$deps/$name-source.log" 2>&1) || {
    echo "deps: apt-get source $name failed (see $deps/$name-source.log)" >&2; exit 1; }
  find "$deps/src-$name" -mindepth 1 -maxdepth 1 -type d -name "$name-*" | head -n 1
}

if [ ! -f "$deps/libjpeg-turbo.done" ]; then
  echo "deps: building libjpeg-turbo for MinGW-w64 from Debian's source package (once)"
  src=$(debian_source libjpeg-turbo)
  build_cmake libjpeg-turbo "$src" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF \
    -DWITH_SIMD=ON -DREQUIRE_SIMD=ON -DCMAKE_ASM_NASM_COMPILER=nasm || {
    echo "deps: libjpeg-turbo build failed (see $deps/libjpeg-turbo.log)" >&2; exit 1; }
  touch "$deps/libjpeg-turbo.done"
fi

if [ ! -f "$deps/libspng.done" ]; then
  echo "deps: building libspng for MinGW-w64 from Debian's source package (once)"
  src=$(debian_source libspng)
  # Its build asks for the shared library to be made too; only the static one is used.
  build_cmake libspng "$src" -DSPNG_SHARED=ON -DSPNG_STATIC=ON -DBUILD_EXAMPLES=OFF -DZLIB_USE_STATIC_LIBS=ON || {
    echo "deps: libspng build failed (see $deps/libspng.log)" >&2; exit 1; }
  touch "$deps/libspng.done"
fi

if [ ! -f "$deps/libdeflate.done" ]; then
  echo "deps: building libdeflate for MinGW-w64 from Debian's source package (once)"
  src=$(debian_source libdeflate)
  # Its own makefile knows MinGW; only the static library is wanted.
  make -C "$src" -j"$jobs" CC=x86_64-w64-mingw32-gcc-posix AR=x86_64-w64-mingw32-ar libdeflatestatic.lib >"$deps/libdeflate.log" 2>&1 || {
    echo "deps: libdeflate build failed (see $deps/libdeflate.log)" >&2; exit 1; }
  mkdir -p "$prefix/include" "$prefix/lib"
  cp "$src/libdeflate.h" "$prefix/include/"
  cp "$src/libdeflatestatic.lib" "$prefix/lib/libdeflate.a"
  touch "$deps/libdeflate.done"
fi

if [ ! -f "$deps/agg.done" ]; then
  echo "deps: building Anti-Grain Geometry for MinGW-w64 from Debian's source package (once)"
  src=$(debian_source agg)
  # Only its core: the rasteriser, the curves and the strokes, none of its platform or
  # font parts. As Debian's own libagg.a holds it.
  rm -rf "$deps/build-agg" && mkdir -p "$deps/build-agg" "$prefix/include/agg2" "$prefix/lib"
  (cd "$deps/build-agg" && for f in "$src"/src/*.cpp; do
     x86_64-w64-mingw32-g++-posix -O2 -I"$src/include" -c "$f" -o "$(basename "$f" .cpp).o" || exit 1
   done && x86_64-w64-mingw32-ar rcs "$prefix/lib/libagg.a" ./*.o) >"$deps/agg.log" 2>&1 || {
    echo "deps: Anti-Grain Geometry build failed (see $deps/agg.log)" >&2; exit 1; }
  cp "$src"/include/*.h "$prefix/include/agg2/"
  touch "$deps/agg.done"
fi

if [ ! -f "$deps/giflib.done" ]; then
  echo "deps: building giflib for MinGW-w64 from Debian's source package (once)"
  src=$(debian_source giflib)
  # The library's own sources only, as its makefile lists them: none of its tools.
  rm -rf "$deps/build-giflib" && mkdir -p "$deps/build-giflib" "$prefix/include" "$prefix/lib"
  (cd "$deps/build-giflib" && for f in dgif_lib egif_lib gif_err gif_font gif_hash gifalloc openbsd-reallocarray quantize; do
     x86_64-w64-mingw32-gcc-posix -O2 -c "$src/$f.c" -o "$f.o" || exit 1
   done && x86_64-w64-mingw32-ar rcs "$prefix/lib/libgif.a" ./*.o) >"$deps/giflib.log" 2>&1 || {
    echo "deps: giflib build failed (see $deps/giflib.log)" >&2; exit 1; }
  cp "$src/gif_lib.h" "$prefix/include/"
  touch "$deps/giflib.done"
fi

if [ ! -f "$deps/libwebp.done" ]; then
  echo "deps: building libwebp for MinGW-w64 from Debian's source package (once)"
  src=$(debian_source libwebp)
  # The libraries only (the encoder, the decoder, the animation's muxer and demuxer).
  build_cmake libwebp "$src" -DBUILD_SHARED_LIBS=OFF -DWEBP_BUILD_ANIM_UTILS=OFF -DWEBP_BUILD_CWEBP=OFF \
    -DWEBP_BUILD_DWEBP=OFF -DWEBP_BUILD_GIF2WEBP=OFF -DWEBP_BUILD_IMG2WEBP=OFF -DWEBP_BUILD_VWEBP=OFF \
    -DWEBP_BUILD_WEBPINFO=OFF -DWEBP_BUILD_WEBPMUX=OFF -DWEBP_BUILD_EXTRAS=OFF -DWEBP_BUILD_LIBWEBPMUX=ON || {
    echo "deps: libwebp build failed (see $deps/libwebp.log)" >&2; exit 1; }
  touch "$deps/libwebp.done"
fi

if [ ! -f "$deps/openh264.done" ]; then
  echo "deps: building openh264 for MinGW-w64 from Debian's source package (once)"
  src=$(debian_source openh264)
  # The static library of the encoder and decoder, with their SIMD code; its own
  # makefile knows MinGW.
  make -C "$src" -j"$jobs" OS=mingw_nt ARCH=x86_64 CC=x86_64-w64-mingw32-gcc-posix CXX=x86_64-w64-mingw32-g++-posix \
    AR=x86_64-w64-mingw32-ar libopenh264.a >"$deps/openh264.log" 2>&1 || {
    echo "deps: openh264 build failed (see $deps/openh264.log)" >&2; exit 1; }
  mkdir -p "$prefix/include/wels" "$prefix/lib"
  cp "$src"/codec/api/wels/*.h "$prefix/include/wels/"
  cp "$src/libopenh264.a" "$prefix/lib/"
  touch "$deps/openh264.done"
fi

if [ ! -f "$deps/ffmpeg.done" ]; then
  echo "deps: building ffmpeg's MP4 muxer for MinGW-w64 from Debian's source package (once)"
  src=$(debian_source ffmpeg)
  # libavformat with the MP4 muxer and nothing else: no codec, demuxer, protocol,
  # device or filter, nothing found on the machine. LGPL only (no GPL part is enabled).
  rm -rf "$deps/build-ffmpeg" && mkdir -p "$deps/build-ffmpeg"
  (cd "$deps/build-ffmpeg" && "$src/configure" --prefix="$prefix" --target-os=mingw32 --arch=x86_64 \
     --cross-prefix=x86_64-w64-mingw32- --cc=x86_64-w64-mingw32-gcc-posix --enable-cross-compile \
     --disable-everything --disable-autodetect --disable-programs --disable-doc --disable-avdevice \
     --disable-swscale --disable-swresample --disable-avfilter --disable-postproc --disable-network \
     --disable-debug --disable-asm --enable-static --disable-shared --enable-small --enable-muxer=mp4 &&
   make -j"$jobs" && make install) >"$deps/ffmpeg.log" 2>&1 || {
    echo "deps: ffmpeg build failed (see $deps/ffmpeg.log)" >&2; exit 1; }
  touch "$deps/ffmpeg.done"
fi

if [ ! -f "$deps/googletest.done" ]; then
  echo "deps: building GoogleTest for MinGW-w64 from Debian's googletest sources (once)"
  build_cmake googletest /usr/src/googletest -Dgtest_disable_pthreads=OFF -DBUILD_GMOCK=ON || {
    echo "deps: GoogleTest build failed (see $deps/googletest.log)" >&2; exit 1; }
  touch "$deps/googletest.done"
fi
echo "deps: MinGW-w64 libraries ready in $prefix"
