#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The set-up's display check (scripts/display_answers.pl) and the program's
own, against one table of the displays, cookies, sockets and buses a desktop
really has, and the ones that misbehave: each case gives both the same
answer, each within its bound. Where a display answers, the window opens,
on the platform expected; where none does, the program writes its one
Italian line and ends with status 1, and the script ends with the status
that run.sh turns into its own line. The fixtures are real: X servers (one
that takes only its cookie, one reachable only on its abstract socket, one
on TCP), a headless weston, and listeners that accept and never answer.

Usage: display_rule.py PROGRAM SOURCE-DIR"""

import ctypes
import os
import socket
import struct
import subprocess
import sys
import tempfile
import time

from driving import check, finish, toplevels

program, source = sys.argv[1], sys.argv[2]
script = os.path.join(source, "scripts", "display_answers.pl")
work = tempfile.mkdtemp()
# A round trip gets two seconds; a little more for starting perl or the program.
BOUND = 2.0
SLACK = 1.5

NONE = "zeltrovan: serve una sessione grafica, ma nessun display risponde"
REFUSED = "zeltrovan: serve una sessione grafica, ma il display rifiuta questo utente"
NO_SCREEN = "zeltrovan: serve una sessione grafica, ma il display non ha lo schermo indicato"
# The script's statuses, which run.sh turns into its lines.
SCRIPT_STATUS = {NONE: 1, REFUSED: 2, NO_SCREEN: 3}
SILENT_BUS = "zeltrovan: il bus {} non risponde ("


def xauthority(path, *entries):
    """Writes an Xauthority file: entries of (family, address, number, kind, data)."""
    with open(path, "wb") as out:
        for family, address, number, kind, data in entries:
            out.write(struct.pack(">H", family))
            for field in (address, number.encode(), kind.encode(), data):
                out.write(struct.pack(">H", len(field)) + field)
    return path


def x_server(*options):
    """An X server as a desktop has it: one that does not reset when its last
    client leaves, as a bare one does, refusing whoever connects meanwhile.
    Another test's server may take the number it picks as it starts: then it
    is started again."""
    for _ in range(5):
        reader, writer = os.pipe()
        server = subprocess.Popen(["Xvfb", "-displayfd", str(writer), "-noreset", *options],
                                  pass_fds=[writer], stderr=subprocess.DEVNULL)
        os.close(writer)
        number = os.read(reader, 16).decode().strip()
        os.close(reader)
        if number:
            return server, number
        server.wait()
    sys.exit(f"Xvfb {' '.join(options)} did not start")


def silent_listener(address):
    listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    listener.bind(address)
    listener.listen(64)
    return listener


def free_display(listener=None):
    """A display number that no X server here holds; with a listener, bound
    to that number's abstract socket, where another test may bind first."""
    number = 90
    while True:
        if not (os.path.exists(f"/tmp/.X11-unix/X{number}")
                or os.path.exists(f"/tmp/.X{number}-lock")):
            try:
                (listener or socket.socket(socket.AF_UNIX)).bind(f"\0/tmp/.X11-unix/X{number}")
                return str(number)
            except OSError:
                pass
        number += 1


