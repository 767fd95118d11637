#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs scripts/setup.sh and scripts/run.sh as a newcomer would, with stand-ins
for id, sudo, dpkg-query, dpkg, apt-get, locale, locale-gen, cmake and the program
on the PATH, so that nothing is installed or built for real: as root without
sudo, as a user with sudo, with it but without a terminal, as one sudo refuses
and as one without it; with apt's locks held by another process, in English
and in Italian; with apt failing otherwise; with the test locales there,
missing or in another encoding; and run.sh on an X server, a Wayland
compositor, neither, or displays that do not answer, refuse this user or never
answer. Then checks that what each purpose installs brings the files that
building, running and testing need, on this machine's packages, following only
hard dependencies: recommended packages may be left out.
Usage: check_setup_scripts.py SOURCE-DIR"""

import contextlib
import fcntl
import glob
import os
import pty
import shutil
import socket
import struct
import subprocess
import sys
import tempfile
import termios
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
locale_gen = os.path.join(work, "locale.gen")

# The stand-ins write what they were asked to do, one line each, to $LOG.
stand_ins = os.path.join(work, "bin")
write(f"{stand_ins}/id", '#!/bin/bash\n[ "$1" = -u ] && echo "$AS_UID"\n')
# sudo as it answers a user it lets in without a password (allows, after
# $SUDO_DELAY seconds of typing one), one it does not let in (refuses), and
# one whose password it must ask on a terminal (needs-terminal).
write(f"{tree}/sudo", """#!/bin/bash
case "$SUDO" in
    refuses) echo "Sorry, user newcomer may not run sudo on this host." >&2; exit 1 ;;
    needs-terminal)
        if [ "$1" = -n ]; then echo "sudo: a password is required" >&2; exit 1; fi
        if [ "$1" = -v ] && ! (: </dev/tty) 2>/dev/null; then
            echo "sudo: a terminal is required to read the password; either use the -S option to read from standard input or configure an askpass helper" >&2
            echo "sudo: a password is required" >&2
            exit 1
        fi ;;
esac
[ "$1" = -n ] && shift
if [ "$1" = -v ]; then sleep "${SUDO_DELAY:-0}"; exit 0; fi
[ "$*" = true ] && exit 0
echo "sudo $*" >>"$LOG"
AS_UID=0 exec "$@"
""")
write(f"{stand_ins}/dpkg-query", """#!/bin/bash
# -W -f=... PACKAGE: installed unless named in $MISSING.
package=${!#}
case " $MISSING " in *" $package "*) exit 1 ;; esac
echo 'install ok installed'
""")
write(f"{stand_ins}/locale", '#!/bin/bash\n[ "$1" = -a ] && printf "%s\\n" $LOCALES\n')
write(f"{stand_ins}/locale-gen", '#!/bin/bash\necho "locale-gen (as uid $AS_UID)" >>"$LOG"\n')
# The tools that read and write /etc/locale.gen do so on the test's copy.
for tool in ("sed", "grep", "tee"):
    write(f"{stand_ins}/{tool}", f"""#!/bin/bash
arguments=()
for argument in "$@"; do
    [ "$argument" = /etc/locale.gen ] && argument={locale_gen}
    arguments+=("$argument")
done
exec {shutil.which(tool)} "${{arguments[@]}}"
""")
# apt-get as apt 2.6 and 3.0 behave with -qq: update fails at once while
# another process holds the lists' lock; install waits up to
# DPkg::Lock::Timeout for dpkg's frontend lock, then for the administration
# directory's, and having waited in vain names the lock only. The locks are
# fcntl locks, as apt's are, and apt names their holder as the kernel does.
# It speaks as gettext has it: LANGUAGE or the locale chooses the language,
# except in the C locale (not C.UTF-8), where LANGUAGE is ignored.
# $APT_FAILS: offline (no network) or a package unknown to apt.
write(f"{stand_ins}/apt-get", f"""#!{sys.executable}
import contextlib
import fcntl, os, sys, time
ITALIAN = {{
    "frontend": "Impossibile acquisire il blocco sul frontend dpkg (%s). Un altro processo potrebbe tenerlo occupato.",
    "admin": "Impossibile acquisire il blocco sulla directory di amministrazione (%s). Un altro processo potrebbe tenerla occupata.",
    "unknown": "Impossibile trovare il pacchetto %s",
}}
ENGLISH = {{
    "frontend": "Unable to acquire the dpkg frontend lock (%s), is another process using it?",
    "admin": "Unable to lock the administration directory (%s), is another process using it?",
    "unknown": "Unable to locate package %s",
}}
env = os.environ
where = env.get("LC_ALL") or env.get("LC_MESSAGES") or env.get("LANG") or "C"
language = where if where in ("C", "POSIX") else (env.get("LANGUAGE") or where)
said = ITALIAN if language.startswith("it") else ENGLISH


