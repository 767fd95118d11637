#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command as a client of a private headless Wayland compositor, with its
# own runtime directory and D-Bus session and no X display to fall back on.
# Usage: under_weston.sh COMMAND [ARG...]
set -euo pipefail

# mktemp makes it mode 700, as Wayland wants of a runtime directory.
work=$(mktemp -d)
cleanup() {
    if [ -n "${weston:-}" ]; then
        kill "$weston" 2>/dev/null || true
        wait "$weston" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

export XDG_RUNTIME_DIR=$work
# The default name: the runtime directory is private, and a client that is
# given no WAYLAND_DISPLAY looks there.
socket=wayland-0
# A desktop of one colour with no panel, and no animation to catch half-way, so
# that a screenshot shows a window's pixels as they are.
cat >"$work/weston.ini" <<'END'
[shell]
background-image=
background-color=0xff204060
panel-position=none
locking=false
startup-animation=none
animation=none
close-animation=none
focus-animation=none
END
# --debug lets weston-screenshooter read the screen back and weston-debug the
# scene graph. Everything weston says goes to its log, so that the command's
# own output stays apart.
weston --config="$work/weston.ini" --backend=headless-backend.so --use-pixman --socket="$socket" \
    --width=1024 --height=768 --idle-time=0 --debug --log="$work/weston.log" \
    >"$work/weston.out" 2>&1 &
weston=$!
for _ in $(seq 200); do
    [ -S "$work/$socket" ] && break
    kill -0 "$weston" 2>/dev/null || break
    sleep 0.05
done
if [ ! -S "$work/$socket" ]; then
    cat "$work/weston.log" "$work/weston.out" >&2 2>/dev/null || true
    echo "weston did not start" >&2
    exit 1
fi

# A desktop session has a UTF-8 locale; without one, Qt 6.8 says so on stderr.
case "${LC_ALL:-${LC_CTYPE:-${LANG:-}}}" in
    *.UTF-8 | *.utf8) ;;
    *) export LC_ALL=C.UTF-8 ;;
esac
unset DISPLAY
export WAYLAND_DISPLAY=$socket
export QT_QPA_PLATFORM=wayland
status=0
dbus-run-session -- "$@" 2> >(grep -v 'Failed to set fd limit' >&2) || status=$?
if [ "$status" -ne 0 ]; then
    echo "--- weston's log" >&2
    cat "$work/weston.log" >&2
fi
exit "$status"