# The fixtures.
host = os.uname().nodename.encode()
cookie = os.urandom(16)
LOCAL, WILD = 256, 65535
MIT, XDM = "MIT-MAGIC-COOKIE-1", "XDM-AUTHORIZATION-1"
server_auth = xauthority(f"{work}/server-auth", (LOCAL, host, "0", MIT, cookie))
servers = []
guarded, x = x_server("-auth", server_auth, "-nolisten", "tcp")
abstract_only, x_abstract = x_server("-auth", server_auth, "-nolisten", "tcp", "-nolisten", "unix")
tcp, x_tcp = x_server("-auth", server_auth, "-listen", "tcp")
servers += [guarded, abstract_only, tcp]
other = str(int(x) + 1)
good = xauthority(f"{work}/good", (LOCAL, host, x, MIT, cookie))
auth = {
    "good": good,
    "xdm first": xauthority(f"{work}/xdm-first", (LOCAL, host, x, XDM, os.urandom(16)),
                            (LOCAL, host, x, MIT, cookie)),
    "other display first": xauthority(f"{work}/other-first", (LOCAL, host, other, MIT,
                                                              os.urandom(16)),
                                      (LOCAL, host, x, MIT, cookie)),
    "wild": xauthority(f"{work}/wild", (WILD, b"", "", MIT, cookie)),
    "wrong": xauthority(f"{work}/wrong", (LOCAL, host, x, MIT, os.urandom(16))),
    "abstract": xauthority(f"{work}/abstract", (LOCAL, host, x_abstract, MIT, cookie)),
    # ssh -X files its cookie under this host's name, which a TCP connection
    # to the loopback address is looked up by.
    "tcp": xauthority(f"{work}/tcp", (LOCAL, host, x_tcp, MIT, cookie)),
    "none": f"{work}/no-such-file",
}
silent_x = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
x_silent = free_display(silent_x)
silent_x.listen(64)
x_absent = free_display()

runtime = os.path.join(work, "runtime")
empty_runtime = os.path.join(work, "empty-runtime")
os.mkdir(runtime, 0o700)
os.mkdir(empty_runtime, 0o700)
silent_wayland = silent_listener(f"{runtime}/silent-0")
silent_bus = silent_listener(f"{work}/silent-bus")
weston = subprocess.Popen(["weston", "--backend=headless-backend.so", "--use-pixman",
                           "--socket=wayland-0", "--idle-time=0", "--debug",
                           f"--log={work}/weston.log"],
                          env={**os.environ, "XDG_RUNTIME_DIR": runtime},
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
servers.append(weston)
deadline = time.monotonic() + 10
while not os.path.exists(f"{runtime}/wayland-0") and time.monotonic() < deadline:
    time.sleep(0.05)
# weston-debug, which lists the compositor's toplevels, finds it through these.
os.environ.update(XDG_RUNTIME_DIR=runtime, WAYLAND_DISPLAY="wayland-0")


def xcb_connects(display, authority):
    """Whether xcb itself, as Qt calls it, connects to the display."""
    os.environ["XAUTHORITY"] = authority
    xcb = ctypes.CDLL("libxcb.so.1")
    xcb.xcb_connect.restype = ctypes.c_void_p
    xcb.xcb_connect.argtypes = [ctypes.c_char_p, ctypes.c_void_p]
    xcb.xcb_connection_has_error.argtypes = [ctypes.c_void_p]
    xcb.xcb_disconnect.argtypes = [ctypes.c_void_p]
    connection = xcb.xcb_connect(display.encode(), None)
    error = xcb.xcb_connection_has_error(connection)
    xcb.xcb_disconnect(connection)
    del os.environ["XAUTHORITY"]
    return error == 0


def handed_down(path):
    connection = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    connection.connect(path)
    return connection


CHOOSING = ("DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "QT_QPA_PLATFORM", "XAUTHORITY",
            "XDG_SESSION_TYPE", "DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS",
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "XDG_RUNTIME_DIR")


def environment(variables):
    chosen = {k: v for k, v in os.environ.items() if k not in CHOOSING}
    chosen.update(XDG_RUNTIME_DIR=empty_runtime, LC_ALL="C.UTF-8")
    chosen.update({k: v for k, v in variables.items() if v is not None})
    return chosen


def on_x(variables, pid):
    try:
        search = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid), "--name",
                                 "^Zeltrovan$"], env=environment(variables), capture_output=True,
                                timeout=5)
    except subprocess.TimeoutExpired:
        return False
    return search.returncode == 0 and search.stdout.strip() != b""


def on_wayland(pid):
    return any(v["title"] == "Zeltrovan" and v["on_output"] for v in toplevels(pid))


