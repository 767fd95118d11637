#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Starts the program the ways a Wayland desktop starts it, with no X display
and no QT_QPA_PLATFORM: WAYLAND_DISPLAY as a name in the runtime directory or
as a path, no WAYLAND_DISPLAY at all with the compositor on the default
socket, a connection handed down in WAYLAND_SOCKET alone, and empty
variables besides. Each time the compositor must show a toplevel titled
Zeltrovan. Run it inside tests/program/under_weston.sh, whose compositor
listens on the default socket, wayland-0.

Usage: start_on_wayland.py PROGRAM"""

import os
import socket
import subprocess
import sys
import time

from driving import check, check_nothing_on_stderr, environment_without, finish, toplevels


def desktop_environment(**variables):
    """What a session gives its programs, without any variable that picks a screen."""
    return environment_without("DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "QT_QPA_PLATFORM",
                               **variables)


def shown(process, pid, deadline):
    """Whether the compositor lists a toplevel of that client titled Zeltrovan."""
    while process.poll() is None and time.monotonic() < deadline:
        if any(v["title"] == "Zeltrovan" and v["on_output"] for v in toplevels(pid)):
            return True
        time.sleep(0.1)
    return False


def start(what, environment, handed_down=None):
    passed = (handed_down.fileno(),) if handed_down else ()
    process = subprocess.Popen([sys.argv[1]], env=environment, pass_fds=passed,
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    try:
        # A connection handed down is this script's own, and the compositor
        # names its client by whoever connected.
        client = os.getpid() if handed_down else process.pid
        opened = shown(process, client, time.monotonic() + 20)
        check(opened and process.poll() is None,
              f"{what}: the window opens (status {process.poll()})")
    finally:
        if process.poll() is None:
            process.terminate()
        said = process.communicate(timeout=10)[1]
    check_nothing_on_stderr(said, f"{what}: the program prints nothing on stderr")


def main():
    runtime = os.environ["XDG_RUNTIME_DIR"]
    path = os.path.join(runtime, "wayland-0")
    for what, variables in [
            ("WAYLAND_DISPLAY=wayland-0", {"WAYLAND_DISPLAY": "wayland-0"}),
            ("WAYLAND_DISPLAY as a path", {"WAYLAND_DISPLAY": path}),
            ("no WAYLAND_DISPLAY, the compositor on the default socket", {}),
            # Set but empty, each would send Qt or libwayland astray.
            ("an empty DISPLAY beside the default socket", {"DISPLAY": ""}),
            ("an empty WAYLAND_DISPLAY beside the default socket", {"WAYLAND_DISPLAY": ""}),
            ("an empty WAYLAND_SOCKET beside the default socket", {"WAYLAND_SOCKET": ""})]:
        start(what, desktop_environment(**variables))
    with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as connection:
        connection.connect(path)
        start("only WAYLAND_SOCKET handed down",
              desktop_environment(WAYLAND_SOCKET=str(connection.fileno())), connection)


if __name__ == "__main__":
    main()
    finish()
