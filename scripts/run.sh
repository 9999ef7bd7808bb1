#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what building and running need, builds Brimlet, links the built program into
# ~/.local/bin so the shell finds `brimlet`, and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRIMLET_TESTS=OFF -DBRIMLET_BENCHMARKS=OFF >/dev/null
cmake --build build/release --parallel "$(nproc)"
program=$PWD/build/release/src/app/brimlet
[[ -x $program ]] || { echo "run.sh: the build made no program at $program" >&2; exit 1; }

# A program installed there by hand (cmake --install --prefix ~/.local) is left alone.
bin=$HOME/.local/bin
if [[ -e $bin/brimlet && ! -L $bin/brimlet ]]; then
    echo "run.sh: $bin/brimlet is not a link to a build; left as it is"
else
    mkdir -p "$bin"
    ln -sfn "$program" "$bin/brimlet"
    echo "run.sh: linked $bin/brimlet to $program"
    case ":$PATH:" in
    *":$bin:"*) ;;
    *) echo "run.sh: $bin is not on PATH in this shell (Debian's ~/.profile adds it at the next login); meanwhile: export PATH=\"$bin:\$PATH\"" ;;
    esac
fi
exec "$program" "$@"
