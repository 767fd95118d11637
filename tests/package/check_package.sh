#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the built .deb: its control fields, then installs it and starts the
# installed program under Xvfb until its window shows.
# Usage: check_package.sh PACKAGE_DIR [--system]
#   default:   unpacks into a scratch root and starts the binary from there;
#   --system:  installs with apt-get (as root or through sudo), starts /usr/bin/zeltrovan, removes it.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

deb=$(ls -t "$1"/zeltrovan_*.deb | head -n1)
fail() { echo "FAIL: $*" >&2; exit 1; }
as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

depends=$(dpkg-deb -f "$deb" Depends)
for package in qt6-qpa-plugins qt6-translations-l10n fonts-liberation fonts-dejavu-core libqt6widgets6; do
    [[ ", $depends," == *", $package"[\ ,]* ]] || fail "Depends lacks $package: $depends"
done
[[ "$(dpkg-deb -f "$deb" Recommends)" == *qt6-wayland* ]] || fail "Recommends lacks qt6-wayland"
[ "$(dpkg-deb -f "$deb" Section)" = electronics ] || fail "Section is not electronics"
contents=$(dpkg-deb -c "$deb")
for path in usr/bin/zeltrovan usr/share/applications/org.zeltrovan.zeltrovan.desktop \
            usr/share/metainfo/org.zeltrovan.zeltrovan.metainfo.xml \
            usr/share/icons/hicolor/scalable/apps/org.zeltrovan.zeltrovan.svg \
            usr/share/icons/hicolor/48x48/apps/org.zeltrovan.zeltrovan.png \
            usr/share/man/man1/zeltrovan.1.gz usr/share/doc/zeltrovan/copyright \
            usr/share/doc/zeltrovan/changelog.gz; do
    grep -q " \./$path\$" <<<"$contents" || fail "the package lacks /$path"
done

work=$(mktemp -d)
installed=
cleanup() {
    [ -n "$installed" ] && as_root apt-get purge -y -qq zeltrovan >/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

if [ "${2:-}" = --system ]; then
    as_root apt-get install -y -qq "$(realpath "$deb")" >/dev/null
    installed=yes
    program=/usr/bin/zeltrovan
else
    dpkg -x "$deb" "$work/root"
    program=$work/root/usr/bin/zeltrovan
fi

cat > "$work/starts.sh" <<'SCRIPT'
"$1" & pid=$!
timeout 20 xdotool search --sync --onlyvisible --name '^Zeltrovan$' >/dev/null
found=$?
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
exit $found
SCRIPT
"$here/../program/under_xvfb.sh" bash "$work/starts.sh" "$program" \
    || fail "the installed program did not open its window"
echo "package ok: $deb"
