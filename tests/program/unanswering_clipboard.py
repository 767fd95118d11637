#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The real program beside a clipboard owner that never answers: each Ctrl+V
may hold the window up for one wait at most (Qt's clipboard waits 5 s for an
answer), and a field's menu opens at once. Then, with the owner gone, ten
megabytes pasted are refused at once, and marks and blanks around a number
pasted with the middle button are dropped. Run it inside
tests/program/under_xvfb.sh.

Usage: unanswering_clipboard.py PROGRAM SILENT_CLIPBOARD_OWNER"""

import subprocess
import sys
import time

import pyatspi

from driving import check, finish, poll, shown_program, xdotool

ONE_WAIT = 5.0
# A wait and what it takes to press a key and ask the window for a text.
AT_MOST_ONE_WAIT = ONE_WAIT + 2.0
AT_ONCE = 1.5


def field(app, name="Parte reale di z11"):
    return pyatspi.findDescendant(app, lambda o: o.getRole() == pyatspi.ROLE_TEXT
                                  and o.name == name)


def text_of(widget):
    text = widget.queryText()
    return text.getText(0, text.characterCount)


def text_now(app):
    """Text1's text, looked up afresh: a question the window left unanswered
    leaves the old handle unusable."""
    try:
        return text_of(field(app))
    except Exception:  # still not answering
        return None


def centre(widget):
    extents = widget.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return str(extents.x + extents.width // 2), str(extents.y + extents.height // 2)


def answered_after(action, widget):
    """Seconds from the action until the window answers the accessibility
    bus, which it reads between two events like any input; a window that
    does not answer within the bus's own timeout counts that long."""
    start = time.monotonic()
    action()
    time.sleep(0.3)  # the key or click reaches the window before the question
    try:
        text_of(widget)
    except Exception as error:  # the bus gave up waiting
        print(f"      no answer: {error}", flush=True)
    return time.monotonic() - start


def popup_windows(pid):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid), ""],
                           capture_output=True, text=True)
    return set(found.stdout.split())


def main(program, owner_program):
    process = subprocess.Popen([program])
    owner = None
    try:
        app, window = shown_program()
        if app is None:
            return
        xdotool("windowfocus", "--sync", window)
        text1 = field(app)
        check(poll(lambda: text1.getState().contains(pyatspi.STATE_FOCUSED)),
              "Text1 has the focus")

        owner = subprocess.Popen([owner_program], stdout=subprocess.PIPE, text=True)
        check(owner.stdout.readline().strip() == "ready", "the silent owner holds the clipboard")

        for attempt in (1, 2):
            waited = answered_after(lambda: xdotool("key", "ctrl+v"), text1)
            check(waited < AT_MOST_ONE_WAIT,
                  f"Ctrl+V number {attempt} holds the window up {waited:.1f} s, "
                  f"within one wait of {ONE_WAIT:.0f} s")
        check(poll(lambda: text_now(app) == "15", timeout=20), "and brings nothing in")
        text1 = field(app)

        before = popup_windows(process.pid)
        x, y = centre(text1)
        waited = answered_after(lambda: xdotool("mousemove", "--sync", x, y, "click", "3"), text1)
        opened = poll(lambda: popup_windows(process.pid) - before, timeout=2)
        check(opened and waited < AT_ONCE,
              f"the field's menu opens at once: {waited:.1f} s, {len(opened)} new window")
        xdotool("key", "Escape")
        check(poll(lambda: not popup_windows(process.pid) - before), "Escape closes it")

        owner.kill()
        owner.wait()
        owner = None
        # Ten megabytes, as another program copies them: refused at once.
        subprocess.run(["xclip", "-selection", "clipboard"], check=True, text=True,
                       input="7" * (10 << 20))
        waited = answered_after(lambda: xdotool("key", "ctrl+v"), text1)
        check(waited < AT_ONCE and text_now(app) == "15",
              f"ten megabytes pasted are refused, Text1 kept, in {waited:.1f} s")
        # Emptied first: selecting the field's text makes it the primary selection.
        xdotool("key", "ctrl+a", "BackSpace")
        check(poll(lambda: text_of(text1) == ""), "Text1 emptied")
        subprocess.run(["xclip", "-selection", "primary"], check=True, text=True,
                       input="\ufeff\u200e 42\u200b\u200f\n")
        xdotool("mousemove", "--sync", x, y, "click", "2")
        check(poll(lambda: text_of(text1) == "42"),
              f"marks and blanks around a middle-button paste are dropped: {text_of(text1)!r}")
    finally:
        if owner is not None:
            owner.kill()
        process.terminate()
        process.wait(timeout=10)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
    finish()
