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
sway=""
cleanup() {
    if [[ -n $sway ]]; then
        # sway can miss a TERM that arrives while it is still setting up; do not hang on it.
        kill "$sway" 2>/dev/null || true
        local end=$((SECONDS + 3))
        while [[ -r /proc/$sway/stat && $(cut -d' ' -f3 "/proc/$sway/stat" 2>/dev/null) != Z ]] &&
            ((SECONDS < end)); do
            sleep 0.05
        done
        kill -KILL "$sway" 2>/dev/null || true
        wait "$sway" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

env -i PATH="$PATH" HOME="$work/sway" XDG_RUNTIME_DIR="$work/sway" \
    WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman WLR_HEADLESS_OUTPUTS=1 \
    "${launch[@]}" sway --config "$work/config" >"$work/sway.log" 2>&1 </dev/null &
sway=$!

socket=""
ipc=""
deadline=$((SECONDS + 20))
while :; do
    for candidate in "$work"/sway/wayland-*; do
        [[ -S $candidate ]] && socket=$candidate
    done
    for candidate in "$work"/sway/sway-ipc.*.sock; do
        [[ -S $candidate ]] && ipc=$candidate
    done
    [[ -n $socket && -n $ipc ]] && break
    if ! kill -0 "$sway" 2>/dev/null || ((SECONDS >= deadline)); then
        echo "sway did not start" >&2
        tail -n 20 "$work/sway.log" >&2 || true
        exit 1
    fi
    sleep 0.05
done

export XDG_RUNTIME_DIR="$work/runtime"
export WAYLAND_DISPLAY="$socket"
export SWAYSOCK="$ipc"
# The compositor's own process, for tests that take the compositor away.
export BRIMLET_TEST_COMPOSITOR_PID="$sway"
unset DISPLAY
"$@"
