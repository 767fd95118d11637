#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Uses the real program as a person would: types with the keyboard, clicks
with the mouse, and reads the window and its message boxes back through the
accessibility bus. Run it inside tests/program/under_xvfb.sh.

Usage: drive_program.py PROGRAM SCREENSHOT.png"""

import configparser
import os
import re
import subprocess
import sys

import pyatspi

from driving import (EXAMPLE, FIELDS, RESULTS, SETTLED, WORKED_EXAMPLE, check, click, clipboard,
                     finish, poll, result_label, shown_program, xdotool)

NOT_SETTLED = ("Purtroppo la verifica non ha dato esito positivo, i risultati non sono "
               "affidabili e sono stati eliminati")
EMPTY_Z12 = "Hai dimenticato di scrivere la parte reale del parametro z12"

DESKTOP_ENTRY = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources",
                             "org.zeltrovan.zeltrovan.desktop")


def startup_wm_class():
    entry = configparser.ConfigParser(interpolation=None)
    entry.optionxform = str
    entry.read(DESKTOP_ENTRY, encoding="utf-8")
    return entry["Desktop Entry"].get("StartupWMClass")


def wm_class(window):
    """The instance and class names the window gives the X server."""
    reply = subprocess.run(["xprop", "-id", window, "WM_CLASS"], check=True, capture_output=True,
                           text=True).stdout
    return re.findall(r'"([^"]*)"', reply)


def find(root, role, name=None, description=None):
    return pyatspi.findDescendant(
        root, lambda o: o.getRole() == role
        and (name is None or o.name == name)
        and (description is None or o.description == description))


def focused_name(app):
    widget = pyatspi.findDescendant(app, lambda o: o.getState().contains(pyatspi.STATE_FOCUSED))
    return widget.name if widget else None


def text_of(widget):
    text = widget.queryText()
    return text.getText(0, text.characterCount)


def primary():
    read = subprocess.run(["xclip", "-selection", "primary", "-o", "-t", "UTF8_STRING"],
                          capture_output=True, text=True)
    return read.stdout if read.returncode == 0 else ""


def double_click(widget):
    extents = widget.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    xdotool("mousemove", "--sync", str(extents.x + extents.width - 12),
            str(extents.y + extents.height // 2), "click", "--repeat", "2", "--delay", "50", "1")


def double_click_fills_the_primary_selection(app, shown):
    """On X11 a double click on a result puts the whole number in the primary
    selection, for the middle button, and leaves the clipboard alone."""
    offer("clipboard", "copiato prima")
    label = result_label(app, RESULTS[2])
    double_click(label)
    check(poll(lambda: primary() == shown[2]),
          f"a double click on a result puts it whole in the primary selection: {primary()!r}")
    check(clipboard() == "copiato prima", "and leaves the clipboard as it was")


def double_click_on_no_result_keeps_the_primary_selection(app):
    offer("primary", "selezionato prima")
    double_click(result_label(app, RESULTS[3]))
    # Time for a wrong fill to land before the selection is read back.
    poll(lambda: primary() != "selezionato prima", timeout=1)
    check(primary() == "selezionato prima",
          "a double click on an empty result leaves the primary selection alone")


def copy_result_into_field(app, result, field_name, primary):
    """Selects a result by dragging over it, then pastes it into an emptied
    field: with Ctrl+C and Ctrl+V, or, on X11, as the primary selection
    with the middle button."""
    type_into(app, field_name, "")
    label = result_label(app, result)
    extents = label.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    y = str(extents.y + extents.height // 2)
    xdotool("mousemove", "--sync", str(extents.x + 2), y, "mousedown", "1")
    xdotool("mousemove", "--sync", str(extents.x + extents.width - 2), y, "mouseup", "1")
    field = find(app, pyatspi.ROLE_TEXT, name=field_name)
    if primary:
        click(field, button=2)
    else:
        xdotool("key", "--clearmodifiers", "ctrl+c")
        click(field)
        xdotool("key", "--clearmodifiers", "ctrl+v")


def copy_all_results_from_a_field(app, window, results_shown):
    """Ctrl+Shift+C, pressed in a field, puts the four results on the
    clipboard as one tab-separated line and leaves the field as it was."""
    # Closing a box leaves no window focused without a window manager.
    xdotool("windowfocus", "--sync", window)
    field = find(app, pyatspi.ROLE_TEXT, name=FIELDS[5])
    click(field)
    poll(lambda: focused_name(app) == FIELDS[5])
    before = text_of(field)
    xdotool("key", "--clearmodifiers", "ctrl+shift+c")
    check(poll(lambda: clipboard() == "\t".join(results_shown)),
          "Ctrl+Shift+C in a field copies the four results, tab-separated")
    check(focused_name(app) == FIELDS[5] and text_of(field) == before,
          "and leaves the focus and the field as they were")


def results(app):
    return [result_label(app, meaning).name for meaning in RESULTS]


def answer_message_box(app):
    """Reads the one open box and presses its OK; returns its text."""
    box = poll(lambda: find(app, pyatspi.ROLE_ALERT))
    if not box:
        return None
    texts = [o.name for o in pyatspi.findAllDescendants(box, lambda o: o.getRole() == pyatspi.ROLE_LABEL)]
    check(box.name == "Zeltrovan", "the box is titled Zeltrovan")
    buttons = pyatspi.findAllDescendants(box, lambda o: o.getRole() == pyatspi.ROLE_PUSH_BUTTON)
    check([b.name for b in buttons] == ["OK"], "the box has just an OK button")
    buttons[0].queryAction().doAction(0)
    poll(lambda: find(app, pyatspi.ROLE_ALERT) is None)
    return " ".join(t for t in texts if t)


def type_into(app, field_name, value):
    field = find(app, pyatspi.ROLE_TEXT, name=field_name)
    click(field)
    poll(lambda: focused_name(app) == field_name)
    xdotool("key", "--clearmodifiers", "ctrl+a", "BackSpace")
    if value:
        xdotool("type", "--delay", "5", "--", value)  # "--": a value may begin with "-"
    poll(lambda: text_of(field) == value)


def offer(selection, text):
    """Puts text on the X clipboard or the primary selection, as another
    program's copy would; xclip keeps serving it until another copy."""
    subprocess.run(["xclip", "-selection", selection], input=text, text=True, check=True)


