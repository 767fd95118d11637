#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what building and running (setup.sh run), a packager's
# -DBUILD_TESTING=ON build (setup.sh packager), every test and check
# (setup.sh test) or the calculation's cross-built tests (setup.sh ports)
# needs on Debian or Ubuntu. Quick and silent when everything is there.
# COMMAND, the command the user typed, is named in what it says.
# Usage: setup.sh [run|packager|test|ports] [COMMAND]
#        setup.sh --list [run|packager|test|ports]   (the packages named, one a line)
set -euo pipefail

list_only=false
if [ "${1:-}" = --list ]; then
    list_only=true
    shift
fi
purpose=${1:-run}
command_name=${2:-$0}
# How long to wait for another package manager, in seconds.
lock_wait=${ZELTROVAN_LOCK_WAIT:-900}

build_packages=(
    g++ cmake ninja-build pkg-config
    qt6-base-dev qt6-svg-dev libqt6svg6 qt6-qpa-plugins fonts-liberation libxcb1-dev
)
# DejaVu Sans is the sans face of Qt's own texts, the boxes' and menus':
# without it fontconfig's sans-serif falls on Liberation Mono.
run_packages=(qt6-wayland qt6-translations-l10n fonts-dejavu-core)
# The tests that BUILD_TESTING=ON alone builds; Qt Test comes with qt6-base-dev.
packager_test_packages=(libgtest-dev fonts-dejavu-core)
# The system tests, the benchmarks, the fuzz targets and the format check.
test_packages=(
    libbenchmark-dev locales
    clang libclang-rt-dev clang-format-19
    xvfb xauth xdotool xclip x11-utils imagemagick dbus at-spi2-core python3-pyatspi weston
    # The screen reader, its speech and a window manager, to hear the program as a blind user does.
    orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng openbox
    desktop-file-utils appstream lintian dpkg-dev file
    # The further sans faces that the appearance tests run under, each alone.
    fonts-noto-core fonts-urw-base35 fonts-droid-fallback
    # Callgrind, for the start-up comparison in bench/startup.
    valgrind
    # Calc with its interface, to check that the copied results land as
    # numbers and that a row copied in Calc fills the fields; the headless
    # import test runs on it too. The largest of these by far.
    libreoffice-calc libreoffice-gtk3
)
# The calculation's tests on other architectures under qemu-user
# (scripts/ports.sh), and the Windows programs, their art, their installer and
# their tests under Wine on a private X server (the windows and windows-i686
# presets). Wine's 32-bit side comes from Debian's i386 architecture.
ports_packages=(
    cmake ninja-build googletest qemu-user g++-aarch64-linux-gnu g++-arm-linux-gnueabihf
    g++-i686-linux-gnu g++-powerpc64le-linux-gnu g++-s390x-linux-gnu g++-riscv64-linux-gnu
    g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix wine64 wine32:i386
    librsvg2-bin icoutils imagemagick msitools wixl
    xvfb xauth xdotool xclip x11-utils python3
)

case "$purpose" in
    run) packages=("${build_packages[@]}" "${run_packages[@]}") ;;
    packager) packages=("${build_packages[@]}" "${packager_test_packages[@]}") ;;
    test) packages=("${build_packages[@]}" "${run_packages[@]}" "${packager_test_packages[@]}"
                    "${test_packages[@]}") ;;
    ports) packages=("${ports_packages[@]}") ;;
    *) echo "usage: $0 [--list] [run|packager|test|ports] [COMMAND]" >&2; exit 2 ;;
esac
if $list_only; then
    printf '%s\n' "${packages[@]}"
    exit 0
fi

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}
# Installing takes root. A user who is not root is asked for sudo before
# anything is done, and one who may not use it hears so plainly, with what an
# administrator would install.
need_root() {
    [ "$(id -u)" -eq 0 ] && return
    command -v sudo >/dev/null 2>&1 && sudo -v && return
    echo "$command_name needs root to install what is missing: run it as root, or as a user who may use sudo, or have an administrator install ${1}." >&2
    exit 1
}

