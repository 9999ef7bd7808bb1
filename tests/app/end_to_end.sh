#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The running application against a real X server: a copy made with xclip is stored, a
# second launch hands over and the first copy shows its history, Down and Return put the
# older clip back on the clipboard, the hot key toggles the panel, and nothing is stored
# twice. Runs under with-xvfb.sh.
source "$(dirname "${BASH_SOURCE[0]}")/e2e_common.sh" "$1"
panel_visible() { xdotool search --onlyvisible --name '^Clipboard History$'; }
# Keys typed before the panel has the keyboard would go to whatever had it.
panel_focused() { [[ $(xdotool getwindowfocus getwindowname) == "Clipboard History" ]]; }

start_brimlet

printf 'first copied text' | xclip -selection clipboard 2>/dev/null
wait_for 10 stored 'first copied text' || fail "the first copy was not stored"
printf 'second copied text' | xclip -selection clipboard 2>/dev/null
wait_for 10 stored 'second copied text' || fail "the second copy was not stored"
panel_visible && fail "the panel is open before anyone asked"

# A second launch asks the running copy to show its history, then exits.
timeout 10 "$brimlet" || fail "the second copy did not exit cleanly"
kill -0 "$pid" || fail "the first copy is gone"
wait_for 10 panel_visible || fail "the history panel did not open"
wait_for 10 panel_focused || fail "the history panel did not take the keyboard"

# The newest clip is selected; Down selects the older one and Return copies it back.
xdotool key --clearmodifiers Down Return
wait_for 10 clipboard_is 'first copied text' || fail "Return did not copy the clip back"
wait_for 10 bash -c '! xdotool search --onlyvisible --name "^Clipboard History$"' || fail "the panel stayed open"

# The hot key (Super+Shift+V) opens the panel, and closes it again while it has the keyboard.
xdotool key --clearmodifiers super+shift+v
wait_for 10 panel_visible || fail "the hot key did not open the panel"
wait_for 10 panel_focused || fail "the panel opened by the hot key did not take the keyboard"
xdotool key --clearmodifiers super+shift+v
wait_for 10 bash -c '! xdotool search --onlyvisible --name "^Clipboard History$"' || fail "the hot key did not close it"

# A later copy is stored after our own write was seen: the clip written back never
# became a second row.
printf 'third copied text' | xclip -selection clipboard 2>/dev/null
wait_for 10 stored 'third copied text' || fail "the third copy was not stored"
[[ $(count_of 'first copied text') == 1 ]] || fail "the copied-back clip was stored twice"
[[ $(sqlite3 -cmd ".timeout 5000" "$database" "SELECT count(*) FROM clips WHERE title NOT LIKE 'probe %'") == 3 ]] || fail "unexpected rows"
echo "end-to-end: ok"
