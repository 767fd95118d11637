#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the README's test command on a freshly installed Debian: a minimal
# debootstrap of RELEASE, a clean clone of the committed HEAD, scripts/test.sh
# inside as root. With --run it first checks that scripts/run.sh alone, on a
# system with just the tools that watch for the window added, builds the
# program and opens its window. With --packager it instead checks a packager's
# build: only the build packages, GoogleTest and the fonts the tests name, then
# -DBUILD_TESTING=ON and ctest. With --locks it instead checks that
# scripts/setup.sh waits for another package manager holding apt's locks, and
# gives up plainly once the wait runs out. With --windows it instead checks
# that scripts/setup.sh ports brings all that the two Windows workflows need
# (dpkg's i386 side for Wine included), then runs them. It prints how many packages each
# set-up brings, their download and their size installed, and the test build's.
# With --user, everything runs as a user who may use sudo, with umask 0002, in
# a clone in that user's home, rather than as root. After scripts/test.sh the
# README's installing steps follow: the package built, installed with apt, its
# manual page found, removed; then the install into ~/.local and its removal.
# Usage: fresh_chroot_test.sh RELEASE [--user] [--run|--packager|--locks|--windows] [DIR]   (RELEASE: bookworm, trixie, ...)
#   DIR holds the chroot, kept until the next run for a look inside, and a
#   cached tarball of the bare system (default build/chroot).
# It needs debootstrap (and python3 for --locks) on this machine.
set -euo pipefail

[ "$(id -u)" -eq 0 ] || exec sudo "$0" "$@"

release=${1:?usage: $0 RELEASE [--user] [--run|--packager|--locks|--windows] [DIR]}
shift
as_user=false
if [ "${1:-}" = --user ]; then
    as_user=true
    shift
fi
check_run=false
packager=false
locks=false
windows=false
case "${1:-}" in
    --run) check_run=true; shift ;;
    --packager) packager=true; shift ;;
    --locks) locks=true; shift ;;
    --windows) windows=true; shift ;;
esac
dir=$(realpath -m "${1:-$(dirname "$0")/../build/chroot}")
cd "$(dirname "$0")/.."
root=$dir/$release
cache=$dir/$release-minbase.tar
mirror=http://deb.debian.org/debian
head=$(git rev-parse HEAD)
source=$(pwd)

mounted=()
cleanup() {
    local i
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
        umount "${mounted[i]}" || umount --lazy "${mounted[i]}"
    done
}
trap cleanup EXIT
# mount_into PATH MOUNT-ARGS...: mounts at PATH inside the chroot, unmounted on exit.
mount_into() {
    local target=$root$1
    shift
    mount "$@" "$target"
    mounted+=("$target")
}

# A removal must never run into the host's /dev through a mount left over
# from an interrupted run.
if grep -q " $root/" /proc/mounts; then
    echo "something is still mounted under $root; unmount it first" >&2
    exit 1
fi
if [ ! -f "$cache" ] && ! command -v debootstrap >/dev/null; then
    echo "$0 makes the bare system with debootstrap, which is not installed: apt-get install debootstrap" >&2
    exit 1
fi
if $locks && ! command -v python3 >/dev/null; then
    echo "$0 --locks holds apt's locks with python3, which is not installed: apt-get install python3" >&2
    exit 1
fi
mkdir -p "$dir"
rm -rf "$root"
start=$SECONDS
if [ -f "$cache" ]; then
    mkdir "$root"
    tar -C "$root" -xf "$cache"
else
    debootstrap --variant=minbase "$release" "$root" "$mirror"
    tar -C "$root" -cf "$cache.part" . && mv "$cache.part" "$cache"
fi
echo "== bare $release ready after $((SECONDS - start)) s"

cp /etc/resolv.conf "$root/etc/resolv.conf"
# Packages must not try to start services in a chroot.
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod 755 "$root/usr/sbin/policy-rc.d"