# An automatic update or a software centre may hold apt's locks for minutes.
# apt waits for dpkg's two locks when given DPkg::Lock::Timeout, but fails at
# once on the lists' lock (update) and the downloads' lock (install), on
# Debian 12 and 13 alike; so a command that failed on a lock is run again
# until the wait runs out. LC_ALL=C keeps apt's lock message readable here.
# The first try does not wait, so that a wait is always said.
if [ $((lock_wait % 60)) -eq 0 ]; then bound="$((lock_wait / 60)) min"; else bound="$lock_wait s"; fi
deadline=$((SECONDS + lock_wait))
said_holder=
apt_get() {
    local errors status holder timeout=0
    errors=$(mktemp)
    while :; do
        status=0
        as_root env LC_ALL=C DEBIAN_FRONTEND=noninteractive apt-get -qq \
            -o DPkg::Lock::Timeout="$timeout" "$@" 2>"$errors" || status=$?
        # Where apt waited itself and gave up, it names the lock but not who
        # holds it; the first try said who.
        holder=$(sed -n -e 's/^E: Could not get lock \([^ ]*\)\. It is held by process \(.*\)$/\1, held by process \2/p' \
            -e 's/^E: Unable to acquire the dpkg frontend lock (\([^)]*\)).*/\1/p' \
            -e 's/^E: Unable to lock the administration directory (\([^)]*\)).*/\1/p' "$errors" | head -n 1)
        if [[ -n "$holder" && "$holder" != *"held by"* && "$said_holder" == "$holder"* ]]; then
            holder=$said_holder
        fi
        if [ "$status" -eq 0 ] || [ -z "$holder" ]; then
            cat "$errors" >&2
            rm -f "$errors"
            return "$status"
        fi
        if [ "$SECONDS" -ge "$deadline" ]; then
            rm -f "$errors"
            echo "$command_name waited $bound for another package manager, which is still at work ($holder): run $command_name again once it has finished." >&2
            exit 1
        fi
        if [ -z "$said_holder" ]; then
            echo "Waiting up to $bound for another package manager to finish ($holder)"
            said_holder=$holder
        fi
        sleep 1
        timeout=$((deadline > SECONDS ? deadline - SECONDS : 0))
    done
}

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'ok installed'; then
        missing+=("$package")
    fi
done
if [ ${#missing[@]} -gt 0 ]; then
    need_root "${missing[*]}"
    # Packages of another architecture come only once dpkg knows it.
    foreign=()
    for package in "${missing[@]}"; do
        architecture=${package#*:}
        [ "$architecture" != "$package" ] && ! dpkg --print-foreign-architectures | grep -qx "$architecture" \
            && [ "$(dpkg --print-architecture)" != "$architecture" ] && foreign+=("$architecture")
    done
    for architecture in $(printf '%s\n' "${foreign[@]}" | sort -u); do
        echo "Adding the $architecture architecture to dpkg"
        as_root dpkg --add-architecture "$architecture"
    done
    echo "Installing: ${missing[*]}"
    apt_get update
    apt_get install -y "${missing[@]}"
fi

# The tests run under Italian number conventions (decimal comma) and, for
# the spreadsheet, under US English too: each locale as a desktop would have it.
missing_locales=()
if [ "$purpose" = test ]; then
    for name in it_IT en_US; do
        locale -a 2>/dev/null | grep -qix "$name.utf8" || missing_locales+=("$name.UTF-8")
    done
fi
if [ ${#missing_locales[@]} -gt 0 ]; then
    need_root "the locales ${missing_locales[*]} (locale-gen)"
    echo "Generating the locales ${missing_locales[*]}"
    for name in "${missing_locales[@]}"; do
        as_root sed -i "s/^# *\($name UTF-8\)/\1/" /etc/locale.gen
        grep -q "^$name UTF-8" /etc/locale.gen || echo "$name UTF-8" | as_root tee -a /etc/locale.gen >/dev/null
    done
    as_root locale-gen >/dev/null
fi
