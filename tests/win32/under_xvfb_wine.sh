#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a Windows program that opens windows under Wine, in the prefix given
# first, on a private X server of its own; the loader is Wine's 64-bit one
# unless given after the prefix.
# Usage: under_xvfb_wine.sh PREFIX [--loader LOADER] PROGRAM [ARG...]
set -eu
export WINEPREFIX="$1" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
shift
wine=/usr/lib/wine/wine64
if [ "${1:-}" = --loader ]; then
    wine=$2
    shift 2
fi
work=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
Xvfb -displayfd 5 -nolisten tcp -screen 0 1920x1200x24 5>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.05
done
[ -s "$work/display" ] || { cat "$work/xvfb.log" >&2; echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(cat "$work/display")"
mkdir -p "$WINEPREFIX"
flock "$WINEPREFIX" sh -c '[ -e "$WINEPREFIX/system.reg" ] || "$1" wineboot --init >/dev/null 2>&1' sh "$wine"
"$wine" "$@"