def fail(*lines):
    for line in lines:
        print("E: " + line, file=sys.stderr)
    sys.exit(100)


def holder(path):
    inode = os.stat(path).st_ino
    for line in open("/proc/locks"):
        fields = line.split()
        if "->" not in fields and fields[5].endswith(":%d" % inode):
            pid = fields[4]
            return "%s (%s)" % (pid, open("/proc/%s/comm" % pid).read().strip())
    return None


if env["AS_UID"] != "0":
    fail("Could not open lock file {locks}/lock-frontend - open (13: Permission denied)")
args = sys.argv[1:]
timeout = 0
for arg in args:
    if arg.startswith("DPkg::Lock::Timeout="):
        timeout = int(arg.split("=")[1])
update = "update" in args
deadline = time.monotonic() + (0 if update else timeout)
for lock, kind in ((("{locks}/lists/lock", None),) if update else
                   (("{locks}/lock-frontend", "frontend"), ("{locks}/lock", "admin"))):
    fd = os.open(lock, os.O_RDWR | os.O_CREAT)
    while True:
        try:
            fcntl.lockf(fd, fcntl.LOCK_EX | fcntl.LOCK_NB)
            break
        except OSError:
            named = said[kind] % ("{locks}/" if kind == "admin" else lock) if kind else None
            if time.monotonic() >= deadline and timeout and not update:
                fail(named)
            if time.monotonic() >= deadline:
                fail("Could not get lock %s. It is held by process %s" % (lock, holder(lock)),
                     *([named] if named else ["Unable to lock directory {locks}/lists/"]))
            time.sleep(0.2)
failing = env.get("APT_FAILS", "")
if failing == "offline" and update:
    print("W: Failed to fetch http://deb.debian.org/debian/dists/bookworm/InRelease  "
          "Temporary failure resolving 'deb.debian.org'", file=sys.stderr)
    print("W: Some index files failed to download. They have been ignored, or old ones used instead.",
          file=sys.stderr)
elif failing == "offline":
    fail("Failed to fetch http://deb.debian.org/debian/pool/main/c/cmake/cmake_3.25.1-1_amd64.deb  "
         "Temporary failure resolving 'deb.debian.org'",
         "Unable to fetch some archives, maybe run apt-get update or try with --fix-missing?")
elif failing and not update:
    fail(said["unknown"] % failing)
shown = [a for i, a in enumerate(args) if a != "-o" and (i == 0 or args[i - 1] != "-o")]
with open(env["LOG"], "a") as out:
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
for tool in ("bash", "env", "head", "cat", "rm", "mktemp", "sleep", "perl", "dirname", "sort",
             "printf"):
    os.symlink(shutil.which(tool), f"{stand_ins}/{tool}")


