
export default class BrimletExtension extends Extension {
    enable() {
        this._bridge = new BrimletBridge(this.path);
        this._bridge.enable();
    }

    disable() {
        this._bridge.disable();
        this._bridge = null;
    }
}
