#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that every file and folder of the .deb has the owner and mode Debian
# expects, whatever umask it was built under: root's, and nothing
# group- or world-writable.
# Usage: check_modes.sh PACKAGE_DIR
set -euo pipefail
deb=$(ls -t "$1"/zeltrovan_*.deb | head -n1)
status=0
check() {
    # check WHAT LISTING: each line of a tar listing as "MODE OWNER PATH".
    local what=$1 mode owner path
    while read -r mode owner _ _ _ path; do
        case "$mode" in
            drwxr-xr-x | -rw-r--r-- | -rwxr-xr-x | lrwxrwxrwx) ;;
            *) echo "FAIL: $what $path has mode $mode" >&2; status=1 ;;
        esac
        [ "$owner" = root/root ] || { echo "FAIL: $what $path is owned by $owner" >&2; status=1; }
    done <<<"$2"
}
check data "$(dpkg-deb -c "$deb")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dpkg-deb --ctrl-tarfile "$deb" >"$work/control.tar"
check control "$(tar -tvf "$work/control.tar")"
[ "$status" -eq 0 ] && echo "modes ok: $deb"
exit $status