def run(script, *args, as_uid="1000", sudo=None, missing="", env=None, timeout=60, terminal=False):
    """Runs a script of the tree with the stand-ins, in a session of its own
    without a terminal, or with one (terminal=True); returns status, stdout,
    stderr, log. line_times holds when each line of stdout came, and then the
    end, in seconds from the start."""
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
                   "LOCALES": "C C.utf8 POSIX it_IT.utf8 en_US.utf8",
                   "XDG_RUNTIME_DIR": os.path.join(work, "runtime"), "QT_QPA_PLATFORM": "offscreen"}
    environment.update(env or {})
    environment = {key: value for key, value in environment.items() if value is not None}
    leader, follower = pty.openpty() if terminal else (None, None)

    def own_session():
        os.setsid()
        if terminal:
            fcntl.ioctl(follower, termios.TIOCSCTTY, 0)

    started = time.monotonic()
    child = subprocess.Popen([f"{tree}/scripts/{script}", *args], env=environment,
                             stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                             text=True, preexec_fn=own_session)
    if terminal:
        os.close(follower)
    # A script that hangs is ended, and fails on its status.
    stopper = threading.Timer(timeout, child.kill)
    stopper.start()
    err = []
    reader = threading.Thread(target=lambda: err.append(child.stderr.read()))
    reader.start()
    lines, times = [], []
    for line in child.stdout:
        lines.append(line)
        times.append(time.monotonic() - started)
    child.wait()
    stopper.cancel()
    times.append(time.monotonic() - started)
    reader.join()
    if terminal:
        os.close(leader)
    logged = open(log).read().splitlines() if os.path.exists(log) else []
    line_times[:] = times
    return child.returncode, "".join(lines), err[0], logged


line_times = []


os.makedirs(os.path.join(work, "runtime"), mode=0o700)
missing = "qt6-translations-l10n cmake"
installs = "apt-get -qq install -y cmake qt6-translations-l10n"

# Who may install.
status, out, err, logged = run("setup.sh", "run", as_uid="0", missing=missing)
check(status == 0 and logged == ["apt-get -qq update", installs],
      f"root without sudo: installs what is missing itself (status {status}, {logged}, {err!r})")
status, out, err, logged = run("setup.sh", "run", sudo="allows", missing=missing)
check(status == 0 and len(logged) == 4 and logged[0].startswith("sudo env ") and logged[3] == installs,
      f"a user with sudo: installs through sudo (status {status}, {logged}, {err!r})")
status, out, err, logged = run("setup.sh", "run", sudo="needs-terminal", missing=missing,
                                  terminal=True)
check(status == 0 and logged[-1:] == [installs],
      f"a user with sudo on a terminal: sudo asks there, then installs (status {status}, {logged}, {err!r})")
for sudo in ("refuses", "needs-terminal", None):
    status, out, err, logged = run("run.sh", sudo=sudo, missing=missing)
    who = {"refuses": "a user sudo refuses", None: "a user without sudo",
           "needs-terminal": "a user with sudo but no terminal"}[sudo]
    said = [line for line in err.splitlines() if not line.startswith(("Sorry", "sudo:"))]
    check(status != 0 and not logged,
          f"{who}: run.sh stops, nothing installed or built (status {status}, {logged})")
    if sudo == "needs-terminal":
        check(said == [f"{tree}/scripts/run.sh needs root to install what is missing, and sudo needs "
                       "a terminal to ask for your password: run it in a terminal, or as root."],
              f"{who}: one line saying sudo needs a terminal for the password ({err!r})")
    else:
        check(len(said) == 1 and said[0].startswith(f"{tree}/scripts/run.sh needs root")
              and said[0].endswith("install cmake qt6-translations-l10n."),
              f"{who}: one line naming run.sh and the missing packages ({err!r})")
status, out, err, logged = run("setup.sh", "run", sudo="refuses")
check(status == 0 and not logged and not err, f"nothing missing: no sudo asked ({status}, {err!r})")


# Another package manager at work: holding a lock for a while, from this
# process, which apt and setup.sh must name as the holder.
def hold(lock, seconds):
    fd = os.open(lock, os.O_RDWR | os.O_CREAT)
    fcntl.lockf(fd, fcntl.LOCK_EX)
    release = threading.Timer(seconds, os.close, [fd])
    release.start()
    return release


