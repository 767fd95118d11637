#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds the release preset and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."

# Said before anything is installed or built, not by the program once the
# build is done: the same rule, and nothing it needs that Debian lacks.
answer=0
scripts/display_answers.pl || answer=$?
case $answer in
    0) ;;
    2)
        echo "$0 opens the program's window, but the display refuses this user (DISPLAY=${DISPLAY:-}): run it as yourself, on the desktop (it calls sudo itself for the install)." >&2
        exit 1
        ;;
    3)
        echo "$0 opens the program's window, but the display has no screen of that number (DISPLAY=${DISPLAY:-}): run it on the desktop." >&2
        exit 1
        ;;
    *)
        echo "$0 opens the program's window, which needs a graphical session, but no display answers (WAYLAND_DISPLAY=${WAYLAND_DISPLAY:-}, DISPLAY=${DISPLAY:-}): run it on the desktop." >&2
        exit 1
        ;;
esac

scripts/setup.sh run "$0"
cmake --preset release >/dev/null
cmake --build --preset release
exec build/release/app/zeltrovan
