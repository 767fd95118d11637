#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Return held down, with the X server's own auto-repeat: held on Calcola, or
held in a field while Calcola is clicked, it opens exactly one message box,
which stays open while Return is held and after it is let go; only a Return
pressed after that closes it. Run it inside tests/program/under_xvfb.sh.

Usage: return_held_on_calcola.py PROGRAM"""

import subprocess
import sys
import time

import pyatspi

from driving import check, finish, poll, shown_program, xdotool

HELD = 3.0  # seconds: past the server's repeat delay of 660 ms, some 60 repeats


def zeltrovan_windows():
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Zeltrovan$"],
                           capture_output=True, text=True)
    return set(found.stdout.split())


def focused_name(app):
    widget = pyatspi.findDescendant(app, lambda o: o.getState().contains(pyatspi.STATE_FOCUSED))
    return widget.name if widget else None


def centre(widget):
    extents = widget.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return str(extents.x + extents.width // 2), str(extents.y + extents.height // 2)


def hold_return(window, then=None):
    """Holds Return for HELD seconds, doing then() once it repeats; gives
    every box seen meanwhile, and those open as Return is let go."""
    seen = set()
    xdotool("keydown", "Return")
    try:
        if then:
            time.sleep(1.0)
            then()
        deadline = time.monotonic() + HELD
        while time.monotonic() < deadline:
            seen |= zeltrovan_windows() - {window}
        open_at_release = zeltrovan_windows() - {window}
    finally:
        xdotool("keyup", "Return")
    return seen, open_at_release


def one_box_until_a_new_return(window, seen, what):
    time.sleep(0.5)
    still = zeltrovan_windows() - {window}
    seen |= still
    check(len(seen) == 1 and still == seen,
          f"{what}: one box, open after Return is let go ({len(seen)} seen, {len(still)} open)")
    xdotool("key", "Return")
    check(poll(lambda: not zeltrovan_windows() - {window}),
          f"{what}: a Return pressed after the box opened closes it")


def main(program):
    process = subprocess.Popen([program])
    try:
        app, window = shown_program()
        if app is None:
            return
        xdotool("windowfocus", "--sync", window)
        xdotool("key", "Tab", "Tab", "Tab", "Tab")
        check(poll(lambda: focused_name(app) == "Calcola"), "Calcola has the focus")
        seen, _ = hold_return(window)
        check(len(seen) <= 1, f"Return held on Calcola opens no more than one box: {len(seen)}")
        one_box_until_a_new_return(window, seen, "Return held on Calcola")

        calcola = pyatspi.findDescendant(app, lambda o: o.getRole() == pyatspi.ROLE_PUSH_BUTTON
                                         and o.name == "Calcola")
        text1 = pyatspi.findDescendant(app, lambda o: o.getRole() == pyatspi.ROLE_TEXT
                                       and o.name == "Parte reale di z11")
        xdotool("mousemove", "--sync", *centre(text1), "click", "1")
        check(poll(lambda: focused_name(app) == "Parte reale di z11"), "Text1 has the focus")
        seen, open_at_release = hold_return(
            window, lambda: xdotool("mousemove", "--sync", *centre(calcola), "click", "1"))
        check(len(open_at_release) == 1,
              f"Calcola clicked with Return held: its box is open as Return is let go "
              f"({len(open_at_release)} open, {len(seen)} seen)")
        one_box_until_a_new_return(window, seen, "Calcola clicked with Return held")
    finally:
        process.terminate()
        process.wait(timeout=10)


if __name__ == "__main__":
    main(sys.argv[1])
    finish()