holder = f"held by process {os.getpid()} ({open('/proc/self/comm').read().strip()})"
setup_sh = f"{tree}/scripts/setup.sh"
italian = {"LANG": "it_IT.UTF-8", "LANGUAGE": "it"}
lock_cases = (
    (f"{locks}/lists/lock", "the lists' lock", {}),
    (f"{locks}/lock-frontend", "dpkg's frontend lock", {}),
    (f"{locks}/lock", "the administration directory's lock", {}),
    (f"{locks}/lock-frontend", "dpkg's frontend lock, in an Italian session", italian),
    (f"{locks}/lock", "the administration directory's lock, in an Italian session", italian),
)
for lock, name, language in lock_cases:
    hold(lock, 1)
    started = time.monotonic()
    status, out, err, logged = run("setup.sh", "run", as_uid="0", missing=missing,
                                      env={"ZELTROVAN_LOCK_WAIT": "30", **language})
    took = time.monotonic() - started
    check(status == 0 and took >= 0.9 and logged == ["apt-get -qq update", installs],
          f"{name} held 1 s: waits, then installs (status {status} after {took:.1f} s, {err!r})")
    check(out.splitlines()[1:] == ["Waiting up to 30 s for another package manager to finish "
                                   f"({lock}, {holder})"],
          f"{name} held 1 s: says once what it waits for, and who holds it ({out!r})")
    # Long enough that apt itself waits for dpkg's locks, and gives up, before setup.sh does.
    release = hold(lock, 6)
    status, out, err, logged = run("setup.sh", "run", as_uid="0", missing=missing,
                                          env={"ZELTROVAN_LOCK_WAIT": "3", **language})
    check(status != 0 and "install" not in " ".join(logged) and err.splitlines() == [
        f"{setup_sh} waited 3 s for another package manager, which is still at work "
        f"({lock}, {holder}): run {setup_sh} again once it has finished."],
        f"{name} held past the wait: one plain line naming it and its holder ({status}, {err!r})")
    waited = line_times[-1] - line_times[1] if len(line_times) > 2 else -1
    check(3 <= waited < 4, f"{name} held past the wait: waits 3 s from saying so ({waited:.1f} s)")
    release.join()

# A wait that begins once the password is typed, and changes locks: the lists'
# lock for the update, then dpkg's for the install, which is named at the end.
hold(f"{locks}/lists/lock", 3.5)
release = hold(f"{locks}/lock-frontend", 9)
status, out, err, logged = run("setup.sh", "run", sudo="needs-terminal", missing=missing,
                               env={"ZELTROVAN_LOCK_WAIT": "4", "SUDO_DELAY": "2"}, terminal=True)
check(out.splitlines()[1:] == [f"Waiting up to 4 s for another package manager to finish "
                               f"({locks}/lists/lock, {holder})"]
      and err.splitlines()[-1:] == [f"{setup_sh} waited 4 s for another package manager, which is still "
                                    f"at work ({locks}/lock-frontend, {holder}): run {setup_sh} again "
                                    "once it has finished."],
      f"the update waits for the lists' lock, the install for dpkg's: each named ({out!r}, {err!r})")
waited = line_times[-1] - line_times[1] if len(line_times) > 2 else -1
check(status != 0 and 4 <= waited < 5,
      f"after 2 s of typing a password, still 4 s of waiting (status {status}, {waited:.1f} s)")
release.join()
hold(f"{locks}/lock-frontend", 1)
status, out, err, logged = run("setup.sh", "run", as_uid="0", missing=missing,
                                  env={"ZELTROVAN_LOCK_WAIT": None})
check(status == 0 and out.splitlines()[1:2] == [f"Waiting up to 15 min for another package manager "
                                                f"to finish ({locks}/lock-frontend, {holder})"],
      f"by default the wait is 15 min, and said so ({status}, {out!r})")
status, out, err, logged = run("setup.sh", "run", as_uid="0", missing=missing,
                                  env={"ZELTROVAN_LOCK_WAIT": "5m"})
check(status == 2 and not logged and "ZELTROVAN_LOCK_WAIT" in err and "'5m'" in err,
      f"a wait that is not a number of seconds: said, nothing done ({status}, {err!r})")

