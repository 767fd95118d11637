#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Starts the program as a native Wayland client and waits until the compositor
shows its window. The compositor itself says so: its scene graph holds a
toplevel of this very process, titled "Zeltrovan", on the output, and its
screenshot shows the window's own pixels where that toplevel is. That
toplevel's app id must name the desktop entry, so that the compositor matches
the window to its launcher and icon. The program must print nothing on stderr.
Run it inside tests/program/under_weston.sh, which paints the desktop in one
colour.

Usage: show_on_wayland.py PROGRAM DESKTOP_ENTRY [SCREENSHOT.png]"""

import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

from driving import check, check_nothing_on_stderr, finish, run, toplevels

# The desktop's one colour, as under_weston.sh paints it.
BACKGROUND = "#204060"


def screenshot(folder):
    """weston-screenshooter names its file after the time, in the current folder."""
    for picture in glob.glob(os.path.join(folder, "*.png")):
        os.remove(picture)
    if run(["weston-screenshooter"], cwd=folder) is None:
        return None
    pictures = glob.glob(os.path.join(folder, "*.png"))
    return pictures[0] if pictures else None


def colours_in(picture, box):
    """The distinct colours within the box of the picture, as #rrggbb."""
    left, top, width, height = box
    listing = run(["convert", picture, "-crop", f"{width}x{height}+{left}+{top}", "+repage",
                   "-unique-colors", "-depth", "8", "txt:-"]) or ""
    return set(re.findall(r"#[0-9A-Fa-f]{6}", listing.lower()))


def painted(picture, box):
    """The window's own pixels fill the box: none of the desktop shows through,
    and the picture's white ground and the captions' black are there."""
    colours = colours_in(picture, box)
    return BACKGROUND not in colours and {"#ffffff", "#000000"} <= colours


def titled(view):
    return view["title"] == "Zeltrovan"


def wait_until_shown(process, folder, deadline):
    """Polls the compositor; returns what it last reported."""
    state = {"views": [], "painted": False, "picture": None}
    while process.poll() is None and time.monotonic() < deadline:
        state = {"views": toplevels(process.pid), "painted": False, "picture": None}
        shown = [v for v in state["views"] if titled(v) and v["box"] and v["on_output"]]
        if shown:
            state["picture"] = screenshot(folder)
            if state["picture"] and painted(state["picture"], shown[0]["box"]):
                state["painted"] = True
                return state
        time.sleep(0.2)
    return state


def main(program, desktop_entry, destination):
    expected_app_id = os.path.basename(desktop_entry).removesuffix(".desktop")
    with tempfile.TemporaryFile("w+") as stderr, tempfile.TemporaryDirectory() as folder:
        process = subprocess.Popen([program], stderr=stderr, stdout=subprocess.DEVNULL)
        try:
            state = wait_until_shown(process, folder, time.monotonic() + 40)
            views = state["views"]
            ours = [v for v in views if titled(v)]
            check(ours, "the compositor has a toplevel of the program titled Zeltrovan "
                  f"(it has {[v['title'] for v in views]})")
            check(any(v["on_output"] for v in ours), "that toplevel is on the output")
            check(state["painted"], "the compositor's screenshot shows the window's pixels there")
            app_ids = [v["app_id"] for v in ours]
            check(app_ids and set(app_ids) == {expected_app_id},
                  f"its app id {app_ids} names the desktop entry {expected_app_id}.desktop")
            check(process.poll() is None, "the program keeps running once its window is up")
            if state["picture"] and destination:
                shutil.copy(state["picture"], destination)
        finally:
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        stderr.seek(0)
        said = stderr.read()
    check_nothing_on_stderr(said)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2], sys.argv[3] if len(sys.argv) > 3 else None)
    finish()
