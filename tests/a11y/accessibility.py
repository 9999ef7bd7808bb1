#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Reads the running Brimlet over AT-SPI as a screen reader does, and drives it by its keys.

    accessibility.py BRIMLET PID TRAY_X TRAY_Y   run by accessibility.sh
    accessibility.py --png                       writes a small PNG image to standard output

The history has a pinned text, a link and an image. Every wait polls the bus's events and the
tree until a deadline; nothing sleeps.
"""
import struct
import subprocess
import sys
import time
import zlib

DEADLINE = 20  # seconds for any one wait, generous for a loaded machine


def png():
    """A 4 × 3 grey PNG, the smallest image the store keeps as an image."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    rows = b"".join(b"\x00" + b"\x80" * 4 for _ in range(3))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 4, 3, 8, 0, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


if sys.argv[1:] == ["--png"]:
    sys.stdout.buffer.write(png())
    sys.exit(0)

import pyatspi  # noqa: E402  (not needed for --png, which runs before the bus is up)
from gi.repository import GLib  # noqa: E402

brimlet, brimlet_pid, tray_x, tray_y = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]


def fail(message):
    print(f"FAIL: {message}", file=sys.stderr)
    sys.exit(1)


# What the screen reader was told, in order: (role, name) of each object that took the focus,
# and of each whose name changed.
focus_events = []
name_events = []


def on_focus(event):
    try:
        if event.type.startswith("focus") or event.detail1 == 1:
            focus_events.append((event.source.getRoleName(), event.source.name))
    except GLib.GError:
        pass  # the object went while the event was on its way


def on_name(event):
    try:
        name_events.append((event.source.getRoleName(), event.source.name))
    except GLib.GError:
        pass


# Qt sends only the events someone listens to; the changes keep libatspi's cache true.
pyatspi.Registry.registerEventListener(on_focus, "focus:", "object:state-changed:focused")
pyatspi.Registry.registerEventListener(on_name, "object:property-change:accessible-name")
pyatspi.Registry.registerEventListener(lambda event: None, "object:property-change:accessible-description",
                                       "object:children-changed")
context = GLib.MainContext.default()
# Wakes the poll below at least every 50 ms when no event arrives.
GLib.timeout_add(50, lambda: True)


def wait_for(what, check):
    """Runs check until it answers something true, handling the bus's events in between."""
    deadline = time.monotonic() + DEADLINE
    while True:
        try:
            result = check()
        except GLib.GError:
            result = None  # an object went away under the walk: look again
        if result:
            return result
        if time.monotonic() > deadline:
            fail(f"timed out waiting for {what}")
        context.iteration(True)


def run(*command):
    subprocess.run(command, check=True, timeout=DEADLINE)


def key(*keys):
    run("xdotool", "key", "--clearmodifiers", *keys)


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == brimlet_pid:
            app.clearCache()
            return app
    return None


def descendants(accessible):
    for i in range(accessible.childCount):
        child = accessible.getChildAtIndex(i)
        if child is not None:
            yield child
            yield from descendants(child)


def showing(accessible):
    return accessible.getState().contains(pyatspi.STATE_SHOWING)


def window(name):
    """The application's showing window (or menu) of a name."""
    app = application()
    if app is None:
        return None
    for i in range(app.childCount):
        child = app.getChildAtIndex(i)
        if child is not None and child.name == name and showing(child):
            return child
    return None


def find(root, role, name, visible=True):
    for accessible in descendants(root):
        if accessible.getRoleName() == role and accessible.name == name and (not visible or showing(accessible)):
            return accessible
    return None


def need(root, role, name, description=None, visible=True):
    accessible = find(root, role, name, visible)
    if accessible is None:
        names = sorted({(a.getRoleName(), a.name) for a in descendants(root) if a.name})
        fail(f"no {role} named {name!r} in {root.name!r}; named there: {names}")
    if description is not None and accessible.description != description:
        fail(f"the {role} {name!r} is described as {accessible.description!r}, not {description!r}")
    return accessible


def focused():
    """The last object the screen reader was told has the focus."""
    return focus_events[-1] if focus_events else None


def wait_focus(what, role, name):
    deadline = time.monotonic() + DEADLINE
    while focused() != (role, name):
        if time.monotonic() > deadline:
            app = application()
            now = [(a.getRoleName(), a.name) for a in descendants(app) if a.getState().contains(pyatspi.STATE_FOCUSED)]
            fail(f"timed out waiting for the focus on {what} ({role} {name!r}); last told: {focus_events[-4:]}; "
                 f"focused in the tree: {now}")
        context.iteration(True)


