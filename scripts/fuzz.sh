#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the libFuzzer targets with clang (AddressSanitizer and UndefinedBehaviorSanitizer)
# and runs each for the given number of seconds (default 60), one after the other:
#   bash scripts/fuzz.sh [SECONDS] [TARGET...]
# Each run starts from the seeds in fuzz/corpus/TARGET and keeps what it learns in
# build/fuzz/corpus/TARGET, so the tree's seeds stay small. A finding is written to
# build/fuzz/findings/TARGET/; add it to fuzz/corpus/TARGET with its fix so the test
# command replays it from then on.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
[[ "$seconds" =~ ^[0-9]+$ ]] || { echo "usage: $0 [SECONDS] [TARGET...]" >&2; exit 2; }
bash scripts/install-deps.sh --tests

build=build/fuzz
cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DBRIMLET_FUZZ=ON -DBRIMLET_TESTS=OFF -DBRIMLET_BENCHMARKS=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target fuzzers

targets=("$@")
if ((${#targets[@]} == 0)); then
    for dir in fuzz/corpus/*/; do
        targets+=("$(basename "$dir")")
    done
fi

export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen
failed=0
summary=()
for target in "${targets[@]}"; do
    binary="$build/fuzz/fuzz_$target"
    [[ -x "$binary" ]] || { echo "no fuzz target $target" >&2; exit 2; }
    corpus="$build/corpus/$target"
    findings="$build/findings/$target"
    log="$build/logs/$target.log"
    mkdir -p "$corpus" "$findings" "$(dirname "$log")"
    options=(-max_total_time="$seconds" -print_final_stats=1 -timeout=30 -rss_limit_mb=4096
        -artifact_prefix="$findings/")
    [[ -f "fuzz/dict/$target.dict" ]] && options+=(-dict="fuzz/dict/$target.dict")
    echo "== fuzz $target for ${seconds} s"
    status=0
    "$binary" "${options[@]}" "$corpus" "fuzz/corpus/$target" >"$log" 2>&1 || status=$?
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
    if ((status != 0)); then
        failed=1
        grep -E '^(==[0-9]+==ERROR|SUMMARY|.*runtime error)' "$log" | head -5 || true
        summary+=("$(printf '%-18s FINDING (see %s, artifacts in %s)' "$target" "$log" "$findings")")
    else
        summary+=("$(printf '%-18s %10s runs %8s exec/s' "$target" "${runs:-?}" "${rate:-?}")")
    fi
done
echo "== fuzz summary (${seconds} s each)"
printf '%s\n' "${summary[@]}"
exit "$failed"
