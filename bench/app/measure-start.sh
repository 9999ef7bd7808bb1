#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Start to first capture, in English and in German in one run (alternating, so the machine's
# load falls on both alike): the time from launching the program to the row of a text copied
# as soon as it listens (what was on the clipboard before it started is not a new copy). The
# difference is what loading the translations costs at start.
# Usage: DISPLAY=:N bench/app/measure-start.sh path/to/brimlet [runs-per-language]
# Needs xclip and sqlite3.
set -euo pipefail
brimlet=$1
runs=${2:-15}
work=$(mktemp -d)
pid=""
trap '[[ -n $pid ]] && kill $pid 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=xcb LANG=C.UTF-8 LC_ALL=

millis() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", (b - a) * 1000 }'; }
median() { sort -n | awk '{ v[NR] = $1 } END { printf "median %s, min %s, max %s (n=%d)\n", v[int((NR + 1) / 2)], v[1], v[NR], NR }'; }

# One launch in a fresh home: milliseconds until the clipboard's text is a row.
first_capture() {
    local language=$1 run=$2 home=$work/$1-$2 t0 database
    mkdir -p "$home/run" && chmod 700 "$home/run"
    database=$home/data/Brimlet/History.sqlite3
    t0=$EPOCHREALTIME
    XDG_DATA_HOME=$home/data XDG_CONFIG_HOME=$home/config XDG_RUNTIME_DIR=$home/run HOME=$home \
        LANGUAGE=$language "$brimlet" >/dev/null 2>&1 &
    pid=$!
    local deadline=$((SECONDS + 20))
    until [[ -S $home/run/me.zembrolastine.brimlet.socket ]]; do
        ((SECONDS < deadline)) || { echo "no start within 20 s" >&2; exit 1; }
    done
    printf 'start probe %s %s' "$language" "$run" | xclip -selection clipboard >/dev/null 2>&1
    until [[ $(sqlite3 -cmd ".timeout 5000" "$database" \
        "SELECT count(*) FROM clips WHERE title = 'start probe $language $run'" 2>/dev/null || echo 0) == 1 ]]; do
        ((SECONDS < deadline)) || { echo "no capture within 20 s" >&2; exit 1; }
    done
    millis "$t0" "$EPOCHREALTIME"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    pid=""
}

english=() german=()
for run in $(seq 1 "$runs"); do
    english+=("$(first_capture en "$run")")
    german+=("$(first_capture de "$run")")
done
echo "start to first capture, English, ms: $(printf '%s\n' "${english[@]}" | median)"
echo "start to first capture, German, ms: $(printf '%s\n' "${german[@]}" | median)"
