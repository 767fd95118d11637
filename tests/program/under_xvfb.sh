#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command inside a private X server, D-Bus session and accessibility
# bus, the way a desktop session would give them to the program.
# Usage: under_xvfb.sh COMMAND [ARG...]
set -euo pipefail
. "$(dirname "$0")/private_xvfb.sh"

work=$(mktemp -d)
cleanup() {
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

start_private_xvfb "$work" 1920x1080x24
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=xcb
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export NO_AT_BRIDGE=0
# The desktop's settings kept in memory: the accessibility bus writes what a
# test switches on (a screen reader, say) into the settings, which the user's
# own session and the tests beside this one would otherwise read.
export GSETTINGS_BACKEND=memory

# at-spi-bus-launcher lives in /usr/libexec on Debian, /usr/lib/at-spi2-core on older Ubuntu.
launcher=$(command -v /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher | head -n1)
# The command starts once the accessibility bus answers: a property set
# before would be lost.
dbus-run-session -- bash -c '"$0" --launch-immediately &
    for _ in $(seq 200); do
        dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
            org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus | grep -q "boolean true" && break
        sleep 0.05
    done
    "${@}"' "$launcher" "$@" \
    2> >(grep -v -e 'Failed to set fd limit' -e 'Activating service' -e 'Successfully activated' \
             -e 'SpiRegistry daemon' >&2)
