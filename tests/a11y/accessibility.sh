#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What a screen reader hears of the running program: a private accessibility bus beside the
# session bus of with-dbus.sh, a screen reader announced on it as Orca announces itself, a
# window manager and a tray host; accessibility.py then reads the tree over AT-SPI and drives
# the keys.
#   bash accessibility.sh path/to/brimlet   (inside with-xvfb.sh and with-dbus.sh)
here=$(dirname "$0")
source "$here/../app/e2e_common.sh"
# English texts; the launcher's settings stay in its memory, not in the user's dconf.
export LANGUAGE=en GSETTINGS_BACKEND=memory

/usr/libexec/at-spi-bus-launcher --launch-immediately &
helpers+=($!)
a11y_bus() { dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress; }
wait_for 10 a11y_bus || fail "the accessibility bus did not start"
# Qt turns its bridge on when the bus says a screen reader runs, as Orca says at its start.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
    string:org.a11y.Status string:ScreenReaderEnabled variant:boolean:true >/dev/null ||
    fail "the accessibility bus took no screen reader"

start_desktop
start_brimlet
# The probes of the start are no rows of the test.
for id in $("$brimlet" list | cut -f 1); do "$brimlet" delete "$id"; done
# A text, a link and an image, as the list shows them: pinned first, then the newest.
printf 'Meeting notes' | xclip -selection clipboard
wait_for 10 stored "Meeting notes" || fail "the text was not captured"
printf 'https://example.com/page' | xclip -selection clipboard
wait_for 10 stored "https://example.com/page" || fail "the link was not captured"
/usr/bin/python3 "$here/accessibility.py" --png | "$brimlet" add >/dev/null || fail "the image was not added"
"$brimlet" pin "$("$brimlet" list | grep -P '\tMeeting notes$' | cut -f 1)" || fail "the text was not pinned"

tray_icon() { xdotool search --classname brimlet | head -n 1; }
wait_for 10 tray_icon || fail "no tray icon"
eval "$(xdotool getwindowgeometry --shell "$(tray_icon)")"

# Debian's Python, where python3-pyatspi is installed, whatever else is first on the PATH.
/usr/bin/python3 "$here/accessibility.py" "$brimlet" "$pid" "$((X + WIDTH / 2))" "$((Y + HEIGHT / 2))"