# Any other failure of apt is apt's to tell, at once, in the end.
for failing, last in (("offline", "E: Unable to fetch some archives, maybe run apt-get update or try "
                                  "with --fix-missing?"),
                      ("nosuchpackage", "E: Unable to locate package nosuchpackage")):
    for language in ({}, italian):
        started = time.monotonic()
        status, out, err, logged = run("setup.sh", "run", as_uid="0", missing=missing,
                                          env={"APT_FAILS": failing, "ZELTROVAN_LOCK_WAIT": "5",
                                               **language})
        took = time.monotonic() - started
        check(status != 0 and took < 2 and "Waiting" not in out and err.splitlines()[-1:] == [last],
              f"apt failing otherwise ({failing}{', Italian session' if language else ''}): "
              f"no wait, apt's own last word, status {status} ({err!r})")

# The test locales, wanted by the tests alone, each in UTF-8.
LOCALE_GEN = "# en_US ISO-8859-1\n# en_US.UTF-8 UTF-8\n# it_IT ISO-8859-1\n#  it_IT.UTF-8 UTF-8\n"
for locales, before, wanted in (
        ("C POSIX", LOCALE_GEN, ["it_IT.UTF-8", "en_US.UTF-8"]),
        ("C POSIX it_IT it_IT.iso88591 en_US", LOCALE_GEN, ["it_IT.UTF-8", "en_US.UTF-8"]),
        ("C POSIX it_IT.utf8", "", ["en_US.UTF-8"]),
        ("C POSIX it_IT.UTF-8 en_US.utf8", LOCALE_GEN, [])):
    for who in ("0", "1000"):
        write(locale_gen, before, 0o644)
        status, out, err, logged = run("setup.sh", "test", as_uid=who, sudo="allows",
                                          env={"LOCALES": locales})
        after = open(locale_gen).read().splitlines()
        enabled = [line for line in after if line and not line.startswith("#")]
        case = f"setup.sh test, {locales.split()[2:] or 'no locales'} there, as uid {who}"
        if wanted:
            check(status == 0 and out.splitlines() == [f"Generating the locales {' '.join(wanted)}"]
                  and logged[-1:] == ["locale-gen (as uid 0)"]
                  and sorted(enabled) == sorted(f"{name} UTF-8" for name in wanted)
                  and all(line in after for line in before.splitlines()
                          if not any(name in line for name in wanted)),
                  f"{case}: generates {wanted} alone ({status}, {out!r}, {logged}, {after}, {err!r})")
        else:
            check(status == 0 and not out and not logged and after == before.splitlines(),
                  f"{case}: generates nothing ({status}, {out!r}, {logged})")
write(locale_gen, LOCALE_GEN, 0o644)
status, out, err, logged = run("setup.sh", "run", sudo="refuses", env={"LOCALES": "C POSIX"})
check(status == 0 and not out and not err and not logged and open(locale_gen).read() == LOCALE_GEN,
      f"setup.sh run wants no locale ({status}, {out!r}, {err!r}, {logged})")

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


def display_taken(number):
    """Whether an X server, or anything else, has display NUMBER, on its
    socket file or on the abstract socket that other tests may hold."""
    if os.path.exists(f"/tmp/.X11-unix/X{number}") or os.path.exists(f"/tmp/.X{number}-lock"):
        return True
    probe = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    try:
        probe.bind(f"\0/tmp/.X11-unix/X{number}")
        return False
    except OSError:
        return True
    finally:
        probe.close()


free = 190
while display_taken(free):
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


# What each purpose brings, checked against the files that need it. Another
# job may be installing packages meanwhile: dpkg's database is read again while
# dpkg is writing it, and only fully installed packages are judged. A file
# whose package, or a package on the way to it, dpkg is at work on is left
# unjudged, and said so.
def dpkg_query(*args, admin_dir=None):
    command = ["dpkg-query", *([f"--admindir={admin_dir}"] if admin_dir else []), *args]
    for attempt in range(20):
        done = subprocess.run(command, capture_output=True, text=True)
        # -S answers 1 for a path that no package has: that is an answer too.
        if done.returncode == 0 or (args[0] == "-S" and "error" not in done.stderr):
            return done.stdout
        time.sleep(0.5)
    raise RuntimeError(f"{' '.join(command)} failed: {done.stderr}")


