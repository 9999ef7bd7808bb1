#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, checks formatting, builds, and runs the whole suite twice:
# once in a normal build and once under AddressSanitizer and UndefinedBehaviorSanitizer,
# then the clipboard board tests under ThreadSanitizer.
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
# --- sanitizer runs -------------------------------------------------------------------------
# Leaks fail the suite; tests/sanitizers/lsan.supp names the only ones allowed. The fuzz
# corpora are replayed in both builds as ordinary tests.
echo "== build and test with sanitizers"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizers/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
run_suite build/sanitize -DCMAKE_BUILD_TYPE=Debug -DBRIMLET_SANITIZE=ON -DBRIMLET_BENCHMARKS=OFF

# The clipboard boards' threads under ThreadSanitizer: only the board tests are built.
echo "== clipboard board tests with ThreadSanitizer"
unset ASAN_OPTIONS LSAN_OPTIONS
# QProcess forks the test peers from a threaded process; the child only execs.
export TSAN_OPTIONS="halt_on_error=1:die_after_fork=0:second_deadlock_stack=1:suppressions=$PWD/tests/sanitizers/tsan.supp"
cmake -S . -B build/tsan -G Ninja -DBRIMLET_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRIMLET_SANITIZE_THREAD=ON \
    -DBRIMLET_BENCHMARKS=OFF >/dev/null
cmake --build build/tsan --parallel "$jobs" --target TestX11Clipboard TestX11ClipboardTargets x11_clipboard_peer
# Without address-space randomisation, as ThreadSanitizer's fixed layout needs on some kernels.
(cd build/tsan && setarch "$(uname -m)" -R ctest --output-on-failure --parallel "$jobs" --timeout 300 \
    -R '^TestX11Clipboard(Targets)?$')
unset TSAN_OPTIONS
# --- end of sanitizer runs ------------------------------------------------------------------
echo "== package"
bash scripts/package.sh build/package
bash tests/package/check_deb.sh build/package
