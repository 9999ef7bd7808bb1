#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fails when a translation source is out of step with the code: lupdate, run into a copy the
# way the build's update_translations target runs it, must change nothing, and no message may
# be unfinished, vanished or obsolete.
set -euo pipefail
lupdate=$1
source_dir=$2
shift 2
# The folders of src/ the build's lupdate reads.
folders=()
for folder in "$@"; do
    folders+=("$source_dir/src/$folder")
done
if ((${#folders[@]} == 0)); then
    echo "usage: check_translations.sh LUPDATE SOURCE_DIR FOLDER..." >&2
    exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

status=0
shopt -s nullglob
ts_files=("$source_dir"/translations/brimlet_*.ts)
if ((${#ts_files[@]} == 0)); then
    echo "no translation sources under $source_dir/translations" >&2
    exit 1
fi
for ts in "${ts_files[@]}"; do
    name=$(basename "$ts")
    cp "$ts" "$work/$name"
    "$lupdate" -silent -locations none -no-ui-lines -tr-function-alias QT_TRANSLATE_NOOP+=BRIMLET_TEXT \
        -I "$source_dir/src" "${folders[@]}" -ts "$work/$name"
    if ! diff -u "$ts" "$work/$name" >"$work/$name.diff"; then
        echo "$name is out of step with the sources; run the update_translations target:" >&2
        head -40 "$work/$name.diff" >&2
        status=1
    fi
    if grep -nE 'type="(unfinished|vanished|obsolete)"' "$work/$name" >&2; then
        echo "$name has unfinished, vanished or obsolete messages" >&2
        status=1
    fi
done
exit $status
