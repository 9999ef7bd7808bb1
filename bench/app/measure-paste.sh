#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# "Paste after copying", whole process: from Return in the history panel to the clip's text
# arriving in the window the panel was opened over (the client has read the clipboard after
# the paste keys), over N runs, median with min and max.
# Usage, X11 with a window manager (openbox is started when none runs):
#   DISPLAY=:N bench/app/measure-paste.sh path/to/brimlet path/to/paste_target [runs]
# Usage, Wayland with virtual keyboards (sway): the same with WAYLAND_DISPLAY set.
# Needs xclip, xdotool and openbox on X11; wl-clipboard and wtype on Wayland; sqlite3.
set -euo pipefail
brimlet=$1 target=$2 runs=${3:-20}
work=$(mktemp -d)
export XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/run
mkdir -p "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME/Brimlet" && chmod 700 "$XDG_RUNTIME_DIR"
printf '[General]\npasteAfterCopy=true\n' >"$XDG_CONFIG_HOME/Brimlet/Brimlet.conf"
database=$XDG_DATA_HOME/Brimlet/History.sqlite3
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done; wait 2>/dev/null; rm -rf "$work"' EXIT

if [[ -n ${WAYLAND_DISPLAY:-} ]]; then
    export QT_QPA_PLATFORM=wayland QT_WAYLAND_CLIENT_BUFFER_INTEGRATION=shm-only
    copy() { wl-copy; }
    open_panel() { "$brimlet" toggle; }
    key() { wtype -k "$1"; }
else
    export QT_QPA_PLATFORM=xcb
    if ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
        openbox >/dev/null 2>&1 &
        pids+=($!)
        until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do sleep 0.05; done
    fi
    copy() { xclip -selection clipboard 2>/dev/null; }
    open_panel() { xdotool key --clearmodifiers super+shift+v; }
    key() { xdotool key --clearmodifiers "$1"; }
fi
rows() { sqlite3 -cmd ".timeout 5000" "$database" "SELECT count(*) FROM clips WHERE title = '$1'" 2>/dev/null || echo 0; }
median() { sort -n | awk '{ v[NR] = $1 } END { printf "median %s, min %s, max %s (n=%d)\n", v[int((NR + 1) / 2)], v[1], v[NR], NR }'; }

"$brimlet" &
pids+=($!)
until [[ -S $XDG_RUNTIME_DIR/me.zembrolastine.brimlet.socket ]]; do sleep 0.05; done
probe=0
until ((probe > 0)) && [[ $(rows "probe $probe") == 1 ]]; do
    probe=$((probe + 1))
    printf 'probe %s' "$probe" | copy
    sleep 0.2
done
for text in 'bench clip one' 'bench clip two'; do
    printf '%s' "$text" | copy
    until [[ $(rows "$text") == 1 ]]; do sleep 0.02; done
done

log=$work/target.log
: >"$log"
"$target" "$log" &
pids+=($!)
until grep -qx active "$log"; do sleep 0.02; done
latencies=()
for i in $(seq 1 "$runs"); do
    before=$(grep -c '^pasted ' "$log" || true)
    inactive=$(grep -cx inactive "$log" || true)
    # Now and then the hot key goes unanswered right after a paste; it is pressed again
    # after a second, outside the measured span.
    opened=0
    until ((opened)); do
        open_panel
        for _ in $(seq 1 100); do
            (($(grep -cx inactive "$log" || true) > inactive)) && opened=1 && break
            sleep 0.01
        done
        ((opened)) || echo "the hot key went unanswered; pressing it again" >&2
    done
    key Down
    t0=$EPOCHREALTIME
    key Return
    until (($(grep -c '^pasted ' "$log" || true) > before)); do sleep 0.002; done
    arrived=$(grep '^pasted ' "$log" | tail -n 1 | cut -d' ' -f2)
    latencies+=("$(awk -v a="$t0" -v b="$arrived" 'BEGIN { printf "%.1f", b - a * 1000 }')")
done
echo "Return to the text arriving in the target window, ms: $(printf '%s\n' "${latencies[@]}" | median)"
