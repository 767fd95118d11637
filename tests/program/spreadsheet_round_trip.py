#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The results copied out of the real program and pasted into the real
LibreOffice Calc with Ctrl+V, as a user does on a desktop, and a row of cells
copied in Calc and pasted into the program. Calc runs with its own interface
under a window manager, once per locale, in a private profile; a formula cell
tells whether four numbers equal to the shown values arrived. Run it inside
tests/program/under_xvfb.sh; it fails, rather than skips, where Calc, openbox or
xclip is missing.

Usage: spreadsheet_round_trip.py PROGRAM"""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from driving import (EXAMPLE, SETTLED, check, clipboard, failures, finish, poll, private_home,
                     window_manager_runs, xdotool)

# Each shown result as a fraction, so that the formula needs no decimal
# separator, which differs between the locales.
SHOWN = ["2629/100", "-2572/1000", "1636/10", "-1818/10"]
# How many of the eight pasted cells are numbers, and how many equal the
# shown values: both copies, in the first two rows.
COUNT = "=COUNT(A1:D2)"
EQUAL = "=" + "+".join(f"({column}{row}={value})" for row in (1, 2)
                       for column, value in zip("ABCD", SHOWN))

# Centres of controls in the window, in pixels at 96 dpi.
AZZERA = (452, 288)
TEXT1 = (140, 188)

ITALIAN = {"LANG": "it_IT.UTF-8"}
ENGLISH = {"LANG": "en_US.UTF-8"}
MIXED = {"LANG": "en_US.UTF-8", "LC_NUMERIC": "it_IT.UTF-8"}
# Calc's locale, then the program's locales it is tried with.
RUNS = [("Italian", ITALIAN, [("Italian", ITALIAN)]),
        ("English", ENGLISH, [("English", ENGLISH), ("Italian", ITALIAN)]),
        ("mixed", MIXED, [("mixed", MIXED)])]

PROFILE_SETTINGS = """<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry"
           xmlns:xs="http://www.w3.org/2001/XMLSchema"
           xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Office.Common/Misc"><prop oor:name="ShowTipOfTheDay" oor:op="fuse"><value>false</value></prop></item>
<item oor:path="/org.openoffice.Office.Common/Misc"><prop oor:name="FirstRun" oor:op="fuse"><value>false</value></prop></item>
<item oor:path="/org.openoffice.Setup/Product"><prop oor:name="ooSetupLastVersion" oor:op="fuse"><value>99.9</value></prop></item>
</oor:items>
"""


def locale_env(base, settings):
    env = {k: v for k, v in base.items() if not k.startswith("LC_") and k not in ("LANG", "LANGUAGE")}
    env.update(settings)
    return env


def windows(name):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", name],
                           capture_output=True, text=True).stdout
    return found.split()


def window_name(window):
    """The title the window manager shows; empty once the window is gone."""
    return subprocess.run(["xdotool", "getwindowname", window],
                          capture_output=True, text=True).stdout.strip()


def calc_windows():
    """Calc's document windows. Not by xdotool's own search: it matches the
    old-style title, which Calc leaves at its product name when the title
    holds a dash that the locale cannot encode."""
    return [window for window in windows(".") if window_name(window).endswith("LibreOffice Calc")]


def activate(window):
    xdotool("windowactivate", "--sync", window)
    poll(lambda: xdotool("getactivewindow").strip() == window)


def keys(*names):
    xdotool("key", "--clearmodifiers", "--delay", "30", *names)


def copied(action):
    """The clipboard's text after action, once it has changed."""
    subprocess.run(["xclip", "-selection", "clipboard"], input="", text=True, check=True)
    poll(lambda: clipboard() == "", timeout=2)
    action()
    return poll(clipboard)


# A session bus of Calc's own, which starts no services: the desktop portal
# that GTK would start mounts a file system that outlives the test.
BUS_CONFIG = """<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir={work}</listen>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
"""


def private_bus(work):
    config = os.path.join(work, "bus.conf")
    with open(config, "w") as written:
        written.write(BUS_CONFIG.format(work=work))
    return subprocess.Popen(["dbus-daemon", "--nofork", "--print-address=1",
                             f"--config-file={config}"], stdout=subprocess.PIPE, text=True)