def run_script(variables, fds):
    started = time.monotonic()
    done = subprocess.run(["/usr/bin/perl", script], env=environment(variables), pass_fds=fds,
                          capture_output=True, text=True, timeout=30)
    return done.returncode, done.stderr, time.monotonic() - started


def run_program(variables, fds, platform, client):
    """Starts the program; returns (where the window opened, or None; status;
    stderr lines; seconds until it opened or ended)."""
    started = time.monotonic()
    process = subprocess.Popen([program], env=environment(variables), pass_fds=fds,
                               stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                               stderr=subprocess.PIPE, text=True)
    opened = None
    deadline = started + 20
    # Where it should refuse, its status says whether it did.
    looks = platform in ("wayland", "x11")
    while looks and process.poll() is None and time.monotonic() < deadline and not opened:
        if platform == "wayland" and on_wayland(client or process.pid):
            opened = "wayland"
        elif on_x(variables, process.pid):
            opened = "x11"
        else:
            time.sleep(0.1)
    if not looks:
        try:
            process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            pass
    took = time.monotonic() - started
    if opened == "wayland" and on_x(variables, process.pid):
        opened = "both"
    if process.poll() is None:
        process.terminate()
    said = process.communicate(timeout=10)[1].splitlines()
    return opened, process.returncode, said, took


def case(what, variables, expected, bus_line=None, handed=None):
    """expected: "wayland" or "x11" where the window opens there, or the
    program's line where it refuses. handed: a socket handed down in
    WAYLAND_SOCKET, to the script and then to the program, as run.sh does."""
    fds = (handed.fileno(),) if handed else ()
    if handed and variables.get("WAYLAND_SOCKET") is None:
        variables = {**variables, "WAYLAND_SOCKET": str(handed.fileno())}
    status, err, took = run_script(variables, fds)
    want = 0 if expected in ("wayland", "x11") else SCRIPT_STATUS[expected]
    check(status == want and not err and took < BOUND + SLACK,
          f"{what}: display_answers.pl ends with {want} (got {status} in {took:.1f} s, {err!r})")
    client = os.getpid() if handed else None
    opened, status, said, took = run_program(variables, fds, expected, client)
    if expected in ("wayland", "x11"):
        lines = [SILENT_BUS.format(bus_line)] if bus_line else []
        check(opened == expected and len(said) == len(lines)
              and all(line.startswith(start) for line, start in zip(said, lines))
              and took < BOUND * 2 + 5,
              f"{what}: the window opens on {expected} (on {opened}, status {status}, "
              f"after {took:.1f} s, {said})")
    else:
        check(opened is None and status == 1 and len(said) == 1 and said[0].startswith(expected)
              and took < BOUND * 2 + SLACK,
              f"{what}: one line, status 1 (status {status}, after {took:.1f} s, {said})")
    if handed:
        handed.close()
        # The compositor drops that client's window once it notices.
        deadline = time.monotonic() + 5
        while on_wayland(os.getpid()) and time.monotonic() < deadline:
            time.sleep(0.05)


wayland_socket = f"{runtime}/wayland-0"
no_x = {"XDG_RUNTIME_DIR": runtime}
x_session = {"DISPLAY": f":{x}", "XAUTHORITY": good}

# Which platform: Wayland first where both answer, a silent one passed over.
case("Wayland and X both answering", {**x_session, **no_x}, "wayland")
case("an empty QT_QPA_PLATFORM beside a compositor on the default socket",
     {"QT_QPA_PLATFORM": "", **no_x}, "wayland")
case("WAYLAND_DISPLAY as a path", {"WAYLAND_DISPLAY": wayland_socket}, "wayland")
case("a Wayland socket that never answers, no X", {"WAYLAND_DISPLAY": "silent-0", **no_x}, NONE)
case("a Wayland socket that never answers, X answering",
     {"WAYLAND_DISPLAY": "silent-0", **no_x, **x_session}, "x11")

