#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs scripts/setup.sh and scripts/run.sh as a newcomer would, with stand-ins
for id, sudo, dpkg-query, apt-get, cmake and the program on the PATH, so that
nothing is installed or built for real: as root without sudo, as a user with
sudo, as one sudo refuses and as one without it; with apt's locks held by
another process; and run.sh on an X server, a Wayland compositor, neither, or
displays that do not answer, refuse this user or never answer. Then checks
that what each purpose installs brings the files that building, running and
testing need, on this machine's packages, following only hard dependencies:
recommended packages may be left out.
Usage: check_setup_scripts.py SOURCE-DIR"""

import contextlib
import fcntl
import glob
import os
import shutil
import socket
import struct
import subprocess
import sys
import tempfile
import threading
import time

source = sys.argv[1]
work = tempfile.mkdtemp()
failures = []


def check(condition, what):
    print(("ok    " if condition else "FAIL  ") + what)
    if not condition:
        failures.append(what)


def write(path, text, mode=0o755):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as out:
        out.write(text)
    os.chmod(path, mode)


# A copy of the scripts in a tree of their own, so that build/ and the
# program are stand-ins too.
tree = os.path.join(work, "tree")
for name in ("setup.sh", "run.sh", "display_answers.pl"):
    write(f"{tree}/scripts/{name}", open(f"{source}/scripts/{name}").read())
log = os.path.join(work, "log")
locks = os.path.join(work, "locks")
os.makedirs(f"{locks}/lists")

# The stand-ins write what they were asked to do, one line each, to $LOG.
stand_ins = os.path.join(work, "bin")
write(f"{stand_ins}/id", '#!/bin/bash\n[ "$1" = -u ] && echo "$AS_UID"\n')
write(f"{tree}/sudo", """#!/bin/bash
case "$SUDO" in
    refuses) echo "Sorry, user newcomer may not run sudo on this host." >&2; exit 1 ;;
esac
[ "$1" = -v ] && exit 0
echo "sudo $*" >>"$LOG"
AS_UID=0 exec "$@"
""")
write(f"{stand_ins}/dpkg-query", """#!/bin/bash
# -W -f=... PACKAGE: installed unless named in $MISSING.
package=${!#}
case " $MISSING " in *" $package "*) exit 1 ;; esac
echo 'install ok installed'
""")
# apt-get as apt 2.6 and 3.0 behave with -qq: update fails at once while
# another process holds the lists' lock; install waits up to
# DPkg::Lock::Timeout for dpkg's frontend lock, and having waited in vain
# names the lock only. The locks are fcntl locks, as apt's are.
write(f"{stand_ins}/apt-get", f"""#!{sys.executable}
import contextlib
import fcntl, os, sys, time
if os.environ["AS_UID"] != "0":
    print("E: Could not open lock file (13: Permission denied)", file=sys.stderr)
    sys.exit(100)
args = sys.argv[1:]
timeout = 0
for arg in args:
    if arg.startswith("DPkg::Lock::Timeout="):
        timeout = int(arg.split("=")[1])
command = "update" if "update" in args else "install"
lock = "{locks}/lists/lock" if command == "update" else "{locks}/lock-frontend"
fd = os.open(lock, os.O_RDWR | os.O_CREAT)
waits = timeout if command == "install" else 0
deadline = time.monotonic() + waits
while True:
    try:
        fcntl.lockf(fd, fcntl.LOCK_EX | fcntl.LOCK_NB)
        break
    except OSError:
        if time.monotonic() >= deadline and waits:
            # Having waited, apt no longer says who holds the lock.
            print(f"E: Unable to acquire the dpkg frontend lock ({{lock}}), is another process using it?",
                  file=sys.stderr)
            sys.exit(100)
        if time.monotonic() >= deadline:
            print(f"E: Could not get lock {{lock}}. It is held by process 4242 (unattended-upgr)",
                  file=sys.stderr)
            sys.exit(100)
        time.sleep(0.2)
shown = [a for i, a in enumerate(args) if a != "-o" and (i == 0 or args[i - 1] != "-o")]
with open(os.environ["LOG"], "a") as out:
    print("apt-get " + " ".join(shown), file=out)
