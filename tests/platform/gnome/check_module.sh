#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Loads the GNOME Shell 45+ entry (an ES module) with gjs, as far as a run without a shell
# allows: the shell's own modules (Meta, Shell, Clutter, main.js, extension.js) become stubs,
# the rest is the file as built. The extension class must construct from its metadata and
# have enable and disable, and both entries must carry the same logic source.
# Usage: check_module.sh BUILT_EXTENSIONS_FOLDER BRIDGE_SOURCE
set -euo pipefail
built=$1
bridge=$2
uuid=brimlet@zembrolastine.me
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for variant in module legacy; do
    /usr/bin/python3 - "$built/$variant/$uuid/extension.js" "$bridge" <<'PY' || { echo "FAIL: the $variant entry does not carry bridge.js" >&2; exit 1; }
import sys
sys.exit(0 if open(sys.argv[2]).read() in open(sys.argv[1]).read() else 1)
PY
done

cat >"$work/stubs.js" <<'JS'
export default {};
export class Extension {
    constructor(metadata) {
        this.metadata = metadata;
        this.path = metadata.path;
    }
}
JS
sed -e "s#^import Clutter from 'gi://Clutter';#import Clutter from './stubs.js';#" \
    -e "s#^import Meta from 'gi://Meta';#import Meta from './stubs.js';#" \
    -e "s#^import Shell from 'gi://Shell';#import Shell from './stubs.js';#" \
    -e "s#^import \* as Main from 'resource:///org/gnome/shell/ui/main.js';#import * as Main from './stubs.js';#" \
    -e "s#^import {Extension} from 'resource:///org/gnome/shell/extensions/extension.js';#import {Extension} from './stubs.js';#" \
    "$built/module/$uuid/extension.js" >"$work/extension.js"
if grep -q "resource://\|gi://\(Clutter\|Meta\|Shell\)" "$work/extension.js"; then
    echo "FAIL: the module imports more of the shell than the stubs stand for" >&2
    exit 1
fi
cat >"$work/check.js" <<'JS'
import BrimletExtension from './extension.js';
const extension = new BrimletExtension({uuid: 'brimlet@zembrolastine.me', path: '/nonexistent'});
if (typeof extension.enable !== 'function' || typeof extension.disable !== 'function')
    throw new Error('the extension class has no enable or disable');
print('module: ok');
JS
cd "$work"
gjs -m check.js
