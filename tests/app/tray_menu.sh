#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A right click on the tray icon while the history panel is open hides the panel and opens
# the tray menu, under a real window manager (openbox) and tray host (tint2).
#   bash tray_menu.sh path/to/brimlet   (inside with-xvfb.sh)
source "$(dirname "$0")/e2e_common.sh"
start_desktop

"$brimlet" &
pid=$!
tray_icon() { xdotool search --classname brimlet | head -n 1; }
wait_for 10 tray_icon || fail "no tray icon"
eval "$(xdotool getwindowgeometry --shell "$(tray_icon)")"
tray_x=$((X + WIDTH / 2)) tray_y=$((Y + HEIGHT / 2))

panel_visible() { xdotool search --onlyvisible --name '^Clipboard History$'; }
panel_hidden() { ! panel_visible; }
# The menu: our only other visible window taller than the tray icon.
menu_visible() {
    local w
    for w in $(xdotool search --onlyvisible --classname brimlet); do
        [[ $(xdotool getwindowname "$w") == "Clipboard History" ]] && continue
        eval "$(xdotool getwindowgeometry --shell "$w")"
        ((HEIGHT > 40)) && return 0
    done
    return 1
}
menu_hidden() { ! menu_visible; }

for attempt in 1 2 3; do
    xdotool mousemove "$tray_x" "$tray_y" click 1
    wait_for 10 panel_visible || fail "attempt $attempt: a left click showed no panel"
    xdotool mousemove "$tray_x" "$tray_y" click 3
    wait_for 10 menu_visible || fail "attempt $attempt: a right click over the open panel showed no menu"
    wait_for 10 panel_hidden || fail "attempt $attempt: the panel stayed under the menu"
    # The menu stays up once the panel has gone.
    for _ in 1 2 3 4 5; do
        menu_visible || fail "attempt $attempt: the menu closed by itself"
        sleep 0.1
    done
    xdotool key Escape
    wait_for 10 menu_hidden || fail "attempt $attempt: Escape left the menu open"
done
echo "tray menu: ok"
