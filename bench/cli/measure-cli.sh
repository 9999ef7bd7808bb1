#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Whole-process figures of the command line, median with min and max of N runs each:
# brimlet --version; brimlet list --json and plain list with 500 clips, with no copy
# running and with one running; the read-only commands through the running copy (list
# --search, get, get --json, status); brimlet copy until xclip -o returns the clip; list and
# status while another process holds the database's exclusive lock and a copy arrives every
# 200 ms (with the listing checked: the stored clips and the copies waiting in memory). With
# copyq on PATH, the same machine's copyq read 0 and copyq count.
# Usage: DISPLAY=:N bench/cli/measure-cli.sh path/to/brimlet [runs]   (Xvfb will do)
# Needs xclip, sqlite3 and python3.
set -euo pipefail
brimlet=$1
runs=${2:-30}
work=$(mktemp -d)
export XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/run QT_QPA_PLATFORM=xcb
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
database=$XDG_DATA_HOME/Brimlet/History.sqlite3
pid="" copyq_pid="" holder="" copier=""
trap 'for p in $copier $holder $pid $copyq_pid; do kill "$p" 2>/dev/null; done; wait 2>/dev/null; rm -rf "$work"' EXIT

# Runs the command line (a shell string) $runs times, after one warm-up run, and prints
# median, min and max wall time in milliseconds.
measure() {
    local label=$1 command=$2 times=() t0
    bash -c "$command" >/dev/null 2>&1 || true
    for _ in $(seq 1 "$runs"); do
        t0=$EPOCHREALTIME
        bash -c "$command" >/dev/null 2>&1
        times+=("$(awk -v a="$t0" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.1f", (b - a) * 1000 }')")
    done
    printf '%s\n' "${times[@]}" | sort -n | awk -v label="$label" \
        '{ v[NR] = $1 } END { printf "%-44s median %6s ms  min %6s  max %6s  (n=%d)\n", label, v[int((NR + 1) / 2)], v[1], v[NR], NR }'
}
# The same empty shell start, to subtract by eye.
measure "bash -c true (the harness itself)" "true"

# 500 clips: the schema from brimlet itself, the rows straight into the table, captured in
# the last hour (older ones would go at the running copy's first prune).
printf 'first clip' | "$brimlet" add >/dev/null
sqlite3 "$database" "WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < 500)
    INSERT INTO clips (id, kind, type, data, digest, title, detail, captured, pinned, source_app)
    SELECT upper(hex(randomblob(4)) || '-' || hex(randomblob(2)) || '-4' || substr(hex(randomblob(2)), 2) || '-A'
                 || substr(hex(randomblob(2)), 2) || '-' || hex(randomblob(6))),
           1, 'public.utf8-plain-text', CAST('history clip ' || i || ' with some copied text of moderate length' AS BLOB),
           randomblob(32), 'history clip ' || i || ' with some copied text of moderate length', '',
           strftime('%s', 'now') - 978307200 - 1000 + i,
           i % 50 = 0, 'org.example.editor' FROM n"
# A 16 MiB image (the largest clip kept); get streams the stored bytes whatever they are.
sqlite3 "$database" "INSERT INTO clips (id, kind, type, data, digest, title, detail, captured)
    VALUES ('0F8FAD5B-D9CB-469F-A165-70867728950E', 3, 'public.png', randomblob(16777216), randomblob(32),
            'PNG image', '', strftime('%s', 'now') - 978307200 - 2000)"
echo "clips: $("$brimlet" list | wc -l)"

measure "brimlet --version" "'$brimlet' --version"
measure "brimlet list --json, 500 clips, none running" "'$brimlet' list --json"
measure "brimlet list, 500 clips, none running" "'$brimlet' list"
measure "brimlet get of a 16 MiB image" "'$brimlet' get 0F8FAD5B-D9CB-469F-A165-70867728950E"
measure "brimlet status, none running" "'$brimlet' status"

"$brimlet" &
pid=$!
until [[ -S $XDG_RUNTIME_DIR/me.zembrolastine.brimlet.socket ]]; do sleep 0.05; done
echo "clips listed by the running copy: $("$brimlet" list | wc -l)"
measure "brimlet list --json, 500 clips, running" "'$brimlet' list --json"
measure "brimlet list, 500 clips, running" "'$brimlet' list"
measure "brimlet list --search, 500 clips, running" "'$brimlet' list --search 'clip 250 with'"
measure "brimlet status, running" "'$brimlet' status"
id=$("$brimlet" list --kind text --limit 1 | cut -f1)
measure "brimlet get of a text, running" "'$brimlet' get $id"
measure "brimlet get --json, running" "'$brimlet' get --json $id"
measure "brimlet get of a 16 MiB image, running" "'$brimlet' get 0F8FAD5B-D9CB-469F-A165-70867728950E"
measure "brimlet copy, then xclip -o returns it" "'$brimlet' copy $id && xclip -o -selection clipboard"
measure "xclip -o alone" "xclip -o -selection clipboard"

# A storage fault: another process holds the exclusive lock while a copy arrives every 200 ms.
python3 - "$database" "$work/locked" <<'EOF_PY' &
import sqlite3, sys, time
connection = sqlite3.connect(sys.argv[1], isolation_level=None)
connection.execute("BEGIN EXCLUSIVE")
open(sys.argv[2], "w").close()
time.sleep(600)
EOF_PY
holder=$!
until [[ -e $work/locked ]]; do sleep 0.05; done
(
    n=0
    while true; do
        n=$((n + 1))
        printf 'waiting copy %s' "$n" | xclip -selection clipboard >/dev/null 2>&1
        sleep 0.2
    done
) &
copier=$!
until "$brimlet" list --search 'waiting copy' | grep -q .; do sleep 0.05; done
listed=$("$brimlet" list)
echo "during the lock: $(grep -c $'\tWaiting copy\|\twaiting copy' <<<"$listed") waiting copies and" \
    "$(grep -c $'\thistory clip' <<<"$listed") stored clips listed; exit $("$brimlet" list >/dev/null; echo $?)"
measure "brimlet list, lock held, copy every 200 ms" "'$brimlet' list"
measure "brimlet status, lock held, copy every 200 ms" "'$brimlet' status"
kill $copier
wait $copier 2>/dev/null || true
copier=""
measure "brimlet list, 500 clips, lock held elsewhere" "'$brimlet' list"
measure "brimlet list --json, lock held elsewhere" "'$brimlet' list --json"
measure "brimlet status, lock held elsewhere" "'$brimlet' status"
"$brimlet" status | grep '^Storage:'
kill $holder
wait $holder 2>/dev/null || true
holder=""

if command -v copyq >/dev/null; then
    export COPYQ_SETTINGS_PATH=$work/copyq
    copyq --start-server >/dev/null 2>&1 &
    copyq_pid=$!
    for i in $(seq 1 200); do copyq count >/dev/null 2>&1 && break; sleep 0.05; done
    for i in $(seq 1 50); do copyq add "history clip $i with some copied text of moderate length" >/dev/null; done
    measure "copyq count (server running)" "copyq count"
    measure "copyq read 0 (server running)" "copyq read 0"
    measure "copyq --version" "copyq --version"
else
    echo "copyq not installed: no comparison"
fi
