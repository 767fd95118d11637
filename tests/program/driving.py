# SPDX-License-Identifier: GPL-3.0-or-later
"""What the scripts that drive the real program share: checks that are
counted rather than stopping at the first, waiting for an effect, xdotool and
the clipboard, and the program on the accessibility bus."""

import subprocess
import sys
import time

failures = []


def check(condition, what):
    print(("ok    " if condition else "FAIL  ") + what, flush=True)
    if not condition:
        failures.append(what)


def finish():
    print(f"{len(failures)} failed" if failures else "all passed")
    sys.exit(1 if failures else 0)


def poll(probe, timeout=10.0):
    """Key presses and clicks land a little later; wait for their effect."""
    deadline = time.monotonic() + timeout
    while True:
        value = probe()
        if value or time.monotonic() > deadline:
            return value
        time.sleep(0.05)


def xdotool(*args):
    return subprocess.run(["xdotool", *args], check=True, capture_output=True, text=True).stdout


def clipboard():
    read = subprocess.run(["xclip", "-selection", "clipboard", "-o", "-t", "UTF8_STRING"],
                          capture_output=True, text=True)
    return read.stdout if read.returncode == 0 else ""


def find_application():
    """The running program on the accessibility bus, or None."""
    import pyatspi  # here, so that scripts that never read the bus need not have it
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "Zeltrovan":
            return app
    return None


def result_label(app, meaning):
    """The result labelled by the caption of that name."""
    import pyatspi
    return pyatspi.findDescendant(
        app, lambda o: o.getRole() == pyatspi.ROLE_LABEL and any(
            r.getRelationType() == pyatspi.RELATION_LABELLED_BY
            and r.getTarget(0).name == meaning for r in o.getRelationSet()))
