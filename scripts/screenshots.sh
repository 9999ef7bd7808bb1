#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Takes PNG screenshots of Brimlet on a private X server with a real window manager
# (openbox) and tray host (tint2): a history with text, link, image, file and pinned clips,
# the panel opened from the tray, a search, the tray menu, a preview, the confirmation
# before clearing and the settings window. The style follows the environment, e.g.
#   QT_STYLE_OVERRIDE=Adwaita-Dark bash scripts/screenshots.sh build docs/screenshots/adwaita-dark
#   QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark bash scripts/screenshots.sh ...
#   bash scripts/screenshots.sh [build-dir] [output-dir]
# Needs: xvfb openbox tint2 imagemagick xclip xdotool sqlite3 (scripts/install-deps.sh --tools).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
out=${2:-build/screenshots}
brimlet=$build/src/app/brimlet
[[ -x $brimlet ]] || { echo "build $brimlet first" >&2; exit 1; }
mkdir -p "$out"
out=$(cd "$out" && pwd)

work=$(mktemp -d)
export XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/run
mkdir -p "$XDG_RUNTIME_DIR" "$work/files" && chmod 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=xcb
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

wait_for() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@" >/dev/null 2>&1; do
        ((SECONDS < deadline)) || { echo "timed out: $*" >&2; exit 1; }
        sleep 0.1
    done
}

fifo=$work/display
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$fifo" 2>/dev/null &
pids+=($!)
read -r -t 20 number <"$fifo"
export DISPLAY=":$number"

openbox >/dev/null 2>&1 &
pids+=($!)
wait_for 10 xprop -root _NET_SUPPORTING_WM_CHECK
tint2 >/dev/null 2>&1 &
pids+=($!)
wait_for 10 xdotool search --class tint2
# A desktop behind the panel, so its rounded corners show (display sets it and says 1).
convert -size 1280x800 gradient:'#5b7fa6-#c9d6e3' "$work/wallpaper.png"
display -window root "$work/wallpaper.png" 2>/dev/null || true

"$brimlet" &
pids+=($!)
wait_for 10 test -S "$XDG_RUNTIME_DIR/me.zembrolastine.brimlet.socket"
database=$XDG_DATA_HOME/Brimlet/History.sqlite3
stored() { [[ $(sqlite3 -cmd ".timeout 5000" "$database" "SELECT count(*) FROM clips") -ge $1 ]]; }

copy() { xclip -selection clipboard "$@" 2>/dev/null; }
# What is on the clipboard while Brimlet starts is not recorded; a stored probe copy
# shows that capture runs. The probe is removed again.
probe_stored() { [[ $(sqlite3 -cmd ".timeout 5000" "$database" "SELECT count(*) FROM clips WHERE title = 'probe $1'") == 1 ]]; }
for probe in $(seq 1 20); do
    printf 'probe %s' "$probe" | copy
    deadline=$((SECONDS + 1))
    until probe_stored "$probe" || ((SECONDS >= deadline)); do sleep 0.05; done
    probe_stored "$probe" && break
done
sqlite3 -cmd ".timeout 5000" "$database" "DELETE FROM clips WHERE title LIKE 'probe %'"
n=0
copied() { n=$((n + 1)); wait_for 10 stored "$n"; }

printf 'Meeting notes: ship the tray build on Friday' | copy; copied
printf 'https://www.debian.org/releases/bookworm/' | copy -t text/uri-list; copied
convert -size 480x300 gradient:'#ff9966-#ff5e62' -fill white -draw 'circle 240,150 240,60' "$work/sunset.png"
copy -t image/png -i "$work/sunset.png"; copied
# A copied file is kept as its path (text); file clips come from drops, so this one is
# stored the way a drop stores it.
python3 - "$database" <<'PY'
import hashlib, sqlite3, sys, time, uuid
path = b"/home/user/Documents/Quarterly report.pdf"
kind, kind_type = 4, b"public.file-url"
digest = hashlib.sha256(bytes([kind]) + kind_type + b"\0" + path).digest()
with sqlite3.connect(sys.argv[1]) as db:
    db.execute("INSERT INTO clips (id, kind, type, data, digest, title, detail, captured, pinned)"
               " VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0)",
               (str(uuid.uuid4()).upper(), kind, kind_type.decode(), path, digest,
                "Quarterly report.pdf", "/home/user/Documents", time.time() - 978307200))
