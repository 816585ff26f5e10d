#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the benchmarks need.
# Safe to run again: apt-get skips what is already there, and the package
# index is refreshed only when something is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config ccache git
  clang lld llvm libclang-rt-14-dev clang-format-14
  zlib1g-dev libpng-dev libjpeg62-turbo-dev libgif-dev libzip-dev
  libjson-c-dev libogg-dev libvorbisidec-dev libvorbis-dev libpcre2-dev libfreetype-dev fonts-dejavu-core
  libbox2d-dev libsdl2-dev libgl1-mesa-dri libegl-mesa0 libgl-dev libegl-dev
  libcurl4-openssl-dev libffi-dev libmpg123-dev libmp3lame-dev libutf8proc-dev
  libgtest-dev libgmock-dev libbenchmark-dev lua5.4 python3
  gdb  # the stack dump of a test past its limit (tests/support/watchdog.sh)
)

if [ "$(id -u)" -eq 0 ]; then sudo_cmd=(); else sudo_cmd=(sudo); fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ "${#missing[@]}" -eq 0 ]; then
  echo "setup: all ${#packages[@]} packages present"
  exit 0
fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
