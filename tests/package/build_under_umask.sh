#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the .deb under a given umask, as a builder with that umask would.
# Usage: build_under_umask.sh UMASK CPACK CPACK-CONFIG PACKAGE_DIR
set -euo pipefail
umask "$1"
rm -f "$4"/zeltrovan_*.deb
exec "$2" -G DEB -B "$4" --config "$3"
