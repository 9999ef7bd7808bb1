#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Measures the Wayland board under headless sway and then headless KWin, one after the
# other in one run on this machine: a wl-copy until its snapshot, and until its row is stored.
# Usage: bench/wayland/compare-compositors.sh BUILD_DIR [benchmark options]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "$1" && pwd)
shift
for compositor in sway kwin; do
    echo "== $compositor"
    QT_QPA_PLATFORM=offscreen "$root/tests/support/with-$compositor.sh" "$build/bench/wayland/bench_wayland_board" \
        --benchmark_filter='(copyToSnapshot|copyToRow)<WaylandRig>' "$@"
done
