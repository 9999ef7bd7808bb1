#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages Brimlet needs. Safe to run again: packages already present
# are left alone.
#   install-deps.sh            what building and running Brimlet need (scripts/run.sh)
#   install-deps.sh --package  that and what building and checking the Debian package add
#                              (scripts/package.sh)
#   install-deps.sh --tests    all of that and what the test suite and the sanitizer and
#                              fuzzing builds add (scripts/test.sh, scripts/fuzz.sh)
#   install-deps.sh --tools    that and the screenshot script's extras (scripts/screenshots.sh)
set -euo pipefail

# Building and running: the compiler and build tools, the libraries, the icon renderer the
# build uses, and what the program loads at run time (Wayland and SVG plugins, a font);
# Qt Linguist's lupdate and lrelease, and Qt's own translations of its standard buttons.
build_packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-image-formats-plugins libgl-dev
    libsqlite3-dev libicu-dev libheif-dev libssl-dev
    libxcb1-dev libxcb-xfixes0-dev libxcb-keysyms1-dev libxcb-xtest0-dev
    libwayland-dev libwayland-bin qt6-wayland libdbus-1-dev libglib2.0-bin
    librsvg2-bin libqt6svg6 hicolor-icon-theme fonts-dejavu-core
    qt6-l10n-tools qt6-tools-dev qt6-translations-l10n
)

# Debian's build flags, cpack's tools and the package check.
package_packages=(dpkg-dev lintian)

# What the tests add: X and Wayland servers, window managers, a tray host and the peers
# the tests drive, the formatting check, benchmarks, the metadata validators, the sanitizer
# and fuzzing toolchain, a CPU load for repeated runs (test.sh --repeat), and the
# accessibility bus a screen reader reads. A desktop or
# tool a new test needs goes here.
test_packages=(
    clang-format libbenchmark-dev
    xvfb xauth xclip xsel xdotool x11-utils openbox tint2 xterm
    sway wl-clipboard wtype weston
    gnome-shell gjs dbus-bin gir1.2-gtk-4.0 python3-gi
    # The pseudo translation the layout tests use is made by a script.
    python3
    # The Chinese and Japanese layouts are measured with real glyphs, not missing-glyph boxes.
    fonts-wqy-microhei
    sqlite3 openssl dbus-daemon
    desktop-file-utils appstream
    clang libclang-rt-14-dev
    stress-ng
    # The accessibility bus and the Python bindings the screen-reader test reads it with.
    at-spi2-core python3-pyatspi
    # Headless KWin with the desktop portal and KDE's shortcut service; the portal's KDE
    # backend aborts without qtwayland5. grim takes the Wayland screenshots.
    kwin-wayland xdg-desktop-portal-kde qtwayland5 grim
)

# Only for the screenshot script, with the dark styles it is checked in.
tool_packages=(imagemagick adwaita-qt6 qt6-gtk-platformtheme gnome-themes-extra)

packages=("${build_packages[@]}")
case "${1:-}" in
"") ;;
--package) packages+=("${package_packages[@]}") ;;
--tests) packages+=("${package_packages[@]}" "${test_packages[@]}") ;;
--tools) packages+=("${package_packages[@]}" "${test_packages[@]}" "${tool_packages[@]}") ;;
*)
    echo "usage: install-deps.sh [--package | --tests | --tools]" >&2
    exit 2
    ;;
esac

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
