#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what building and testing Kvil needs on Debian, and nothing when it is all there.
set -euo pipefail

packages=(
  build-essential cmake pkg-config locales
  qt6-base-dev qt6-multimedia-dev qt6-svg-dev libqt6svg6 qt6-charts-dev libqt6charts6 libqt6opengl6-dev qt6-qpa-plugins
  qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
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
  libxml2-utils libkf5syntaxhighlighting-tools libgtksourceview-4-common vim nano
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update
  "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

# The locales in which the program is looked at in Russian and in English.
locales=(ru_RU.UTF-8 en_US.UTF-8)
available=$(locale -a 2>/dev/null || true)
wanted=()
for name in "${locales[@]}"; do
  # locale -a writes "ru_RU.utf8" for "ru_RU.UTF-8".
  if ! grep -qix "${name%.UTF-8}.utf8" <<<"$available"; then
    wanted+=("$name")
  fi
done
if [ ${#wanted[@]} -gt 0 ]; then
  echo "Generating locales: ${wanted[*]}"
  for name in "${wanted[@]}"; do
    if grep -q "^# *$name UTF-8" /etc/locale.gen; then
      "${sudo[@]}" sed -i "s/^# *\($name UTF-8\)/\1/" /etc/locale.gen
    elif ! grep -q "^$name UTF-8" /etc/locale.gen; then
      echo "$name UTF-8" | "${sudo[@]}" tee -a /etc/locale.gen >/dev/null
    fi
  done
  "${sudo[@]}" locale-gen
fi
