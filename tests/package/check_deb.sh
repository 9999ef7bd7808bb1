#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Unpacks the built Debian package into a temporary root, compares its files with the
# install tree's expected list in Debian's layout, checks that the unpacked program reports
# the package's version without a display, and starts it.
# Usage: check_deb.sh PACKAGE_BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source=$(cd "$here/../.." && pwd)
source "$here/expected_files.sh"
debs=("$1"/brimlet_*.deb)
deb=${debs[0]}
[[ -f $deb ]] || { echo "FAIL: no package in $1" >&2; exit 1; }
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root/tree"

if files_differ "$source" debian "$root/tree"; then
    echo "FAIL: the package's files differ from the expected list (- expected, + packaged)" >&2
    exit 1
fi

# "--version" answers before any display is opened, with the upstream part of the package's
# version (no epoch, no Debian revision).
version=$(dpkg-deb -f "$deb" Version)
upstream=${version#*:}
[[ $upstream != *-* ]] || upstream=${upstream%-*}
if ! reported=$(env -u DISPLAY -u WAYLAND_DISPLAY "$root/tree/usr/bin/brimlet" --version); then
    echo "FAIL: the packaged program's --version failed" >&2
    exit 1
fi
if [[ $reported != "brimlet $upstream" ]]; then
    echo "FAIL: the packaged program reports \"$reported\", the package is $version" >&2
    exit 1
fi
echo "the package's program reports its version"

# The unpacked program starts on an X server and takes its place as the running copy.
bash "$source/tests/support/with-xvfb.sh" bash "$here/start_program.sh" "$root/tree"
echo "the package's program runs"
