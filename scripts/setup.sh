#!/usr/bin/env bash
# Installs what building and testing Kvil needs on Debian, and nothing when it is all there.
set -euo pipefail

packages=(
  build-essential cmake pkg-config locales
  qt6-base-dev qt6-multimedia-dev qt6-svg-dev libqt6svg6 qt6-charts-dev libqt6charts6 libqt6opengl6-dev qt6-qpa-plugins
  libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libsodium-dev
  clang libclang-rt-14-dev
  fonts-dejavu-core
  xvfb xauth
  desktop-file-utils shared-mime-info
  poppler-utils
  librsvg2-bin
  dpkg-dev fakeroot lintian appstream man-db
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update
"${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
