#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Installs the Debian packages the build, the tests and the app need, only when one is missing.
#   deps.sh         the desktop build, its tests and the app
#   deps.sh --web   the same and the web build (scripts/web.sh) and its browser tests; test.sh
#                   asks for these too unless it is told --no-web
set -euo pipefail

packages=(
  cmake ninja-build g++ clang libclang-rt-14-dev clang-format clang-tidy pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libegl-dev libgles-dev libgl1-mesa-dri libegl-mesa0
  libfreetype-dev libharfbuzz-dev libfribidi-dev libunibreak-dev unicode-data libspng-dev libpng-dev libsqlite3-dev libpugixml-dev
  libcairo2-dev libbullet-dev
  libfontconfig-dev fonts-open-sans fonts-dejavu-core fonts-noto-core
  xvfb xauth
  poppler-utils gettext
  # The package (scripts/package.sh): dpkg-dev's buildflags and shlibdeps for CPack, the checks a
  # distribution makes, and debootstrap for trying the .deb on a clean system.
  dpkg-dev lintian appstream desktop-file-utils debootstrap
)
# The web build: Emscripten, dpkg-source for the libraries' Debian sources, tclsh for SQLite's
# single-file source, python3 for the local server, fonttools to cut the site's fonts down, optipng
# to pack the site's icons tighter, brotli to compress the site's files, and a browser for the
# tests.
web_packages=(emscripten dpkg-dev tcl python3 chromium fonttools optipng brotli)
if [ "${1:-}" = "--web" ]; then
  packages+=("${web_packages[@]}")
  # Emscripten brings Node; npm fetches the browser tests' driver. A Node from elsewhere is kept.
  command -v node > /dev/null || packages+=(nodejs)
  command -v npm > /dev/null || packages+=(npm)
fi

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