home=/root
if $as_user; then
    # A user an administrator has let use sudo (without a password, as there
    # is no terminal here to type it), whose umask lets the group write, as
    # Debian 13 gives users.
    chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin bash -c '
        apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq sudo >/dev/null &&
        useradd --create-home --shell /bin/bash --groups sudo newcomer &&
        echo "newcomer ALL=(ALL) NOPASSWD: ALL" >/etc/sudoers.d/newcomer'
    home=/home/newcomer
fi
# The committed state only: uncommitted changes and build folders stay out.
git clone --quiet --no-checkout "$source" "$root$home/zeltrovan"
git -C "$root$home/zeltrovan" checkout --quiet --detach "$head"
$as_user && chroot "$root" chown -R newcomer:newcomer "$home/zeltrovan"

mount_into /proc -t proc proc
mount_into /sys -t sysfs sysfs
mount_into /dev --bind /dev
# Where / is shared, the pts and shm mounts below would otherwise appear on the host's /dev too.
mount --make-private "$root/dev"
mount_into /dev/pts -t devpts -o newinstance,ptmxmode=0666 devpts
mount_into /dev/shm -t tmpfs -o mode=1777 shm

# inside COMMAND: runs COMMAND in the clone, as root or, with --user, as the user.
inside() {
    if $as_user; then
        chroot --userspec=newcomer:newcomer --groups=sudo "$root" /usr/bin/env -i HOME=$home \
            USER=newcomer LOGNAME=newcomer TERM=dumb LANG=C.UTF-8 CI=true \
            PATH=/usr/local/bin:/usr/bin:/bin bash -c "umask 0002 && cd $home/zeltrovan && $1"
    else
        as_root_inside "cd /root/zeltrovan && $1"
    fi
}
as_root_inside() {
    chroot "$root" /usr/bin/env -i HOME=/root TERM=dumb LANG=C.UTF-8 CI=true \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin bash -c "$1"
}

# What the packages installed so far come to: their number, their size
# installed (dpkg's Installed-Size, in KiB) and what was downloaded (bytes).
tally() {
    as_root_inside 'echo $(dpkg-query -W -f="\${db:Status-Abbrev}\n" | grep -c "^ii") \
        $(dpkg-query -W -f="\${db:Status-Abbrev} \${Installed-Size}\n" |
          awk "/^ii/ { sum += \$2 } END { print sum }") \
        $(find /var/cache/apt/archives -name "*.deb" -printf "%s\n" | awk "{ sum += \$1 } END { print sum + 0 }")'
}
bare=$(tally)
$as_user && echo "== as a user with sudo and umask 0002"
# report WHAT: what came since the bare system.
report() {
    local now
    read -r -a now <<<"$(tally)"
    read -r -a before <<<"$bare"
    echo "== $release, $1: $((now[0] - before[0])) packages, $(((now[2] - before[2]) / 1000000)) MB downloaded, $(((now[1] - before[1]) / 1024)) MiB installed"
}

# hold LOCK SECONDS: holds one of apt's locks in the chroot as apt does, by
# fcntl, from a process of this machine, until SECONDS have passed.
hold() {
    python3 -c 'import fcntl, os, sys, time
fd = os.open(sys.argv[1], os.O_RDWR | os.O_CREAT, 0o640)
fcntl.lockf(fd, fcntl.LOCK_EX)
print("held", flush=True)
time.sleep(float(sys.argv[2]))' "$root$1" "$2" | { read -r _; echo "== $1 held for $2 s"; cat; } &
    sleep 1
}

