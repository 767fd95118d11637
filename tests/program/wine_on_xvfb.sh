#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command beside a private X server and a fresh Wine prefix of its own,
# as a Windows desktop would give them to the program: Windows programs
# started by the command under $ZELTROVAN_WINE show their windows on that X
# server. The prefix is made anew, so that nothing of an earlier run is left.
# Usage: wine_on_xvfb.sh PREFIX COMMAND [ARG...]
set -euo pipefail

prefix=$1
shift
# The prefix is removed and made again: never a folder that holds more.
case "$prefix" in
    */wineprefix*) ;;
    *) echo "wine_on_xvfb.sh: the prefix must be a folder named wineprefix...: $prefix" >&2; exit 2 ;;
esac
work=$(mktemp -d)
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export ZELTROVAN_WINE=/usr/lib/wine/wine64
cleanup() {
    # Only this prefix's server, which the command's programs shared.
    /usr/lib/wine/wineserver64 -k 2>/dev/null || true
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 5 -noreset -nolisten tcp -screen 0 1280x1024x24 5>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.05
done
[ -s "$work/display" ] || { cat "$work/xvfb.log" >&2; echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(cat "$work/display")"

rm -rf "$WINEPREFIX"
mkdir -p "$WINEPREFIX"
"$ZELTROVAN_WINE" wineboot --init >/dev/null 2>&1
/usr/lib/wine/wineserver64 -w
"$@"
