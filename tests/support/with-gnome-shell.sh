#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs one command inside a headless GNOME Shell of its own: a private session bus, a
# stand-in system bus (the shell dies at start without one, as it asks logind), the
# extensions named in BRIMLET_TEST_EXTENSIONS (folders, colon-separated) installed before
# the shell starts and enabled unless their uuid is in BRIMLET_TEST_DISABLED, and a
# RemoteDesktop keyboard (see gnome/keyboard.py; the seat has none otherwise and wl-copy
# needs one). The overview is closed by a test-only extension so new windows get the
# keyboard. The shell and the command run as the same unprivileged user: as root, nobody.
# The command finds: WAYLAND_DISPLAY, BRIMLET_TEST_KEYS (a FIFO taking key lines) and
# BRIMLET_TEST_KEYS_DONE (a file gaining a line per line pressed).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

if [[ ${1:-} != --inside ]]; then
    work=$(mktemp -d "${TMPDIR:-/tmp}/brimlet-gnome.XXXXXX")
    chmod 0755 "$work"
    mkdir -p "$work/home" "$work/data/gnome-shell/extensions" "$work/config" "$work/cache" "$work/tmp"
    mkdir -m 0700 "$work/runtime"
    IFS=: read -r -a extensions <<<"${BRIMLET_TEST_EXTENSIONS:-}"
    extensions+=("$here/gnome/overview-closer@tests.brimlet")
    uuids=()
    for folder in "${extensions[@]}"; do
        [[ -n $folder ]] || continue
        uuid=$(basename "$folder")
        cp -r "$folder" "$work/data/gnome-shell/extensions/$uuid"
        [[ " ${BRIMLET_TEST_DISABLED:-} " == *" $uuid "* ]] || uuids+=("'$uuid'")
    done
    enabled=$(
        IFS=,
        echo "[${uuids[*]}]"
    )
    launch=()
    if [[ $(id -u) -eq 0 ]]; then
        chown -R nobody:nogroup "$work"
        launch=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
    fi
    status=0
    "${launch[@]}" env -i PATH="$PATH" HOME="$work/home" TMPDIR="$work/tmp" XDG_RUNTIME_DIR="$work/runtime" \
        XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" \
        XDG_DATA_DIRS="${XDG_DATA_DIRS:-/usr/local/share:/usr/share}" LANG=C.UTF-8 \
        BRIMLET_TEST_WORK="$work" BRIMLET_TEST_ENABLED="$enabled" ${QT_QPA_PLATFORM:+QT_QPA_PLATFORM="$QT_QPA_PLATFORM"} \
        ${BRIMLET_DEBUG:+BRIMLET_DEBUG="$BRIMLET_DEBUG"} \
        dbus-run-session -- "$0" --inside "$@" 3>&2 4>&1 2>"$work/bus.log" >&2 || status=$?
    rm -rf "$work"
    exit "$status"
fi
shift
work=$BRIMLET_TEST_WORK

system_bus=""
shell=""
keyboard=""
stop() {
    local pid
    for pid in $keyboard $shell $system_bus; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in $keyboard $shell $system_bus; do
        local end=$((SECONDS + 3))
        while kill -0 "$pid" 2>/dev/null && ((SECONDS < end)); do
            sleep 0.05
        done
        kill -KILL "$pid" 2>/dev/null || true
    done
}
trap stop EXIT

# waits NAME COMMAND...: polls COMMAND for 20 s, then says what did not come up.
waits() {
    local name=$1
    shift
    local deadline=$((SECONDS + 20))
    until "$@"; do
        if ! kill -0 "$shell" 2>/dev/null || ((SECONDS >= deadline)); then
            echo "$name did not come up" >&3
            tail -n 30 "$work/shell.log" >&3 || true
            exit 1
        fi
        sleep 0.05
    done
}

dbus-daemon --session --nofork --address="unix:path=$work/system_bus" >/dev/null 2>&1 &
system_bus=$!
until [[ -S $work/system_bus ]]; do sleep 0.02; done
export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$work/system_bus"

gsettings set org.gnome.shell disable-user-extensions false
gsettings set org.gnome.shell enabled-extensions "$BRIMLET_TEST_ENABLED"

display=brimlet-shell
gnome-shell --headless --wayland --no-x11 --virtual-monitor 1280x800 --wayland-display=$display \
    >"$work/shell.log" 2>&1 </dev/null &
shell=$!
owned() { gdbus call --session -d org.freedesktop.DBus -o /org/freedesktop/DBus -m org.freedesktop.DBus.NameHasOwner "$1" 2>/dev/null | grep -q true; }
waits "gnome-shell" owned org.gnome.Shell
waits "Mutter's remote desktop" owned org.gnome.Mutter.RemoteDesktop

export BRIMLET_TEST_KEYS="$work/keys"
export BRIMLET_TEST_KEYS_DONE="$work/keys.done"
mkfifo "$BRIMLET_TEST_KEYS"
: >"$BRIMLET_TEST_KEYS_DONE"
/usr/bin/python3 "$here/gnome/keyboard.py" "$BRIMLET_TEST_KEYS" "$BRIMLET_TEST_KEYS_DONE" 2>>"$work/shell.log" &
keyboard=$!
waits "the keyboard" grep -q ready "$BRIMLET_TEST_KEYS_DONE"

export WAYLAND_DISPLAY=$display
export XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=GNOME
export BRIMLET_TEST_SHELL_LOG="$work/shell.log"
# The bus's services write to the bus log; the command writes where the caller reads.
status=0
"$@" 2>&3 >&4 || status=$?
if ((status != 0)) && [[ -n ${BRIMLET_TEST_SHOW_SHELL_LOG:-} ]]; then
    tail -n 40 "$work/shell.log" >&3
fi
exit "$status"
