#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs one command against its own headless weston: a Wayland compositor that offers no
# data-control protocol (Debian 12's weston 10 has neither), as GNOME does not. Unlike
# sway, weston runs as root, so it runs as the caller, in a runtime folder of its own.
set -euo pipefail
work=$(mktemp -d "${TMPDIR:-/tmp}/brimlet-weston.XXXXXX")
chmod 0755 "$work"
mkdir -m 0700 "$work/runtime"
cat >"$work/weston.ini" <<'CONFIG'
[core]
require-input=false
idle-time=0

[shell]
panel-position=none
locking=false
CONFIG
chmod 0644 "$work/weston.ini"

source "$(dirname "$0")/compositor.sh"

env -i PATH="$PATH" HOME="$work" XDG_RUNTIME_DIR="$work/runtime" \
    weston --backend=headless-backend.so --socket=wayland-weston --config="$work/weston.ini" \
    --width=1280 --height=800 >"$work/weston.log" 2>&1 </dev/null &
compositor=$!

socket="$work/runtime/wayland-weston"
wait_for_compositor weston "$work/weston.log" test -S "$socket"

mkdir -m 0700 "$work/client"
export XDG_RUNTIME_DIR="$work/client"
export WAYLAND_DISPLAY="$socket"
unset DISPLAY SWAYSOCK
"$@"
