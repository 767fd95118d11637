#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Installs the Windows installer into a fresh Wine prefix as a user would,
quietly with msiexec: the program in Program Files, its Start menu entry and
its line among the installed programs with the project's version; starts the
program from that entry and sees its window; removes it as the list of
installed programs does, and finds nothing of it left. Run it inside
tests/program/wine_on_xvfb.sh.

Usage: check_msi.py ZELTROVAN.msi READBACK.exe VERSION"""

import json
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "program"))
from driving import check, finish, poll, xdotool  # noqa: E402

WINE = os.environ["ZELTROVAN_WINE"]
PREFIX = os.environ["WINEPREFIX"]
UNINSTALL = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall"


def wine(*args, timeout=120):
    # Wine's console programs read their standard input: give them none.
    return subprocess.run([WINE, *args], stdin=subprocess.DEVNULL, capture_output=True, text=True,
                          errors="replace", timeout=timeout)


def registry(key):
    """{subkey: {name: value}} under key, as reg query /s prints it."""
    found, current = {}, None
    for line in wine("reg", "query", key, "/s").stdout.splitlines():
        if line.startswith("HKEY_"):
            current = found.setdefault(line.strip(), {})
        elif current is not None and line.startswith("    "):
            parts = line.strip().split(None, 2)
            if len(parts) >= 2:
                current[parts[0]] = parts[2] if len(parts) == 3 else ""
    return found


def entries():
    return {key: values for key, values in registry(UNINSTALL).items()
            if values.get("DisplayName") == "Zeltrovan"}


def installed_files():
    # Not through links: the user's folders in the prefix link to the home
    # folder, which may hold this very build.
    found = []
    for folder, subfolders, files in os.walk(os.path.join(PREFIX, "drive_c")):
        found += [os.path.join(folder, name) for name in subfolders + files
                  if "zeltrovan" in name.lower()]
    return found


def shortcuts():
    return [path for path in installed_files() if "Start Menu" in path and path.endswith(".lnk")]


def main_window():
    # A program just starting may keep the reader waiting; ask again later.
    try:
        lines = wine(READBACK, "windows", timeout=5).stdout.splitlines()
    except subprocess.TimeoutExpired:
        return None
    shown = [json.loads(line) for line in lines if line.startswith("{")]
    for index, item in enumerate(shown):
        if item["kind"] == "window" and item["text"] == "Zeltrovan" and item["class"] != "#32770":
            controls = []
            for control in shown[index + 1:]:
                if control["kind"] == "window":
                    break
                controls.append(control)
            return controls
    return None


def main(msi, version):
    check(not installed_files() and not entries(), "the fresh prefix has no Zeltrovan")
    done = wine("msiexec", "/i", msi, "/qn")
    check(done.returncode == 0, f"msiexec /i installs quietly (status {done.returncode})")

    program = os.path.join(PREFIX, "drive_c", "Program Files", "Zeltrovan", "zeltrovan.exe")
    check(os.path.isfile(program), "the program is in C:\\Program Files\\Zeltrovan")
    beside = [name for name in os.listdir(os.path.dirname(program))] if os.path.isfile(program) else []
    check(beside == ["zeltrovan.exe"], f"and alone there, with no DLL beside it: {beside}")
    links = shortcuts()
    check(len(links) == 1 and os.path.basename(links[0]) == "Zeltrovan.lnk",
          f"the Start menu has one entry, Zeltrovan: {links}")
    found = entries()
    entry = next(iter(found.values()), {})
    # Windows leaves out of its list an entry that says it is part of the system.
    check(len(found) == 1 and entry.get("SystemComponent", "0x0") == "0x0",
          f"the installed programs list Zeltrovan once: {list(found)}")
    check(entry.get("DisplayVersion") == version,
          f"with the project's version {version}: {entry.get('DisplayVersion')!r}")
    check(entry.get("Publisher") == "The Zeltrovan developers", f"and its publisher: {entry}")
    check(entry.get("UninstallString", "").lower().startswith("msiexec.exe /x{"),
          f"and a way to remove it: {entry.get('UninstallString')!r}")

    # Started as the Start menu starts it: through the entry.
    if links:
        # What the entry points to, started as the Start menu starts it; the
        # reader ends with the program, which then holds its file no longer.
        link = wine("winepath", "-w", links[0]).stdout.strip()
        starter = subprocess.Popen([WINE, READBACK, "start", link], stdin=subprocess.DEVNULL,
                                   stdout=subprocess.PIPE, text=True)
        controls = poll(main_window, timeout=30)
        check(controls is not None and sum(c["class"].lower() == "edit" for c in controls) >= 8,
              "the entry starts the installed program, whose window shows its fields")
        subprocess.run(["import", "-window", "root", SCREENSHOT], check=False)
        esci = next((c for c in controls or [] if c["text"].replace("&", "") == "Esci"), None)
        if esci:
            xdotool("mousemove", "--sync", str(esci["left"] + esci["width"] // 2),
                    str(esci["top"] + esci["height"] // 2), "click", "1")
        try:
            said = [json.loads(line) for line in starter.communicate(timeout=15)[0].splitlines()]
        except subprocess.TimeoutExpired:
            starter.kill()
            said = []
        started = next((s for s in said if s["kind"] == "started"), {})
        check(started.get("target", "").lower() == r"c:\program files\zeltrovan\zeltrovan.exe",
              f"the entry points to the installed program: {started}")
        ended = {"kind": "ended", "status": 0} in said
        check(ended and main_window() is None, "Esci ends the installed program")

    # Removed as the list of installed programs removes it, by its product code.
    product = entry.get("UninstallString", "")[len("MsiExec.exe /X"):]
    done = wine("msiexec", "/x", product or msi, "/qn")
    check(done.returncode == 0, f"msiexec /x {product} removes it quietly (status {done.returncode})")
    check(not os.path.exists(os.path.dirname(program)), "the program's folder is gone")
    check(not shortcuts(), "the Start menu entry is gone")
    check(not entries(), "the line among the installed programs is gone")
    check(not registry(r"HKLM\Software\Zeltrovan"), "the program's own registry key is gone")
    check(not installed_files(), f"no file of it is left: {installed_files()}")


if __name__ == "__main__":
    READBACK = sys.argv[2]
    SCREENSHOT = sys.argv[4] if len(sys.argv) > 4 else os.devnull
    main(sys.argv[1], sys.argv[3])
    finish()