def installed(admin_dir=None):
    lines = dpkg_query("-W", "-f=${db:Status-Abbrev}\t${Package}\t${Depends}, ${Pre-Depends}\t"
                       "${Provides}\n", admin_dir=admin_dir).splitlines()
    depends, provided, unsettled = {}, {}, set()
    for line in lines:
        status, package, needs, provides = line.split("\t")
        # Installed (ii), not installed (un, pn) and configuration files left
        # (rc) are settled; any other state is dpkg at work.
        if status[:2] not in ("ii", "un", "pn", "rc"):
            unsettled.add(package)
        if not status.startswith("ii"):
            continue
        # Only a dependency without alternatives is sure to come in.
        depends[package] = {need.split()[0].split(":")[0] for need in needs.split(",")
                            if need.strip() and "|" not in need}
        for name in provides.split(","):
            if name.strip():
                provided.setdefault(name.split()[0], set()).add(package)
    return depends, provided, unsettled


def closure(packages, depends, provided):
    seen, todo = set(), list(packages)
    while todo:
        package = todo.pop()
        for name in [package, *provided.get(package, ())]:
            if name not in seen:
                seen.add(name)
                todo.extend(depends.get(name, ()))
    return seen


# Every file's packages, asked of dpkg at once: "PACKAGE[:ARCH][, ...]: PATH".
def owners_of(patterns, admin_dir=None):
    paths = {pattern: [os.path.realpath(path) for path in glob.glob(pattern)] for pattern in patterns}
    answer = dpkg_query("-S", *sorted({p for found in paths.values() for p in found}), admin_dir=admin_dir)
    owning = {}
    for line in answer.splitlines():
        packages, path = line.split(": ", 1)
        owning[path] = {package.split(":")[0].strip() for package in packages.split(",")}
    return {pattern: set().union(*(owning.get(path, set()) for path in found))
            for pattern, found in paths.items()}


lib = "/usr/lib/*"
office = "/usr/lib/libreoffice/program"
needed = {
    "run": [f"{lib}/qt6/plugins/platforms/libqxcb.so", f"{lib}/qt6/plugins/platforms/libqwayland-generic.so",
            "/usr/share/qt6/translations/qtbase_it.qm", f"{lib}/libQt6Svg.so.6",
            "/usr/share/fonts/truetype/liberation*/LiberationSans-Regular.ttf",
            "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
            "/usr/bin/g++", "/usr/bin/cmake", "/usr/bin/ninja", "/usr/bin/pkg-config",
            f"{lib}/cmake/Qt6Widgets/Qt6WidgetsConfig.cmake", f"{lib}/cmake/Qt6Svg/Qt6SvgConfig.cmake",
            "/usr/include/xcb/xcb.h"],
    "package": ["/usr/bin/g++", "/usr/bin/cmake", "/usr/bin/ninja", "/usr/bin/pkg-config",
                f"{lib}/cmake/Qt6Widgets/Qt6WidgetsConfig.cmake", f"{lib}/cmake/Qt6Svg/Qt6SvgConfig.cmake",
                "/usr/bin/dpkg-shlibdeps", "/usr/bin/objdump", "/usr/bin/file"],
    "packager": ["/usr/include/gtest/gtest.h", f"{lib}/cmake/Qt6Test/Qt6TestConfig.cmake",
                 "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"],
    "test": ["/usr/bin/Xvfb", "/usr/bin/xauth", "/usr/bin/xdotool", "/usr/bin/xclip",
             "/usr/bin/weston", "/usr/bin/dbus-run-session", "/usr/libexec/at-spi-bus-launcher",
             "/usr/lib/python3/dist-packages/pyatspi/__init__.py", "/usr/include/benchmark/benchmark.h",
             "/usr/bin/clang++", "/usr/bin/clang-format-19", "/usr/lib/llvm-*/lib/clang/*/lib/*/libclang_rt.fuzzer*.a",
             "/usr/sbin/locale-gen", "/usr/bin/desktop-file-validate", "/usr/bin/appstreamcli",
             "/usr/bin/lintian", "/usr/bin/dpkg-shlibdeps", "/usr/bin/file", "/usr/bin/valgrind",
             "/usr/bin/import", "/usr/bin/xwininfo", "/usr/bin/xprop", "/usr/bin/pgrep",
             "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf",
             "/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf",
             "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
             # The screen reader's test: Orca, speech-dispatcher with its
             # espeak-ng module, and the window manager it runs under.
             "/usr/bin/orca", "/usr/bin/speech-dispatcher",
             "/usr/lib/speech-dispatcher-modules/sd_espeak-ng", "/usr/bin/openbox",
             # The spreadsheet's: Calc itself and its GTK interface, without
             # which it opens no window.
             f"{office}/soffice", f"{office}/libsclo.so", f"{office}/libvclplug_gtk3lo.so"],
    "ports": ["/usr/bin/x86_64-w64-mingw32-g++-posix", "/usr/bin/i686-w64-mingw32-g++-posix",
              "/usr/bin/x86_64-w64-mingw32-objdump", "/usr/lib/wine/wine64", "/usr/lib/wine/wine",
              "/usr/bin/rsvg-convert", "/usr/bin/icotool", "/usr/bin/wrestool", "/usr/bin/convert",
              "/usr/bin/wixl",
              "/usr/src/googletest/CMakeLists.txt", "/usr/bin/Xvfb", "/usr/bin/xdotool",
              "/usr/bin/xclip", "/usr/bin/import",
              "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf"],
}


