// SPDX-License-Identifier: MIT
// GNOME Shell 42 to 44: legacy imports. Generated from bridge.js with legacy-tail.js.
const {Clutter, Gio, GLib, Meta, Shell} = imports.gi;
const Main = imports.ui.main;
const ExtensionUtils = imports.misc.extensionUtils;
