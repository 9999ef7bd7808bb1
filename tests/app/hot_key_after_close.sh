#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The hot key opens the history over a client window while Qt has yet to report that the
# panel closed just before lost the keyboard: that late report must not close the panel
# the hot key opened. Brimlet is stopped from closing the panel until the press is queued,
# so the report always comes after it.
#   bash hot_key_after_close.sh path/to/brimlet path/to/paste_target   (inside with-xvfb.sh, with-openbox.sh)
source "$(dirname "${BASH_SOURCE[0]}")/e2e_common.sh" "$1"
target_program=$2

panel_focused() { [[ $(xdotool getactivewindow getwindowname 2>/dev/null) == "Clipboard History" ]]; }
client_log=$work/client.log
logged() { grep -qxF -- "$1" "$client_log"; }

"$brimlet" &
pid=$!
wait_for 10 test -S "$XDG_RUNTIME_DIR/me.zembrolastine.brimlet.socket" || fail "brimlet did not start"
wait_for 10 history_shown || fail "the first launch without a tray did not open the history"
wait_for 10 panel_focused || fail "the first launch's history did not get the keyboard"
timeout 10 "$brimlet" toggle || fail "brimlet toggle failed"
kill -STOP "$pid"
: >"$client_log"
"$target_program" "$client_log" PasteTarget &
helpers+=($!)
wait_for 10 logged active || fail "the client did not get the keyboard"
wait_for 10 bash -c '[[ $(xdotool getactivewindow getwindowname) == "Paste Target" ]]' ||
    fail "the client is not the active window"
xdotool key --clearmodifiers super+shift+v
kill -CONT "$pid"
wait_for 10 panel_focused || fail "the hot key did not open the panel over the client"
# Still open once the keyboard has come and the late report has been handled.
timeout 10 "$brimlet" status >/dev/null || fail "brimlet status failed"
panel_focused || fail "the panel closed after it opened"
echo "hot key after a close: ok"