status=0
if $locks; then
    # expect WANT SAID SETUP-ARGS: runs setup.sh, which must end with status
    # 0 (WANT=0) or not (WANT=1) and say SAID.
    expect() {
        local want=$1 said=$2 got=0
        shift 2
        inside "ZELTROVAN_LOCK_WAIT=$lock_wait scripts/setup.sh $* >/tmp/setup.log 2>&1" || got=1
        wait
        if [ "$got" = "$want" ] && grep -q "$said" "$root/tmp/setup.log"; then
            echo "== as expected: $(grep "$said" "$root/tmp/setup.log")"
        else
            status=1
            cat "$root/tmp/setup.log" >&2
            echo "== $release: setup.sh $* did not end as expected (status $got, wanted $want)" >&2
        fi
    }
    # What watching for the window takes, before any lock is held.
    as_root_inside 'apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq \
        xvfb xauth xdotool dbus at-spi2-core >/dev/null'
    lock_wait=10
    hold /var/lib/apt/lists/lock 30
    expect 1 "waited 10 s for another package manager, which is still at work (/var/lib/apt/lists/lock" run
    hold /var/lib/dpkg/lock-frontend 30
    expect 1 "waited 10 s for another package manager, which is still at work (/var/lib/dpkg/lock-frontend" run
    # run.sh as a user starts it, while an update holds dpkg's lock: it must
    # wait, say so, then install, build and open the window.
    start=$SECONDS
    hold /var/lib/dpkg/lock-frontend 30
    if inside 'tests/program/under_xvfb.sh bash -c "
            unset QT_QPA_PLATFORM
            ZELTROVAN_LOCK_WAIT=120 scripts/run.sh >/tmp/run.log 2>&1 & pid=\$!
            timeout 1200 xdotool search --sync --onlyvisible --name \"^Zeltrovan\$\" >/dev/null
            found=\$?
            kill \$pid 2>/dev/null; wait \$pid 2>/dev/null
            exit \$found"' &&
        grep -q "^Waiting up to 2 min for another package manager to finish (/var/lib/dpkg/lock-frontend" "$root/tmp/run.log"
    then
        echo "== as expected: $(grep "^Waiting" "$root/tmp/run.log")"
        echo "== dpkg's lock: scripts/run.sh waited, then opened the window after $((SECONDS - start)) s"
    else
        status=1
        tail -n 40 "$root/tmp/run.log" >&2
        echo "== $release: scripts/run.sh with dpkg's lock held FAILED" >&2
    fi
    wait
    lock_wait=120
    start=$SECONDS
    hold /var/lib/apt/lists/lock 30
    expect 0 "^Waiting up to 2 min for another package manager to finish (/var/lib/apt/lists/lock" packager
    echo "== the lists' lock: setup.sh packager went on and installed after $((SECONDS - start)) s"
    inside 'dpkg-query -W -f="\${db:Status-Abbrev} \${Package}\n" qt6-base-dev libgtest-dev' || status=1
    exit $status
fi

if $check_run; then
    # run.sh's display check must work before anything is installed: status 1
    # here, where no display is, and not Perl's 2 for a missing module.
    display_status=0
    inside 'scripts/display_answers.pl' || display_status=$?
    if [ "$display_status" -ne 1 ]; then
        echo "== $release: scripts/display_answers.pl FAILED on the bare system (status $display_status)" >&2
        exit 1
    fi
    start=$SECONDS
    inside 'scripts/setup.sh run >/dev/null'
    report "scripts/run.sh's set-up"
    echo "== $release: its set-up took $((SECONDS - start)) s"
    # Only what watching for the window takes; run.sh must bring the rest
    # itself. Its time is not run.sh's.
    tools=$SECONDS
    as_root_inside 'DEBIAN_FRONTEND=noninteractive apt-get install -y -qq \
        xvfb xauth xdotool dbus at-spi2-core >/dev/null'
    start=$((start + SECONDS - tools))
    # Without QT_QPA_PLATFORM, so that run.sh asks the X server as on a desktop.
    if inside 'tests/program/under_xvfb.sh bash -c "
            unset QT_QPA_PLATFORM
            scripts/run.sh >/tmp/run.log 2>&1 & pid=\$!
            timeout 1200 xdotool search --sync --onlyvisible --name \"^Zeltrovan\$\" >/dev/null
            found=\$?
            kill \$pid 2>/dev/null; wait \$pid 2>/dev/null
            exit \$found"'; then
        echo "== $release: scripts/run.sh, its set-up and build included, opened the window after $((SECONDS - start)) s"
    else
        status=1
        tail -n 40 "$root/tmp/run.log" >&2
        echo "== $release: scripts/run.sh FAILED after $((SECONDS - start)) s" >&2
    fi
fi

