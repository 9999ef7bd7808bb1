#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, checks formatting, builds, and runs the whole suite twice:
# once in a normal build and once under AddressSanitizer and UndefinedBehaviorSanitizer,
# then the threaded tests (the clipboard boards, the store writer, the search worker and
# the thumbnail pool) under ThreadSanitizer.
# Then builds the Debian package, checks it with lintian and starts its program. Each
# tree's tests run while the next tree builds at the lowest priority.
# Tests that need a display start their own Xvfb (tests/support/with-xvfb.sh).
#
#   test.sh              all of the above
#   test.sh --repeat N   builds the normal tree (build/test) if needed and runs its suite N
#                        times in a row, every second run with a CPU load on each core
#                        beside it (stress-ng), and prints whether each run passed and how
#                        long it took; exits 1 when any run failed. A failed run's ctest
#                        log is kept as build/test/repeat-RUN.log.
set -euo pipefail
cd "$(dirname "$0")/.."

repeat=0
case "${1:-}" in
"") ;;
--repeat)
    [[ ${2:-} =~ ^[1-9][0-9]*$ ]] || {
        echo "usage: test.sh [--repeat N]" >&2
        exit 2
    }
    repeat=$2
    ;;
*)
    echo "usage: test.sh [--repeat N]" >&2
    exit 2
    ;;
esac

bash scripts/install-deps.sh --tests
jobs=$(nproc)

# Prints how long the phase that started at $1 (seconds since the epoch) took.
took() { echo "   ($2: $(($(date +%s) - $1)) s)"; }

configure_build() {
    local dir=$1
    shift
    cmake -S . -B "$dir" -G Ninja -DBRIMLET_WERROR=ON "$@" >/dev/null
    ${low:-} cmake --build "$dir" --parallel "$jobs"
}

# A test that fails is run once more, so one slip of a loaded machine does not fail the whole
# suite; each such test is named at the end of the phase (--repeat runs without this).
retry=(--repeat until-pass:2)
run_tests() {
    (cd "$1" && ctest --output-on-failure --parallel "$jobs" --timeout 300 "${retry[@]}" "${@:2}")
}
# Names the tests of a phase's log that passed only when run again.
name_retried() {
    local retried
    retried=$(grep -E '^ *([0-9]+/[0-9]+ )?Test +#[0-9]+: .*\*\*\*' "$1" | sed -E 's/.*Test +#[0-9]+: ([^ ]+) .*/\1/' | sort -u || true)
    [[ -z $retried ]] || echo "test.sh: passed only when run again: $(echo $retried)" >&2
}

if ((repeat)); then
    configure_build build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo
    passed=0 failed=0 stress=""
    trap '[[ -z $stress ]] || kill "$stress" 2>/dev/null || true' EXIT
    for ((run = 1; run <= repeat; run++)); do
        load="" stress=""
        if ((run % 2 == 0)); then
            load=" with a CPU load"
            stress-ng --cpu "$jobs" --quiet &
            stress=$!
        fi
        start=$(date +%s)
        if (cd build/test && ctest --parallel "$jobs" --timeout 300 >repeat.out 2>&1); then
            outcome=passed passed=$((passed + 1))
        else
            outcome=failed failed=$((failed + 1))
            cp build/test/Testing/Temporary/LastTest.log "build/test/repeat-$run.log"
            grep -E '^[[:space:]]*[0-9]+ - ' build/test/repeat.out || true
        fi
        if [[ -n $stress ]]; then
            kill "$stress"
            wait "$stress" 2>/dev/null || true
            stress=""
        fi
        echo "run $run of $repeat$load: $outcome in $(($(date +%s) - start)) s"
    done
    rm -f build/test/repeat.out
    echo "repeat: $passed passed, $failed failed"
    ((failed == 0))
    exit
fi

started=$(date +%s)
echo "== format check"
git ls-files -z -- '*.cpp' '*.h' | xargs -0 -r clang-format --dry-run -Werror