""")
# dpkg knows the architectures in $FOREIGN besides its own, amd64.
write(f"{stand_ins}/dpkg", """#!/bin/bash
case "$1" in
    --print-architecture) echo amd64 ;;
    --print-foreign-architectures) for a in $FOREIGN; do echo "$a"; done ;;
    *) echo "dpkg $*" >>"$LOG" ;;
esac
""")
write(f"{stand_ins}/cmake", '#!/bin/bash\necho "cmake $*" >>"$LOG"\n')
write(f"{tree}/build/release/app/zeltrovan", '#!/bin/bash\necho "zeltrovan started" >>"$LOG"\n')
# What the scripts use besides, from this machine; sudo only where a case gives it.
for tool in ("bash", "env", "grep", "sed", "head", "cat", "rm", "mktemp", "sleep", "perl",
             "dirname", "locale", "sort", "printf"):
    os.symlink(shutil.which(tool), f"{stand_ins}/{tool}")


def run(script, *args, as_uid="1000", sudo=None, missing="", env=None, timeout=60):
    """Runs a script of the tree with the stand-ins; returns status, stdout, stderr, log."""
    if os.path.exists(log):
        os.remove(log)
    bin_dirs = [stand_ins]
    if sudo:
        sudo_dir = os.path.join(work, "sudo-bin")
        os.makedirs(sudo_dir, exist_ok=True)
        if not os.path.exists(f"{sudo_dir}/sudo"):
            os.symlink(f"{tree}/sudo", f"{sudo_dir}/sudo")
        bin_dirs.append(sudo_dir)
    environment = {"PATH": ":".join(bin_dirs), "HOME": work, "LOG": log, "AS_UID": as_uid,
                   "SUDO": sudo or "", "MISSING": missing, "LANG": "C.UTF-8",
                   "XDG_RUNTIME_DIR": os.path.join(work, "runtime"), "QT_QPA_PLATFORM": "offscreen"}
    environment.update(env or {})
    environment = {key: value for key, value in environment.items() if value is not None}
    done = subprocess.run([f"{tree}/scripts/{script}", *args], env=environment, capture_output=True,
                          text=True, timeout=timeout)
    logged = open(log).read().splitlines() if os.path.exists(log) else []
    return done.returncode, done.stdout, done.stderr, logged


os.makedirs(os.path.join(work, "runtime"), mode=0o700)
missing = "qt6-translations-l10n cmake"

# Who may install.
status, out, err, logged = run("setup.sh", "run", as_uid="0", missing=missing)
check(status == 0 and logged[:1] == ["apt-get -qq update"]
      and logged[1:] == ["apt-get -qq install -y cmake qt6-translations-l10n"],
      f"root without sudo: installs what is missing itself (status {status}, {logged}, {err!r})")
status, out, err, logged = run("setup.sh", "run", sudo="allows", missing=missing)
check(status == 0 and len(logged) == 4 and logged[0].startswith("sudo env ")
      and logged[3] == "apt-get -qq install -y cmake qt6-translations-l10n",
      f"a user with sudo: installs through sudo (status {status}, {logged}, {err!r})")
for sudo in ("refuses", None):
    status, out, err, logged = run("run.sh", sudo=sudo, missing=missing)
    who = "a user sudo refuses" if sudo else "a user without sudo"
    said = [line for line in err.splitlines() if not line.startswith("Sorry")]
    check(status != 0 and not logged,
          f"{who}: run.sh stops, nothing installed or built (status {status}, {logged})")
    check(len(said) == 1 and said[0].startswith(f"{tree}/scripts/run.sh needs root")
          and said[0].endswith("install cmake qt6-translations-l10n."),
          f"{who}: one line naming run.sh and the missing packages ({err!r})")
status, out, err, logged = run("setup.sh", "run", sudo="refuses")
check(status == 0 and not logged and not err, f"nothing missing: no sudo asked ({status}, {err!r})")


# Another package manager at work: holding a lock for a while.
def hold(lock, seconds):
    fd = os.open(lock, os.O_RDWR | os.O_CREAT)
    fcntl.lockf(fd, fcntl.LOCK_EX)
    release = threading.Timer(seconds, os.close, [fd])
    release.start()
    return release


for lock, name in ((f"{locks}/lists/lock", "the lists' lock"), (f"{locks}/lock-frontend", "dpkg's lock")):
    hold(lock, 1)
    started = time.monotonic()
    status, out, err, logged = run("setup.sh", "run", as_uid="0", missing=missing,
                                   env={"ZELTROVAN_LOCK_WAIT": "30"})
    took = time.monotonic() - started
    check(status == 0 and took >= 0.9 and len(logged) == 2,
          f"{name} held 1 s: waits, then installs (status {status} after {took:.1f} s, {err!r})")
    check(out.splitlines()[1:] == ["Waiting up to 30 s for another package manager to finish "
                                   f"({lock}, held by process 4242 (unattended-upgr))"],
          f"{name} held 1 s: says once what it waits for ({out!r})")
    # Long enough that apt itself waits for dpkg's lock, and gives up, before setup.sh does.
    release = hold(lock, 5)
    status, out, err, logged = run("setup.sh", "run", as_uid="0", missing=missing,
                                   env={"ZELTROVAN_LOCK_WAIT": "3"})
    check(status != 0 and "install" not in " ".join(logged) and err.splitlines() == [
        f"{tree}/scripts/setup.sh waited 3 s for another package manager, which is still at work "
        f"({lock}, held by process 4242 (unattended-upgr)): run {tree}/scripts/setup.sh again "
        "once it has finished."],
        f"{name} held past the wait: one plain line and a non-zero status ({status}, {err!r})")
    release.join()

# run.sh's display test, with nothing missing: it must go on to build and
# start exactly where the program would find a display.
no_display = {"QT_QPA_PLATFORM": None, "DISPLAY": None, "WAYLAND_DISPLAY": None}


def run_sh(what, opens, says="no display answers", **variables):
    env = dict(no_display)
    env.update(variables)
    status, out, err, logged = run("run.sh", env=env)
    if opens:
        check(status == 0 and logged[-1:] == ["zeltrovan started"] and not err,
              f"{what}: builds and starts (status {status}, {logged}, {err!r})")
    else:
        check(status == 1 and not logged and len(err.splitlines()) == 1
              and says in err,
              f"{what}: one line, status 1, before building (status {status}, {logged}, {err!r})")


# Only perl-base is sure to be there before anything is installed.
perl_base = subprocess.run(["/usr/bin/perl", "-e", "BEGIN { @INC = grep { m{/perl-base$} } @INC } "
                            "do $ARGV[0]; die $@ if $@", f"{tree}/scripts/display_answers.pl"],
                           env={"PATH": "/usr/bin:/bin"}, capture_output=True, text=True)
check(perl_base.returncode == 1 and not perl_base.stderr,
      f"display_answers.pl needs only perl-base (status {perl_base.returncode}, {perl_base.stderr!r})")
free = 90
while os.path.exists(f"/tmp/.X11-unix/X{free}") or os.path.exists(f"/tmp/.X{free}-lock"):
    free += 1
run_sh("no display at all", False)
run_sh("empty variables", False, DISPLAY="", WAYLAND_DISPLAY="", QT_QPA_PLATFORM="")
run_sh("displays that do not answer", False, DISPLAY=f":{free}", WAYLAND_DISPLAY="nobody-here")
run_sh("a platform chosen", True, QT_QPA_PLATFORM="offscreen")

# An X server that takes only its cookie.
cookie = os.urandom(16).hex()
subprocess.run(["xauth", "-f", f"{work}/server-auth", "add", ":0", ".", cookie], check=True,
               capture_output=True)
reader, writer = os.pipe()
xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(writer), "-auth", f"{work}/server-auth",
                         "-nolisten", "tcp"], pass_fds=[writer], stderr=subprocess.DEVNULL)
os.close(writer)
number = os.read(reader, 16).decode().strip()
subprocess.run(["xauth", "-f", f"{work}/auth", "add", f":{number}", ".", cookie], check=True,
               capture_output=True)
run_sh("an X session", True, DISPLAY=f":{number}", XAUTHORITY=f"{work}/auth")
shutil.copy(f"{work}/auth", f"{work}/.Xauthority")
run_sh("an X session, the cookie in ~/.Xauthority", True, DISPLAY=f":{number}.0", XAUTHORITY=None)
# As under sudo on the desktop: root has no cookie.
run_sh("an X server that refuses this user", False, DISPLAY=f":{number}",
       XAUTHORITY=f"{work}/server-auth-wrong",
       says="the display refuses this user (DISPLAY=:" f"{number}): run it as yourself")
xvfb.terminate()
xvfb.wait()
# A stopped X server: it accepts and never answers.
stopped = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
silent = free
while True:
    try:
        stopped.bind(f"\0/tmp/.X11-unix/X{silent}")
        break
    except OSError:  # another test's
        silent += 1
stopped.listen(8)
started = time.monotonic()
run_sh("an X server that never answers", False, DISPLAY=f":{silent}")
check(time.monotonic() - started < 5, "an X server that never answers: given up within 5 s")
stopped.close()


# A Wayland compositor's socket, where a client looks for it, with a stand-in
# that answers wl_display.sync: its callback's done event, then delete_id.
def answer_round_trips(listener):
    while True:
        try:
            connection = listener.accept()[0]
        except OSError:
            return
        with connection, contextlib.suppress(OSError):
            while len(request := connection.recv(12)) == 12:
                callback = struct.unpack("=3I", request)[2]
                connection.sendall(struct.pack("=6I", callback, 12 << 16, 1, 1, 12 << 16 | 1,
                                               callback))


runtime = os.path.join(work, "runtime")
compositor = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
compositor.bind(f"{runtime}/wayland-0")
compositor.listen(8)
threading.Thread(target=answer_round_trips, args=(compositor,), daemon=True).start()
run_sh("Wayland without X, the default socket", True, XDG_RUNTIME_DIR=runtime)
run_sh("Wayland without X, WAYLAND_DISPLAY named", True, WAYLAND_DISPLAY="wayland-0")
run_sh("Wayland without X, WAYLAND_DISPLAY a path", True, WAYLAND_DISPLAY=f"{runtime}/wayland-0",
       XDG_RUNTIME_DIR=None)
# The number of a socket handed down, as the program wants it; here nothing
# is open at 3.
run_sh("Wayland without X, WAYLAND_SOCKET naming nothing open", False, WAYLAND_SOCKET="3")
# Wine's 32-bit side is an i386 package: dpkg is told of the architecture
# first, once, and only where it does not know it.
for foreign, added in (("", True), ("i386", False)):
    status, out, err, logged = run("setup.sh", "ports", as_uid="0", missing="wine32:i386 wixl",
                                   env={"FOREIGN": foreign})
    want = (["dpkg --add-architecture i386"] if added else []) + ["apt-get -qq update"]
    check(status == 0 and logged[:len(want)] == want
          and logged[len(want):] == ["apt-get -qq install -y wine32:i386 wixl"],
          f"ports where dpkg knows {foreign or 'no other architecture'}: {logged} ({err!r})")

run_sh("WAYLAND_DISPLAY without XDG_RUNTIME_DIR", False, WAYLAND_DISPLAY="wayland-0",
       XDG_RUNTIME_DIR=None)
compositor.close()


# What each purpose brings, checked against the files that need it.
def installed():
    lines = subprocess.run(["dpkg-query", "-W", "-f=${db:Status-Abbrev}\t${Package}\t${Depends}, "
                            "${Pre-Depends}\t${Provides}\n"], capture_output=True, text=True,
                           check=True).stdout.splitlines()
    depends, provided = {}, {}
    for line in lines:
        status, package, needs, provides = line.split("\t")
        if not status.startswith("ii"):
            continue
        # Only a dependency without alternatives is sure to come in.
        depends[package] = {need.split()[0].split(":")[0] for need in needs.split(",")
                            if need.strip() and "|" not in need}
        for name in provides.split(","):
            if name.strip():
                provided.setdefault(name.split()[0], set()).add(package)
    return depends, provided


depends, provided = installed()


def closure(packages):
    seen, todo = set(), list(packages)
    while todo:
        package = todo.pop()
        for name in [package, *provided.get(package, ())]:
            if name not in seen:
                seen.add(name)
                todo.extend(depends.get(name, ()))
    return seen


# Every file's packages, asked of dpkg at once: "PACKAGE[:ARCH][, ...]: PATH".
def owners_of(patterns):
    paths = {pattern: [os.path.realpath(path) for path in glob.glob(pattern)] for pattern in patterns}
    answer = subprocess.run(["dpkg-query", "-S", *sorted({p for found in paths.values() for p in found})],
                            capture_output=True, text=True).stdout
    owning = {}
    for line in answer.splitlines():
        packages, path = line.split(": ", 1)
        owning[path] = {package.split(":")[0].strip() for package in packages.split(",")}
    return {pattern: set().union(*(owning.get(path, set()) for path in found))
            for pattern, found in paths.items()}


lib = "/usr/lib/*"
needed = {
    "run": [f"{lib}/qt6/plugins/platforms/libqxcb.so", f"{lib}/qt6/plugins/platforms/libqwayland-generic.so",
            "/usr/share/qt6/translations/qtbase_it.qm", f"{lib}/libQt6Svg.so.6",
            "/usr/share/fonts/truetype/liberation*/LiberationSans-Regular.ttf",
            "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
            "/usr/bin/g++", "/usr/bin/cmake", "/usr/bin/ninja", "/usr/bin/pkg-config",
            f"{lib}/cmake/Qt6Widgets/Qt6WidgetsConfig.cmake", f"{lib}/cmake/Qt6Svg/Qt6SvgConfig.cmake",
            "/usr/include/xcb/xcb.h"],
    "packager": ["/usr/include/gtest/gtest.h", f"{lib}/cmake/Qt6Test/Qt6TestConfig.cmake",
                 "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"],
    "test": ["/usr/bin/Xvfb", "/usr/bin/xauth", "/usr/bin/xdotool", "/usr/bin/xclip",
             "/usr/bin/weston", "/usr/bin/dbus-run-session", "/usr/libexec/at-spi-bus-launcher",
             "/usr/lib/python3/dist-packages/pyatspi/__init__.py", "/usr/include/benchmark/benchmark.h",
             "/usr/bin/clang++", "/usr/bin/clang-format-19", "/usr/lib/llvm-*/lib/clang/*/lib/*/libclang_rt.fuzzer*.a",
             "/usr/sbin/locale-gen", "/usr/bin/desktop-file-validate", "/usr/bin/appstreamcli",
             "/usr/bin/lintian", "/usr/bin/dpkg-shlibdeps", "/usr/bin/file", "/usr/bin/valgrind",
             "/usr/bin/import", "/usr/bin/xwininfo", "/usr/lib/libreoffice/program/soffice",
             "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf",
             "/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf",
             "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf"],
    "ports": ["/usr/bin/x86_64-w64-mingw32-g++-posix", "/usr/bin/i686-w64-mingw32-g++-posix",
              "/usr/bin/x86_64-w64-mingw32-objdump", "/usr/lib/wine/wine64", "/usr/lib/wine/wine",
              "/usr/bin/rsvg-convert", "/usr/bin/icotool", "/usr/bin/wrestool", "/usr/bin/convert",
              "/usr/bin/wixl",
              "/usr/src/googletest/CMakeLists.txt", "/usr/bin/Xvfb", "/usr/bin/xdotool",
              "/usr/bin/xclip", "/usr/bin/import"],
}
for purpose, files in needed.items():
    listed = subprocess.run([f"{tree}/scripts/setup.sh", "--list", purpose], capture_output=True,
                            text=True, check=True).stdout.split()
    brought = closure(package.split(":")[0] for package in listed)
    wanted = files + (needed["run"] if purpose == "test" else [])
    owning = owners_of(wanted)
    for pattern in wanted:
        found = owning[pattern]
        check(bool(found & brought),
              f"setup.sh {purpose} brings {pattern} ({', '.join(sorted(found)) or 'not on this machine'})")

shutil.rmtree(work, ignore_errors=True)
print(f"{len(failures)} failed" if failures else "all passed")
sys.exit(1 if failures else 0)
