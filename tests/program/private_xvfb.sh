# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the scripts that run tests on an X server of their own:
# start_private_xvfb WORK SIZE starts Xvfb on the first free display, with
# its log in WORK, and exports DISPLAY; the caller kills $xvfb when done.
start_private_xvfb() {
    local work=$1 size=$2
    Xvfb -displayfd 5 -noreset -nolisten tcp -screen 0 "$size" 5>"$work/display" 2>"$work/xvfb.log" &
    xvfb=$!
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        sleep 0.05
    done
    [ -s "$work/display" ] || { cat "$work/xvfb.log" >&2; echo "Xvfb did not start" >&2; exit 1; }
    export DISPLAY=":$(cat "$work/display")"
}
