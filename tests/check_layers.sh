#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks the include graph of src/ against the layers: each folder includes project headers
# only from the folders listed for it below, xcb and Wayland headers stay in the source
# files of their platform folder, and the model's store door (model/ModelStore.h) is for the
# command line alone. CMake cannot catch this: every library shares the src/ include root.
# Prints each offending include and fails; silent when the layers hold.
set -euo pipefail
cd "$(dirname "$0")/.."

# Every folder below src/platform is one desktop's layer: it may include what the session
# interface builds on, never another desktop's folder; src/platform itself (the factory)
# may include them all.
platforms=()
for folder in src/platform/*/; do
    platforms+=("platform/$(basename "$folder")")
done

# folder: the folders its files may include from (its own is always allowed).
declare -A allowed=(
    [text]=""
    [clip]="text"
    [store]="text clip"
    [capture]="text clip"
    [desktop]="text"
    [shortcut]="text"
    [session]="text clip capture desktop shortcut"
    [update]="text"
    [model]="text clip store capture shortcut"
    [platform]="text clip capture desktop shortcut session ${platforms[*]}"
    [cli]="text clip store capture shortcut model"
    [ui]="text clip shortcut model desktop update"
    [app]="text clip shortcut model desktop update ui cli session platform"
)
for platform in "${platforms[@]}"; do
    allowed[$platform]="text clip capture desktop shortcut session"
done

# Sets `layer` to the layer a path below src/ belongs to: each folder below platform is a
# layer of its own, everything else is named by its first folder.
layer_of() {
    case $1 in
    platform/*/*)
        layer=${1#platform/}
        layer=platform/${layer%%/*}
        ;;
    */*) layer=${1%%/*} ;;
    *) layer="" ;;
    esac
}

failures=0
fail() {
    echo "$1" >&2
    failures=$((failures + 1))
}

unknown=""
while IFS=: read -r file line text; do
    layer_of "${file#src/}"
    [[ -n $layer ]] || continue
    own=$layer
    if [[ ! -v allowed[$own] ]]; then
        [[ " $unknown " == *" $own "* ]] || fail "src/$own: this folder has no row in tests/check_layers.sh"
        unknown+=" $own"
        continue
    fi
    if [[ $text =~ \#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]]; then
        included=${BASH_REMATCH[1]}
        layer_of "$included"
        # Generated headers and moc files have no folder.
        [[ -n $layer ]] || continue
        if [[ $layer != "$own" && " ${allowed[$own]} " != *" $layer "* ]]; then
            fail "$file:$line: $own may not include $included"
        elif [[ $included == model/ModelStore.h && $own != model && $own != cli ]]; then
            fail "$file:$line: $own may not include $included (views use the model's operations)"
        fi
    elif [[ $text =~ \#[[:space:]]*include[[:space:]]*[\<\"](xcb/|X11/) ]]; then
        [[ $own == platform/x11 && $file == *.cpp ]] ||
            fail "$file:$line: xcb headers belong in the source files of src/platform/x11"
    elif [[ $text =~ \#[[:space:]]*include[[:space:]]*[\<\"](wayland-|[^\"\>]*-client-protocol\.h) ]]; then
        [[ $own == platform/wayland && $file == *.cpp ]] ||
            fail "$file:$line: Wayland headers belong in the source files of src/platform/wayland"
    fi
done < <(grep -rn --include='*.h' --include='*.cpp' --include='*.h.in' '^[[:space:]]*#[[:space:]]*include' src | sort)

if ((failures > 0)); then
    echo "check_layers: $failures include(s) cross the layers" >&2
    exit 1
fi
