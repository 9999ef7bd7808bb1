#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# A Mutter RemoteDesktop keyboard for a headless GNOME Shell: the seat has none until a
# remote-desktop session presses a key, and it lives as long as this process's bus
# connection. Then each line written to the FIFO named by the first argument, such as
# "Shift_L Super_L v", presses those keys in order and releases them in reverse; "ok" is
# appended to the file named by the second argument after each line.
import sys

import gi

gi.require_version("Gdk", "4.0")
from gi.repository import Gdk, Gio, GLib  # noqa: E402

NAME = "org.gnome.Mutter.RemoteDesktop"
bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
desktop = Gio.DBusProxy.new_sync(bus, 0, None, NAME, "/org/gnome/Mutter/RemoteDesktop", NAME, None)
path = desktop.call_sync("CreateSession", None, 0, 5000, None).unpack()[0]
session = Gio.DBusProxy.new_sync(bus, 0, None, NAME, path, NAME + ".Session", None)
session.call_sync("Start", None, 0, 5000, None)


def key(symbol, down):
    session.call_sync("NotifyKeyboardKeysym", GLib.Variant("(ub)", (symbol, down)), 0, 5000, None)


key(Gdk.KEY_Shift_L, True)
key(Gdk.KEY_Shift_L, False)
with open(sys.argv[2], "a") as done:
    done.write("ready\n")

while True:
    with open(sys.argv[1]) as fifo:
        for line in fifo:
            symbols = [Gdk.keyval_from_name(name) for name in line.split()]
            for symbol in symbols:
                key(symbol, True)
            for symbol in reversed(symbols):
                key(symbol, False)
            with open(sys.argv[2], "a") as done:
                done.write("ok\n")