class Calc:
    def __init__(self, work, env):
        profile = os.path.join(work, "profile")
        os.makedirs(os.path.join(profile, "user"), exist_ok=True)
        with open(os.path.join(profile, "user", "registrymodifications.xcu"), "w") as settings:
            settings.write(PROFILE_SETTINGS)
        # Lock left by the Calc before, which was ended without asking.
        lock = os.path.join(profile, "user", ".lock")
        if os.path.exists(lock):
            os.remove(lock)
        self.process = subprocess.Popen(
            ["soffice", f"-env:UserInstallation=file://{profile}", "--calc", "--norestore",
             "--nologo"],
            env=env, start_new_session=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.window = None

    def wait(self):
        """Its window, once the window manager has given it the focus and it
        has stayed: on its first start Calc may make its window twice."""
        self.window = None
        deadline = time.monotonic() + 60
        # Calc without its interface ends at once, or shows no window.
        while time.monotonic() < deadline and self.process.poll() is None:
            found = calc_windows()
            if found and xdotool("getactivewindow").strip() == found[0]:
                time.sleep(0.5)
                if calc_windows() == found:
                    self.window = found[0]
                    break
            time.sleep(0.1)
        return self.window

    def close(self):
        # Ended without asking: nothing in it is to be kept.
        try:
            os.killpg(self.process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        self.process.wait()
        poll(lambda: not calc_windows())

    def go_to(self, column, row, columns=1):
        """From A1 by the arrow keys, selecting columns cells to the right."""
        found = calc_windows()
        self.window = found[0] if found else self.window
        activate(self.window)
        keys("ctrl+Home", *["Down"] * row, *["Right"] * column, *["shift+Right"] * (columns - 1))

    def read(self, column, row):
        self.go_to(column, row)
        return copied(lambda: keys("ctrl+c")).strip()

    def type_row(self, row, values):
        self.go_to(0, row)
        for value in values:
            xdotool("type", "--delay", "10", "--", value)
            keys("Tab")
        keys("Return")


class Program:
    def __init__(self, program, env):
        self.process = subprocess.Popen([program], env=env)
        found = poll(lambda: windows("^Zeltrovan$"), timeout=20)
        self.window = found[0] if found else None

    def close(self):
        self.process.terminate()
        self.process.wait()

    def click(self, at):
        xdotool("mousemove", "--window", self.window, "--sync", str(at[0]), str(at[1]), "click", "1")

    def calculate(self):
        """Calcola from Text1 by the keyboard; returns the box's text, which
        Ctrl+C copies, and closes the box."""
        activate(self.window)
        keys("Tab", "Tab", "Tab", "Tab", "Return")
        box = poll(lambda: [w for w in windows("^Zeltrovan$") if w != self.window])
        if not box:
            return None
        activate(box[0])
        text = copied(lambda: keys("ctrl+c"))
        keys("Return")
        poll(lambda: len(windows("^Zeltrovan$")) == 1)
        return text


def results_into_calc(program, calc, program_env, what):
    """Both copies, pasted at A1 and A2; the formula cells below them count
    the numbers and the values that equal the shown ones."""
    zeltrovan = Program(program, program_env)
    try:
        check(zeltrovan.window is not None, "the program opens its window")
        if zeltrovan.window is None:
            return
        check(SETTLED in (zeltrovan.calculate() or ""), "the worked example settles")
        for row, shortcut in enumerate(("ctrl+shift+c", "ctrl+shift+f")):
            activate(zeltrovan.window)
            copied(lambda: keys(shortcut))
            calc.go_to(0, row)
            keys("ctrl+v")
        calc.type_row(2, [COUNT, EQUAL])
        shown = windows(".")
        check(set(shown) <= {calc.window, zeltrovan.window},
              f"{what}: no dialog opens on the pastes: {[window_name(w) for w in shown]}")
        counted, equal = calc.read(0, 2), calc.read(1, 2)
        check(counted == "8" and equal == "8",
              f"{what}: both copies land as four numbers equal to the shown values "
              f"(numbers {counted}, equal {equal}, of 8)")
    finally:
        zeltrovan.close()


def row_into_program(program, calc, env):
    """A row of eight cells typed and copied in Calc, pasted into an emptied
    Text1 of the program."""
    calc.type_row(4, EXAMPLE)
    calc.go_to(0, 4, len(EXAMPLE))
    row = copied(lambda: keys("ctrl+c"))
    check(row.rstrip("\n") == "\t".join(EXAMPLE), f"Calc copies the row as tab-separated text: {row!r}")
    zeltrovan = Program(program, env)
    try:
        activate(zeltrovan.window)
        zeltrovan.click(AZZERA)
        zeltrovan.click(TEXT1)
        keys("ctrl+v")
        check(SETTLED in (zeltrovan.calculate() or ""),
              "the row pasted into Text1 fills the fields, and the worked example settles")
    finally:
        zeltrovan.close()


def main(program):
    for tool in ("soffice", "openbox", "xclip", "xprop"):
        check(shutil.which(tool) is not None, f"{tool} is installed (scripts/setup.sh test)")
    if failures:
        return
    with tempfile.TemporaryDirectory() as work:
        base = private_home(work)
        manager = subprocess.Popen(["openbox", "--sm-disable"], env=base,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        check(poll(window_manager_runs), "openbox manages the screen")
        bus = private_bus(work)
        calc_base = dict(base, DBUS_SESSION_BUS_ADDRESS=bus.stdout.readline().strip(),
                         NO_AT_BRIDGE="1")
        try:
            for first, (calc_name, calc_locale, programs) in enumerate(RUNS):
                calc = Calc(work, locale_env(calc_base, calc_locale))
                try:
                    check(calc.wait() is not None,
                          f"{calc_name} Calc opens its window (libreoffice-calc with "
                          "libreoffice-gtk3 installed, not libreoffice-calc-nogui)")
                    if calc.window is None:
                        break
                    for program_name, program_locale in programs:
                        results_into_calc(program, calc, locale_env(base, program_locale),
                                          f"program {program_name}, Calc {calc_name}")
                    if first == 0:
                        row_into_program(program, calc, locale_env(base, calc_locale))
                finally:
                    calc.close()
        finally:
            for process in (bus, manager):
                process.terminate()
                process.wait()


if __name__ == "__main__":
    main(sys.argv[1])
    finish()
