#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs every Debian package that building, running and testing Brimlet needs.
# Safe to run again: packages already present are left alone.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config clang-format
    qt6-base-dev qt6-base-dev-tools qt6-image-formats-plugins libgl-dev
    libsqlite3-dev libicu-dev libheif-dev libssl-dev
    libxcb1-dev libxcb-xfixes0-dev libxcb-keysyms1-dev libxcb-xtest0-dev
    libbenchmark-dev
    xvfb xauth xclip xsel xdotool x11-utils openbox tint2 xterm
    libwayland-dev libwayland-bin sway wl-clipboard wtype
    sqlite3 openssl fonts-dejavu-core
    dbus-daemon qt6-wayland weston
    librsvg2-bin libqt6svg6 hicolor-icon-theme
    dpkg-dev lintian desktop-file-utils appstream
    clang libclang-rt-14-dev
)
if [[ "${1:-}" == "--tools" ]]; then
    # Only for the screenshot script, with the dark styles it is checked in.
    packages+=(imagemagick adwaita-qt6 qt6-gtk-platformtheme gnome-themes-extra)
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
    sudo=""
    [[ $(id -u) -eq 0 ]] || sudo="sudo"
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get update -qq
    $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
