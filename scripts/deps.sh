#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the app need, only when one is missing.
set -euo pipefail

packages=(
  cmake ninja-build g++ clang libclang-rt-14-dev pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libegl-dev libgles-dev libgl1-mesa-dri libegl-mesa0
  libfreetype-dev libharfbuzz-dev libfribidi-dev libspng-dev libpng-dev libsqlite3-dev libpugixml-dev
  libcairo2-dev
  fonts-open-sans fonts-dejavu-core fonts-noto-core
  xvfb xauth
  poppler-utils
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "deps.sh: installing ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
