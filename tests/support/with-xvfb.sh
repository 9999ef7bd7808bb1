#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs one test against its own Xvfb server, so parallel tests never share a
# clipboard, a key grab or an active window. The server's number is chosen by Xvfb.
set -euo pipefail
fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$fifo" 2>/dev/null &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null; rm -f "$fifo"' EXIT
read -r -t 20 number <"$fifo" || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$number"
# Without a session bus libdbus would try to start one through the X server (dbus-launch),
# and leak its reply buffer when that fails; a test that needs a bus starts its own.
export DBUS_SESSION_BUS_ADDRESS=${DBUS_SESSION_BUS_ADDRESS:-unix:path=/nonexistent/brimlet-test-bus}
"$@"