ROWS = [("Meeting notes, text, pinned", ""),
        ("PNG image, image", None),  # its size in bytes follows the PNG encoder
        ("https://example.com/page, link", "example.com")]

# The history panel, opened as the hot key or the tray icon opens it.
run(brimlet, "show")
panel = wait_for("the history panel", lambda: window("Clipboard History"))
wait_focus("the search field at open", "text", "Search clipboard")
need(panel, "text", "Search clipboard")
need(panel, "push button", "Filter history", description="All clips")
need(panel, "push button", "History actions")
need(panel, "push button", "Preview", description="Preview selected clip (Ctrl+Y)")
need(panel, "push button", "Copy", description="Copy selected clip (Return)")
need(panel, "label", "Up and Down arrows choose a clip, Delete deletes it, Ctrl+P pins it")


def list_items(root):
    return [a for a in descendants(root) if a.getRoleName() == "list item"]


rows = wait_for("three rows", lambda: len(list_items(panel)) == 3 and list_items(panel))
heard = [(row.name, row.description) for row in rows]
for (name, description), (got_name, got_description) in zip(ROWS, heard):
    if got_name != name or (description is not None and got_description != description):
        fail(f"the rows say {heard}, not {ROWS}")
if not rows[0].getState().contains(pyatspi.STATE_SELECTED):
    fail("the first row, the selection, is not said to be selected")
print("rows:", heard)

# The selection moves with the arrows, the search field keeping the keyboard; the screen
# reader is told of each row it reaches.
key("Down")
wait_focus("the second row", "list item", ROWS[1][0])
key("Down")
wait_focus("the third row", "list item", ROWS[2][0])
key("Up")
wait_focus("the second row again", "list item", ROWS[1][0])
if not find(panel, "list item", ROWS[1][0]).getState().contains(pyatspi.STATE_FOCUSED):
    fail("the second row is announced but not focused in the tree")
# The preview of the selected row: its kind and content.
key("ctrl+y")
preview = wait_for("the preview panel", lambda: window("Clip Preview"))
need(preview, "label", "Image")
wait_for("the image in the preview", lambda: find(preview, "image", "PNG image") or find(preview, "label", "PNG image"))
key("Up")
wait_focus("the first row", "list item", ROWS[0][0])
wait_for("the text in the preview", lambda: find(window("Clip Preview"), "filler", "Meeting notes"))
need(window("Clip Preview"), "label", "Text")
key("ctrl+y")
wait_for("the preview to close", lambda: window("Clip Preview") is None)

# Tab walks the header and the footer in the order they are laid out; each button opens
# from the keyboard, and its menu is told of as it opens.
for role, name in [("push button", "Filter history"), ("push button", "History actions"),
                   ("push button", "Preview"), ("push button", "Copy"), ("text", "Search clipboard")]:
    key("Tab")
    wait_focus("the next control by Tab", role, name)
key("Tab", "Tab")
wait_focus("the actions button", "push button", "History actions")
key("space")
menu = wait_for("the actions menu", lambda: window("History actions"))
wait_focus("the actions menu as it opens", "popup menu", "History actions")
for item in ["Pause Capture", "Settings…", "Clear Unpinned History…", "Quit Brimlet"]:
    need(menu, "menu item", item)
key("Down")
wait_focus("the menu's first item", "menu item", "Pause Capture")
key("Escape")
wait_for("the actions menu to close", lambda: window("History actions") is None)

# The filter menu from the keyboard, and the chip it leaves before the search field.
key("Tab")
wait_focus("the filter button", "push button", "Filter history")
key("space")
wait_focus("the filter menu as it opens", "popup menu", "Filter history")
key("Down")
wait_focus("the filter menu's first item", "menu item", "All clips")
key("Down", "Down", "Down")
wait_focus("the links filter", "menu item", "Links")
key("Return")
wait_focus("the search field after the menu", "text", "Search clipboard")
wait_for("the link alone listed", lambda: [a.name for a in list_items(panel)] == [ROWS[2][0]])
need(panel, "push button", "Filter history", description="Links")
key("shift+Tab")
wait_focus("the filter chip", "push button", "Show all clips")
key("space")
wait_focus("the search field after the chip", "text", "Search clipboard")
wait_for("all rows listed again", lambda: len(list_items(panel)) == 3)

# A search, and the button that clears it, reached by Tab.
run("xdotool", "type", "notes")
wait_for("the text alone listed", lambda: [a.name for a in list_items(panel)] == [ROWS[0][0]])
key("Tab")
wait_focus("the clear button", "push button", "Clear search")
key("space")
wait_focus("the search field after clearing", "text", "Search clipboard")
wait_for("all rows listed after clearing", lambda: len(list_items(panel)) == 3)

