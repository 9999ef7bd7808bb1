#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What the running application loses under storage faults, and how soon it stores again.
# For each fault, a copy is made with xclip every half second while the fault lasts and
# for a while after it; the script reports the copies made during and after the fault
# that never reached the database, and the time from the fault clearing (for a deleted or
# replaced file: from the fault itself) to the first of them stored.
# Faults: an exclusive lock held 2 s, a read transaction held 4 s, the folder made
# unwritable for 4 s (a read-only bind mount over it, which binds root too), the disk full
# for 4 s (the folder is a 16 MiB tmpfs, filled up), the database deleted, and the
# database replaced by a file that is no database.
# Usage: DISPLAY=:N bench/app/measure-faults.sh path/to/brimlet [fault...]
# Needs root (mount), xclip, sqlite3.
set -euo pipefail
brimlet=$1
shift
faults=("$@")
((${#faults[@]})) || faults=(lock read-transaction unwritable disk-full deleted replaced)
work=$(mktemp -d)
export XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/run QT_QPA_PLATFORM=xcb
folder=$XDG_DATA_HOME/Brimlet
database=$folder/History.sqlite3
mkdir -p "$folder" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
mount -t tmpfs -o size=16m,mode=0700 tmpfs "$folder"
pid="" holder="" copier=""
cleanup() {
    for p in $copier $holder $pid; do kill "$p" 2>/dev/null || true; done
    wait 2>/dev/null || true
    while mountpoint -q "$folder"; do umount "$folder"; done
    rm -rf "$work"
}
trap cleanup EXIT

now() { echo "$EPOCHREALTIME"; }
millis() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.0f", (b - a) * 1000 }'; }
# Rows whose title starts with the prefix, read without creating or locking for long.
stored() {
    sqlite3 -readonly -cmd ".timeout 300" "$database" "SELECT count(*) FROM clips WHERE title LIKE '$1 %'" \
        2>/dev/null || echo 0
}
copy() { printf "%s" "$1" | xclip -selection clipboard >/dev/null 2>&1; }
# Copies "<prefix> <n>" every half second for the given seconds, in the background.
copies() {
    local prefix=$1 seconds=$2
    (
        local n=0 end
        end=$(awk -v t="$EPOCHREALTIME" -v s="$seconds" 'BEGIN { printf "%.3f", t + s }')
        while awk -v t="$EPOCHREALTIME" -v e="$end" 'BEGIN { exit !(t < e) }'; do
            n=$((n + 1))
            copy "$prefix $n"
            echo "$n" >"$work/$prefix.count"
            sleep 0.5
        done
    ) &
    copier=$!
}
made() { cat "$work/$1.count" 2>/dev/null || echo 0; }

launch() {
    "$brimlet" &
    pid=$!
    # Content there at launch is never captured: copy until one is stored.
    local n=0
    until [[ $(stored ready) -ge 1 ]]; do
        n=$((n + 1))
        copy "ready $n"
        sleep 0.3
    done
}

stop() {
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    pid=""
}

start_fault() {
    case $1 in
    lock)
        { echo "BEGIN EXCLUSIVE;"; sleep 2; echo "COMMIT;"; } | sqlite3 "$database" &
        holder=$!
        sleep 0.2
        ;;
    read-transaction)
        { echo "BEGIN; SELECT count(*) FROM clips;"; sleep 4; echo "COMMIT;"; } | sqlite3 "$database" >/dev/null &
        holder=$!
        sleep 0.2
        ;;
    unwritable) mount --bind "$folder" "$folder" && mount -o remount,ro,bind "$folder" ;;
    disk-full) dd if=/dev/zero of="$folder/filler" bs=64k 2>/dev/null || true ;;
    deleted) rm -f "$database" "$database-journal" ;;
    replaced)
        head -c 65536 /dev/urandom >"$folder/replacement"
        mv "$folder/replacement" "$database"
        ;;
    esac
}

clear_fault() {
    case $1 in
    lock | read-transaction)
        wait "$holder" || true
        holder=""
        ;;
    unwritable) umount "$folder" ;;
    disk-full) rm -f "$folder/filler" ;;
    deleted | replaced) ;;
    esac
}

fault_seconds() {
    case $1 in
    lock) echo 2 ;;
    read-transaction | unwritable | disk-full) echo 4 ;;
    *) echo 0 ;;
    esac
}

printf '%-17s %7s %5s %7s %5s %14s\n' fault during lost after lost "first stored"
for fault in "${faults[@]}"; do
    launch
    during=$fault-during after=$fault-after
    seconds=$(fault_seconds "$fault")
    start_fault "$fault"
    if ((seconds > 0)); then
        copies "$during" "$seconds"
        wait "$copier"
        copier=""
    fi
    clear_fault "$fault"
    cleared=$(now)
    copies "$after" 5
    first=""
    until [[ -n $first ]]; do
        if (($(stored "$during") + $(stored "$after") > 0)); then
            first=$(millis "$cleared" "$(now)")
        elif (($(millis "$cleared" "$(now)") > 30000)); then
            first="none in 30 s"
        fi
        sleep 0.02
    done
    wait "$copier"
    copier=""
    # What waited in memory has had time to reach the file.
    deadline=$(($(date +%s) + 15))
    while (($(date +%s) < deadline)) && (($(stored "$during") < $(made "$during") || $(stored "$after") < $(made "$after"))); do
        sleep 0.2
    done
    printf '%-17s %7s %5s %7s %5s %11s ms\n' "$fault" "$(made "$during")" $(($(made "$during") - $(stored "$during"))) \
        "$(made "$after")" $(($(made "$after") - $(stored "$after"))) "$first"
    stop
    rm -f "$folder"/History.sqlite3* "$folder/filler"
done
