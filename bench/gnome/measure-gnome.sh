#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Figures for the GNOME Shell session, each a median with its min and max over ROUNDS:
#   wl-copy to stored: from starting wl-copy with a line of text until its row is in the
#     database, under headless GNOME Shell 43 with the extension and under headless sway
#     (data-control) in the same run;
#   hot key to panel: from pressing Shift+Super+V through the RemoteDesktop keyboard until
#     the shell lists the history window (GNOME only);
#   brimlet copy to wl-paste: from starting `brimlet copy ID` until wl-paste has returned
#     the clip (GNOME only).
# The polls add a few milliseconds of their own. Usage: measure-gnome.sh BUILD_DIR [ROUNDS]
set -euo pipefail
build=$(cd "$1" && pwd)
rounds=${2:-15}
source=$(cd "$(dirname "$0")/../.." && pwd)
extension=$build/data/gnome-shell/legacy/brimlet@zembrolastine.me

if [[ ${3:-} == --inside ]]; then
    desktop=$4
    brimlet=$build/src/app/brimlet
    export QT_QPA_PLATFORM=wayland
    database=${XDG_DATA_HOME:-}/Brimlet/History.sqlite3
    if [[ $desktop == sway ]]; then
        home=$(mktemp -d)
        export XDG_DATA_HOME=$home/data XDG_CONFIG_HOME=$home/config
        database=$XDG_DATA_HOME/Brimlet/History.sqlite3
    fi
    now() { date +%s%N; }
    stored() { [[ $(sqlite3 -cmd ".timeout 5000" "$database" "SELECT count(*) FROM clips WHERE title = '$1'" 2>/dev/null) == 1 ]]; }
    shown() {
        gdbus call --session -d org.gnome.Shell -o /me/zembrolastine/brimlet/tests/Windows \
            -m me.zembrolastine.brimlet.tests.Windows.List | grep -q "'Clipboard History'"
    }
    until_true() { until "$@"; do sleep 0.002; done; }
    report() {
        sort -n | awk -v name="$1" '{ v[NR] = $1 } END {
            m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
            printf "%s: median %.1f ms (min %.1f, max %.1f, %d rounds)\n", name, m, v[1], v[NR], NR }'
    }
    "$brimlet" 2>/dev/null &
    pid=$!
    trap 'kill $pid 2>/dev/null || true; [[ -z ${home:-} ]] || rm -rf "$home"' EXIT
    until [[ -S $XDG_RUNTIME_DIR/me.zembrolastine.brimlet.socket ]]; do sleep 0.02; done
    # The first launch without a tray opens the history; close it.
    for _ in $(seq 100); do "$brimlet" toggle >/dev/null 2>&1 && break; sleep 0.05; done
    sleep 0.5
    probe=0
    until ((probe > 0)) && stored "probe $probe"; do
        probe=$((probe + 1))
        printf 'probe %s' "$probe" | wl-copy
        sleep 0.3
    done
    for round in $(seq "$rounds"); do
        text="measured copy $round"
        start=$(now)
        printf '%s' "$text" | wl-copy
        until_true stored "$text"
        echo $((($(now) - start) / 1000))
    done | awk '{ print $1 / 1000 }' | report "wl-copy to stored ($desktop)"
    [[ $desktop == gnome ]] || exit 0
    for round in $(seq "$rounds"); do
        start=$(now)
        echo "Shift_L Super_L v" >"$BRIMLET_TEST_KEYS"
        until_true shown
        echo $((($(now) - start) / 1000))
        "$brimlet" hide
        until_true bash -c '! gdbus call --session -d org.gnome.Shell -o /me/zembrolastine/brimlet/tests/Windows -m me.zembrolastine.brimlet.tests.Windows.List | grep -q "Clipboard History"'
        sleep 0.2
    done | awk '{ print $1 / 1000 }' | report "hot key to panel (gnome)"
    id=$(printf 'put back for wl-paste' | "$brimlet" add)
    for round in $(seq "$rounds"); do
        printf 'something else %s' "$round" | wl-copy
        sleep 0.2
        start=$(now)
        "$brimlet" copy "$id"
        [[ $(timeout 5 wl-paste --no-newline) == 'put back for wl-paste' ]] || echo "wl-paste got another clip" >&2
        echo $((($(now) - start) / 1000))
    done | awk '{ print $1 / 1000 }' | report "brimlet copy to wl-paste (gnome)"
    exit 0
fi

BRIMLET_TEST_EXTENSIONS=$extension "$source/tests/support/with-gnome-shell.sh" \
    bash "$0" "$build" "$rounds" --inside gnome 2>/dev/null | grep -a ": median"
"$source/tests/support/with-sway.sh" bash "$0" "$build" "$rounds" --inside sway 2>/dev/null | grep -a ": median"
