#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The running application under a real headless GNOME Shell with the Brimlet extension, one
# case per session (see CMakeLists.txt for the table). Runs inside with-gnome-shell.sh.
# Usage: gnome_shell.sh BRIMLET HINT_PEER CASE
set -euo pipefail
brimlet=$1
hint_peer=$2
case=$3
here=$(cd "$(dirname "$0")" && pwd)
export QT_QPA_PLATFORM=wayland
config=$XDG_CONFIG_HOME/Brimlet/Brimlet.conf
database=$XDG_DATA_HOME/Brimlet/History.sqlite3
peer_log=$TMPDIR/peer.log
mkdir -p "$(dirname "$config")"
: >"$peer_log"
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
}
trap cleanup EXIT

fail() {
    echo "FAIL ($case): $*" >&2
    exit 1
}
# Runs the command until it succeeds or the deadline (seconds) passes.
wait_for() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@" >/dev/null 2>&1; do
        ((SECONDS < deadline)) || return 1
        sleep 0.02
    done
}
count_where() { sqlite3 -cmd ".timeout 5000" "$database" "SELECT count(*) FROM clips WHERE $1" 2>/dev/null || echo 0; }
stored() { [[ $(count_where "title = '$1'") == 1 ]]; }
# The shell's windows as "title<TAB>focused" lines, from the test-only extension.
windows() {
    gdbus call --session -d org.gnome.Shell -o /me/zembrolastine/brimlet/tests/Windows \
        -m me.zembrolastine.brimlet.tests.Windows.List
}
window_shown() { windows | grep -q "('$1', "; }
history_gone() { ! window_shown 'Clipboard History'; }
window_focused() { windows | grep -q "('$1', true)"; }
# Presses keys through the RemoteDesktop keyboard and waits until they were sent.
keys_sent_beyond() { (($(wc -l <"$BRIMLET_TEST_KEYS_DONE") > $1)); }
press() {
    local before
    before=$(wc -l <"$BRIMLET_TEST_KEYS_DONE")
    echo "$*" >"$BRIMLET_TEST_KEYS"
    wait_for 5 keys_sent_beyond "$before" || fail "the keys $* were not pressed"
}
clipboard_is() { [[ $(timeout 5 wl-paste --no-newline) == "$1" ]]; }
png_stored() { [[ $(count_where "type = 'public.png' AND length(data) > 1000000") == 1 ]]; }
status_says() { "$brimlet" status | grep -qF -- "$1"; }
# Starts brimlet and returns once it records copies (a probe copy made with wl-copy is stored).
start_brimlet() {
    "$brimlet" 2>"$TMPDIR/brimlet.log" &
    pids+=($!)
    wait_for 10 test -S "$XDG_RUNTIME_DIR/me.zembrolastine.brimlet.socket" || fail "brimlet did not start"
    # Without a tray, the first launch opens the history by itself; brimlet toggle closes it.
    wait_for 10 window_shown 'Clipboard History' || fail "the first launch did not open the history"
    "$brimlet" toggle || fail "brimlet toggle failed"
    wait_for 10 history_gone || fail "brimlet toggle did not close the history"
    local probe=0
    until ((probe > 0)) && wait_for 1 stored "probe $probe"; do
        ((probe < 10)) || fail "capture never started"
        probe=$((probe + 1))
        printf 'probe %s' "$probe" | wl-copy
    done
}
# Starts the GTK peer with an app id and waits until its window has the keyboard; with a
# hint value, the Qt peer that copies behind the password-manager hint instead.
start_peer() {
    if [[ -n ${3:-} ]]; then
        "$hint_peer" "$2" "$3" "$peer_log" &
    else
        /usr/bin/python3 "$here/gtk_peer.py" "$1" "Brimlet test peer" "$2" "" "$peer_log" &
    fi
    pids+=($!)
    wait_for 30 window_focused "Brimlet test peer" || fail "the peer did not get the keyboard"
}
# Copies in the GTK peer by a real Control+C and waits until it did.
peer_copies() {
    press Control_L c
    wait_for 5 grep -q copied "$peer_log" || fail "the GTK peer did not copy"
}
# Ends the peer. The shell then offers its own copy of the peer's text, with no owner.
peer_quits() {
    kill "${pids[-1]}"
    wait_for 10 bash -c "! gdbus call --session -d org.gnome.Shell -o /me/zembrolastine/brimlet/tests/Windows -m me.zembrolastine.brimlet.tests.Windows.List | grep -q 'Brimlet test peer'" ||
        fail "the peer did not quit"
}
# A copy after another one shows that the earlier one was looked at and passed over.
later_copy_stored() {
    printf 'later %s' "$case" | wl-copy
    wait_for 10 stored "later $case" || fail "a later copy was not stored"
}

case $case in
text)
    start_brimlet
    printf 'copied under gnome' | wl-copy
    wait_for 10 stored 'copied under gnome' || fail "a wl-copy was not stored"
    ;;
png)
    start_brimlet
    /usr/bin/python3 - "$TMPDIR/noise.png" <<'PY'
