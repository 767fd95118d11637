#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Uses the real Windows program under Wine as a person would: types and
presses keys with xdotool on the X server that Wine draws on, and reads the
window, its message boxes and the Windows clipboard back with a small Win32
reader, the X clipboard with xclip. Run it inside tests/program/wine_on_xvfb.sh.

Usage: drive_windows_program.py PROGRAM.exe READBACK.exe SCREENSHOT.png"""

import json
import os
import subprocess
import sys
import time

from driving import EXAMPLE, SETTLED, WORKED_EXAMPLE, check, clipboard, finish, poll, xdotool

WINE = os.environ["ZELTROVAN_WINE"]
SYLK = ("ID;PZeltrovan\r\nC;Y1;X1;K26.29\r\nC;Y1;X2;K-2.572\r\nC;Y1;X3;K163.6\r\n"
        "C;Y1;X4;K-181.8\r\nE\r\n")
BUTTONS = ["Calcola", "Azzera", "Esci"]
# Tab's stops: a field by its place in the layout, a button by its caption.
TAB_ORDER = [0, 1, 2, 3, "Calcola", "Azzera", "Esci", 4, 5, 6, 7]
ES_READONLY = 0x0800
BOX_CLASS = "#32770"


def readback(what):
    # Wine's console programs read their standard input: give them none. A
    # program just starting may keep the reader waiting; it is asked again.
    for _ in range(5):
        try:
            done = subprocess.run([WINE, READBACK, what], stdin=subprocess.DEVNULL,
                                  capture_output=True, text=True, encoding="utf-8", timeout=5)
            break
        except subprocess.TimeoutExpired:
            continue
    else:
        return [{"kind": what, "handle": 0, "class": "", "text": "", "style": 0}]
    return [json.loads(line) for line in done.stdout.splitlines() if line.startswith("{")]


def top_levels():
    """Each shown top-level window with its controls: [(window, [control, ...])]."""
    found = []
    for item in readback("windows"):
        if item["kind"] == "window":
            found.append((item, []))
        elif found:
            found[-1][1].append(item)
    return found


def main_window():
    for window, controls in top_levels():
        if window["text"] == "Zeltrovan" and window["class"] != BOX_CLASS:
            return window, controls
    return None


def boxes():
    return [(w, c) for w, c in top_levels() if w["class"] == BOX_CLASS]


def edits(controls, read_only):
    chosen = [c for c in controls if c["class"].lower() == "edit" and c["visible"]
              and bool(c["style"] & ES_READONLY) == read_only]
    return sorted(chosen, key=lambda c: (c["top"], c["left"]))


def fields():
    found = main_window()
    return [c["text"] for c in edits(found[1], False)] if found else []


def results():
    found = main_window()
    return [c["text"] for c in edits(found[1], True)] if found else []


def button(caption):
    found = main_window()
    return next((c for c in found[1] if c["class"].lower() == "button"
                 and c["text"].replace("&", "") == caption), None) if found else None


def focus():
    return readback("focus")[0]


def windows_clipboard():
    return readback("clipboard")[0]


def click(control):
    xdotool("mousemove", "--sync", str(control["left"] + control["width"] // 2),
            str(control["top"] + control["height"] // 2), "click", "1")


def focus_field(index):
    field = edits(main_window()[1], False)[index]
    click(field)
    poll(lambda: focus()["handle"] == field["handle"])
    return field


def box_text():
    """The open box's text, or None once none is open."""
    shown = boxes()
    if not shown:
        return None
    return " ".join(c["text"] for c in shown[0][1] if c["class"].lower() == "static" and c["text"])


def start(program):
    process = subprocess.Popen([WINE, program], stdin=subprocess.DEVNULL)
    poll(lambda: main_window() is not None and len(fields()) == 8, timeout=30)
    return process


def ended(process, timeout=10):
    try:
        return process.wait(timeout=timeout) == 0
    except subprocess.TimeoutExpired:
        return False


def offer(text):
    """Puts text on the X clipboard as another program's copy would; xclip
    keeps serving it until another copy."""
    subprocess.run(["xclip", "-selection", "clipboard"], input=text, text=True, check=True)