if $windows; then
    start=$SECONDS
    if inside 'scripts/setup.sh ports >/tmp/ports.log 2>&1 &&
            cmake --workflow --preset windows >/tmp/windows.log 2>&1 &&
            cmake --workflow --preset windows-i686 >>/tmp/windows.log 2>&1'
    then
        report "scripts/setup.sh ports"
        grep "tests passed" "$root/tmp/windows.log"
        echo "== $release: the ports set-up and both Windows workflows passed in $((SECONDS - start)) s"
    else
        status=1
        tail -n 40 "$root/tmp/ports.log" "$root/tmp/windows.log" >&2 2>/dev/null || true
        echo "== $release: the ports set-up or a Windows workflow FAILED after $((SECONDS - start)) s" >&2
    fi
    exit $status
fi

if $packager; then
    start=$SECONDS
    # As in a distribution's build chroot, nothing comes in as merely
    # recommended, and no tool of the system tests may be there to lean on.
    echo 'APT::Install-Recommends "false";' >"$root/etc/apt/apt.conf.d/99no-recommends"
    if inside 'scripts/setup.sh packager >/dev/null &&
            ! command -v Xvfb weston xdotool desktop-file-validate appstreamcli lintian &&
            cmake -B /tmp/packager -G Ninja -DBUILD_TESTING=ON >/tmp/packager.log &&
            cmake --build /tmp/packager >>/tmp/packager.log &&
            ctest --test-dir /tmp/packager -j"$(nproc)" --output-on-failure >>/tmp/packager.log'
    then
        tail -n 3 "$root/tmp/packager.log"
        echo "== $release: the packager's build and ctest passed in $((SECONDS - start)) s"
    else
        status=1
        tail -n 60 "$root/tmp/packager.log" >&2 2>/dev/null || true
        echo "== $release: the packager's build or ctest FAILED after $((SECONDS - start)) s" >&2
    fi
    exit $status
fi

start=$SECONDS
if inside 'scripts/test.sh'; then
    echo "== $release: scripts/test.sh passed in $((SECONDS - start)) s"
else
    status=1
    echo "== $release: scripts/test.sh FAILED after $((SECONDS - start)) s" >&2
fi
report "scripts/run.sh's and scripts/test.sh's set-ups"
echo "== $release: the test build takes $(du -sm "$root$home/zeltrovan/build/dev" | cut -f1) MiB"

# The README's installing steps, as written there.
start=$SECONDS
as_root_inside 'DEBIAN_FRONTEND=noninteractive apt-get install -y -qq man-db >/dev/null'
sudo=
$as_user && sudo="sudo "
if inside "scripts/setup.sh package >/dev/null && cmake --workflow --preset release >/tmp/package.log &&
        ${sudo}apt install -y ./build/package/zeltrovan_*.deb >/tmp/install.log 2>&1 &&
        man -w zeltrovan && test \"\$(stat -c %a /usr/share/doc/zeltrovan)\" = 755 &&
        ${sudo}apt remove -y zeltrovan >/dev/null 2>&1 && ! command -v zeltrovan"; then
    echo "== $release: the package built, installed with its manual page, removed in $((SECONDS - start)) s"
    grep -i unsandboxed "$root/tmp/install.log" || true
else
    status=1
    tail -n 20 "$root/tmp/package.log" "$root/tmp/install.log" >&2 || true
    echo "== $release: the package's steps FAILED" >&2
fi
manifest=build/release/install_manifest.txt
if inside "{ find ~/.local -type d 2>/dev/null | sort >/tmp/before; } &&
        cmake --preset release >/dev/null && cmake --build --preset release >/dev/null &&
        cmake --install build/release --prefix ~/.local >/dev/null &&
        test -x ~/.local/bin/zeltrovan && MANPATH=~/.local/share/man man -w zeltrovan >/dev/null &&
        xargs -d '\\n' rm -f -- < $manifest &&
        xargs -d '\\n' dirname -- < $manifest | sort -ru | xargs -d '\\n' rmdir -p --ignore-fail-on-non-empty -- &&
        { find ~/.local -type d 2>/dev/null | sort | diff /tmp/before -; }"; then
    echo "== $release: installed into ~/.local and removed, leaving no folder behind"
else
    status=1
    echo "== $release: the ~/.local install or its removal FAILED" >&2
fi
exit $status
