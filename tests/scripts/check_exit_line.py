#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs a command where it must refuse to start, and checks its refusal
against the manual page: status 1, nothing on standard output, and on
standard error exactly one line, one of those the page's EXIT STATUS section
shows as the program writes them. The command runs with no display to be
had: none of the variables that choose a screen, an empty runtime folder,
and a DISPLAY that no X server holds, whose number stands in the page's
lines for the one they show.

Usage: check_exit_line.py PAGE COMMAND [ARG...]"""

import os
import re
import subprocess
import sys
import tempfile


def shown_lines(page):
    """The lines set as they are (.nf to .fi) under EXIT STATUS."""
    lines, section, as_is = [], None, False
    with open(page, encoding="utf-8") as roff:
        for line in roff.read().splitlines():
            if line.startswith(".SH"):
                section = line[3:].strip().strip('"')
            elif line == ".nf":
                as_is = True
            elif line == ".fi":
                as_is = False
            elif as_is and section == "EXIT STATUS":
                lines.append(line.replace("\\-", "-").replace("\\&", "").replace("\\e", "\\"))
    return lines


def free_display():
    """A display number that no X server here holds, by a file or by an abstract socket."""
    with open("/proc/net/unix", encoding="utf-8") as sockets:
        abstract = sockets.read()
    number = 90
    while (os.path.exists(f"/tmp/.X11-unix/X{number}") or os.path.exists(f"/tmp/.X{number}-lock")
           or re.search(rf"@/tmp/\.X11-unix/X{number}$", abstract, re.M)):
        number += 1
    return f":{number}"


def main(page, command):
    expected = shown_lines(page)
    if not expected:
        print(f"FAIL  {page} shows no line under EXIT STATUS")
        return 1
    display = free_display()
    expected = [re.sub(r"DISPLAY=:\d+", "DISPLAY=" + display, line) for line in expected]
    chosen = ("DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE")
    with tempfile.TemporaryDirectory() as runtime:
        os.chmod(runtime, 0o700)
        env = {k: v for k, v in os.environ.items() if k not in chosen}
        env.update(DISPLAY=display, XDG_RUNTIME_DIR=runtime)
        ran = subprocess.run(command, env=env, stdin=subprocess.DEVNULL, capture_output=True,
                             text=True, timeout=60)
    said = ran.stderr.splitlines()
    failures = 0
    for verdict, what in [
            (ran.returncode == 1, f"status 1 (got {ran.returncode})"),
            (ran.stdout == "", f"nothing on standard output (got {ran.stdout!r})"),
            (len(said) == 1 and ran.stderr.endswith("\n") and said[0] in expected,
             f"one line on standard error, as the manual page shows it: {said!r} in {expected!r}")]:
        print(("ok    " if verdict else "FAIL  ") + what)
        failures += not verdict
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2:]))
