#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages that building, running and testing Quendle need.
# Asks apt only for what is missing, so a prepared machine starts at once.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config python3
  qt6-base-dev qt6-base-dev-tools libqt6svg6 qt6-svg-dev qt6-wayland
  libgumbo-dev
  qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
  libgl-dev libxkbcommon-dev
  libbenchmark-dev
  clang libclang-rt-dev
  desktop-file-utils appstream libxml2-utils shared-mime-info
  dpkg-dev file libglib2.0-bin
  xvfb openbox xdotool xclip
  weston wl-clipboard
  fonts-dejavu-core
  poppler-utils
  lintian man-db
  cmark python3-html5lib
  at-spi2-core dbus
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_=""
[ "$(id -u)" -eq 0 ] || sudo_=sudo
echo "Installing: ${missing[*]}"
$sudo_ apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo_ apt-get install -y -q --no-install-recommends "${missing[@]}"
