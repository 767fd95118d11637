#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what building and running (setup.sh run), building the Debian
# package (setup.sh package), a packager's -DBUILD_TESTING=ON build
# (setup.sh packager), every test and check (setup.sh test) or the
# calculation's cross-built tests (setup.sh ports) needs on Debian or Ubuntu.
# Quick and silent when everything is there.
# COMMAND, the command the user typed, is named in what it says.
# Usage: setup.sh [run|package|packager|test|ports] [COMMAND]
#        setup.sh --list [run|package|packager|test|ports]   (the packages named, one a line)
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
if ! [[ "$lock_wait" =~ ^[0-9]+$ ]]; then
    echo "$command_name: ZELTROVAN_LOCK_WAIT is how many seconds to wait for another package manager, a whole number, not '$lock_wait'." >&2
    exit 2
fi

build_packages=(
    g++ cmake ninja-build pkg-config
    qt6-base-dev qt6-svg-dev libqt6svg6 qt6-qpa-plugins fonts-liberation libxcb1-dev
)
# DejaVu Sans is the sans face of Qt's own texts, the boxes' and menus':
# without it fontconfig's sans-serif falls on Liberation Mono.
run_packages=(qt6-wayland qt6-translations-l10n fonts-dejavu-core)
# The release workflow's package: CPack reads the program's libraries with
# dpkg-shlibdeps, which needs file, to write the Depends field.
package_packages=(dpkg-dev file)
# The tests that BUILD_TESTING=ON alone builds; Qt Test comes with qt6-base-dev.
packager_test_packages=(libgtest-dev fonts-dejavu-core)
# The system tests, the benchmarks, the fuzz targets and the format check.
test_packages=(
    libbenchmark-dev locales
    clang libclang-rt-dev clang-format-19
    xvfb xauth xdotool xclip x11-utils imagemagick dbus at-spi2-core python3-pyatspi weston
    # The screen reader, its speech and a window manager, to hear the program as a blind user does.
    orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng openbox
    desktop-file-utils appstream lintian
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
    # Wine draws "Microsoft Sans Serif" and Arial in Liberation Sans, their
    # metric twin, as Windows draws them: the window tests measure it.
    fonts-liberation
)

case "$purpose" in
    run) packages=("${build_packages[@]}" "${run_packages[@]}") ;;
    package) packages=("${build_packages[@]}" "${package_packages[@]}") ;;
    packager) packages=("${build_packages[@]}" "${packager_test_packages[@]}") ;;
    test) packages=("${build_packages[@]}" "${run_packages[@]}" "${package_packages[@]}"
                    "${packager_test_packages[@]}" "${test_packages[@]}") ;;
    ports) packages=("${ports_packages[@]}") ;;
    *) echo "usage: $0 [--list] [run|package|packager|test|ports] [COMMAND]" >&2; exit 2 ;;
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
# administrator would install. Without a terminal (a launcher, an IDE's task,
# su -c) sudo cannot ask for the password at all: that is said instead.
need_root() {
    [ "$(id -u)" -eq 0 ] && return
    if command -v sudo >/dev/null 2>&1; then
        # No password wanted (none set, or one typed a moment ago).
        sudo -n true 2>/dev/null && return
        if (: </dev/tty) 2>/dev/null; then
            sudo -v && return
        else
            local answer
            answer=$(LC_ALL=C LANGUAGE= sudo -n -v 2>&1) && return
            if [[ "$answer" == *"password is required"* ]]; then
                echo "$command_name needs root to install what is missing, and sudo needs a terminal to ask for your password: run it in a terminal, or as root." >&2
                exit 1
            fi
        fi
    fi
    echo "$command_name needs root to install what is missing: run it as root, or as a user who may use sudo, or have an administrator install ${1}." >&2
    exit 1
}

