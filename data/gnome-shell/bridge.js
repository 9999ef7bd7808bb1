// SPDX-License-Identifier: MIT
// The Brimlet bridge inside GNOME Shell: watches the clipboard (and the primary selection
// while Brimlet asks), reads the types Brimlet asks for, writes one type back, holds the
// hot key and types the paste keystroke. Clip content travels only over a peer-to-peer
// D-Bus connection to a socket of Brimlet's own; the session bus is used to find each
// other. This file is the logic shared by both entry points: the lines above it bring
// Gio, GLib, Meta, Shell, Clutter and Main into scope, the lines below it make the entry.

const PROTOCOL_VERSION = 1;
const BRIMLET_NAME = 'me.zembrolastine.brimlet';
const BRIDGE_PATH = '/me/zembrolastine/brimlet/ShellBridge';
const BRIMLET_PATH = '/me/zembrolastine/brimlet/Brimlet';
const SHELL_PATH = '/me/zembrolastine/brimlet/Shell';
const HOT_KEY = 'toggle-history';
const HINT_TYPES = ['x-kde-passwordManagerHint', 'text/x-kde-passwordManagerHint'];

// Announced on the session bus: no content, only a way for Brimlet to hand over its address.
const BRIDGE_XML = `<node>
  <interface name="me.zembrolastine.brimlet.ShellBridge1">
    <method name="Offer">
      <arg type="s" direction="in" name="address"/>
      <arg type="u" direction="in" name="version"/>
      <arg type="u" direction="out" name="version"/>
    </method>
    <signal name="Ready"/>
  </interface>
</node>`;

// Served to Brimlet alone, on the peer-to-peer connection.
const SHELL_XML = `<node>
  <interface name="me.zembrolastine.brimlet.Shell1">
    <method name="Read">
      <arg type="u" direction="in" name="selection"/>
      <arg type="t" direction="in" name="serial"/>
      <arg type="s" direction="in" name="mime"/>
      <arg type="u" direction="in" name="limit"/>
      <arg type="u" direction="in" name="timeout"/>
      <arg type="ay" direction="out" name="data"/>
    </method>
    <method name="Write">
      <arg type="u" direction="in" name="selection"/>
      <arg type="s" direction="in" name="mime"/>
      <arg type="ay" direction="in" name="data"/>
    </method>
    <method name="SetWatched">
      <arg type="u" direction="in" name="selection"/>
      <arg type="b" direction="in" name="watched"/>
    </method>
    <method name="SetHotKey">
      <arg type="as" direction="in" name="accelerators"/>
      <arg type="b" direction="out" name="registered"/>
    </method>
    <method name="Paste">
      <arg type="b" direction="in" name="terminal"/>
      <arg type="b" direction="out" name="sent"/>
    </method>
    <method name="Focus">
      <arg type="s" direction="out" name="wmClass"/>
      <arg type="s" direction="out" name="desktopId"/>
      <arg type="s" direction="out" name="sandboxedId"/>
    </method>
  </interface>
</node>`;

const BRIMLET_XML = `<node>
  <interface name="me.zembrolastine.brimlet.Brimlet1">
    <method name="Changed">
      <arg type="u" name="selection"/>
      <arg type="t" name="serial"/>
      <arg type="as" name="mimeTypes"/>
      <arg type="b" name="hasSource"/>
      <arg type="s" name="wmClass"/>
      <arg type="s" name="desktopId"/>
      <arg type="s" name="sandboxedId"/>
    </method>
    <method name="HotKeyPressed"/>
  </interface>
</node>`;
const BrimletProxy = Gio.DBusProxy.makeProxyWrapper(BRIMLET_XML);

function accessDenied(invocation) {
    invocation.return_dbus_error('org.freedesktop.DBus.Error.AccessDenied',
        'Only Brimlet may use this bridge');
}

function callBus(method, args, type) {
    return new Promise((resolve, reject) => {
        Gio.DBus.session.call('org.freedesktop.DBus', '/org/freedesktop/DBus', 'org.freedesktop.DBus',
            method, args, new GLib.VariantType(type), Gio.DBusCallFlags.NONE, 2000, null,
            (connection, result) => {
                try {
                    resolve(connection.call_finish(result).deepUnpack()[0]);
                } catch (e) {
                    reject(e);
                }
            });
    });
}

function readText(path) {
    try {
        const [ok, bytes] = GLib.file_get_contents(path);
        return ok ? new TextDecoder().decode(bytes) : null;
    } catch (e) {
        return null;
    }
}

