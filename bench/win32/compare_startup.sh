#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows program against a bare Win32 window with as many controls, in
# one run under Wine on a private X server, and the size of the program as
# it ships, stripped.
# Usage: compare_startup.sh TIMER.exe PROGRAM.exe BARE.exe STRIP PREFIX [ROUNDS]
set -euo pipefail
timer=$1 program=$2 bare=$3 strip=$4 prefix=$5 rounds=${6:-20}
here=$(dirname "$0")

stripped=$(mktemp --suffix=.exe)
trap 'rm -f "$stripped"' EXIT
"$strip" -o "$stripped" "$program"
size=$(stat -c %s "$stripped")
awk -v size="$size" 'BEGIN { printf "the program stripped: %d bytes, %.2f MiB (target at most 1 MiB)\n", size, size / 1048576 }'

"$here/../../tests/program/wine_on_xvfb.sh" "$prefix" \
    bash -c '"$ZELTROVAN_WINE" "$@" </dev/null' sh "$timer" "$rounds" "$program" "$bare"
