#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package with Debian's build flags, then checks it with lintian: no
# errors, and no warnings but the accepted ones below. Usage: package.sh [build-dir];
# the package lands in the build folder (build/package by default).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --package
dir=${1:-build/package}

# Debian's hardening: fortified calls, stack protector, full RELRO, immediate binding.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRIMLET_TESTS=OFF -DBRIMLET_BENCHMARKS=OFF \
    -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
    -DBRIMLET_ZSH_COMPLETION_DIR=share/zsh/vendor-completions "${launcher[@]}" >/dev/null
cmake --build "$dir" --parallel "$(nproc)"
rm -f "$dir"/brimlet_*.deb
(cd "$dir" && cpack -G DEB >/dev/null)
debs=("$dir"/brimlet_*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || { echo "package.sh: cpack made no single package" >&2; exit 1; }
deb=${debs[0]}

echo "== lintian"
# Accepted while the program has no manual page.
accepted=()
[[ -f data/man/brimlet.1 ]] || accepted+=(no-manual-page)
report=$(lintian --display-info "$deb" 2>&1 | grep -v 'running with root privileges' || true)
[[ -z $report ]] || printf '%s\n' "$report"
problems=0
while read -r severity _ tag _; do
    case $severity in
    E:) problems=1 ;;
    W:) [[ " ${accepted[*]} " == *" $tag "* ]] || problems=1 ;;
    esac
done <<<"$report"
if ((problems)); then
    echo "package.sh: lintian reports errors or new warnings" >&2
    exit 1
fi

echo "== package"
echo "$deb ($(stat -c %s "$deb") bytes)"
dpkg-deb -f "$deb" Depends
