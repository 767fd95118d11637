# SPDX-License-Identifier: GPL-3.0-or-later
"""What the scripts that drive the real program share: the window's texts and
the worked example, checks that are counted rather than stopping at the first,
waiting for an effect, the environments the program is started in, xdotool and
the clipboard, the program on the accessibility bus, and the compositor's view
of its windows."""

import os
import re
import subprocess
import sys
import time

SETTLED = "La verifica ha dato esito positivo, i risultati visualizzati sono affidabili"
# The worked example's inputs, Text1 to Text8, and the results it shows.
EXAMPLE = ["15", "2", "3", "5", "450", "660", "115", "-80"]
WORKED_EXAMPLE = ["26.29E+00", "-25.72E-01", "16.36E+01", "-18.18E+01"]
# The fields and the results by the names screen readers hear, in the same order.
FIELDS = ["Parte reale di z11", "Parte immaginaria di z11", "Parte reale di z12",
          "Parte immaginaria di z12", "Parte reale di z21", "Parte immaginaria di z21",
          "Parte reale di z22", "Parte immaginaria di z22"]
RESULTS = ["Parte reale di ZI1", "Parte immaginaria di ZI1", "Parte reale di ZI2",
           "Parte immaginaria di ZI2"]

failures = []


def check(condition, what):
    print(("ok    " if condition else "FAIL  ") + what, flush=True)
    if not condition:
        failures.append(what)


def finish():
    print(f"{len(failures)} failed" if failures else "all passed")
    sys.exit(1 if failures else 0)


def check_nothing_on_stderr(said, what="the program prints nothing on stderr"):
    """said: what the program wrote there, as one text or as its lines."""
    lines = said.splitlines() if isinstance(said, str) else list(said)
    for line in lines:
        print("      stderr: " + line, flush=True)
    check(not lines, what)


def poll(probe, timeout=10.0):
    """Key presses and clicks land a little later; wait for their effect."""
    deadline = time.monotonic() + timeout
    while True:
        value = probe()
        if value or time.monotonic() > deadline:
            return value
        time.sleep(0.05)


def environment_without(*names, **variables):
    """This environment without the variables named, and with those given."""
    environment = {k: v for k, v in os.environ.items() if k not in names}
    environment.update(variables)
    return environment


def private_home(work):
    """This environment with a home and XDG folders of its own under work, so
    that runs side by side share no settings, caches or sockets."""
    home = os.path.join(work, "home")
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
               XDG_CACHE_HOME=os.path.join(home, ".cache"),
               XDG_DATA_HOME=os.path.join(home, ".local", "share"))
    for name in ("HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"):
        os.makedirs(env[name], exist_ok=True)
    return env


def xdotool(*args):
    return subprocess.run(["xdotool", *args], check=True, capture_output=True, text=True).stdout


def window_manager_runs():
    """Whether a window manager has taken the screen: it says so on the root window."""
    return "window id" in subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"],
                                         capture_output=True, text=True).stdout


def click(widget, button=1):
    """A click at the centre of a control found on the accessibility bus."""
    import pyatspi
    extents = widget.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    xdotool("mousemove", "--sync", str(extents.x + extents.width // 2),
            str(extents.y + extents.height // 2), "click", str(button))


def clipboard():
    read = subprocess.run(["xclip", "-selection", "clipboard", "-o", "-t", "UTF8_STRING"],
                          capture_output=True, text=True)
    return read.stdout if read.returncode == 0 else ""


def find_application():
    """The running program on the accessibility bus, or None."""
    import pyatspi  # here, so that scripts that never read the bus need not have it
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "Zeltrovan":
            return app
    return None


def shown_program():
    """The started program's application on the accessibility bus and its
    window's X id, once both are there; None, None (and a failure) where it
    never shows up."""
    app = poll(find_application, timeout=20)
    check(app is not None, "the program shows up on the accessibility bus")
    if app is None:
        return None, None
    return app, xdotool("search", "--sync", "--onlyvisible", "--name", "^Zeltrovan$").split()[0]


def result_label(app, meaning):
    """The result labelled by the caption of that name."""
    import pyatspi
    return pyatspi.findDescendant(
        app, lambda o: o.getRole() == pyatspi.ROLE_LABEL and any(
            r.getRelationType() == pyatspi.RELATION_LABELLED_BY
            and r.getTarget(0).name == meaning for r in o.getRelationSet()))


def run(command, **options):
    """The command's output, or None when it fails or hangs: the compositor may be slow to answer."""
    try:
        return subprocess.run(command, timeout=10, check=True, capture_output=True, text=True,
                              **options).stdout
    except (OSError, subprocess.SubprocessError):
        return None


# A view's first lines in weston's scene graph, for example:
#   View 0 (role xdg_toplevel, PID 42, surface ID 7, top-level window 'Zeltrovan' of org.x.y, 0x1):
#           position: (8, 301) -> (907, 734)
#           [opaque: (11, 331) -> (904, 731)]
#           outputs: 0 (headless) (primary)
VIEW = re.compile(r"^\s*View \d+ \((.*)\):$")
TOPLEVEL = re.compile(r"^role xdg_toplevel, PID (\d+), .*?window '(.*)' of (\S+),")
OPAQUE = re.compile(r"^\s*\[opaque: \((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\)\]")
OUTPUTS = re.compile(r"^\s*outputs: \d")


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
