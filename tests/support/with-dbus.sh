#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs one command on a private session bus of its own. The bus activates nothing, so
# only the services the test starts itself (a scripted portal) are on it, never the
# machine's real portal.
set -euo pipefail
dir=$(mktemp -d)
cat >"$dir/bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=$dir</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
fifo="$dir/address"
mkfifo "$fifo"
dbus-daemon --config-file="$dir/bus.conf" --nofork --print-address=3 3>"$fifo" &
bus=$!
trap 'kill $bus 2>/dev/null; wait $bus 2>/dev/null; rm -rf "$dir"' EXIT
read -r -t 20 address <"$fifo" || { echo "dbus-daemon did not start" >&2; exit 1; }
export DBUS_SESSION_BUS_ADDRESS="$address"
"$@"
