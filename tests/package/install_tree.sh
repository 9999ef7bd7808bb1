#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the build into ROOT/usr as `cmake --install` does for a user, and compares the
# files with the expected list (the manual page and completions are expected once the
# sources have them). Then checks the tree as a desktop would read it.
# Usage: install_tree.sh BUILD_DIR SOURCE_DIR ROOT
set -euo pipefail
build=$1 source=$2 root=$3
here=$(dirname "$0")
source "$here/expected_files.sh"
rm -rf "$root"
cmake --install "$build" --prefix "$root/usr" >/dev/null

if files_differ "$source" install "$root"; then
    echo "FAIL: the install tree differs from the expected list (- expected, + installed)" >&2
    exit 1
fi

[[ -x $root/usr/bin/brimlet ]] || { echo "FAIL: the program is not executable" >&2; exit 1; }
# Every rendered icon has the size of its folder.
for png in "$root"/usr/share/icons/hicolor/*x*/apps/*.png; do
    size=${png%/apps/*}
    size=${size##*/}
    read -r width height < <(od -An -tu1 -j16 -N8 "$png" |
        awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
    [[ "${width}x${height}" == "$size" ]] || { echo "FAIL: $size icon is ${width}x${height}" >&2; exit 1; }
done
desktop-file-validate "$root"/usr/share/applications/me.zembrolastine.brimlet.desktop
# The metainfo, its desktop entry and its icon, as a software centre puts them together.
appstreamcli validate-tree --no-net "$root"