PY
n=$((n + 1))
printf 'ssh deploy@build-01.example.net' | copy; copied
printf 'SELECT title, kind FROM clips ORDER BY last_used DESC;' | copy; copied
printf 'Wi-Fi: Guest network, see the printed card' | copy; copied
sqlite3 -cmd ".timeout 5000" "$database" "UPDATE clips SET pinned = 1 WHERE title LIKE 'ssh deploy%' OR title LIKE 'Meeting notes%'"

panel_visible() { xdotool search --onlyvisible --name '^Clipboard History$'; }
shoot() {
    # Let the panel paint (thumbnails load off the main thread).
    sleep 0.6
    import -window root "$out/$1-full.png"
    local geometry
    geometry=$(xdotool search --onlyvisible --name '^Clipboard History$' getwindowgeometry --shell | tr '\n' ' ')
    eval "$geometry"
    local margin=28
    convert "$out/$1-full.png" -crop "$((WIDTH + 2 * margin))x$((HEIGHT + 2 * margin))+$((X - margin))+$((Y - margin))" \
        +repage "$out/$1.png"
}

# The tray icon (the application's only window at first) opens the history on a click.
# Platform themes may add hidden helper windows of their own: the icon is the one the tray
# gave a tray-sized place.
tray_icon() {
    local w
    for w in $(xdotool search --classname brimlet); do
        eval "$(xdotool getwindowgeometry --shell "$w")"
        ((WIDTH >= 16 && WIDTH <= 64 && Y > 600)) && echo "$w" && return 0
    done
    return 1
}
wait_for 10 tray_icon
eval "$(xdotool getwindowgeometry --shell "$(tray_icon)")"
tray_x=$((X + WIDTH / 2)) tray_y=$((Y + HEIGHT / 2))
xdotool mousemove "$tray_x" "$tray_y" click 1
wait_for 10 panel_visible
shoot history-panel

xdotool type --delay 40 'report'
shoot history-search
xdotool key ctrl+a BackSpace
xdotool type --delay 40 'no such clip'
shoot history-no-match
xdotool key Escape

# The tray menu on a right click.
xdotool mousemove "$tray_x" "$tray_y" click 3
sleep 0.6
import -window root "$out/tray-menu-full.png"
convert "$out/tray-menu-full.png" -gravity southeast -crop 420x260+0+0 +repage "$out/tray-menu.png"
xdotool key Escape

# Opening the application again shows the running copy's history.
"$brimlet"
wait_for 10 panel_visible

# The preview beside the panel, for the row under the pointer.
eval "$(xdotool search --onlyvisible --name '^Clipboard History$' getwindowgeometry --shell)"
panel_x=$X panel_y=$Y panel_w=$WIDTH panel_h=$HEIGHT
xdotool mousemove $((panel_x + panel_w / 2)) $((panel_y + 96))
preview_visible() { xdotool search --onlyvisible --name '^Clip Preview$'; }
wait_for 10 preview_visible
sleep 0.6
import -window root "$out/preview-full.png"
eval "$(xdotool getwindowgeometry --shell "$(preview_visible | head -n 1)")"
left=$((X < panel_x ? X : panel_x)) right=$((X + WIDTH > panel_x + panel_w ? X + WIDTH : panel_x + panel_w))
convert "$out/preview-full.png" -crop "$((right - left + 56))x$((panel_h + 56))+$((left - 28))+$((panel_y - 28))" \
    +repage "$out/history-preview.png"
rm -f "$out/preview-full.png"

# The confirmation before clearing, inside the panel (actions menu, third item).
xdotool mousemove $((panel_x + panel_w - 24)) $((panel_y + 24)) click 1
sleep 0.4
xdotool key Down Down Down Return
shoot clear-sheet
xdotool key Escape

# The settings window, from the panel's Ctrl+,.
xdotool key ctrl+comma
settings_visible() { xdotool search --onlyvisible --name '^Brimlet Settings$'; }
wait_for 10 settings_visible
sleep 0.8
import -window root "$out/settings-full.png"
eval "$(xdotool getwindowgeometry --shell "$(settings_visible | head -n 1)")"
convert "$out/settings-full.png" -crop "$((WIDTH + 8))x$((HEIGHT + 40))+$((X - 4))+$((Y - 32))" +repage \
    "$out/settings.png"
rm -f "$out"/*-full.png
echo "screenshots in $out"
