#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Measures the Wayland and X11 boards in one run on this machine: a private Xvfb for the
# X11 board, a private headless sway for the Wayland board, both visible to the benchmark.
# Usage: bench/wayland/compare-boards.sh BUILD_DIR [benchmark options]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "$1" && pwd)
shift
# with-sway.sh keeps the X display out of Wayland tests; pass it through by another name.
exec "$root/tests/support/with-xvfb.sh" bash -c \
    'x11=$DISPLAY; exec "$0" env DISPLAY="$x11" "$@"' \
    "$root/tests/support/with-sway.sh" "$build/bench/wayland/bench_wayland_board" "$@"
