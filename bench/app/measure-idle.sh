#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What the running application costs while nobody copies or types, with 500 clips stored
# and a window manager that announces the active window: the system calls of 10 idle
# seconds under strace (file lookups outside the history database, writes to the X server),
# then the CPU time of all its threads over idle periods, before and after the history panel
# was opened and closed once. CPU time comes from the scheduler's per-thread run time
# (/proc/PID/task/*/schedstat, nanoseconds), not from clock ticks; a thread that ends during
# the period loses its share of it.
# Usage: DISPLAY=:N bench/app/measure-idle.sh path/to/brimlet [idle-seconds [runs]]
# Needs strace, openbox, xdotool, python3.
set -euo pipefail
brimlet=$(realpath "$1")
idle=${2:-60}
runs=${3:-3}
here=$(dirname "$(realpath "$0")")
work=$(mktemp -d)
pid="" wm=""
trap '[[ -n $pid ]] && kill $pid; [[ -n $wm ]] && kill $wm; wait 2>/dev/null; rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=xcb

openbox --sm-disable >/dev/null 2>&1 &
wm=$!
python3 "$here/make-history.py" "$work/clips" texts 500 2000

threads() { # "tid nanoseconds-on-a-CPU" for every thread of the process
    local task
    for task in /proc/"$pid"/task/*; do
        [[ -r $task/schedstat ]] && echo "${task##*/} $(cut -d' ' -f1 "$task/schedstat" 2>/dev/null)"
    done
}
idleCpu() {
    # Per thread, so that a pool thread ending meanwhile does not take its earlier time along.
    local before=$work/threads.before
    threads >"$before"
    sleep "$idle"
    threads | awk -v a="$before" 'BEGIN { while ((getline line < a) > 0) { split(line, f, " "); was[f[1]] = f[2] } }
        $2 != "" { s += $2 - (($1 in was) ? was[$1] : 0) } END { printf "%.2f", s / 1e6 }'
}
panel() { xdotool search --onlyvisible --name '^Clipboard History$' 2>/dev/null | head -1; }

fresh=() opened=()
for run in $(seq 1 "$runs"); do
    home=$work/home
    rm -rf "$home"
    mkdir -p "$home/run" && chmod 700 "$home/run"
    export XDG_DATA_HOME=$home/data XDG_CONFIG_HOME=$home/config XDG_RUNTIME_DIR=$home/run
    for file in "$work/clips"/*; do "$brimlet" add <"$file" >/dev/null; done
    "$brimlet" &
    pid=$!
    until [[ -S $XDG_RUNTIME_DIR/me.zembrolastine.brimlet.socket ]]; do sleep 0.05; done
    sleep 3

    if ((run == 1)); then
        trace=$work/strace.log
        timeout -s INT 10 strace -f -qq -p "$pid" -o "$trace" \
            -e trace=%file,%desc,%network -e signal=none 2>/dev/null || true
        database=$XDG_DATA_HOME/Brimlet/History.sqlite3
        lookups=$(grep -E '^[0-9]+ +(open|openat|stat|lstat|newfstatat|statx|access|faccessat2?|readlink|inotify_add_watch)\(' "$trace" |
            grep -vF "$database" | grep -c . || true)
        xWrites=$(grep -cE '^[0-9]+ +(writev|sendmsg)\(' "$trace" || true)
        echo "10 idle seconds under strace: $(grep -c . "$trace" || true) traced calls, $lookups file lookups" \
            "outside the history database, $xWrites writev/sendmsg (X requests)"
        { grep -oE '^[0-9]+ +[a-z0-9_]+' "$trace" || true; } | awk '{ print $2 }' | sort | uniq -c | sort -rn | head -8 |
            awk '{ printf "    %s %s\n", $1, $2 }'
    fi

    fresh+=("$(idleCpu)")
    "$brimlet" show
    until [[ -n $(panel) ]]; do sleep 0.02; done
    sleep 1
    "$brimlet" hide
    while [[ -n $(panel) ]]; do sleep 0.02; done
    sleep 3
    opened+=("$(idleCpu)")
    echo "run $run: CPU over $idle idle seconds ${fresh[-1]} ms, after the panel was opened and closed ${opened[-1]} ms"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    pid=""
done
median() { sort -n | awk '{ v[NR] = $1 } END { printf "median %s, min %s, max %s (n=%d)", v[int((NR + 1) / 2)], v[1], v[NR], NR }'; }
echo "CPU over $idle idle seconds, ms: $(printf '%s\n' "${fresh[@]}" | median)"
echo "  after the panel was opened and closed once: $(printf '%s\n' "${opened[@]}" | median)"
