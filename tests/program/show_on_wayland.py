#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Starts the program as a native Wayland client and waits until the compositor
shows its window, read from the client's own protocol trace: a toplevel titled
"Zeltrovan" whose surface, after acknowledging its first configure, commits a
buffer and is then told by the compositor that it entered an output. That
toplevel's app id must name the desktop entry, so that the compositor matches
the window to its launcher and icon. Besides that trace the program must print
nothing on stderr. Run it inside tests/program/under_weston.sh.

Usage: show_on_wayland.py PROGRAM DESKTOP_ENTRY [SCREENSHOT.png]"""

import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

TRACE_LINE = re.compile(r"^\[\s*\d+\.\d+\] ")
# Object ids read interface@id up to libwayland 1.22 and interface#id from 1.23 on.
XDG_SURFACE = re.compile(
    r"-> xdg_wm_base[@#]\d+\.get_xdg_surface\(new id xdg_surface[@#](\d+), wl_surface[@#](\d+)\)")
TOPLEVEL = re.compile(r"-> xdg_surface[@#](\d+)\.get_toplevel\(new id xdg_toplevel[@#](\d+)\)")
TITLE = re.compile(r'-> xdg_toplevel[@#](\d+)\.set_title\("Zeltrovan"\)')
APP_ID = re.compile(r'-> xdg_toplevel[@#](\d+)\.set_app_id\("([^"]*)"\)')
ACK = re.compile(r"-> xdg_surface[@#](\d+)\.ack_configure\(")
ATTACH = re.compile(r"-> wl_surface[@#](\d+)\.attach\(wl_buffer[@#]\d+")
COMMIT = re.compile(r"-> wl_surface[@#](\d+)\.commit\(\)")
ENTER = re.compile(r"(?<!-> )wl_surface[@#](\d+)\.enter\(wl_output[@#]\d+\)")

failures = []


def check(condition, what):
    print(("ok    " if condition else "FAIL  ") + what, flush=True)
    if not condition:
        failures.append(what)


def window_shown(trace):
    """Follows the titled toplevel's surface through the trace, in order; gives
    whether it was shown and the app id that toplevel set, if any."""
    surface_of_xdg = {}
    xdg_of_toplevel = {}
    app_id_of_toplevel = {}
    toplevel = xdg = surface = None
    step = "titled"
    for line in trace:
        if m := APP_ID.search(line):
            app_id_of_toplevel[m[1]] = m[2]
        elif m := XDG_SURFACE.search(line):
            surface_of_xdg[m[1]] = m[2]
        elif m := TOPLEVEL.search(line):
            xdg_of_toplevel[m[2]] = m[1]
        elif (m := TITLE.search(line)) and step == "titled":
            toplevel = m[1]
            xdg = xdg_of_toplevel.get(m[1])
            surface = surface_of_xdg.get(xdg)
            step = "acked"
        elif (m := ACK.search(line)) and step == "acked" and m[1] == xdg:
            step = "attached"
        elif (m := ATTACH.search(line)) and step == "attached" and m[1] == surface:
            step = "committed"
        elif (m := COMMIT.search(line)) and step == "committed" and m[1] == surface:
            step = "entered"
        elif (m := ENTER.search(line)) and step == "entered" and m[1] == surface:
            return True, app_id_of_toplevel.get(toplevel)
    return False, None


def take_screenshot(path):
    """weston-screenshooter names its file after the time, in the current folder."""
    with tempfile.TemporaryDirectory() as folder:
        try:
            subprocess.run(["weston-screenshooter"], cwd=folder, timeout=10, check=True,
                           capture_output=True)
        except (OSError, subprocess.SubprocessError) as error:
            print(f"note  no screenshot: {error}", flush=True)
            return
        pictures = glob.glob(os.path.join(folder, "*.png"))
        if pictures:
            shutil.move(pictures[0], path)


def main(program, desktop_entry, screenshot):
    expected_app_id = os.path.basename(desktop_entry).removesuffix(".desktop")
    with tempfile.TemporaryFile("w+") as stderr:
        env = dict(os.environ, WAYLAND_DEBUG="client")
        process = subprocess.Popen([program], env=env, stderr=stderr, stdout=subprocess.DEVNULL)
        try:
            deadline = time.monotonic() + 20
            shown, app_id = False, None
            while not shown and process.poll() is None and time.monotonic() < deadline:
                time.sleep(0.1)
                stderr.seek(0)
                shown, app_id = window_shown(stderr)
            check(shown, "the compositor shows a window titled Zeltrovan")
            check(app_id == expected_app_id,
                  f"its app id {app_id!r} names the desktop entry {expected_app_id}.desktop")
            check(process.poll() is None, "the program keeps running once its window is up")
            if shown and screenshot:
                take_screenshot(screenshot)
        finally:
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        stderr.seek(0)
        others = [line.rstrip("\n") for line in stderr if not TRACE_LINE.match(line)]
    for line in others:
        print("      stderr: " + line, flush=True)
    check(not others, "the program prints nothing on stderr besides the protocol trace")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2], sys.argv[3] if len(sys.argv) > 3 else None)
    print(f"{len(failures)} failed" if failures else "all passed")
    sys.exit(1 if failures else 0)
