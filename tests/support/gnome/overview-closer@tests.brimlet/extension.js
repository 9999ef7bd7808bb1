// SPDX-License-Identifier: MIT
// Test only: a headless shell starts in the overview, where new windows get no focus, so
// this closes it once the shell has started. It also lists the shell's windows on the
// session bus (title, whether it has the keyboard), for tests to wait on.
const {Gio, GLib} = imports.gi;
const Main = imports.ui.main;

const XML = `<node>
  <interface name="me.zembrolastine.brimlet.tests.Windows">
    <method name="List">
      <arg type="a(sb)" direction="out" name="windows"/>
    </method>
  </interface>
</node>`;

class Extension {
    enable() {
        const hide = () => Main.overview.hide();
        if (Main.layoutManager._startingUp)
            this._id = Main.layoutManager.connect('startup-complete', hide);
        else
            hide();
        this._object = Gio.DBusExportedObject.wrapJSObject(XML, this);
        this._object.export(Gio.DBus.session, '/me/zembrolastine/brimlet/tests/Windows');
    }

    disable() {
        if (this._id)
            Main.layoutManager.disconnect(this._id);
        this._id = 0;
        this._object?.unexport();
        this._object = null;
    }

    List() {
        const focus = global.display.focus_window;
        return global.get_window_actors().map(actor => actor.meta_window)
            .filter(window => !window.minimized && window.showing_on_its_workspace())
            .map(window => [window.get_title() ?? '', window === focus]);
    }
}

function init() {
    return new Extension();
}
