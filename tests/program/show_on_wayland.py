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

# The desktop's one colour, as under_weston.sh paints it.
BACKGROUND = "#204060"
# A view's first lines in weston's scene graph, for example:
#   View 0 (role xdg_toplevel, PID 42, surface ID 7, top-level window 'Zeltrovan' of org.x.y, 0x1):
#           position: (8, 301) -> (907, 734)
#           [opaque: (11, 331) -> (904, 731)]
#           outputs: 0 (headless) (primary)
VIEW = re.compile(r"^\s*View \d+ \((.*)\):$")
TOPLEVEL = re.compile(r"^role xdg_toplevel, PID (\d+), .*?window '(.*)' of (\S+),")
OPAQUE = re.compile(r"^\s*\[opaque: \((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\)\]")
OUTPUTS = re.compile(r"^\s*outputs: \d")

failures = []


def check(condition, what):
    print(("ok    " if condition else "FAIL  ") + what, flush=True)
    if not condition:
        failures.append(what)


def run(command, **options):
    """The command's output, or None when it fails or hangs: the compositor may be slow to answer."""
    try:
        return subprocess.run(command, timeout=10, check=True, capture_output=True, text=True,
                              **options).stdout
    except (OSError, subprocess.SubprocessError):
        return None


def toplevels(pid):
    """The process's toplevels in the compositor's scene graph, each with its
    title, app id, opaque box (left, top, width, height) and whether it is on
    an output."""
    views = []
    for line in (run(["weston-debug", "scene-graph"]) or "").splitlines():
        if m := VIEW.match(line):
            t = TOPLEVEL.match(m[1])
            views.append({"title": t[2], "app_id": t[3], "box": None, "on_output": False}
                         if t and int(t[1]) == pid else None)
        elif views and views[-1] is not None:
            if m := OPAQUE.match(line):
                left, top, right, bottom = map(int, m.groups())
                views[-1]["box"] = (left, top, right - left, bottom - top)
            elif OUTPUTS.match(line):
                views[-1]["on_output"] = True
    return [view for view in views if view is not None]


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
        said = [line.rstrip("\n") for line in stderr]
    for line in said:
        print("      stderr: " + line, flush=True)
    check(not said, "the program prints nothing on stderr")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2], sys.argv[3] if len(sys.argv) > 3 else None)
    print(f"{len(failures)} failed" if failures else "all passed")
    sys.exit(1 if failures else 0)
