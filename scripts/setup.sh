#!/usr/bin/env bash
# Installs, from Debian's archive by package name, whatever the native and the Windows
# builds need and this machine lacks. What is installed already is left alone.
# Usage: scripts/setup.sh [native|windows|bench|all]   (default: all; bench adds the
# peer tools the benchmarks compare against)
set -euo pipefail

want=${1:-all}
native_pkgs=(g++ cmake make libgtest-dev googletest libbenchmark-dev libjpeg62-turbo-dev libpng-dev libspng-dev libdeflate-dev libagg-dev libgif-dev libwebp-dev
             libopenh264-dev libavformat-dev libavcodec-dev libavutil-dev zlib1g-dev python3 python3-pil valgrind ffmpeg)
windows_pkgs=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 python3
              wine wine64 fonts-wine xvfb xauth x11-utils xdotool xclip nasm dpkg-dev libz-mingw-w64-dev
              xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils ffmpeg python3-pil)
bench_pkgs=(libvips-tools imagemagick time chromium libspng-doc fonts-dejavu-core)

case "$want" in
  native) pkgs=("${native_pkgs[@]}") ;;
  windows) pkgs=("${windows_pkgs[@]}") ;;
  bench) pkgs=("${native_pkgs[@]}" "${windows_pkgs[@]}" "${bench_pkgs[@]}") ;;
  all) pkgs=("${native_pkgs[@]}" "${windows_pkgs[@]}") ;;
  *) echo "setup: unknown target '$want' (native, windows, bench or all)" >&2; exit 2 ;;
esac

missing=()
for p in "${pkgs[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed'; then
    missing+=("$p")
  fi
done

# The MinGW build of libjpeg-turbo comes from Debian's own source package.
need_src=0
if [ "$want" != native ] && ! grep -rqs '^Types:.*deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  need_src=1
fi

if [ ${#missing[@]} -eq 0 ] && [ $need_src -eq 0 ]; then
  echo "setup: every package for '$want' is installed"
  exit 0
fi

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "setup: need root (or sudo) to install: ${missing[*]}" >&2; exit 1; }
  sudo=(sudo)
fi

if [ $need_src -eq 1 ]; then
  echo "setup: adding Debian source entries (for the libjpeg-turbo source package)"
  src=/etc/apt/sources.list.d/kelvora-deb-src.sources
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    # Same archives as the binary entries, source type only.
    sed -e 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | "${sudo[@]}" tee "$src" >/dev/null
  else
    grep -h '^deb ' /etc/apt/sources.list 2>/dev/null | sed 's/^deb /deb-src /' |
      "${sudo[@]}" tee /etc/apt/sources.list.d/kelvora-deb-src.list >/dev/null
  fi
fi

echo "setup: updating the package lists"
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
echo "setup: done"
