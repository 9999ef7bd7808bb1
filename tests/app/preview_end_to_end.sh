#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The preview panel of the running application on a real X server: Control+Y shows the
# selected clip beside the history panel without taking the keyboard, the preview follows
# the arrow keys, resting the pointer on a row shows that row, moving away hides it, and
# the arrows and Return still copy the clip chosen. Runs under with-xvfb.sh.
set -euo pipefail
brimlet=$1
work=$(mktemp -d)
export XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/run
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=xcb
database=$XDG_DATA_HOME/Brimlet/History.sqlite3
pid=""
cleanup() {
    if [[ -n $pid ]]; then
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
# Runs the command until it succeeds or the deadline (seconds) passes.
wait_for() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@" >/dev/null 2>&1; do
        ((SECONDS < deadline)) || return 1
        sleep 0.05
    done
}
stored() { [[ $(sqlite3 "$database" "SELECT count(*) FROM clips WHERE title = '$1'") == 1 ]]; }
panel() { xdotool search --onlyvisible --name '^Clipboard History$'; }
preview_shown() { xdotool search --onlyvisible --name '^Clip Preview$'; }
preview_hidden() { ! xdotool search --onlyvisible --name '^Clip Preview$'; }
focus_is_panel() { [[ $(xdotool getwindowfocus getwindowname) == "Clipboard History" ]]; }
clipboard_is() { [[ $(xclip -o -selection clipboard) == "$1" ]]; }

"$brimlet" &
pid=$!
wait_for 10 test -S "$XDG_RUNTIME_DIR/me.zembrolastine.brimlet.socket" || fail "brimlet did not start"
for text in 'oldest text' 'middle text' 'newest text'; do
    printf '%s' "$text" | xclip -selection clipboard 2>/dev/null
    wait_for 10 stored "$text" || fail "'$text' was not stored"
done

# Park the pointer away from where the panel opens, then open it with a second launch.
xdotool mousemove 1200 780
timeout 10 "$brimlet" || fail "the second copy did not exit cleanly"
wait_for 10 panel || fail "the history panel did not open"
wait_for 10 focus_is_panel || fail "the history panel does not have the keyboard"

# Control+Y: the keyboard preview of the selected clip; the panel keeps the keyboard.
xdotool key --clearmodifiers ctrl+y
wait_for 10 preview_shown || fail "Control+Y showed no preview"
focus_is_panel || fail "the preview took the keyboard"
xdotool key --clearmodifiers Down
sleep 0.3
preview_shown >/dev/null || fail "the keyboard preview did not stay while the selection moved"
focus_is_panel || fail "the preview took the keyboard after Down"
xdotool key --clearmodifiers ctrl+y
wait_for 10 preview_hidden || fail "a second Control+Y did not hide the preview"

# Resting the pointer on a row shows its preview; leaving the panel hides it.
read -r x y width height < <(xdotool search --onlyvisible --name '^Clipboard History$' getwindowgeometry --shell |
    awk -F= '/^X=/{x=$2} /^Y=/{y=$2} /^WIDTH=/{w=$2} /^HEIGHT=/{h=$2} END{print x, y, w, h}')
# The first row starts below the 9-point inset, the 34-point header and 6 points of spacing.
xdotool mousemove $((x + width / 2)) $((y + 9 + 34 + 6 + 36 + 18))
wait_for 10 preview_shown || fail "resting on a row showed no preview"
focus_is_panel || fail "the hover preview took the keyboard"
xdotool mousemove 1200 780
wait_for 10 preview_hidden || fail "leaving the row did not hide the preview"

# Hovering selected the second row: Up and Down keep it there and Return copies it back.
xdotool key --clearmodifiers Up Down Return
wait_for 10 clipboard_is 'middle text' || fail "Return did not copy the second clip"
wait_for 10 bash -c '! xdotool search --onlyvisible --name "^Clipboard History$"' || fail "the panel stayed open"
preview_hidden || fail "the preview outlived the panel"
echo "preview end-to-end: ok"
