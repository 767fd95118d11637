#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the program where no screen is to be had: with no display named at
# all, and with a DISPLAY and a WAYLAND_DISPLAY that nothing answers. Each time
# it must say so in one line on standard error and end with status 1, not abort
# with Qt's message and a core. A platform chosen explicitly is still Qt's.
# Usage: without_display.sh PROGRAM
set -euo pipefail

program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"
failures=0

# check WHAT COMMAND...: the command's status is the verdict.
check() {
    local what=$1
    shift
    if "$@"; then
        echo "ok    $what"
    else
        echo "FAIL  $what"
        failures=$((failures + 1))
    fi
}

# A display number that no X server here holds.
number=90
while [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ]; do
    number=$((number + 1))
done

# start SECONDS [-u NAME...] [NAME=VALUE...] -- [ARG...]: runs the program for
# at most SECONDS with only the given variables of those that choose a screen,
# and an empty runtime directory unless unset; sets status and the lines it wrote.
start() {
    local seconds=$1 assignments=()
    shift
    while [ "$1" != -- ]; do
        if [ "$1" = -u ]; then
            assignments+=("$1")
            shift
        fi
        assignments+=("$1")
        shift
    done
    shift
    status=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE \
        XDG_RUNTIME_DIR="$work/runtime" env "${assignments[@]}" \
        timeout "$seconds" "$program" "$@" </dev/null >"$work/out" 2>"$work/err" || status=$?
    lines=$(wc -l <"$work/err")
    said=$(cat "$work/err")
    printed=$(cat "$work/out")
}
needs_session='zeltrovan: serve una sessione grafica, ma nessun display risponde'

start 20 --
check "no display at all: status 1 (got $status)" test "$status" -eq 1
check "no display at all: one line, naming both variables (got $lines: $said)" \
    test "$lines:$said" = "1:$needs_session (WAYLAND_DISPLAY non impostata, DISPLAY non impostata)"
check "no display at all: nothing on standard output" test -z "$printed"

start 20 DISPLAY=":$number" WAYLAND_DISPLAY=nobody-here --
check "displays that do not answer: status 1 (got $status)" test "$status" -eq 1
check "displays that do not answer: one line, with their names (got $lines: $said)" \
    test "$lines:$said" = "1:$needs_session (WAYLAND_DISPLAY=nobody-here, DISPLAY=:$number)"

# A variable set but empty counts as unset, here a refusal like any other and
# not Qt's abort. Without a runtime directory no Wayland socket can be named,
# and a connection handed down must be an open socket.
for case in "empty QT_QPA_PLATFORM:QT_QPA_PLATFORM=" "empty DISPLAY:DISPLAY=" \
    "empty WAYLAND_DISPLAY:WAYLAND_DISPLAY=" \
    "WAYLAND_DISPLAY without XDG_RUNTIME_DIR:-u XDG_RUNTIME_DIR WAYLAND_DISPLAY=wayland-0" \
    "WAYLAND_SOCKET that is no socket:WAYLAND_SOCKET=0"; do
    what=${case%%:*}
    read -ra variables <<<"${case#*:}"
    start 20 "${variables[@]}" --
    check "$what: status 1 (got $status)" test "$status" -eq 1
    check "$what: the one line (got $lines: $said)" \
        test "$lines:${said%% (*}" = "1:$needs_session"
done

# Offscreen, the program runs until timeout stops it (status 124).
for platform in "QT_QPA_PLATFORM=offscreen --" "-- -platform offscreen" "-- --platform offscreen"; do
    read -ra arguments <<<"$platform"
    start 2 "${arguments[@]}"
    what=${platform#-- }
    check "${what% --} is honoured: still running after 2 s (status $status: $said)" \
        test "$status" -eq 124
done

if [ "$failures" -ne 0 ]; then
    echo "$failures failed"
    exit 1
fi
echo "all passed"
