#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# A GTK 4 application as a real peer under GNOME Shell: its window holds an entry and, on
# Control+C (a real key press: GTK ignores a copy made with no input event before it),
# puts TEXT on the clipboard.
# Appends "entry:TEXT" to LOG whenever the entry's text changes.
# Usage: gtk_peer.py APP_ID TITLE TEXT "" LOG
import sys

import gi

gi.require_version("Gtk", "4.0")
gi.require_version("Gdk", "4.0")
from gi.repository import Gdk, GLib, Gtk  # noqa: E402

app_id, title, text, hint, log = sys.argv[1:6]
app = Gtk.Application(application_id=app_id)


def note(line):
    with open(log, "a") as out:
        out.write(line + "\n")


def activate(application):
    window = Gtk.ApplicationWindow(application=application, title=title)
    entry = Gtk.Entry()
    entry.connect("changed", lambda e: note("entry:" + e.get_text()))
    window.set_child(entry)
    keys = Gtk.EventControllerKey()
    keys.set_propagation_phase(Gtk.PropagationPhase.CAPTURE)

    def pressed(controller, keyval, keycode, state):
        if keyval in (Gdk.KEY_c, Gdk.KEY_C) and state & Gdk.ModifierType.CONTROL_MASK:
            providers = [Gdk.ContentProvider.new_for_bytes("text/plain;charset=utf-8", GLib.Bytes(text.encode()))]
            if hint:
                providers.insert(
                    0, Gdk.ContentProvider.new_for_bytes("x-kde-passwordManagerHint", GLib.Bytes(hint.encode())))
            window.get_clipboard().set_content(Gdk.ContentProvider.new_union(providers))
            note("copied")
            return True
        return False

    keys.connect("key-pressed", pressed)
    window.add_controller(keys)
    window.present()


app.connect("activate", activate)
app.run([])
