#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# "Paste after copying" in a Wayland session whose compositor offers virtual keyboards
# (sway): a client window has the keyboard, "brimlet toggle" opens the history, Down and
# Return copy the second clip, and the client, which logs the key events it receives
# itself, gets Ctrl+V once the compositor has given it the keyboard back, and pastes the
# clip. "brimlet copy ID --paste-into WINDOW" copies and says it did not paste: a window id
# means nothing here.
#   bash paste_after_copy_wayland.sh path/to/brimlet path/to/paste_target   (inside with-sway.sh)
source "$(dirname "${BASH_SOURCE[0]}")/e2e_common.sh" "$1"
target_program=$2
export QT_QPA_PLATFORM=wayland QT_WAYLAND_CLIENT_BUFFER_INTEGRATION=shm-only

logged() { grep -qxF -- "$2" "$1"; }
pasted() { grep -q "^pasted [0-9]* $2\$" "$1"; }
chords() { grep -E '^(ctrl|shift|alt)\+' "$1" || true; }
# Like xclip, wl-paste waits for the owner's answer without end.
clipboard_is() { [[ $(timeout 5 wl-paste --no-newline 2>/dev/null) == "$1" ]]; }
# The client let go of the keyboard: the panel, the only other window, has it.
client_inactive() { [[ $(tail -n 1 "$log") == inactive ]]; }

mkdir -p "$XDG_CONFIG_HOME/Brimlet"
printf '[General]\npasteAfterCopy=true\n' >"$XDG_CONFIG_HOME/Brimlet/Brimlet.conf"
"$brimlet" &
pid=$!
wait_for 10 test -S "$XDG_RUNTIME_DIR/me.zembrolastine.brimlet.socket" || fail "brimlet did not start"
probe=0
until [[ $probe -gt 0 ]] && wait_for 1 stored "probe $probe"; do
    ((probe < 20)) || fail "capture never started"
    probe=$((probe + 1))
    printf 'probe %s' "$probe" | wl-copy
done
printf 'older clip' | wl-copy
wait_for 10 stored 'older clip' || fail "the older copy was not stored"
printf 'newer clip' | wl-copy
wait_for 10 stored 'newer clip' || fail "the newer copy was not stored"

log=$work/client.log
: >"$log"
"$target_program" "$log" &
helpers+=($!)
wait_for 10 logged "$log" active || fail "the client did not get the keyboard"

"$brimlet" toggle || fail "brimlet toggle failed"
wait_for 10 client_inactive || fail "the panel did not take the keyboard"
wtype -k Down -k Return
wait_for 10 clipboard_is 'older clip' || fail "Return did not copy the second clip"
wait_for 10 pasted "$log" 'older clip' || fail "the client did not paste: $(tr '\n' ' ' <"$log")"
[[ $(chords "$log") == ctrl+v ]] || fail "the client received '$(chords "$log")', not ctrl+v"

newer=$("$brimlet" list | awk -F '\t' '$2 == "newer clip" { print $1 }')
status=0
"$brimlet" copy "$newer" --paste-into 0x400007 2>"$work/stderr" || status=$?
[[ $status == 1 && $(<"$work/stderr") == "brimlet: copied, but not pasted: this desktop does not name its windows by ID" ]] ||
    fail "copy --paste-into on Wayland exited $status: $(<"$work/stderr")"
wait_for 10 clipboard_is 'newer clip' || fail "copy --paste-into on Wayland did not copy"
[[ $(chords "$log") == ctrl+v ]] || fail "copy --paste-into on Wayland typed '$(chords "$log")'"
echo "paste after copying on Wayland: ok"
