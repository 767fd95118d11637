#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a Windows program under 64-bit Wine in the prefix given first, made on
# the first run. CTest starts tests side by side, and two Wines making the
# same prefix at once trip over each other, so making it takes a lock.
set -eu
# Console programs only: no window, and no offer to install Mono or Gecko.
export WINEPREFIX="$1" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
shift
wine=/usr/lib/wine/wine64
mkdir -p "$WINEPREFIX"
flock "$WINEPREFIX" sh -c '[ -e "$WINEPREFIX/system.reg" ] || "$1" wineboot --init >/dev/null 2>&1' sh "$wine"
exec "$wine" "$@"