# Each tree's tests run in the background, into a log printed once they are done, while the
# next tree compiles at the lowest priority: the tests mostly wait on X servers, compositors
# and peers, and keep every processor they ask for, the compiler takes what they leave.
test_pid=""
trap '[[ -z $test_pid ]] || kill "$test_pid" 2>/dev/null || true' EXIT
start_tests() {
    local name=$1
    shift
    "$@" >"build/$name-tests.log" 2>&1 &
    test_pid=$! test_started=$(date +%s) test_name=$name
}
finish_tests() {
    local status=0
    wait "$test_pid" || status=$?
    test_pid=""
    cat "build/$test_name-tests.log"
    name_retried "build/$test_name-tests.log"
    took "$test_started" "$test_name tests"
    if ((status)); then
        echo "test.sh: the $test_name tests failed" >&2
        exit 1
    fi
}

# Leaks fail the suite; tests/sanitizers/lsan.supp names the only ones allowed. The fuzz
# corpora are replayed in both builds as ordinary tests.
sanitizer_tests() {
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
    export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizers/lsan.supp:print_suppressions=0"
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    run_tests build/sanitize
}

# The threaded tests under ThreadSanitizer: only they are built. The boards' engine threads,
# and the model's store writer, search worker and thumbnail pool, with their parts' own tests.
tsan_tests=(TestX11Clipboard TestX11ClipboardTargets TestWaylandClipboard TestWaylandPrimarySelection
    TestModelIngestion TestModelList TestModelPreviews TestModelHealing TestModelLimits TestModelActions
    TestModelSelection TestClipPreviews TestHistoryList TestCaptureQueue TestModelLargeContent)
tsan_targets=("${tsan_tests[@]}" x11_clipboard_peer wayland_selection_owner)
tsan_build() {
    cmake -S . -B build/tsan -G Ninja -DBRIMLET_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DBRIMLET_SANITIZE_THREAD=ON -DBRIMLET_BENCHMARKS=OFF >/dev/null
    ${low:-} cmake --build build/tsan --parallel "$jobs" --target "${tsan_targets[@]}"
}
tsan_run() {
    # QProcess forks the test peers from a threaded process; the child only execs.
    export TSAN_OPTIONS="halt_on_error=1:die_after_fork=0:second_deadlock_stack=1:suppressions=$PWD/tests/sanitizers/tsan.supp"
    local pattern
    pattern=$(IFS='|' && echo "${tsan_tests[*]}")
    # Without address-space randomisation, as ThreadSanitizer's fixed layout needs on some kernels.
    (cd build/tsan && setarch "$(uname -m)" -R ctest --output-on-failure --parallel "$jobs" --timeout 300 \
        "${retry[@]}" -R "^($pattern)\$") | tee build/tsan-tests.log
    name_retried build/tsan-tests.log
}

echo "== build and test"
phase=$(date +%s)
configure_build build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo
took "$phase" "build"
mkdir -p build
start_tests normal run_tests build/test

echo "== build with sanitizers (beside the normal tests)"
phase=$(date +%s)
low="nice -n 19" configure_build build/sanitize -DCMAKE_BUILD_TYPE=Debug -DBRIMLET_SANITIZE=ON -DBRIMLET_BENCHMARKS=OFF
took "$phase" "sanitizer build"
echo "== normal tests"
finish_tests
start_tests sanitizer sanitizer_tests

echo "== build for ThreadSanitizer and the package (beside the sanitizer tests)"
phase=$(date +%s)
low="nice -n 19" tsan_build
took "$phase" "ThreadSanitizer build"
phase=$(date +%s)
nice -n 19 bash scripts/package.sh build/package
took "$phase" "package build"
echo "== tests with sanitizers"
finish_tests

echo "== threaded tests with ThreadSanitizer"
phase=$(date +%s)
tsan_run
took "$phase" "ThreadSanitizer tests"

echo "== package"
phase=$(date +%s)
bash tests/package/check_deb.sh build/package
took "$phase" "package check"
took "$started" "all of test.sh"
