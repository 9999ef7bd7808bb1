#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# How long the interface thread of the running application stays busy: ping-probe pings the
# history panel's window with _NET_WM_PING every 5 ms (Qt answers on its main thread) while
# xdotool drives each scenario; prints the longest and the 99th-percentile round trip of each
# run, then their medians with min and max over the runs.
#   type-ascii, type-accented  typing a 6-letter query letter by letter, 128 MiB of texts
#   preview-png, preview-jpeg  opening the keyboard preview of an 8000 × 5000 image
#   copy-back                  copying a 16 MiB PNG back to the clipboard from the panel
#   incoming                   a 16 MiB PNG copied by xclip while the panel is open
#   open                       opening the panel over 500 clips of which 50 are images
#                              (its first opening makes the window, so the pings start at the second)
# Usage: DISPLAY=:N bench/app/measure-responsiveness.sh path/to/brimlet path/to/ping-probe [RUNS [SCENARIO...]]
# Needs xdotool, xclip, sqlite3, python3, ImageMagick (convert) and cjpeg (libjpeg-turbo-progs).
set -euo pipefail
brimlet=$(realpath "$1")
probe=$(realpath "$2")
runs=${3:-5}
shift $(($# < 3 ? $# : 3))
scenarios=("$@")
((${#scenarios[@]})) || scenarios=(type-ascii type-accented preview-png preview-jpeg copy-back incoming open)
here=$(dirname "$(realpath "$0")")
work=$(mktemp -d)
pid="" pinger=""
stop() {
    [[ -n $pinger ]] && kill "$pinger" 2>/dev/null
    [[ -n $pid ]] && kill "$pid" 2>/dev/null
    wait 2>/dev/null || true
    pid="" pinger=""
}
trap 'stop; rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=xcb

# The stored clips of a history, oldest first: make-history.py folders and single files.
fixtures() {
    case $1 in
    ascii) [[ -d $work/ascii ]] || python3 "$here/make-history.py" "$work/ascii" texts 500 268000 ;;
    accented) [[ -d $work/accented ]] || python3 "$here/make-history.py" "$work/accented" texts 500 268000 accented ;;
    mixed) [[ -d $work/mixed ]] || python3 "$here/make-history.py" "$work/mixed" mixed 500 50 ;;
    images)
        if [[ ! -f $work/big.png ]]; then
            convert -size 8000x5000 gradient:navy-orange -attenuate 0.04 +noise Uniform -depth 8 "$work/big.ppm"
            convert "$work/big.ppm" "$work/big.png"
            cjpeg -quality 90 "$work/big.ppm" >"$work/big.jpeg"
            rm "$work/big.ppm"
            convert -size 2700x2000 xc: +noise Random -depth 8 "png24:$work/noise.png"
        fi
        ;;
    esac
}

# Starts the application over a new history holding the given clip files, oldest first.
launch() {
    local home=$work/home
    rm -rf "$home"
    mkdir -p "$home/run" && chmod 700 "$home/run"
    export XDG_DATA_HOME=$home/data XDG_CONFIG_HOME=$home/config XDG_RUNTIME_DIR=$home/run
    local file
    for file in "$@"; do "$brimlet" add <"$file" >/dev/null; done
    "$brimlet" &
    pid=$!
    until [[ -S $XDG_RUNTIME_DIR/me.zembrolastine.brimlet.socket ]]; do sleep 0.05; done
}

panel() { xdotool search --onlyvisible --name '^Clipboard History$' 2>/dev/null | head -1; }
showPanel() {
    "$brimlet" show
    until [[ -n $(panel) ]]; do sleep 0.02; done
    window=$(panel)
    xdotool windowfocus "$window" 2>/dev/null || true
}
hidePanel() {
    "$brimlet" hide
    while [[ -n $(panel) ]]; do sleep 0.02; done
}
rows() { sqlite3 -cmd ".timeout 5000" "$XDG_DATA_HOME/Brimlet/History.sqlite3" "SELECT count(*) FROM clips" 2>/dev/null || echo 0; }

# Pings the panel's window from now on, into the given log.
ping() {
    log=$1
    "$probe" "$window" 5 >"$log" &
    pinger=$!
    until [[ -s $log ]]; do sleep 0.01; done
}
mark() { echo "${EPOCHREALTIME/./}"; }
# "longest p99" in ms over the pings sent between two marks.
figures() {
    awk -v from="$2" -v to="$3" '$1 >= from && $1 <= to { print $2 / 1000 }' "$1" | sort -n |
        awk '{ v[NR] = $1 } END { if (!NR) { print "- -"; exit } i = int(NR * 0.99); if (i < 1) i = 1
             printf "%.1f %.1f\n", v[NR], v[i] }'
}
settle() { sleep "${1:-1}"; }

