#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The preview panel of the running application on a real X server: Control+Y shows the
# selected clip beside the history panel without taking the keyboard, the preview follows
# the arrow keys, resting the pointer on a row shows that row, moving away hides it, and
# the arrows and Return still copy the clip chosen. Runs under with-xvfb.sh.
source "$(dirname "${BASH_SOURCE[0]}")/e2e_common.sh" "$1"

panel() { xdotool search --onlyvisible --name '^Clipboard History$'; }
preview_shown() { xdotool search --onlyvisible --name '^Clip Preview$'; }
preview_hidden() { ! xdotool search --onlyvisible --name '^Clip Preview$'; }
focus_is_panel() { [[ $(xdotool getwindowfocus getwindowname) == "Clipboard History" ]]; }
# "x y width height" of the visible window with the title.
geometry_of() {
    xdotool search --onlyvisible --name "^$1\$" getwindowgeometry --shell |
        awk -F= '/^X=/{x=$2} /^Y=/{y=$2} /^WIDTH=/{w=$2} /^HEIGHT=/{h=$2} END{print x, y, w, h}'
}
preview_height_is_not() { read -r _ _ _ h < <(geometry_of 'Clip Preview') && [[ -n $h && $h != "$1" ]]; }

start_brimlet
# The newest clip runs over three lines, so its preview is taller than the others'.
for text in 'oldest text' 'middle text' $'newest text\nsecond line\nthird line'; do
    printf '%s' "$text" | xclip -selection clipboard 2>/dev/null
    wait_for 10 stored "${text%%$'\n'*}" || fail "'$text' was not stored"
done

# Open the panel with a second launch; it opens beside the pointer, which then moves
# clear of it.
xdotool mousemove 100 100
timeout 10 "$brimlet" || fail "the second copy did not exit cleanly"
wait_for 10 panel || fail "the history panel did not open"
wait_for 10 focus_is_panel || fail "the history panel does not have the keyboard"
read -r x y width height < <(geometry_of 'Clipboard History')
away_x=$((x + width + 200)) away_y=$((y + height + 200))
xdotool mousemove "$away_x" "$away_y"

# Control+Y: the keyboard preview of the selected clip; the panel keeps the keyboard.
xdotool key --clearmodifiers ctrl+y
wait_for 10 preview_shown || fail "Control+Y showed no preview"
focus_is_panel || fail "the preview took the keyboard"
read -r _ preview_y _ newest_height < <(geometry_of 'Clip Preview')
[[ $preview_y == "$y" ]] || fail "the keyboard preview's top is not level with the panel's"
# Down: the preview follows the selection to the one-line clip and stays up.
xdotool key --clearmodifiers Down
wait_for 10 preview_height_is_not "$newest_height" || fail "the keyboard preview did not follow the selection"
focus_is_panel || fail "the preview took the keyboard after Down"
xdotool key --clearmodifiers ctrl+y
wait_for 10 preview_hidden || fail "a second Control+Y did not hide the preview"

# Resting the pointer on a row shows its preview 18 above the pointer; leaving the panel
# hides it. The first row starts below the 9-point inset, the 34-point header and 6 points
# of spacing.
row_y=$((y + 9 + 34 + 6 + 36 + 18))
xdotool mousemove $((x + width / 2)) "$row_y"
wait_for 10 preview_shown || fail "resting on a row showed no preview"
focus_is_panel || fail "the hover preview took the keyboard"
read -r _ preview_y _ _ < <(geometry_of 'Clip Preview')
[[ $preview_y == $((row_y - 18)) ]] || fail "the hover preview's top is not 18 above the pointer"
xdotool mousemove "$away_x" "$away_y"
wait_for 10 preview_hidden || fail "leaving the row did not hide the preview"

# Hovering selected the second row: Up and Down keep it there and Return copies it back.
xdotool key --clearmodifiers Up Down Return
wait_for 10 clipboard_is 'middle text' || fail "Return did not copy the second clip"
wait_for 10 bash -c '! xdotool search --onlyvisible --name "^Clipboard History$"' || fail "the panel stayed open"
preview_hidden || fail "the preview outlived the panel"
echo "preview end-to-end: ok"
