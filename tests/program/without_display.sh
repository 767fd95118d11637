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

# start SECONDS [NAME=VALUE...] -- [ARG...]: runs the program for at most
# SECONDS with only the given variables of those that choose a screen, and an
# empty runtime directory; sets status and the lines it wrote.
start() {
    local seconds=$1 assignments=()
    shift
    while [ "$1" != -- ]; do
        assignments+=("$1")
        shift
    done
    shift
    status=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE \
        XDG_RUNTIME_DIR="$work/runtime" "${assignments[@]}" \
        timeout "$seconds" "$program" "$@" >"$work/out" 2>"$work/err" || status=$?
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

# Offscreen, the program runs until timeout stops it (status 124).
start 2 QT_QPA_PLATFORM=offscreen --
check "QT_QPA_PLATFORM is honoured: still running after 2 s (status $status)" \
    test "$status" -eq 124
start 2 -- -platform offscreen
check "-platform is honoured: still running after 2 s (status $status)" test "$status" -eq 124

if [ "$failures" -ne 0 ]; then
    echo "$failures failed"
    exit 1
fi
echo "all passed"