def tab_order_and_keys(program):
    process = start(program)
    check(main_window() is not None, "the program's window opens under Wine")
    if main_window() is None:
        process.kill()
        return
    check(fields() == EXAMPLE, f"the example network is filled in: {fields()}")
    check(results() == ["", "", "", ""], f"the four results start empty: {results()}")
    first = focus_field(0)
    typed = {}
    for stop, expected in enumerate(TAB_ORDER):
        now = focus()
        if isinstance(expected, int):
            value = f"{stop + 1}0{expected}"
            xdotool("key", "--clearmodifiers", "End", "shift+Home")
            xdotool("type", "--delay", "5", value)
            typed[expected] = value
            poll(lambda: focus()["text"] == value, timeout=3)
            check(focus()["class"].lower() == "edit" and focus()["text"] == value,
                  f"stop {stop + 1} of Tab is a field that takes what is typed: {focus()['text']!r}")
        else:
            check(now["class"].lower() == "button" and now["text"].replace("&", "") == expected,
                  f"stop {stop + 1} of Tab is {expected}: {now['text']!r}")
        xdotool("key", "Tab")
        poll(lambda: focus()["handle"] != now["handle"], timeout=3)
    check(focus()["handle"] == first["handle"], "Tab from Text8 comes back to Text1")
    check(fields() == [typed[i] for i in range(8)],
          f"each field typed into after tabbing holds its own text, in the layout's places: {fields()}")

    xdotool("key", "shift+Tab")
    check(poll(lambda: focus()["text"] == typed[7], timeout=3), "Shift+Tab goes back to Text8")
    xdotool("key", "Return")
    time.sleep(1.5)
    check(not boxes() and focus()["text"] == typed[7] and fields()[7] == typed[7],
          "Return in a field shows no box and leaves the field and the focus as they were")

    # Space on a focused Esci presses it, and the program ends.
    focus_field(3)
    xdotool("key", "Tab", "Tab", "Tab")
    poll(lambda: focus()["text"].replace("&", "") == "Esci", timeout=3)
    check(focus()["text"].replace("&", "") == "Esci", "three tabs from Text4 reach Esci")
    xdotool("key", "space")
    check(ended(process), "Space on Esci ends the program")
    if process.poll() is None:
        process.kill()


def calculation_and_copies(program, screenshot):
    process = start(program)
    focus_field(3)
    xdotool("key", "Tab")
    poll(lambda: focus()["text"].replace("&", "") == "Calcola", timeout=3)
    calcola = focus()
    xdotool("key", "Return")
    check(poll(box_text) == SETTLED, f"Return on Calcola shows the box that the example settles: "
          f"{box_text()!r}")
    check(boxes() and boxes()[0][0]["text"] == "Zeltrovan", "the box is titled Zeltrovan")
    check(results() == WORKED_EXAMPLE, f"behind it the worked example's results: {results()}")
    subprocess.run(["import", "-window", "root", screenshot], check=True)
    xdotool("key", "Return")
    check(poll(lambda: not boxes()), "Return on the box's OK closes it")
    check(poll(lambda: focus()["handle"] == calcola["handle"], timeout=3),
          "and the focus is back on Calcola")
    xdotool("key", "space")
    check(poll(box_text) == SETTLED, "Space on Calcola presses it too")
    xdotool("key", "Return")
    poll(lambda: not boxes())

    for keys, what in (("ctrl+shift+c", "Ctrl+Shift+C"), ("ctrl+shift+f", "Ctrl+Shift+F")):
        offer("copiato prima")
        focus_field(5)
        xdotool("key", "--clearmodifiers", keys)
        line = "\t".join(WORKED_EXAMPLE)
        if keys == "ctrl+shift+f":
            line = line.replace(".", DECIMAL_SEPARATOR)
        check(poll(lambda: windows_clipboard()["text"] == line, timeout=5),
              f"{what} puts the results on the Windows clipboard as text: "
              f"{windows_clipboard()['text']!r}")
        check(windows_clipboard()["sylk"] == SYLK,
              f"{what} puts them beside it in SYLK, cells of the shown values: "
              f"{windows_clipboard()['sylk']!r}")
        check(poll(lambda: clipboard() == line, timeout=5),
              f"{what}'s text reaches the X clipboard: {clipboard()!r}")
        check(fields()[5] == EXAMPLE[5] and not boxes(), f"{what} leaves the field as it was")

    # A row of cells, as a spreadsheet copies it, pasted into Text1.
    row = ["1", "2,5", "-3", "4E+01", "5", "6", "7", "8"]
    offer("\t".join(row) + "\n")
    focus_field(0)
    xdotool("key", "--clearmodifiers", "ctrl+v")
    check(poll(lambda: fields() == row, timeout=5),
          f"a tab-separated row pasted with Ctrl+V into Text1 fills the eight fields: {fields()}")

    focus_field(3)
    xdotool("key", "Tab", "Tab", "Tab", "Return")
    check(ended(process), "Return on Esci ends the program")
    if process.poll() is None:
        process.kill()


def main(program, screenshot):
    tab_order_and_keys(program)
    calculation_and_copies(program, screenshot)


if __name__ == "__main__":
    READBACK = sys.argv[2]
    # Wine takes the user's number conventions from the locale it is started in.
    DECIMAL_SEPARATOR = os.environ.get("ZELTROVAN_EXPECTED_DECIMAL_SEPARATOR", ".")
    main(sys.argv[1], sys.argv[3])
    finish()