def brings(admin_dir=None, quiet=False):
    """Checks each purpose's files; returns how many it failed and how many it left unjudged."""
    depends, provided, unsettled = installed(admin_dir)
    failed = unjudged = 0
    for purpose, files in needed.items():
        listed = subprocess.run([f"{tree}/scripts/setup.sh", "--list", purpose], capture_output=True,
                                text=True, check=True).stdout.split()
        # Only a purpose set up on this machine can be judged by its files:
        # the README's test command sets up for the tests, not for the ports.
        absent = [package for package in listed if package.split(":")[0] not in depends]
        if purpose == "ports" and absent:
            quiet or print(f"skip  setup.sh {purpose}: not set up here ({', '.join(absent[:3])} missing)")
            continue
        brought = closure((package.split(":")[0] for package in listed), depends, provided)
        wanted = files + (needed["run"] if purpose == "test" else [])
        owning = owners_of(wanted, admin_dir)
        for pattern in wanted:
            found = owning[pattern]
            what = f"setup.sh {purpose} brings {pattern} ({', '.join(sorted(found)) or 'not on this machine'})"
            if found & brought:
                quiet or check(True, what)
            elif (found | brought) & unsettled:
                unjudged += 1
                quiet or print(f"skip  {what}: dpkg is at work on {', '.join(sorted((found | brought) & unsettled))}")
            else:
                failed += 1
                quiet or check(False, what)
    return failed, unjudged


brings()

# The same, on a copy of dpkg's database as another job leaves it midway: a
# package on the way to the fuzzer's runtime half-configured, and a journal
# entry still being written, which dpkg-query cannot read until it is complete.
database = os.path.join(work, "dpkg")
os.makedirs(f"{database}/updates")
for entry in os.listdir("/var/lib/dpkg"):
    if entry not in ("status", "updates", "lock", "lock-frontend"):
        os.symlink(f"/var/lib/dpkg/{entry}", f"{database}/{entry}")
status_text = open("/var/lib/dpkg/status").read()
status_text = status_text.replace("Package: libclang-rt-dev\nStatus: install ok installed\n",
                                  "Package: libclang-rt-dev\nStatus: install ok half-configured\n", 1)
write(f"{database}/status", status_text, 0o644)
write(f"{database}/updates/0000", "Package: zeltrovan-busy\nStatus: insta", 0o644)
threading.Timer(1, os.remove, [f"{database}/updates/0000"]).start()
failed, unjudged = brings(database, quiet=True)
check(failed == 0 and unjudged >= 1,
      f"with dpkg at work meanwhile: nothing fails, and what it works on is left unjudged "
      f"({failed} failed, {unjudged} unjudged)")

shutil.rmtree(work, ignore_errors=True)
print(f"{len(failures)} failed" if failures else "all passed")
sys.exit(1 if failures else 0)
