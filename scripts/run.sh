#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds the release preset and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."

# Said before anything is installed or built, not by Qt once the build is done.
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-}" ]; then
    echo "$0 opens the program's window, which needs a graphical session, but neither DISPLAY nor WAYLAND_DISPLAY is set." >&2
    exit 1
fi

scripts/setup.sh run
cmake --preset release >/dev/null
cmake --build --preset release
exec build/release/app/zeltrovan
