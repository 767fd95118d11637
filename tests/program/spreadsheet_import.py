#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Takes the two copies of the four results from the real program, as an
Italian user makes them with the keyboard, and imports each line into
LibreOffice Calc, headless, as a paste of a tab-separated row would: the
spreadsheet copy in an Italian Calc and the plain copy in an English one must
both give four numbers. Run it inside tests/program/under_xvfb.sh; it fails,
rather than skips, where LibreOffice or xclip is missing.

Usage: spreadsheet_import.py PROGRAM"""

import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

from driving import WORKED_EXAMPLE, check, clipboard, failures, finish, poll, xdotool

PLAIN = "\t".join(WORKED_EXAMPLE)
ITALIAN = "26,29E+00\t-25,72E-01\t16,36E+01\t-18,18E+01"
VALUES = [26.29, -2.572, 163.6, -181.8]
ITALIAN_CALC, ENGLISH_CALC = 1040, 1033

OFFICE = "urn:oasis:names:tc:opendocument:xmlns:office:1.0"
TABLE = "urn:oasis:names:tc:opendocument:xmlns:table:1.0"


def visible_windows():
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Zeltrovan$"],
                           capture_output=True, text=True).stdout
    return found.split()


def copies_from_the_program(program):
    """Calcola by the keyboard, the box closed with Return, then both copy
    shortcuts; returns the plain and the spreadsheet line."""
    env = dict(os.environ, LC_ALL="it_IT.UTF-8")
    process = subprocess.Popen([program], env=env)
    try:
        window = xdotool("search", "--sync", "--onlyvisible", "--name", "^Zeltrovan$").split()[0]
        # No window manager here: focus the window directly.
        xdotool("windowfocus", "--sync", window)
        xdotool("key", "Tab", "Tab", "Tab", "Tab", "Return")
        check(poll(lambda: len(visible_windows()) == 2), "Return on Calcola calculates")
        xdotool("key", "Return")
        check(poll(lambda: len(visible_windows()) == 1), "Return closes the box")
        xdotool("windowfocus", "--sync", window)

        lines = []
        for keys in ("ctrl+shift+c", "ctrl+shift+f"):
            before = clipboard()
            xdotool("key", "--clearmodifiers", keys)
            lines.append(poll(lambda: clipboard() != before and clipboard()))
        return lines
    finally:
        process.terminate()
        process.wait()


def headless_env(work):
    env = dict(os.environ, HOME=work)
    env.pop("DISPLAY", None)
    return env


def imported_cells(line, language, work):
    """The first row's cells as (value type, value) after Calc imports the
    line as tab-separated text in that language."""
    name = f"row-{language}-{len(os.listdir(work))}"
    with open(os.path.join(work, name + ".csv"), "w", encoding="utf-8") as row:
        row.write(line + "\n")
    # A private profile, so that runs at the same time do not share one.
    subprocess.run(["soffice", f"-env:UserInstallation=file://{work}/profile", "--headless",
                    "--norestore", f"--infilter=CSV:9,34,76,1,,{language}", "--convert-to", "fods",
                    "--outdir", work, os.path.join(work, name + ".csv")],
                   check=True, capture_output=True, timeout=90, env=headless_env(work))
    tree = ElementTree.parse(os.path.join(work, name + ".fods"))
    row = tree.find(f".//{{{TABLE}}}table-row")
    return [(cell.get(f"{{{OFFICE}}}value-type"), cell.get(f"{{{OFFICE}}}value"))
            for cell in row.iter(f"{{{TABLE}}}table-cell")
            if cell.get(f"{{{OFFICE}}}value-type")]


def are_the_numbers(cells):
    return (len(cells) == len(VALUES)
            and all(kind == "float" and value is not None and float(value) == expected
                    for (kind, value), expected in zip(cells, VALUES)))


def main(program):
    for tool in ("soffice", "xclip"):
        check(shutil.which(tool) is not None, f"{tool} is installed (scripts/setup.sh test)")
    if failures:
        return

    plain, italian = copies_from_the_program(program)
    check(plain == PLAIN, "Ctrl+Shift+C copies the results as shown: " + repr(plain))
    check(italian == ITALIAN, "Ctrl+Shift+F copies them with the decimal comma: " + repr(italian))

    with tempfile.TemporaryDirectory() as work:
        cells = imported_cells(italian, ITALIAN_CALC, work)
        check(are_the_numbers(cells), f"the spreadsheet copy is four numbers in Italian Calc: {cells}")
        cells = imported_cells(plain, ENGLISH_CALC, work)
        check(are_the_numbers(cells), f"the plain copy is four numbers in English Calc: {cells}")
        # What the spreadsheet copy is for, and the proof that the check tells
        # numbers from texts.
        cells = imported_cells(plain, ITALIAN_CALC, work)
        check(cells and all(kind == "string" for kind, _ in cells),
              f"the plain copy is four texts in Italian Calc: {cells}")


if __name__ == "__main__":
    main(sys.argv[1])
    finish()
