#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders docs/zeltrovan.png, the README's picture: the window after the
# example network was calculated, taken while the program is driven for real.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh test "$0"
cmake --preset dev >/dev/null
cmake --build --preset dev --target zeltrovan
tests/program/under_xvfb.sh /usr/bin/python3 tests/program/drive_program.py \
    build/dev/app/zeltrovan docs/zeltrovan.png