# Pinning the selected row, and unpinning it, says it again each time.
key("Down")
wait_focus("the second row", "list item", ROWS[1][0])
key("ctrl+p")
wait_for("the image row said pinned", lambda: ("list item", "PNG image, image, pinned") in name_events)
key("ctrl+p")
wait_for("the image row said unpinned", lambda: name_events[-1] == ("list item", ROWS[1][0]))

# The confirmation before clearing, from the actions menu: its buttons carry its question.
key("Tab", "Tab")
wait_focus("the actions button", "push button", "History actions")
key("space")
wait_focus("the actions menu as it opens", "popup menu", "History actions")
key("Down", "Down", "Down")
wait_focus("the clear item", "menu item", "Clear Unpinned History…")
key("Return")
wait_focus("the confirmation's default button", "push button", "Cancel")
question = "Clear unpinned history?\nPinned clips will stay in your history."
need(window("Clipboard History"), "push button", "Cancel", description=question)
key("Tab")
wait_focus("the confirmation's other button", "push button", "Clear Unpinned")
need(window("Clipboard History"), "push button", "Clear Unpinned", description=question)
key("Escape")
wait_focus("the actions button after the confirmation", "push button", "History actions")

# Settings, from the panel's keys: every switch and button by name, and the recorder's state.
key("ctrl+comma")
settings = wait_for("the settings window", lambda: window("Brimlet Settings"))
for role, name in [("check box", "Start at login"), ("check box", "Paste after copying"),
                   ("check box", "Capture clipboard changes"), ("check box", "Also keep selected text"),
                   ("combo box", "30 days"), ("text", "Application ID"),
                   ("push button", "Add"), ("push button", "Choose App…"), ("push button", "Disable")]:
    need(settings, role, name)
# A combo box is named by its value; its label is said through the relation.
retention = need(settings, "combo box", "30 days")
labels = [relation.getTarget(i).name for relation in retention.getRelationSet()
          if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY for i in range(relation.getNTargets())]
if labels != ["Keep unpinned clips for"]:
    fail(f"the retention picker is labelled by {labels}")
if not find(settings, "check box", "Capture clipboard changes").getState().contains(pyatspi.STATE_CHECKED):
    fail("capture runs, yet its switch is not said to be on")
need(settings, "label", "The shortcut is Shift+Super+V")
record = need(settings, "push button", "Record…", description="The shortcut is Shift+Super+V")
record.queryAction().doAction(0)
wait_for("the recorder said recording", lambda: find(window("Brimlet Settings"), "label",
                                                     "Recording: press the new shortcut"))
need(window("Brimlet Settings"), "push button", "Cancel recording",
     description="Recording: press the new shortcut").queryAction().doAction(0)
wait_for("the recorder said done", lambda: find(window("Brimlet Settings"), "push button", "Record…"))
need(window("Brimlet Settings"), "label", "The shortcut is Shift+Super+V")
# An excluded app's row (its ID kept in lower case) comes right after the field's buttons in
# the tab order, and goes by its button.
need(window("Brimlet Settings"), "text", "Application ID").queryComponent().grabFocus()
wait_focus("the application ID field", "text", "Application ID")
run("xdotool", "type", "org.example.App")
key("Return")
wait_for("the excluded app's row", lambda: find(window("Brimlet Settings"), "push button", "Remove org.example.app"))
key("Tab")
wait_focus("the button after the field", "push button", "Choose App…")
key("Tab")
wait_focus("the excluded app's remove button", "push button", "Remove org.example.app")
key("space")
wait_for("the excluded app gone", lambda: find(window("Brimlet Settings"), "push button", "Remove org.example.app",
                                               visible=False) is None)
key("ctrl+w")
wait_for("the settings window to close", lambda: window("Brimlet Settings") is None)

# The tray's menu, opened by a click on the icon in tint2: in the tree, and told of as it opens.
run("xdotool", "mousemove", tray_x, tray_y, "click", "3")
tray = wait_for("the tray menu", lambda: window("Brimlet"))
wait_focus("the tray menu as it opens", "popup menu", "Brimlet")
for item in ["Meeting notes", "PNG image", "https://example.com/page", "Pause Capture", "Settings…",
             "Quit Brimlet"]:
    need(tray, "menu item", item)
need(tray, "menu item", "Open History    Shift+Super+V")
key("Down")
wait_focus("the tray menu's first item", "menu item", "Meeting notes")
key("Escape")
wait_for("the tray menu to close", lambda: window("Brimlet") is None)
print("accessibility: ok")
