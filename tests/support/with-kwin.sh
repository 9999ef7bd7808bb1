#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs one command against its own headless KWin with its own session bus, on which KDE's
# shortcut service (inside KWin) and the desktop portal (started by activation) answer.
# KWin runs as nobody when the caller is root, as CI is; the bus lets the caller in. The
# packaged binary carries a file capability that some containers refuse to exec: then a
# copy without it runs. Everything started here shares one process group, stopped at exit,
# so no activated portal stays behind.
set -euo pipefail
work=$(mktemp -d "${TMPDIR:-/tmp}/brimlet-kwin.XXXXXX")
chmod 0755 "$work"
mkdir -m 0700 "$work/kwin" "$work/runtime"
launch=()
if [[ $(id -u) -eq 0 ]]; then
    chown nobody:nogroup "$work/kwin"
    launch=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
fi

kwin=$(command -v kwin_wayland)
if ! "$kwin" --version >/dev/null 2>&1; then
    cp "$kwin" "$work/kwin_wayland"
    chmod 0755 "$work/kwin_wayland"
    kwin="$work/kwin_wayland"
fi

cat >"$work/bus.conf" <<CONFIG
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=$work/bus</listen>
  <auth>EXTERNAL</auth>
  <standard_session_servicedirs/>
  <policy context="default">
    <allow user="*"/>
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONFIG
chmod 0644 "$work/bus.conf"

# Inside the bus: KWin (as nobody under root) without the portal's variables; the session
# lasts until the group is stopped.
cat >"$work/session.sh" <<'SESSION'
#!/usr/bin/env bash
work=$1
shift
env -i PATH="$PATH" HOME="$work/kwin" XDG_RUNTIME_DIR="$work/kwin" DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS" \
    "$@" --virtual --socket kwin --width 1280 --height 800 --no-lockscreen >"$work/kwin.log" 2>&1 </dev/null &
echo $! >"$work/kwin.pid"
wait
SESSION
chmod 0755 "$work/session.sh"

group=""
cleanup() {
    if [[ -n $group ]]; then
        # Nothing in the session keeps state worth a clean exit, and KWin takes seconds
        # over one: the whole group goes at once.
        kill -KILL -- "-$group" 2>/dev/null || true
        wait "$group" 2>/dev/null || true
    fi
    # The document portal, started with the desktop portal, leaves its mount behind.
    # Once its daemon is gone the mount answers no stat, so it is let go of unasked.
    if grep -qF " $work/runtime/doc " /proc/self/mounts 2>/dev/null; then
        fusermount3 -uz "$work/runtime/doc" 2>/dev/null || umount -l "$work/runtime/doc" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

# The bus, and what it activates (the portal), run as the caller: the portal answers only
# callers whose process it can read.
mkdir -m 0700 "$work/home"
setsid env -i PATH="$PATH" HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" XDG_CURRENT_DESKTOP=KDE \
    QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY="$work/kwin/kwin" \
    dbus-run-session --config-file="$work/bus.conf" -- "$work/session.sh" "$work" "${launch[@]}" "$kwin" \
    >"$work/session.log" 2>&1 </dev/null &
group=$!

deadline=$((SECONDS + 20))
until [[ -S $work/kwin/kwin && -S $work/bus ]]; do
    if ! kill -0 "$group" 2>/dev/null || ((SECONDS >= deadline)); then
        echo "KWin did not start" >&2
        tail -n 20 "$work/session.log" "$work/kwin.log" >&2 2>/dev/null || true
        exit 1
    fi
    sleep 0.05
done

export XDG_RUNTIME_DIR="$work/runtime"
export WAYLAND_DISPLAY="$work/kwin/kwin"
export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/bus"
export XDG_CURRENT_DESKTOP=KDE
export BRIMLET_TEST_COMPOSITOR_PID
BRIMLET_TEST_COMPOSITOR_PID=$(cat "$work/kwin.pid" 2>/dev/null || true)
unset DISPLAY SWAYSOCK
"$@"
