#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Starts ROOT/usr/bin/brimlet with empty XDG folders of its own and the icons of ROOT, and
# succeeds once it listens as the running copy. Needs DISPLAY. Usage: start_program.sh ROOT
set -euo pipefail
tree=$1
work=$(mktemp -d)
pid=""
cleanup() {
    [[ -z $pid ]] || { kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; }
    rm -rf "$work"
}
trap cleanup EXIT
export HOME=$work XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/run
export XDG_DATA_DIRS=$tree/usr/share:/usr/share QT_QPA_PLATFORM=xcb
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
"$tree/usr/bin/brimlet" &
pid=$!
deadline=$((SECONDS + 15))
until [[ -S $XDG_RUNTIME_DIR/me.zembrolastine.brimlet.socket ]]; do
    kill -0 "$pid" 2>/dev/null || { echo "FAIL: the packaged program exited" >&2; exit 1; }
    ((SECONDS < deadline)) || { echo "FAIL: the packaged program did not start" >&2; exit 1; }
    sleep 0.05
done