# An automatic update or a software centre may hold apt's locks for minutes.
# apt waits for dpkg's two locks when given DPkg::Lock::Timeout, but fails at
# once on the lists' lock (update) and the downloads' lock (install), on
# Debian 12 and 13 alike; so a command that failed on a lock is run again
# until the wait runs out. The wait starts when it is said, not before a
# password was typed, and ends on time to the second.
# apt's messages are read here, so apt must speak English whatever the
# user's language: gettext ignores LANGUAGE in the C locale only, and not in
# C.UTF-8, so it is LC_ALL=C, and LANGUAGE goes too.
if [ $((lock_wait % 60)) -eq 0 ] && [ "$lock_wait" -gt 0 ]; then
    bound="$((lock_wait / 60)) min"
else
    bound="$lock_wait s"
fi
# Milliseconds; bash writes EPOCHREALTIME with the locale's decimal sign.
now_ms() {
    local now=${EPOCHREALTIME/[.,]/}
    echo $((now / 1000))
}
deadline=
said_holder=
apt_get() {
    local errors status lock holder left timeout=0
    errors=$(mktemp)
    while :; do
        status=0
        as_root env -u LANGUAGE LC_ALL=C DEBIAN_FRONTEND=noninteractive apt-get -qq \
            -o DPkg::Lock::Timeout="$timeout" "$@" 2>"$errors" || status=$?
        lock=$(sed -n -e 's/^E: Could not get lock \([^ ]*\)\. It is held by process .*$/\1/p' \
            -e 's/^E: Could not get lock \([^ ]*\) - open (11: .*$/\1/p' \
            -e 's/^E: Unable to acquire the dpkg frontend lock (\([^)]*\)).*/\1/p' \
            -e 's/^E: Unable to lock the administration directory (\([^)]*\)).*/\1/p' "$errors" | head -n 1)
        # The administration directory's message names the folder of dpkg's lock.
        [[ "$lock" != */ ]] || lock=${lock}lock
        if [ "$status" -eq 0 ] || [ -z "$lock" ]; then
            cat "$errors" >&2
            rm -f "$errors"
            return "$status"
        fi
        # Where apt waited itself and gave up, it names the lock but not who
        # holds it; the first try said who.
        holder=$(sed -n "s|^E: Could not get lock $lock\\. It is \\(held by process .*\\)\$|\\1|p" "$errors" | head -n 1)
        if [ -z "$holder" ] && [[ "$said_holder" == "$lock, "* ]]; then
            holder=${said_holder#"$lock, "}
        fi
        holder="$lock${holder:+, $holder}"
        if [ -z "$deadline" ]; then
            echo "Waiting up to $bound for another package manager to finish ($holder)"
            said_holder=$holder
            deadline=$(($(now_ms) + lock_wait * 1000))
        fi
        left=$((deadline - $(now_ms)))
        if [ "$left" -le 0 ]; then
            rm -f "$errors"
            echo "$command_name waited $bound for another package manager, which is still at work ($holder): run $command_name again once it has finished." >&2
            exit 1
        fi
        if [ "$left" -lt 1000 ]; then
            sleep "0.$(printf %03d "$left")"
        else
            sleep 1
        fi
        left=$((deadline - $(now_ms)))
        timeout=$((left > 0 ? left / 1000 : 0))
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
    # A locale of the same name in another encoding (it_IT, ISO-8859-1) is
    # not the one the tests ask for.
    available=$(locale -a 2>/dev/null || true)
    for name in it_IT en_US; do
        grep -qiEx "$name\.utf-?8" <<<"$available" || missing_locales+=("$name.UTF-8")
    done
fi
if [ ${#missing_locales[@]} -gt 0 ]; then
    need_root "the locales ${missing_locales[*]} (locale-gen)"
    echo "Generating the locales ${missing_locales[*]}"
    for name in "${missing_locales[@]}"; do
        as_root sed -i "s/^# *\($name UTF-8\)/\1/" /etc/locale.gen
        grep -q "^$name UTF-8" /etc/locale.gen || echo "$name UTF-8" | as_root tee -a /etc/locale.gen >/dev/null
    done
    # /usr/sbin is not on every user's PATH, nor on root's after plain su.
    as_root env PATH="$PATH:/usr/sbin:/sbin" locale-gen >/dev/null
fi
