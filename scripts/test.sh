#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what the tests need, builds the developer preset and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh test "$0"
cmake --workflow --preset dev
