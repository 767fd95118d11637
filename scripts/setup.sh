#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what building and running (setup.sh run), a packager's
# -DBUILD_TESTING=ON build (setup.sh packager) or every test and check
# (setup.sh test) needs on Debian or Ubuntu. Quick and silent when everything
# is there.
set -euo pipefail

purpose=${1:-run}

build_packages=(
    g++ cmake ninja-build pkg-config
    qt6-base-dev qt6-svg-dev libqt6svg6 qt6-qpa-plugins fonts-liberation libxcb1-dev
)
run_packages=(qt6-wayland qt6-translations-l10n)
# The tests that BUILD_TESTING=ON alone builds; Qt Test comes with qt6-base-dev.
packager_test_packages=(libgtest-dev fonts-dejavu-core)
# The system tests, the benchmarks, the fuzz targets and the format check.
test_packages=(
    libbenchmark-dev locales
    clang libclang-rt-dev clang-format-19
    xvfb xauth xdotool xclip x11-utils imagemagick dbus at-spi2-core python3-pyatspi weston
    desktop-file-utils appstream lintian dpkg-dev file
    # The further sans faces that the appearance tests run under, each alone.
    fonts-noto-core fonts-urw-base35 fonts-droid-fallback
    # Callgrind, for the start-up comparison in bench/startup.
    valgrind
    # Calc with its interface, and a window manager to run it under, to
    # check that the copied results land as numbers and that a row copied in
    # Calc fills the fields; the headless import test runs on it too. The
    # largest of these by far.
    libreoffice-calc libreoffice-gtk3 openbox
)

case "$purpose" in
    run) packages=("${build_packages[@]}" "${run_packages[@]}") ;;
    packager) packages=("${build_packages[@]}" "${packager_test_packages[@]}") ;;
    test) packages=("${build_packages[@]}" "${run_packages[@]}" "${packager_test_packages[@]}"
                    "${test_packages[@]}") ;;
    *) echo "usage: $0 [run|packager|test]" >&2; exit 2 ;;
esac

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}
# Installing takes root. A user who is not root is asked for sudo before
# anything is done, and one who may not use it hears so plainly.
need_root() {
    [ "$(id -u)" -eq 0 ] && return
    command -v sudo >/dev/null 2>&1 && sudo -v && return
    echo "$0 needs root to install what is missing: run it as root, or as a user who may use sudo." >&2
    exit 1
}

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'ok installed'; then
        missing+=("$package")
    fi
done
if [ ${#missing[@]} -gt 0 ]; then
    need_root
    echo "Installing: ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
fi

# The tests run once under Italian number conventions (decimal comma).
if [ "$purpose" = test ] && ! locale -a 2>/dev/null | grep -qix 'it_IT.utf8'; then
    need_root
    echo "Generating the it_IT.UTF-8 locale"
    as_root sed -i 's/^# *\(it_IT.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    grep -q '^it_IT.UTF-8 UTF-8' /etc/locale.gen || echo 'it_IT.UTF-8 UTF-8' | as_root tee -a /etc/locale.gen >/dev/null
    as_root locale-gen >/dev/null
fi
