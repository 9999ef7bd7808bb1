#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs one command against its own headless sway, so parallel tests never share a
# selection or an output. sway refuses to run as root, and CI runs as root: there sway
# runs as nobody in a runtime folder of its own, and the command reaches its socket by
# an absolute WAYLAND_DISPLAY while keeping a private XDG_RUNTIME_DIR of the caller's.
set -euo pipefail
work=$(mktemp -d "${TMPDIR:-/tmp}/brimlet-sway.XXXXXX")
chmod 0755 "$work"
mkdir -m 0700 "$work/sway" "$work/runtime"
cat >"$work/config" <<'CONFIG'
xwayland disable
output * resolution 1280x800
CONFIG
chmod 0644 "$work/config"

launch=()
if [[ $(id -u) -eq 0 ]]; then
    chown nobody:nogroup "$work/sway"
    launch=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
fi
source "$(dirname "$0")/compositor.sh"

env -i PATH="$PATH" HOME="$work/sway" XDG_RUNTIME_DIR="$work/sway" \
    WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman WLR_HEADLESS_OUTPUTS=1 \
    "${launch[@]}" sway --config "$work/config" >"$work/sway.log" 2>&1 </dev/null &
compositor=$!

socket=""
ipc=""
sockets_ready() {
    for candidate in "$work"/sway/wayland-*; do
        [[ -S $candidate ]] && socket=$candidate
    done
    for candidate in "$work"/sway/sway-ipc.*.sock; do
        [[ -S $candidate ]] && ipc=$candidate
    done
    [[ -n $socket && -n $ipc ]]
}
wait_for_compositor sway "$work/sway.log" sockets_ready

export XDG_RUNTIME_DIR="$work/runtime"
export WAYLAND_DISPLAY="$socket"
export SWAYSOCK="$ipc"
# The compositor's own process, for tests that take the compositor away.
export BRIMLET_TEST_COMPOSITOR_PID="$compositor"
unset DISPLAY
"$@"