// Whether sender is the process that owns Brimlet's name, runs an executable named brimlet
// and is not sandboxed (Flatpak, Snap).
async function isBrimlet(sender) {
    try {
        if (await callBus('GetNameOwner', new GLib.Variant('(s)', [BRIMLET_NAME]), '(s)') !== sender)
            return false;
        const pid = await callBus('GetConnectionUnixProcessID', new GLib.Variant('(s)', [sender]), '(u)');
        const exe = GLib.file_read_link(`/proc/${pid}/exe`);
        if (GLib.path_get_basename(exe.replace(/ \(deleted\)$/, '')) !== 'brimlet')
            return false;
        if (GLib.file_test(`/proc/${pid}/root/.flatpak-info`, GLib.FileTest.EXISTS))
            return false;
        const cgroup = readText(`/proc/${pid}/cgroup`);
        return cgroup !== null && !/\bsnap\./.test(cgroup);
    } catch (e) {
        return false;
    }
}

// Whether the socket of an address is ours alone: a socket file of our user, mode 0600.
function isOwnSocket(address) {
    const match = /^unix:path=([^,;]+)(,guid=[0-9a-f]+)?$/.exec(address);
    if (!match)
        return false;
    try {
        const info = Gio.File.new_for_path(GLib.uri_unescape_string(match[1], null)).query_info(
            'unix::uid,unix::mode,standard::type', Gio.FileQueryInfoFlags.NOFOLLOW_SYMLINKS, null);
        return info.get_file_type() === Gio.FileType.SPECIAL &&
            info.get_attribute_uint32('unix::uid') === new Gio.Credentials().get_unix_user() &&
            (info.get_attribute_uint32('unix::mode') & 0o077) === 0;
    } catch (e) {
        return false;
    }
}

function focusIds() {
    const window = global.display.focus_window;
    if (!window)
        return ['', '', ''];
    const app = Shell.WindowTracker.get_default().get_window_app(window);
    return [window.get_wm_class() ?? '', app ? app.get_id() ?? '' : '', window.get_sandboxed_app_id() ?? ''];
}

