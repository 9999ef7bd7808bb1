#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs one command under openbox on the X server of with-xvfb.sh, for tests that need a
# window manager: activation requests, _NET_ACTIVE_WINDOW, focus handed back on unmap.
set -euo pipefail
openbox >/dev/null 2>&1 &
openbox=$!
trap 'kill $openbox 2>/dev/null; wait $openbox 2>/dev/null' EXIT
deadline=$((SECONDS + 10))
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    if ! kill -0 "$openbox" 2>/dev/null || ((SECONDS >= deadline)); then
        echo "openbox did not start" >&2
        exit 1
    fi
    sleep 0.05
done
"$@"
