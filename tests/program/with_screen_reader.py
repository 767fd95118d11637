#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Uses the real program as a blind user would: Orca, the desktop's screen
reader, runs with its default keys, the program is driven by keyboard (and
the mouse only where a sighted helper would click), and every line that Orca
speaks is read from its debug log. Run it inside tests/program/under_xvfb.sh.

Usage: with_screen_reader.py PROGRAM"""

import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

import pyatspi

import driving
from driving import (EXAMPLE, FIELDS, SETTLED, WORKED_EXAMPLE, check, failures, find_application,
                     finish, poll, private_home, result_label, window_manager_runs,
                     xdotool)

# Each result's meaning and the worked example's number there.
RESULTS = list(zip(driving.RESULTS, WORKED_EXAMPLE))
TOOLS = ["orca", "speech-dispatcher", "openbox", "xprop"]
ESPEAK_MODULE = "/usr/lib/speech-dispatcher-modules/sd_espeak-ng"

SPEECHD_CONF = """\
AudioOutputMethod "alsa"
AudioALSADevice "null"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
"""
# Orca writes its log in blocks; line by line, the test can follow it.
ORCA_CUSTOMIZATIONS = "from orca import debug\ndebug.debugFile.reconfigure(line_buffering=True)\n"
# Orca will not start while its user runs another Orca anywhere, as parallel
# runs of this test do. It asks pgrep; this one counts only this session's.
PGREP = """\
#!/bin/sh
for pid in $(/usr/bin/pgrep "$@"); do
    tr '\\0' '\\n' < /proc/$pid/environ 2>/dev/null |
        grep -qxF "DBUS_SESSION_BUS_ADDRESS=$DBUS_SESSION_BUS_ADDRESS" && echo $pid
