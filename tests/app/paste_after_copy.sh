#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# "Paste after copying" in the running application under a real window manager: a client
# window has the keyboard, the hot key opens the history over it, Down and Return copy the
# second clip, and the client receives the paste keys its kind of program uses and pastes
# the clip. Terminals by WM_CLASS get Ctrl+Shift+V; xterm gets Shift+Insert and pastes the
# clip from the primary selection, not what was selected before. Nothing is typed with the
# switch off, nor when the client closed while the panel was open.
#   bash paste_after_copy.sh path/to/brimlet path/to/paste_target on|off   (inside with-xvfb.sh, with-openbox.sh)
# "on" runs the window classes and the closed window with the switch on, "off" the switch off.
source "$(dirname "${BASH_SOURCE[0]}")/e2e_common.sh" "$1"
target_program=$2 switch=$3

panel_focused() { [[ $(xdotool getactivewindow getwindowname 2>/dev/null) == "Clipboard History" ]]; }
panel_hidden() { ! xdotool search --onlyvisible --name '^Clipboard History$'; }
# What a failed wait for the panel found, to tell a panel never shown from one left unfocused.
panel_state() {
    local active mapped running=no
    active=$(xdotool getactivewindow getwindowname 2>&1 || true)
    mapped=$(xdotool search --onlyvisible --name '^Clipboard History$' 2>/dev/null | wc -l)
    kill -0 "$pid" 2>/dev/null && running=yes
    echo "active window: '$active', panels shown: $mapped, brimlet running: $running"
}
logged() { grep -qxF -- "$2" "$1"; }
pasted() { grep -q "^pasted [0-9]* $2\$" "$1"; }
# Lines a client logged that name a chord with a modifier (what a paste would be).
chords() { grep -E '^(ctrl|shift|alt)\+' "$1" || true; }

mkdir -p "$XDG_CONFIG_HOME/Brimlet"
printf '[General]\npasteAfterCopy=%s\n' "$([[ $switch == on ]] && echo true || echo false)" \
    >"$XDG_CONFIG_HOME/Brimlet/Brimlet.conf"

