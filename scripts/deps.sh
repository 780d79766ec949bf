#!/usr/bin/env bash
# Installs the Debian packages the build, the data generator and the tests need; skips what is present.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev
  # The fuzz targets' compiler, its libFuzzer and sanitizer runtimes, and the symbolizer they call.
  clang-16 libclang-rt-16-dev llvm-16
  zlib1g-dev libjpeg-dev nettle-dev
  libsdl2-dev libgl-dev libegl-dev libgl1-mesa-dri
  libvorbis-dev libfreetype-dev libfontconfig-dev libcurl4-openssl-dev libcairo2-dev
  # The data set's fonts: DejaVu Sans, and its condensed cut for the small fonts and the HUD's figures.
  fonts-dejavu-core fonts-dejavu-extra
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth openbox xdotool x11-utils imagemagick
  # The stand-in web service of the network set-up's desktop run.
  python3
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
