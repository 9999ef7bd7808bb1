#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, checks formatting, builds, and runs the whole suite twice:
# once in a normal build and once under AddressSanitizer and UndefinedBehaviorSanitizer.
# Then builds the Debian package, checks it with lintian and starts its program.
# Tests that need a display start their own Xvfb (tests/support/with-xvfb.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

jobs=$(nproc)
echo "== format check"
git ls-files -z -- '*.cpp' '*.h' | xargs -0 -r clang-format --dry-run -Werror

run_suite() {
    local dir=$1
    shift
    cmake -S . -B "$dir" -G Ninja -DBRIMLET_WERROR=ON "$@" >/dev/null
    cmake --build "$dir" --parallel "$jobs"
    (cd "$dir" && ctest --output-on-failure --parallel "$jobs" --timeout 300)
}

echo "== build and test"
run_suite build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo
echo "== build and test with sanitizers"
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
run_suite build/sanitize -DCMAKE_BUILD_TYPE=Debug -DBRIMLET_SANITIZE=ON -DBRIMLET_BENCHMARKS=OFF
echo "== package"
bash scripts/package.sh build/package
bash tests/package/check_deb.sh build/package