# Starts a client with this WM_CLASS and returns once it has the keyboard; sets $client_log.
start_client() {
    client_log=$work/client-$1-${#helpers[@]}.log
    : >"$client_log"
    RESOURCE_NAME=$1 "$target_program" "$client_log" "$2" &
    helpers+=($!)
    client_pid=$!
    wait_for 10 logged "$client_log" active || fail "the $1 client did not get the keyboard"
    wait_for 10 bash -c '[[ $(xdotool getactivewindow getwindowname) == "Paste Target" ]]' ||
        fail "the $1 client is not the active window"
}
stop_client() {
    kill "$client_pid" 2>/dev/null || true
    wait "$client_pid" 2>/dev/null || true
}

# Opens the history with the hot key and copies the second clip with Down and Return.
copy_second() {
    xdotool key --clearmodifiers super+shift+v
    wait_for 10 panel_focused || fail "the hot key did not open the panel ($(panel_state))"
    xdotool key --clearmodifiers Down Return
    wait_for 10 clipboard_is "$1" || fail "Return did not copy '$1'"
    wait_for 10 panel_hidden || fail "the panel stayed open"
}

# Types a plain key (x unless given) into the active client: once it is logged, any paste
# typed before it has been logged too.
mark() {
    local key=${2:-x}
    wait_for 10 logged "$1" active || fail "the client did not get the keyboard back"
    xdotool key --clearmodifiers "$key"
    wait_for 10 logged "$1" "$key" || fail "the client did not receive the marker key"
}

# The ID of the clip with this title.
id_of() { "$brimlet" list | awk -F '\t' -v title="$1" '$2 == title { print $1 }'; }
# Copies the clip with this title from the command line, pasting into the window given;
# sets $status and $said (what it wrote on stderr).
copy_into() {
    status=0
    "$brimlet" copy "$(id_of "$1")" --paste-into "$2" 2>"$work/stderr" || status=$?
    said=$(<"$work/stderr")
}

start_brimlet
printf 'older clip' | xclip -selection clipboard 2>/dev/null
wait_for 10 stored 'older clip' || fail "the older copy was not stored"
printf 'newer clip' | xclip -selection clipboard 2>/dev/null
wait_for 10 stored 'newer clip' || fail "the newer copy was not stored"
# Each copy moves the copied clip to the top, so the second row alternates.
second='older clip' other='newer clip'
next_second() { local t=$second; second=$other other=$t; }

if [[ $switch == off ]]; then
    # The copy is made and nothing is typed.
    start_client editor PasteTarget
    copy_second "$second"
    mark "$client_log"
    [[ -z $(chords "$client_log") ]] || fail "a paste was typed with the switch off: $(chords "$client_log")"
    # Nor from the command line, which copies and says why it did not paste.
    copy_into "$other" "$(xdotool getactivewindow)"
    [[ $status == 1 ]] || fail "copy --paste-into with the switch off exited $status"
    [[ $said == "brimlet: copied, but not pasted: \"Paste after copying\" is off in Brimlet's settings" ]] ||
        fail "copy --paste-into with the switch off said: $said"
    wait_for 10 clipboard_is "$other" || fail "copy --paste-into with the switch off did not copy"
    mark "$client_log" y
    [[ -z $(chords "$client_log") ]] || fail "a paste was typed with the switch off: $(chords "$client_log")"
    echo "paste after copying, switched off: ok"
    exit 0
fi

# instance, class, the chord the client must receive
for variant in "editor PasteTarget ctrl+v" "gnome-terminal-server Gnome-terminal ctrl+shift+v" \
    "kitty kitty ctrl+shift+v" "Alacritty Alacritty ctrl+shift+v" "xterm XTerm shift+ins"; do
    read -r instance class chord <<<"$variant"
    # What was selected before must not be what xterm pastes.
    printf 'previous selection' | xclip -selection primary 2>/dev/null
    start_client "$instance" "$class"
    copy_second "$second"
    wait_for 10 pasted "$client_log" "$second" || fail "$instance did not paste '$second': $(tr '\n' ' ' <"$client_log")"
    [[ $(chords "$client_log") == "$chord" ]] || fail "$instance received '$(chords "$client_log")', not $chord"
    stop_client
    next_second
done

# From the command line, into the window named by its id, while the panel is closed.
start_client editor PasteTarget
copy_into "$second" "$(xdotool getactivewindow)"
[[ $status == 0 && -z $said ]] || fail "copy --paste-into exited $status: $said"
wait_for 10 clipboard_is "$second" || fail "copy --paste-into did not copy '$second'"
wait_for 10 pasted "$client_log" "$second" || fail "copy --paste-into did not paste: $(tr '\n' ' ' <"$client_log")"
[[ $(chords "$client_log") == ctrl+v ]] || fail "copy --paste-into typed '$(chords "$client_log")', not ctrl+v"
next_second
# A window id that names no window: the clip is copied and the command says it did not paste.
copy_into "$second" 0x7fffff1
[[ $status == 1 && $said == "brimlet: copied, but not pasted: no window has this ID, or it closed" ]] ||
    fail "copy --paste-into a missing window exited $status: $said"
wait_for 10 clipboard_is "$second" || fail "copy --paste-into a missing window did not copy '$second'"
next_second
stop_client

# The previous window closed while the panel was open: the window that gets the keyboard
# instead receives nothing.
start_client bystander PasteTarget
bystander_log=$client_log
start_client closing PasteTarget
xdotool key --clearmodifiers super+shift+v
wait_for 10 panel_focused || fail "the hot key did not open the panel ($(panel_state))"
stop_client
xdotool key --clearmodifiers Down Return
wait_for 10 clipboard_is "$second" || fail "Return did not copy '$second'"
wait_for 10 panel_hidden || fail "the panel stayed open"
next_second
xdotool windowactivate --sync "$(xdotool search --name '^Paste Target$' | head -n 1)"
mark "$bystander_log"
[[ -z $(chords "$bystander_log") ]] || fail "a paste went to another window: $(chords "$bystander_log")"

echo "paste after copying: ok"