results=$work/results
: >"$results"
record() { # scenario run from to
    read -r longest p99 < <(figures "$log" "$3" "$4")
    echo "$1 run $2: longest $longest ms, p99 $p99 ms"
    echo "$1 $longest $p99" >>"$results"
}

scenario() {
    local name=$1 run from to
    case $name in
    type-ascii | type-accented)
        local history=${name#type-}
        fixtures "$history"
        launch "$work/$history"/*
        showPanel
        ping "$work/ping.log"
        for run in $(seq 1 "$runs"); do
            from=$(mark)
            xdotool type --delay 60 zqxjvk
            settle 1.5
            to=$(mark)
            record "$name" "$run" "$from" "$to"
            xdotool key ctrl+a BackSpace
            settle 1.5
        done
        ;;
    preview-png | preview-jpeg)
        fixtures images
        for run in $(seq 1 "$runs"); do
            # A new copy each run: the preview of an image is decoded once and then kept.
            launch "$work/big.${name#preview-}"
            showPanel
            ping "$work/ping.log"
            from=$(mark)
            xdotool key ctrl+y
            settle 2
            to=$(mark)
            record "$name" "$run" "$from" "$to"
            stop
        done
        ;;
    copy-back)
        fixtures images
        launch "$work/noise.png"
        for run in $(seq 1 "$runs"); do
            showPanel
            [[ -n $pinger ]] || ping "$work/ping.log"
            from=$(mark)
            xdotool key Return
            until xclip -o -selection clipboard -t TARGETS 2>/dev/null | grep -q image/png; do sleep 0.02; done
            settle 1
            to=$(mark)
            record "$name" "$run" "$from" "$to"
            # Empty text is no clip, and takes the picture off the clipboard for the next run.
            xclip -selection clipboard -i /dev/null
            settle 0.5
        done
        ;;
    incoming)
        fixtures images
        launch
        showPanel
        ping "$work/ping.log"
        for run in $(seq 1 "$runs"); do
            local before
            before=$(rows)
            # A different picture each time, so every copy is a new row.
            convert "$work/noise.png" -fill red -draw "point $run,$run" "png24:$work/incoming.png"
            from=$(mark)
            xclip -selection clipboard -t image/png -i "$work/incoming.png"
            until (($(rows) > before)); do sleep 0.02; done
            settle 1
            to=$(mark)
            record "$name" "$run" "$from" "$to"
        done
        ;;
    open)
        fixtures mixed
        launch "$work/mixed"/*
        showPanel
        hidePanel
        ping "$work/ping.log"
        for run in $(seq 1 "$runs"); do
            from=$(mark)
            showPanel
            settle 1
            to=$(mark)
            record "$name" "$run" "$from" "$to"
            hidePanel
        done
        ;;
    esac
    stop
}

for name in "${scenarios[@]}"; do scenario "$name"; done
echo "Medians over $runs runs, ms (min-max):"
for name in "${scenarios[@]}"; do
    longest=$(awk -v s="$name" '$1 == s { print $2 }' "$results" | sort -n |
        awk '{ v[NR] = $1 } END { if (NR) printf "%s (%s-%s)", v[int((NR + 1) / 2)], v[1], v[NR] }')
    p99=$(awk -v s="$name" '$1 == s { print $3 }' "$results" | sort -n |
        awk '{ v[NR] = $1 } END { if (NR) printf "%s (%s-%s)", v[int((NR + 1) / 2)], v[1], v[NR] }')
    echo "  $name: longest $longest, p99 $p99"
done
