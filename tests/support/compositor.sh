# SPDX-License-Identifier: MIT
# Shared by with-sway.sh and with-weston.sh, sourced once the script has made its work
# folder: waits for the headless compositor to come up, and on exit stops it and removes
# the work folder. The script sets compositor to the compositor's process once started.
compositor=""
cleanup() {
    if [[ -n $compositor ]]; then
        # A compositor still setting up can miss a TERM; do not hang the test on it.
        kill "$compositor" 2>/dev/null || true
        local end=$((SECONDS + 3))
        while [[ -r /proc/$compositor/stat && $(cut -d' ' -f3 "/proc/$compositor/stat" 2>/dev/null) != Z ]] &&
            ((SECONDS < end)); do
            sleep 0.05
        done
        kill -KILL "$compositor" 2>/dev/null || true
        wait "$compositor" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

# wait_for_compositor NAME LOG COMMAND...: polls COMMAND until it succeeds; once the
# compositor has ended or 20 s have passed, says so with the tail of its log and exits.
wait_for_compositor() {
    local name=$1 log=$2
    shift 2
    local deadline=$((SECONDS + 20))
    until "$@"; do
        if ! kill -0 "$compositor" 2>/dev/null || ((SECONDS >= deadline)); then
            echo "$name did not start" >&2
            tail -n 20 "$log" >&2 || true
            exit 1
        fi
        sleep 0.05
    done
}