var BrimletBridge = class BrimletBridge {
    constructor(extensionPath) {
        this._path = extensionPath;
        this._peer = null;
        this._brimlet = null;
        this._serials = [0, 0];
        this._ownSources = new Set();
        this._watched = [false, true];
        this._keyboard = null;
        this._bound = false;
    }

    enable() {
        const source = Gio.SettingsSchemaSource.new_from_directory(`${this._path}/schemas`,
            Gio.SettingsSchemaSource.get_default(), false);
        this._settings = new Gio.Settings({
            settings_schema: source.lookup('org.gnome.shell.extensions.brimlet', false),
        });
        // A binding left from an earlier run would be bound before Brimlet asks.
        this._settings.set_strv(HOT_KEY, []);
        this._selection = global.display.get_selection();
        this._ownerChanged = this._selection.connect('owner-changed', (selection, type, ownerSource) =>
            this._changed(type, ownerSource));
        this._bridge = Gio.DBusExportedObject.wrapJSObject(BRIDGE_XML, this);
        this._bridge.export(Gio.DBus.session, BRIDGE_PATH);
        this._bridge.emit_signal('Ready', null);
    }

    disable() {
        this._disconnect();
        if (this._ownerChanged)
            this._selection.disconnect(this._ownerChanged);
        this._ownerChanged = 0;
        this._bridge?.unexport();
        this._bridge = null;
        this._settings = null;
    }

    // The bus: Brimlet hands over the address of its socket.
    OfferAsync([address, version], invocation) {
        const sender = invocation.get_sender();
        isBrimlet(sender).then(trusted => {
            if (!trusted) {
                accessDenied(invocation);
                return;
            }
            invocation.return_value(new GLib.Variant('(u)', [PROTOCOL_VERSION]));
            if (version === PROTOCOL_VERSION && isOwnSocket(address))
                this._connect(address, sender);
        });
    }

    _connect(address, owner) {
        this._disconnect();
        // Brimlet calls as soon as the connection is up: hold its calls until our object is
        // exported, or the first ones (which selections to watch, the hot key) are refused.
        Gio.DBusConnection.new_for_address(address,
            Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.DELAY_MESSAGE_PROCESSING, null, null,
            (object, result) => {
                let connection;
                try {
                    connection = Gio.DBusConnection.new_for_address_finish(result);
                } catch (e) {
                    return;
                }
                this._peer = connection;
                this._shell = Gio.DBusExportedObject.wrapJSObject(SHELL_XML, this);
                this._shell.export(connection, SHELL_PATH);
                this._brimlet = new BrimletProxy(connection, null, BRIMLET_PATH, null, null,
                    Gio.DBusProxyFlags.DO_NOT_AUTO_START | Gio.DBusProxyFlags.DO_NOT_LOAD_PROPERTIES |
                    Gio.DBusProxyFlags.DO_NOT_CONNECT_SIGNALS);
                this._closed = connection.connect('closed', () => this._disconnect());
                // The name leaving means Brimlet quit; so does the connection closing.
                this._nameWatch = Gio.bus_watch_name(Gio.BusType.SESSION, BRIMLET_NAME, 0, null,
                    (c, name, newOwner) => {
                        if (newOwner !== owner)
                            this._disconnect();
                    });
                connection.start_message_processing();
            });
    }

    _disconnect() {
        if (this._nameWatch)
            Gio.bus_unwatch_name(this._nameWatch);
        this._nameWatch = 0;
        this._unbind();
        this._shell?.unexport();
        this._shell = null;
        if (this._peer) {
            this._peer.disconnect(this._closed);
            this._peer.close(null, null);
        }
        this._peer = null;
        this._brimlet = null;
        this._watched = [false, true];
        this._keyboard = null;
    }

    _changed(type, source) {
        if (type > 1)
            return;
        this._serials[type] += 1;
        if (!this._brimlet || !this._watched[type])
            return;
        if (source && this._ownSources.has(source))
            return;
        // Mutter keeps a copy of an application's clipboard after it quits and offers it
        // again with no owner: it has no source, like an owner-less change.
        const ownerless = !source || source instanceof Meta.SelectionSourceMemory;
        const [wmClass, desktopId, sandboxedId] = ownerless ? ['', '', ''] : focusIds();
        // The types of the source that made this change, not of whichever owns the selection now.
        const types = source ? source.get_mimetypes() : [];
        this._brimlet.ChangedRemote(type, this._serials[type], types, !ownerless, wmClass, desktopId, sandboxedId,
            () => {});
    }

    // The peer-to-peer connection: only Brimlet is at its other end.
    ReadAsync([type, serial, mime, limit, timeout], invocation) {
        if (type > 1 || serial !== this._serials[type]) {
            invocation.return_dbus_error('me.zembrolastine.brimlet.Error.Changed', 'The selection changed');
            return;
        }
        const output = Gio.MemoryOutputStream.new_resizable();
        const cancellable = new Gio.Cancellable();
        const deadline = GLib.timeout_add(GLib.PRIORITY_DEFAULT, timeout, () => {
            cancellable.cancel();
            return GLib.SOURCE_REMOVE;
        });
        // One byte over the limit tells a type that is too large from one that fits.
        this._selection.transfer_async(type, mime, limit + 1, output, cancellable, (selection, result) => {
            GLib.source_remove(deadline);
            try {
                selection.transfer_finish(result);
                output.close(null);
            } catch (e) {
                invocation.return_dbus_error('me.zembrolastine.brimlet.Error.Failed', 'The owner did not answer');
                return;
            }
            const bytes = output.steal_as_bytes();
            if (bytes.get_size() > limit || serial !== this._serials[type]) {
                invocation.return_dbus_error('me.zembrolastine.brimlet.Error.Failed', 'Too large or replaced');
                return;
            }
            invocation.return_value(new GLib.Variant('(ay)', [bytes.toArray()]));
        });
    }

    Write(type, mime, data) {
        const source = Meta.SelectionSourceMemory.new(mime, new GLib.Bytes(data));
        this._ownSources.add(source);
        source.connect('deactivated', () => this._ownSources.delete(source));
        this._selection.set_owner(type, source);
    }

    SetWatched(type, watched) {
        if (type <= 1)
            this._watched[type] = watched;
    }

    SetHotKey(accelerators) {
        this._unbind();
        this._settings.set_strv(HOT_KEY, accelerators);
        if (accelerators.length === 0)
            return true;
        const action = Main.wm.addKeybinding(HOT_KEY, this._settings, Meta.KeyBindingFlags.IGNORE_AUTOREPEAT,
            Shell.ActionMode.NORMAL | Shell.ActionMode.OVERVIEW, () => this._brimlet?.HotKeyPressedRemote(() => {}));
        this._bound = action !== Meta.KeyBindingAction.NONE;
        return this._bound;
    }

    _unbind() {
        if (this._bound)
            Main.wm.removeKeybinding(HOT_KEY);
        this._bound = false;
    }

    Paste(terminal) {
        if (!this._keyboard) {
            const seat = Clutter.get_default_backend().get_default_seat();
            this._keyboard = seat.create_virtual_device(Clutter.InputDeviceType.KEYBOARD_DEVICE);
        }
        const keys = terminal ? [Clutter.KEY_Control_L, Clutter.KEY_Shift_L, Clutter.KEY_v]
            : [Clutter.KEY_Control_L, Clutter.KEY_v];
        const time = GLib.get_monotonic_time();
        for (const key of keys)
            this._keyboard.notify_keyval(time, key, Clutter.KeyState.PRESSED);
        for (const key of keys.reverse())
            this._keyboard.notify_keyval(time, key, Clutter.KeyState.RELEASED);
        return true;
    }

    Focus() {
        return focusIds();
    }
};
