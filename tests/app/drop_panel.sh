#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The drop panel: a drag started in another program (a separate X client) shows it beside
# the tray icon; a drop on it is stored and put on the clipboard; a drop elsewhere hides
# it. Once with the history panel closed, once with it open. Runs under openbox and tint2.
#   bash drop_panel.sh path/to/brimlet path/to/drop_source   (inside with-xvfb.sh)
source "$(dirname "$0")/e2e_common.sh"
drop_source=$2
# No step may hang the test: each pointer action and launch is bounded.
xdotool() { timeout 10 xdotool "$@"; }
start_desktop
start_brimlet

panel_visible() { xdotool search --onlyvisible --name '^Clipboard History$'; }
drop_panel() { xdotool search --onlyvisible --name '^Drop to Copy$' | head -n 1; }
drop_panel_shown() { [[ -n $(drop_panel) ]]; }
drop_panel_hidden() { [[ -z $(drop_panel) ]]; }

# A drag source in a program of its own, at the top left of the screen.
source_out=$work/source.out
start_source() {
    "$drop_source" 40 40 text "$1" >"$source_out" &
    helpers+=($!)
    wait_for 10 grep -q ready "$source_out" || fail "the drag source did not start"
}
begin_drag() {
    xdotool mousemove 140 140 mousedown 1
    # Qt starts a drag once the pointer has moved a few pixels with the button down.
    xdotool mousemove 170 140
    xdotool mousemove 200 150
    wait_for 10 drop_panel_shown || fail "$1: no drop panel for a drag from another program"
}
drop_on_panel() {
    local window
    window=$(drop_panel)
    eval "$(xdotool getwindowgeometry --shell "$window")"
    # Several moves over the panel, so it has answered the drag's position before the
    # button goes up (a source drops only on a target that said it accepts).
    local step
    for step in 20 15 10 5 0; do
        xdotool mousemove $((X + WIDTH / 2 - step)) $((Y + HEIGHT / 2))
    done
    xdotool mouseup 1
}

# With the history panel closed.
start_source "dropped with the panel closed"
begin_drag "panel closed"
drop_on_panel
wait_for 10 stored "dropped with the panel closed" || fail "the drop on the drop panel was not stored"
wait_for 10 clipboard_is "dropped with the panel closed" || fail "the drop was not put on the clipboard"
wait_for 10 drop_panel_hidden || fail "the drop panel stayed after its feedback"
wait_for 10 grep -q "dropped 1" "$source_out" || fail "the source was not told of a copy"

# A drag given up elsewhere hides the panel at once and stores nothing.
: >"$source_out"
xdotool mousemove 140 140
begin_drag "drop elsewhere"
xdotool mousemove 100 100 mouseup 1
wait_for 10 drop_panel_hidden || fail "the drop panel stayed after a drop elsewhere"

# With the history panel open: pressing in the other program does not hide it before the
# drag has begun, and the drop panel still takes the drop.
timeout 20 "$brimlet" || fail "a second launch did not hand over"
wait_for 10 panel_visible || fail "the history panel did not open"
: >"$source_out"
start_source "dropped with the panel open"
begin_drag "panel open"
panel_visible >/dev/null || fail "the history panel hid when the drag began"
drop_on_panel
wait_for 10 stored "dropped with the panel open" || fail "the drop with the panel open was not stored"
wait_for 10 clipboard_is "dropped with the panel open" || fail "the drop with the panel open was not copied"
wait_for 10 drop_panel_hidden || fail "the drop panel stayed after its feedback"
echo "drop panel: ok"
