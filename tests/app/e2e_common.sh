# SPDX-License-Identifier: MIT
# Shared by the end-to-end scripts: sourced with the brimlet executable as its argument.
# Gives the running copy temporary XDG directories, stops it and the helper programs on
# exit, and provides the polls the scripts wait with.
set -euo pipefail
brimlet=$1
work=$(mktemp -d)
export XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/run
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=xcb
database=$XDG_DATA_HOME/Brimlet/History.sqlite3
pid=""
# Programs the script starts beside brimlet (a window manager, a tray host, drag sources).
helpers=()
cleanup() {
    for p in "${helpers[@]}"; do kill "$p" 2>/dev/null || true; done
    for p in "${helpers[@]}"; do wait "$p" 2>/dev/null || true; done
    if [[ -n $pid ]]; then
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
# Runs the command until it succeeds or the deadline (seconds) passes.
wait_for() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@" >/dev/null 2>&1; do
        ((SECONDS < deadline)) || return 1
        sleep 0.05
    done
}
# The clips with a title; the busy timeout rides out a write of the running copy.
count_of() { sqlite3 -cmd ".timeout 5000" "$database" "SELECT count(*) FROM clips WHERE title = '$1'"; }
stored() { [[ $(count_of "$1") == 1 ]]; }
# xclip waits for the owner's answer without end; one that never comes fails this poll only.
clipboard_is() { [[ $(timeout 5 xclip -o -selection clipboard) == "$1" ]]; }
# Without a tray (start_desktop not run), the first launch opens the history by itself
# and says how to open it again; the way it names, "brimlet toggle", closes it again.
history_shown() { xdotool search --onlyvisible --name '^Clipboard History$'; }
history_gone() { ! history_shown; }
# Starts brimlet in the background and returns once capture runs: what is on the clipboard
# while it starts counts as already there and is not recorded, so probe copies are made
# until one is stored.
start_brimlet() {
    "$brimlet" &
    pid=$!
    wait_for 10 test -S "$XDG_RUNTIME_DIR/me.zembrolastine.brimlet.socket" || fail "brimlet did not start"
    if [[ -z ${tray_running:-} ]]; then
        wait_for 10 history_shown || fail "the first launch without a tray did not open the history"
        timeout 10 "$brimlet" toggle || fail "brimlet toggle failed"
        wait_for 10 history_gone || fail "brimlet toggle did not close the history"
    fi
    local probe=0
    until [[ $probe -gt 0 ]] && wait_for 1 stored "probe $probe"; do
        ((probe < 20)) || fail "capture never started"
        probe=$((probe + 1))
        printf 'probe %s' "$probe" | xclip -selection clipboard 2>/dev/null
    done
}
# Starts a window manager (openbox) and a tray host (tint2) and waits until both are up.
start_desktop() {
    openbox >/dev/null 2>&1 &
    helpers+=($!)
    wait_for 10 xprop -root _NET_SUPPORTING_WM_CHECK || fail "openbox did not start"
    tint2 >/dev/null 2>&1 &
    helpers+=($!)
    wait_for 10 xdotool search --class tint2 || fail "tint2 did not start"
    tray_running=1
}
