#!/usr/bin/env bash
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
[[ "$depends" == *qt6-qpa-plugins* ]] || fail "Depends lacks qt6-qpa-plugins: $depends"
[[ "$depends" == *libqt6widgets6* ]] || fail "Depends lacks the Qt libraries: $depends"
[ "$(dpkg-deb -f "$deb" Section)" = electronics ] || fail "Section is not electronics"
contents=$(dpkg-deb -c "$deb")
for path in usr/bin/zeltrovan usr/share/applications/org.zeltrovan.zeltrovan.desktop \
            usr/share/metainfo/org.zeltrovan.zeltrovan.metainfo.xml \
            usr/share/icons/hicolor/scalable/apps/org.zeltrovan.zeltrovan.svg \
            usr/share/icons/hicolor/48x48/apps/org.zeltrovan.zeltrovan.png; do
    grep -q " \./$path\$" <<<"$contents" || fail "the package lacks /$path"
done

if [ "${2:-}" = --system ]; then
    as_root apt-get install -y -qq "$(realpath "$deb")" >/dev/null
    trap 'as_root apt-get purge -y -qq zeltrovan >/dev/null' EXIT
    program=/usr/bin/zeltrovan
else
    root=$(mktemp -d)
    trap 'rm -rf "$root"' EXIT
    dpkg -x "$deb" "$root"
    program=$root/usr/bin/zeltrovan
fi

cat > "${TMPDIR:-/tmp}/zeltrovan-starts.sh" <<'SCRIPT'
"$1" & pid=$!
timeout 20 xdotool search --sync --onlyvisible --name '^Zeltrovan$' >/dev/null
found=$?
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
exit $found
SCRIPT
"$here/../program/under_xvfb.sh" bash "${TMPDIR:-/tmp}/zeltrovan-starts.sh" "$program" \
    || fail "the installed program did not open its window"
echo "package ok: $deb"