def paste_cells_from_a_spreadsheet(app):
    """A spreadsheet copies a cell as its text and a line break. Pasted with
    Ctrl+V, or with the middle button as the primary selection, it arrives
    without the break, and the worked example settles."""
    for name, value in zip(FIELDS, EXAMPLE):
        type_into(app, name, value)
    type_into(app, FIELDS[0], "")
    offer("clipboard", "15\n")
    xdotool("key", "--clearmodifiers", "ctrl+v")
    field = find(app, pyatspi.ROLE_TEXT, name=FIELDS[0])
    check(poll(lambda: text_of(field) == "15"), "15 and a line feed pasted with Ctrl+V leave 15")
    type_into(app, FIELDS[7], "")
    offer("primary", "-80\r\n115\r\n")
    field = find(app, pyatspi.ROLE_TEXT, name=FIELDS[7])
    click(field, button=2)
    check(poll(lambda: text_of(field) == "-80"),
          "two cells pasted with the middle button leave the first, -80")
    click(find(app, pyatspi.ROLE_PUSH_BUTTON, name="Calcola"))
    check(answer_message_box(app) == SETTLED, "the pasted example settles")
    check(poll(lambda: results(app) == WORKED_EXAMPLE), "and shows the worked example's results")


def main(program, screenshot):
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    process = subprocess.Popen([program], env=env)
    try:
        app, window = shown_program()
        if app is None:
            return
        # Docks on X11 find the launcher of a window by its class.
        check(wm_class(window) == ["zeltrovan", startup_wm_class()],
              "the window's WM_CLASS is zeltrovan and the desktop entry's StartupWMClass")
        # No window manager here: focus the window directly.
        xdotool("windowfocus", "--sync", window)

        check(poll(lambda: focused_name(app) == FIELDS[0]), "Text1 has the focus at start")
        check([text_of(find(app, pyatspi.ROLE_TEXT, name=n)) for n in FIELDS]
              == EXAMPLE, "the example network is filled in")
        check(results(app) == ["", "", "", ""], "the results start empty")

        xdotool("key", "Tab", "Tab", "Tab", "Tab")
        check(poll(lambda: focused_name(app) == "Calcola"), "four tabs from Text1 reach Calcola")
        xdotool("key", "Tab", "Tab", "Tab")
        check(poll(lambda: focused_name(app) == FIELDS[4]), "three more reach Text5")

        click(find(app, pyatspi.ROLE_PUSH_BUTTON, name="Calcola"))
        check(answer_message_box(app) == SETTLED, "the worked example settles")
        check(poll(lambda: results(app) == WORKED_EXAMPLE), "the worked example shows ZI1 and ZI2")
        subprocess.run(["import", "-window", window, screenshot], check=True)

        copy_all_results_from_a_field(app, window, results(app))
        double_click_fills_the_primary_selection(app, results(app))

        copy_result_into_field(app, RESULTS[1], FIELDS[1], primary=False)
        check(poll(lambda: text_of(find(app, pyatspi.ROLE_TEXT, name=FIELDS[1])) == "-25.72E-01"),
              "a result copied with Ctrl+C pastes into a field")
        copy_result_into_field(app, RESULTS[0], FIELDS[0], primary=True)
        check(poll(lambda: text_of(find(app, pyatspi.ROLE_TEXT, name=FIELDS[0])) == "26.29E+00"),
              "a result selected with the mouse pastes with the middle button")

        type_into(app, FIELDS[2], "")
        click(find(app, pyatspi.ROLE_PUSH_BUTTON, name="Calcola"))
        check(answer_message_box(app) == EMPTY_Z12, "an empty Text3 is refused by name")
        check(results(app) == WORKED_EXAMPLE, "a refusal leaves the results on display")

        for name, value in zip(FIELDS, ["0", "20", "0", "60", "0", "60", "0", "20"]):
            type_into(app, name, value)
        click(find(app, pyatspi.ROLE_PUSH_BUTTON, name="Calcola"))
        check(answer_message_box(app) == NOT_SETTLED, "a lossless network does not settle")
        check(poll(lambda: results(app) == ["", "", "", ""]), "and its results are removed")
        double_click_on_no_result_keeps_the_primary_selection(app)

        paste_cells_from_a_spreadsheet(app)

        click(find(app, pyatspi.ROLE_PUSH_BUTTON, name="Esci"))
        try:
            code = process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            code = None
        check(code == 0, "Esci ends the program at once")
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
    finish()