# Every form of WAYLAND_SOCKET: the number of an open socket on which a
# compositor answers, as libwayland reads it, or nothing at all.
case("WAYLAND_SOCKET handed down", {}, "wayland", handed=handed_down(wayland_socket))
connection = handed_down(wayland_socket)
case("WAYLAND_SOCKET with a sign", {"WAYLAND_SOCKET": f"+{connection.fileno()}"}, "wayland",
     handed=connection)
connection = handed_down(wayland_socket)
case("WAYLAND_SOCKET with trailing characters", {"WAYLAND_SOCKET": f"{connection.fileno()}x"},
     NONE, handed=connection)
case("WAYLAND_SOCKET handed down, never answering, no X", {}, NONE,
     handed=handed_down(f"{runtime}/silent-0"))
case("WAYLAND_SOCKET handed down, never answering, X answering", x_session, "x11",
     handed=handed_down(f"{runtime}/silent-0"))
for form in ("0x", "0", "57", "-1", "99999999999999999999", " "):
    case(f"WAYLAND_SOCKET={form!r} beside a compositor on the default socket",
         {"WAYLAND_SOCKET": form, **no_x}, NONE)
case("a stale WAYLAND_SOCKET, X answering", {"WAYLAND_SOCKET": "57", **x_session}, "x11")
case("an empty WAYLAND_SOCKET beside a compositor on the default socket",
     {"WAYLAND_SOCKET": "", **no_x}, "wayland")

# The cookies and sockets of X sessions.
# xcb prefers an XDM-AUTHORIZATION-1 entry wherever it stands, which this
# server does not take.
case("X, an XDM-AUTHORIZATION-1 entry first", {"DISPLAY": f":{x}", "XAUTHORITY": auth["xdm first"]},
     REFUSED)
for kind in ("good", "other display first", "wild"):
    case(f"X, the Xauthority's cookie ({kind})", {"DISPLAY": f":{x}", "XAUTHORITY": auth[kind]},
         "x11")
case("X, screen 0 named", {"DISPLAY": f":{x}.0", "XAUTHORITY": good}, "x11")
# Later versions of xcb read unix:REST as the path REST of a socket, and so
# take unix:0 for a path that is not there: whatever xcb here makes of it,
# the window follows.
case("X, host unix named", {"DISPLAY": f"unix:{x}", "XAUTHORITY": good},
     "x11" if xcb_connects(f"unix:{x}", good) else NONE)
case("X, unix: before the path of its socket",
     {"DISPLAY": f"unix:/tmp/.X11-unix/X{x}", "XAUTHORITY": good}, NONE)
case("X, reachable only on its abstract socket",
     {"DISPLAY": f":{x_abstract}", "XAUTHORITY": auth["abstract"]}, "x11")
case("X over TCP, as ssh -X sets", {"DISPLAY": f"localhost:{x_tcp}", "XAUTHORITY": auth["tcp"]},
     "x11")
case("X, a cookie that is not the server's", {"DISPLAY": f":{x}", "XAUTHORITY": auth["wrong"]},
     REFUSED)
case("X, no Xauthority", {"DISPLAY": f":{x}", "XAUTHORITY": auth["none"]}, REFUSED)
case("X, a screen it does not have", {"DISPLAY": f":{x}.99", "XAUTHORITY": good}, NO_SCREEN)
case("X, a socket that never answers", {"DISPLAY": f":{x_silent}"}, NONE)
case("X, no server on that number", {"DISPLAY": f":{x_absent}"}, NONE)
case("X, the path of its socket", {"DISPLAY": f"/tmp/.X11-unix/X{x}", "XAUTHORITY": good}, NONE)

# Buses that never answer: the window still opens, the bridge left off.
silent = f"unix:path={work}/silent-bus"
case("a session bus that never answers", {**x_session, "DBUS_SESSION_BUS_ADDRESS": silent}, "x11",
     bus_line="di sessione")
case("an accessibility bus that never answers", {**x_session, "AT_SPI_BUS_ADDRESS": silent},
     "x11", bus_line="dell'accessibilità")

for server in servers:
    server.terminate()
    server.wait()
finish()
