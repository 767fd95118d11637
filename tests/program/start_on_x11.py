#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Starts the program as an X11 desktop starts it: DISPLAY, a session type and
the session's buses, but no QT_QPA_PLATFORM, no Wayland variables and no
accessibility forced on; a screen reader is announced on the accessibility
bus instead, as a desktop does. The window must open, and a field's context
menu, which is Qt's own, must speak Italian. Run it inside
tests/program/under_xvfb.sh.

Usage: start_on_x11.py PROGRAM"""

import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

from driving import (FIELDS, check, check_nothing_on_stderr, click, environment_without,
                     find_application, finish, poll, xdotool)

# Entries of a field's menu in Qt's Italian translation, and as Qt writes them.
ITALIAN = {"Annulla", "Incolla", "Seleziona tutto"}
ENGLISH = {"Undo", "Redo", "Cut", "Copy", "Paste", "Delete", "Select All"}


def desktop_environment():
    return environment_without("QT_QPA_PLATFORM", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON",
                               "NO_AT_BRIDGE", "WAYLAND_DISPLAY", "WAYLAND_SOCKET",
                               XDG_SESSION_TYPE="x11")


def announce_screen_reader():
    subprocess.run(["dbus-send", "--session", "--dest=org.a11y.Bus", "/org/a11y/bus",
                    "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status",
                    "string:IsEnabled", "variant:boolean:true"], check=True)


def field_menu(app):
    """Opens Text1's context menu and reads its entries. A popup is no child of
    the application on the bus, so it is reached from the entry that takes the
    focus when the menu opens and a key moves into it."""
    menus = []

    def focused(event):
        if event.source.getRole() == pyatspi.ROLE_MENU_ITEM:
            menus.append([item.name.split("\t")[0] for item in event.source.parent])

    pyatspi.Registry.registerEventListener(focused, "object:state-changed:focused")
    click(pyatspi.findDescendant(app, lambda o: o.getRole() == pyatspi.ROLE_TEXT
                                 and o.name == FIELDS[0]), button=3)
    context = GLib.MainContext.default()

    def pumped():
        while context.iteration(False):
            pass
        return menus

    # The menu takes a moment to open; Up then lands on its last entry.
    deadline = time.monotonic() + 10
    while not menus and time.monotonic() < deadline:
        xdotool("key", "Up")
        poll(pumped, timeout=0.5)
    xdotool("key", "Escape")
    pyatspi.Registry.deregisterEventListener(focused, "object:state-changed:focused")
    return menus[0] if menus else None


def main(program):
    announce_screen_reader()
    process = subprocess.Popen([program], env=desktop_environment(), stderr=subprocess.PIPE,
                               text=True)
    try:
        def shown():
            search = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid",
                                     str(process.pid), "--name", "^Zeltrovan$"],
                                    capture_output=True, text=True)
            return search.stdout.strip() or process.poll() is not None

        check(poll(shown, timeout=20) and process.poll() is None,
              f"the window opens on X (status {process.poll()})")
        if process.poll() is not None:
            return
        app = poll(find_application, timeout=20)
        check(app is not None, "the program shows up on the accessibility bus")
        if app is None:
            return
        menu = field_menu(app)
        check(menu is not None and ITALIAN <= set(menu) and not ENGLISH & set(menu),
              f"a field's context menu is in Italian: {menu}")
    finally:
        if process.poll() is None:
            process.terminate()
        check_nothing_on_stderr(process.communicate(timeout=10)[1])


if __name__ == "__main__":
    main(sys.argv[1])
    finish()
