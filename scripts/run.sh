#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds the release preset and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."

# Said before anything is installed or built, not by the program once the
# build is done: the same rule, and nothing it needs that Debian lacks.
if ! scripts/display_answers.pl; then
    echo "$0 opens the program's window, which needs a graphical session, but no display answers (WAYLAND_DISPLAY=${WAYLAND_DISPLAY:-}, DISPLAY=${DISPLAY:-}): run it on the desktop." >&2
    exit 1
fi

scripts/setup.sh run "$0"
cmake --preset release >/dev/null
cmake --build --preset release
exec build/release/app/zeltrovan