import os, struct, sys, zlib
width = height = 512
rows = b"".join(b"\0" + os.urandom(width * 4) for _ in range(height))
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
png += chunk(b"IDAT", zlib.compress(rows, 0)) + chunk(b"IEND", b"")
open(sys.argv[1], "wb").write(png)
PY
    wl-copy --type image/png <"$TMPDIR/noise.png"
    wait_for 10 png_stored || fail "a 1 MiB PNG was not stored"
    ;;
gtk)
    start_brimlet
    start_peer org.brimlet.tests.Peer 'copied in gtk'
    peer_copies
    wait_for 10 stored 'copied in gtk' || fail "the GTK copy was not stored"
    [[ $(count_where "title = 'copied in gtk' AND source_app = 'org.brimlet.tests.Peer'") == 1 ]] ||
        fail "the GTK copy's source is not its app id"
    ;;
hint-secret | hint-public)
    start_brimlet
    value=${case#hint-}
    start_peer org.brimlet.tests.Peer "behind a $value hint" "$value"
    peer_copies
    if [[ $value == secret ]]; then
        # The peer quits once Brimlet asked for the hint (hint-quits covers quitting sooner).
        wait_for 10 grep -qx 'read x-kde-passwordManagerHint' "$peer_log" || fail "the hint was not read"
        peer_quits
        later_copy_stored
        [[ $(count_where "title = 'behind a secret hint'") == 0 ]] || fail "a secret was stored"
        # The shell itself reads the text as the owner changes, to offer it once the owner
        # quits; after the hint, nothing more may be read.
        if sed '1,/^read x-kde-passwordManagerHint$/d' "$peer_log" | grep -q '^read '; then
            fail "more than the hint was read from behind a secret hint"
        fi
    else
        wait_for 10 stored "behind a public hint" || fail "a copy with a public hint was not stored"
    fi
    ;;
hint-quits)
    # The owner quits before its hint may have been answered: the shell's copy of the text
    # it then offers is still the secret.
    start_brimlet
    start_peer org.brimlet.tests.Peer 'behind a secret hint' secret
    peer_copies
    peer_quits
    later_copy_stored
    [[ $(count_where "title = 'behind a secret hint'") == 0 ]] || fail "a secret was stored"
    ;;
excluded)
    printf '[General]\nexcludedApps=org.brimlet.tests.peer\n' >"$config"
    start_brimlet
    start_peer org.brimlet.tests.Peer 'copied in an excluded app'
    peer_copies
    peer_quits
    later_copy_stored
    [[ $(count_where "title = 'copied in an excluded app'") == 0 ]] || { sqlite3 "$database" "SELECT title, source_app, captured FROM clips" >&2; fail "an excluded app's copy was stored"; }
    ;;
cli-copy)
    start_brimlet
    id=$(printf 'put back by the command line' | "$brimlet" add)
    "$brimlet" copy "$id" || fail "brimlet copy failed"
    [[ $(timeout 5 wl-paste --no-newline) == 'put back by the command line' ]] || fail "wl-paste did not get the clip"
    later_copy_stored
    [[ $(count_where "title = 'put back by the command line'") == 1 ]] || fail "the clip put back was stored again"
    ;;
panel-copy)
    start_brimlet
    printf 'copied back from the panel' | wl-copy
    wait_for 10 stored 'copied back from the panel' || fail "the copy was not stored"
    printf 'newest' | wl-copy
    wait_for 10 stored 'newest' || fail "the newest copy was not stored"
    "$brimlet" show
    wait_for 10 window_focused 'Clipboard History' || fail "the panel did not take the keyboard"
    press Down
    press Return
    wait_for 10 clipboard_is 'copied back from the panel' || fail "the panel did not copy the clip back"
    types=$(timeout 5 wl-paste --list-types)
    for type in 'text/plain;charset=utf-8' me.zembrolastine.brimlet.restored org.nspasteboard.source; do
        grep -qxF "$type" <<<"$types" || fail "the panel's copy does not offer $type"
    done
    later_copy_stored
    [[ $(count_where "title = 'copied back from the panel'") == 1 ]] || fail "the clip copied back was stored again"
    ;;
hot-key)
    start_brimlet
    status_says 'Hot key: Shift+Super+V, registered' || fail "the hot key is not registered"
    press Shift_L Super_L v
    wait_for 10 window_focused 'Clipboard History' || fail "the hot key did not open the panel"
    press Shift_L Super_L v
    wait_for 10 history_gone || fail "the hot key did not close the panel"
    ;;
paste)
    printf '[General]\npasteAfterCopy=true\n' >"$config"
    start_brimlet
    printf 'pasted by the shell' | wl-copy
    wait_for 10 stored 'pasted by the shell' || fail "the copy was not stored"
    start_peer org.brimlet.tests.Peer 'unused'
    press Shift_L Super_L v
    wait_for 10 window_focused 'Clipboard History' || fail "the hot key did not open the panel"
    press Return
    wait_for 10 grep -q 'entry:pasted by the shell' "$peer_log" || fail "the clip was not pasted into the GTK entry"
    ;;