done
exit 0
"""


def write(path, text, mode=0o644):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as file:
        file.write(text)
    os.chmod(path, mode)


def private_environment(work):
    """A home and XDG folders of its own, so that runs side by side share
    neither Orca's settings nor speech-dispatcher's socket."""
    env = private_home(work)
    write(os.path.join(env["XDG_CONFIG_HOME"], "speech-dispatcher", "speechd.conf"), SPEECHD_CONF)
    write(os.path.join(env["XDG_DATA_HOME"], "orca", "orca-customizations.py"),
          ORCA_CUSTOMIZATIONS)
    write(os.path.join(work, "bin", "pgrep"), PGREP, 0o755)
    env["PATH"] = os.path.join(work, "bin") + os.pathsep + env["PATH"]
    # Orca's own words in English, whatever the machine's language.
    env["LC_ALL"] = "C.UTF-8"
    env.pop("LANGUAGE", None)
    return env


class Speech:
    """What Orca has said, from its debug log: each call of heard() looks at
    the lines spoken since the last key or click."""

    # An utterance may run over several lines of the log.
    LINE = re.compile(r"SPEECH OUTPUT: '(.*?)'\s*(?:\{'|\[\{)", re.S)

    def __init__(self, path):
        self.path = path
        self.spoken = []
        self.mark = 0

    def read(self):
        if os.path.exists(self.path):
            with open(self.path, encoding="utf-8", errors="replace") as log:
                self.spoken = self.LINE.findall(log.read())

    def heard(self, pattern, timeout=5.0):
        """The first line since the last key that matches, or None."""
        def probe():
            self.read()
            return next((s for s in self.spoken[self.mark:] if re.search(pattern, s)), None)
        return poll(probe, timeout)

    def settle(self):
        """Waits until Orca has done with the last key. Qt's bridge waits
        only briefly for the screen reader's word on a key, and hands the
        key to the program when none comes."""
        def quiet():
            size = os.path.getsize(self.path)
            time.sleep(0.15)
            return os.path.getsize(self.path) == size
        poll(quiet, timeout=3)
        self.read()
        self.mark = len(self.spoken)

    def key(self, *keys):
        for key in keys:
            self.settle()
            xdotool("key", key)

    def click(self, widget):
        self.settle()
        driving.click(widget)


def starts(name):
    return "^" + re.escape(name) + r"\b"


def field_texts(app):
    texts = []
    for name in FIELDS:
        field = pyatspi.findDescendant(
            app, lambda o, name=name: o.getRole() == pyatspi.ROLE_TEXT and o.name == name)
        text = field.queryText()
        texts.append(text.getText(0, text.characterCount))
    return texts


def orca_version():
    reply = subprocess.run(["orca", "--version"], capture_output=True, text=True).stdout
    found = re.search(r"(\d+)\.(\d+)", reply)
    return (int(found.group(1)), int(found.group(2))) if found else (0, 0)


def expect(speech, pattern, what, timeout=5.0):
    line = speech.heard(pattern, timeout)
    check(line is not None,
          f"{what}: {line!r}" if line else f"{what}; heard {speech.spoken[speech.mark:]}")
    return line


def start(command, env, log):
    return subprocess.Popen(command, env=env, stdout=log, stderr=subprocess.STDOUT,
                            start_new_session=True)


def stop(process):
    if process.poll() is None:
        os.killpg(process.pid, signal.SIGTERM)
        try:
            process.wait(timeout=3)
        except subprocess.TimeoutExpired:
            os.killpg(process.pid, signal.SIGKILL)
            process.wait()


def use_the_program(speech, app, program):
    expect(speech, starts(FIELDS[0]), "at start Text1 has the focus, spoken by its name")
    speech.key("Insert+KP_Enter")
    expect(speech, r"^Zeltrovan\W*$", "Orca reads the window's title, Zeltrovan")

    for name in FIELDS[1:4]:
        speech.key("Tab")
        expect(speech, starts(name), f"Tab to {name}: its name is spoken")
    speech.key("Tab")
    expect(speech, starts("Calcola"), "then Calcola")

    # Return is not a screen reader's key: it still presses the button.
    speech.key("Return")
    expect(speech, r"^alert\b.*Zeltrovan", "Return on Calcola: the box is spoken as an alert")
    expect(speech, "^" + re.escape(SETTLED), "with its text")
    speech.key("Return")
    expect(speech, starts("Calcola"), "Return closes the box and the focus is back on Calcola")

    # Flat review, from the line of the buttons to the next one.
    speech.key("KP_Subtract")
    expect(speech, "^Entering flat review", "keypad minus enters flat review")
    speech.key("KP_Prior")
    line = " ".join(f"{meaning} {number}" for meaning, number in RESULTS)
    expect(speech, "^" + re.escape(line) + "$",
           "the next line reads each result after its meaning")
    # The review cursor onto the first number, a review click, then Where Am I.
    speech.key("KP_Begin", "KP_Right", "KP_Right", "KP_Right", "KP_Right")
    # Orca may say nothing of a label that a click focuses, its own or the
    # mouse's; Where Am I then tells what has the focus.
    focused = "^{}\\W+{}\\b"
    clicked = RESULTS[1:]
    if orca_version() >= (48, 0):
        # Orca 48 clicks a label only where it finds a letter's place, which
        # Qt's labels do not give.
        print("      Orca 48 or later: the review click is not tried")
        speech.key("KP_Subtract")
        clicked = RESULTS
    elif expect(speech, "^" + re.escape(RESULTS[0][1]) + "$",
                "four words on, the review cursor is on the first number"):
        speech.key("KP_Divide")
        # Orca is busy with its click for a while, and Qt hands a key that the
        # screen reader leaves unanswered to the program: Where Am I waits.
        poll(lambda: result_label(app, RESULTS[0][0]).getState().contains(pyatspi.STATE_FOCUSED))
        speech.key("KP_Enter")
        expect(speech, focused.format(re.escape(RESULTS[0][0]), re.escape(RESULTS[0][1])),
               "a review click on it, then Where Am I: the result's meaning and number")
    else:
        speech.key("KP_Subtract")
    for meaning, number in clicked:
        label = result_label(app, meaning)
        if label is None:
            check(False, f"a result is labelled by the caption {meaning}")
            continue
        speech.click(label)
        speech.key("KP_Enter")
        expect(speech, focused.format(re.escape(meaning), re.escape(number)),
               f"{meaning}, clicked, then Where Am I: its meaning and number")

    speech.click(pyatspi.findDescendant(
        app, lambda o: o.getRole() == pyatspi.ROLE_TEXT and o.name == FIELDS[3]))
    speech.key("Tab", "Tab")
    expect(speech, starts("Azzera"), "a click on Text4, two tabs, and Azzera has the focus")
    # Keypad Enter is Orca's Where Am I: Orca answers, and the button stays unpressed.
    speech.key("KP_Enter")
    expect(speech, starts("Azzera"), "keypad Enter on Azzera: Orca says where the focus is")
    speech.key("Tab")
    expect(speech, starts("Esci"), "Tab reaches Esci")
    check(field_texts(app) == EXAMPLE, "and Azzera emptied no field")
    first = result_label(app, RESULTS[0][0])
    check(first is not None and first.name == RESULTS[0][1], "and no result")
    speech.key("KP_Enter")
    expect(speech, starts("Esci"), "keypad Enter on Esci: Orca says where the focus is")
    running = program.poll() is None
    check(running, "and the program still runs")
    if not running:
        return
    for name in FIELDS[4:]:
        speech.key("Tab")
        expect(speech, starts(name), f"Tab to {name}: its name is spoken")


def main(program_path):
    missing = [tool for tool in TOOLS if shutil.which(tool) is None]
    missing += [] if os.path.exists(ESPEAK_MODULE) else [ESPEAK_MODULE]
    if missing:
        check(False, "the screen reader and its speech are installed (scripts/setup.sh test); "
              "missing: " + ", ".join(missing))
        return
    work = tempfile.mkdtemp(prefix="zeltrovan-orca-")
    env = private_environment(work)
    log = open(os.path.join(work, "services.log"), "w", encoding="utf-8")
    orca_log = os.path.join(work, "orca.log")
    services = []
    program = None
    try:
        # A window manager gives the focus back to the window after a box.
        services.append(start(["openbox", "--sm-disable"], env, log))
        check(poll(window_manager_runs), "openbox manages the screen")
        services.append(start(["speech-dispatcher", "--run-single", "--timeout", "0"], env, log))
        services.append(start(["orca", "--debug-file", orca_log], env, log))
        speech = Speech(orca_log)
        if not expect(speech, ".", "Orca starts and speaks", timeout=20):
            return
        program = start([program_path], env, log)
        app = poll(find_application, timeout=20)
        check(app is not None, "the program shows up on the accessibility bus")
        if app is not None:
            use_the_program(speech, app, program)
    finally:
        for process in [program] + services[::-1]:
            if process is not None:
                stop(process)
        log.close()
        if failures:
            print(f"Orca's log and the services' output are kept in {work}")
        else:
            shutil.rmtree(work)


if __name__ == "__main__":
    main(sys.argv[1])
    finish()
