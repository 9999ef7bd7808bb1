
class Extension {
    enable() {
        this._bridge = new BrimletBridge(ExtensionUtils.getCurrentExtension().path);
        this._bridge.enable();
    }

    disable() {
        this._bridge.disable();
        this._bridge = null;
    }
}

function init() {
    return new Extension();
}