primary-on | primary-off)
    [[ $case == primary-on ]] && printf '[General]\ncapturePrimary=true\n' >"$config"
    start_brimlet
    if [[ $case == primary-on ]]; then
        # Watching the selection begins once the settings are read; what is selected then
        # counts as there already, so selections are made until one is kept. Each gets
        # time to settle (half a second where no pointer state is known), as a newer
        # selection replaces one still settling.
        probe=0
        until ((probe > 0)) && wait_for 3 stored "selected $probe"; do
            ((probe < 10)) || fail "the selected text was never kept"
            probe=$((probe + 1))
            printf 'selected %s' "$probe" | wl-copy --primary
        done
        printf 'selected text' | wl-copy --primary
        wait_for 10 stored 'selected text' || fail "the selected text was not kept"
    else
        printf 'selected text' | wl-copy --primary
        later_copy_stored
        [[ $(count_where "title = 'selected text'") == 0 ]] || fail "the selection was read with the switch off"
    fi
    ;;
no-extension | disabled)
    "$brimlet" 2>"$TMPDIR/brimlet.log" &
    pids+=($!)
    wait_for 10 test -S "$XDG_RUNTIME_DIR/me.zembrolastine.brimlet.socket" || fail "brimlet did not start"
    wait_for 10 status_says ', running' || fail "brimlet does not answer status"
    if [[ $case == disabled ]]; then
        status_says 'The Brimlet extension for GNOME Shell is turned off.' || fail "status does not say it is off"
    else
        status_says 'the Brimlet extension is not installed' || fail "status does not say it is missing"
    fi
    status_says 'gnome-extensions enable brimlet@zembrolastine.me' || fail "status does not say what to do"
    status_says 'Clipboard: gnome-shell, denied' || fail "status does not say capture is denied"
    ;;
other-version)
    "$brimlet" 2>"$TMPDIR/brimlet.log" &
    pids+=($!)
    wait_for 10 test -S "$XDG_RUNTIME_DIR/me.zembrolastine.brimlet.socket" || fail "brimlet did not start"
    wait_for 10 status_says 'Capture: unavailable' || fail "capture is not unavailable"
    status_says 'belongs to another version of Brimlet' || fail "status does not say the versions differ"
    status_says 'Clipboard: gnome-shell, denied' || fail "status does not say capture is denied"
    status_says 'not registered' || fail "the hot key is registered through an extension of another version"
    ;;
foreign)
    start_brimlet
    reply=$(gdbus call --session -d org.gnome.Shell -o /me/zembrolastine/brimlet/ShellBridge \
        -m me.zembrolastine.brimlet.ShellBridge1.Offer "unix:path=$TMPDIR/foreign" 1 2>&1 || true)
    grep -q AccessDenied <<<"$reply" || fail "a foreign caller of the bridge was not denied: $reply"
    socket=$(ls "$XDG_RUNTIME_DIR"/brimlet-shell-*.socket)
    [[ $(stat -c %a "$socket") == 600 ]] || fail "the socket is not owner-only"
    /usr/bin/python3 - "$socket" <<'PY' || fail "a foreign process reached Brimlet's interface"
import sys
from gi.repository import Gio, GLib
try:
    c = Gio.DBusConnection.new_for_address_sync("unix:path=" + sys.argv[1],
        Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT, None, None)
    c.call_sync(None, "/me/zembrolastine/brimlet/Brimlet", "me.zembrolastine.brimlet.Brimlet1", "Changed",
        GLib.Variant("(utasbsss)", (1, 99, ["text/plain"], True, "x", "x", "x")), None, 0, 3000, None)
except GLib.Error:
    sys.exit(0)
sys.exit(1)
PY
    later_copy_stored
    [[ $(count_where "title LIKE 'probe %' OR title = 'later foreign'") -ge 2 ]] || fail "unexpected clips"
    [[ $(count_where "1") == $(count_where "title LIKE 'probe %' OR title = 'later foreign'") ]] ||
        fail "a foreign call made a clip"
    ;;
monitor)
    start_brimlet
    dbus-monitor --session >"$TMPDIR/monitor.log" 2>&1 &
    pids+=($!)
    wait_for 5 test -s "$TMPDIR/monitor.log" || fail "dbus-monitor did not start"
    printf 'watched by a monitor' | wl-copy
    wait_for 10 stored 'watched by a monitor' || fail "the copy was not stored"
    id=$(sqlite3 -cmd ".timeout 5000" "$database" "SELECT id FROM clips WHERE title = 'watched by a monitor'")
    "$brimlet" copy "$id" || fail "brimlet copy failed"
    [[ $(timeout 5 wl-paste --no-newline) == 'watched by a monitor' ]] || fail "wl-paste did not get the clip"
    if grep -q 'watched by a monitor' "$TMPDIR/monitor.log"; then
        fail "clip content crossed the session bus"
    fi
    ;;
*)
    fail "no such case"
    ;;
esac
echo "gnome-shell $case: ok"
