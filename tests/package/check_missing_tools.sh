#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the .deb with dpkg-shlibdeps or file missing from the PATH: it must
# stop, naming what is missing and how to get it, and leave no package.
# Usage: check_missing_tools.sh CPACK CPACK-CONFIG
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for missing in dpkg-shlibdeps file; do
    mkdir -p "$work/$missing/bin"
    for tool in dpkg-shlibdeps file dpkg; do
        [ "$tool" = "$missing" ] || ln -s "$(command -v "$tool")" "$work/$missing/bin/$tool"
    done
    got=0
    PATH=$work/$missing/bin "$1" -G DEB -B "$work/$missing/package" --config "$2" \
        >"$work/$missing/out" 2>&1 || got=$?
    said=$(tr -s ' \n' ' ' <"$work/$missing/out")
    if [ "$got" -eq 0 ] || ls "$work/$missing/package"/*.deb >/dev/null 2>&1; then
        echo "FAIL: without $missing a package was built (status $got)" >&2
        status=1
    elif [[ "$said" != *"needs $missing (package "*"install it with scripts/setup.sh package"* ]]; then
        echo "FAIL: without $missing, not said plainly: $said" >&2
        status=1
    else
        echo "ok: without $missing it stops: $(grep -m1 'needs' "$work/$missing/out" | sed 's/^ *//')"
    fi
done
exit $status
