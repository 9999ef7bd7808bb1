#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Whole-process figures of the running application on an X server (Xvfb will do):
# hot-key press to the history panel mapped with 500 clips, xclip copy to the row in
# the database (median of 50), CPU time over 60 idle seconds, resident memory.
# Usage: DISPLAY=:N bench/app/measure-app.sh path/to/brimlet [idle-seconds]
# Needs xclip, xdotool, xev (x11-utils), sqlite3.
set -euo pipefail
brimlet=$1
idle=${2:-60}
work=$(mktemp -d)
export XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/run QT_QPA_PLATFORM=xcb
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
database=$XDG_DATA_HOME/Brimlet/History.sqlite3
pid="" xev=""
trap '[[ -n $xev ]] && kill $xev; [[ -n $pid ]] && kill $pid; wait 2>/dev/null; rm -rf "$work"' EXIT

rows() { sqlite3 -cmd ".timeout 5000" "$database" "SELECT count(*) FROM clips WHERE title = '$1'" 2>/dev/null || echo 0; }
millis() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", (b - a) * 1000 }'; }
median() { sort -n | awk '{ v[NR] = $1 } END { printf "median %s, min %s, max %s (n=%d)\n", v[int((NR + 1) / 2)], v[1], v[NR], NR }'; }

"$brimlet" &
pid=$!
until [[ -S $XDG_RUNTIME_DIR/me.zembrolastine.brimlet.socket ]]; do sleep 0.05; done

# Capture latency, and 50 clips of the history.
latencies=()
for i in $(seq 1 50); do
    t0=$EPOCHREALTIME
    printf 'latency probe %s' "$i" | xclip -selection clipboard 2>/dev/null
    until [[ $(rows "latency probe $i") == 1 ]]; do :; done
    latencies+=("$(millis "$t0" "$EPOCHREALTIME")")
done
echo "xclip copy to row in the database, ms: $(printf '%s\n' "${latencies[@]}" | median)"

# The rest of the 500 clips.
for i in $(seq 51 500); do
    printf 'history clip %s with some copied text of moderate length' "$i" | xclip -selection clipboard 2>/dev/null
    until [[ $(rows "history clip $i with some copied text of moderate length") == 1 ]]; do :; done
done
echo "resident memory after start with 500 clips: $(awk '/VmRSS/ { print $2 / 1024 " MiB" }' /proc/$pid/status)"

# Hot key to panel mapped: the time from xdotool's V press to the MapNotify on the root.
log=$work/xev.log
stdbuf -oL xev -root -event substructure >"$log" &
xev=$!
until [[ -s $log ]] || xdotool getmouselocation >/dev/null; do sleep 0.05; done
opens=()
for i in $(seq 1 11); do
    mapped=$(grep -ac '^MapNotify' "$log" || true)
    xdotool keydown Super_L keydown Shift_L
    t0=$EPOCHREALTIME
    xdotool key --delay 0 v
    until (($(grep -ac '^MapNotify' "$log" || true) > mapped)); do :; done
    opens+=("$(millis "$t0" "$EPOCHREALTIME")")
    xdotool keyup Shift_L keyup Super_L
    unmapped=$(grep -ac '^UnmapNotify' "$log" || true)
    until xdotool search --onlyvisible --name '^Clipboard History$' >/dev/null; do sleep 0.01; done
    xdotool key super+shift+v
    until (($(grep -ac '^UnmapNotify' "$log" || true) > unmapped)); do :; done
done
echo "hot-key press to panel mapped, ms: first ${opens[0]}; later $(printf '%s\n' "${opens[@]:1}" | median)"
echo "resident memory after opening the panel: $(awk '/VmRSS/ { print $2 / 1024 " MiB" }' /proc/$pid/status)"

# CPU time while idle.
read -r -a before </proc/$pid/stat
sleep "$idle"
read -r -a after </proc/$pid/stat
ticks=$(getconf CLK_TCK)
echo "CPU time over $idle idle seconds: $(((after[13] + after[14] - before[13] - before[14]) * 1000 / ticks)) ms"
