#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds Brimlet and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRIMLET_TESTS=OFF -DBRIMLET_BENCHMARKS=OFF >/dev/null
cmake --build build/release --parallel "$(nproc)"
if [[ -x build/release/src/app/brimlet ]]; then
    exec build/release/src/app/brimlet "$@"
fi
echo "Brimlet's libraries are built; the application itself is not part of this build yet."
