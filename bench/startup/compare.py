#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The program against a bare Qt window with as many widgets, in one run:
instructions from process start to the first paint (also against the bare
window showing the program's texts in its four faces), and from a press of the
calculate button to its message box painted (the solver left out; first,
later, and after eight mebibytes pasted into a field), counted by callgrind;
then wall time to the first paint and peak resident memory. Run it under
tests/program/under_xvfb.sh.

Usage: compare.py BENCH_DIR [RUNS]   (BENCH_DIR holds startup_form1, startup_bare
and startup_bare_faces)"""

import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import measure  # noqa: E402


def callgrind(program, args, env, extra=(), runs=1):
    """The instruction count of each dump the program asked for, by its name;
    the least of as many runs as asked for."""
    counts = [callgrind_once(program, args, env, extra) for _ in range(runs)]
    return {name: min(run[name] for run in counts) for name in counts[0]}


def callgrind_once(program, args, env, extra):
    with tempfile.TemporaryDirectory() as work:
        out = os.path.join(work, "cg.out")
        subprocess.run(["valgrind", "--tool=callgrind", "--dump-instr=no",
                        f"--callgrind-out-file={out}", *extra, program, *args],
                       env=env, check=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        counts = {}
        for name in os.listdir(work):
            with open(os.path.join(work, name)) as dump:
                text = dump.read()
            trigger = re.search(r"^desc: Trigger: Client Request: (.*)$", text, re.M)
            total = re.search(r"^(?:summary|totals): (\d+)", text, re.M)
            if trigger and total:
                counts[trigger.group(1)] = int(total.group(1))
        return counts


def row(label, mine, bare, unit="M"):
    scale = 1e6 if unit == "M" else 1
    print(f"{label:46} {mine / scale:9.2f} {unit}  {bare / scale:9.2f} {unit}"
          f"  ratio {mine / bare:5.3f}")


def main(bench_dir, runs):
    form1 = os.path.join(bench_dir, "startup_form1")
    bare = os.path.join(bench_dir, "startup_bare")
    env = {k: v for k, v in os.environ.items() if k != "QT_LINUX_ACCESSIBILITY_ALWAYS_ON"}

    print(f"{'':46} {'program':>11}  {'bare Qt':>11}")
    paint = "first paint"
    first_paint = callgrind(form1, [], env)[paint]
    row("instructions to the first paint", first_paint, callgrind(bare, [], env)[paint])
    # What the program adds to what Qt charges for its texts in its faces.
    row("  against bare Qt in the program's faces", first_paint,
        callgrind(os.path.join(bench_dir, "startup_bare_faces"), [], env)[paint])
    # Naming a function to toggle at turns collection off at the start.
    solver = ["--toggle-collect=solveImageImpedances*", "--collect-atstart=yes"]
    # Now and then an X event comes early enough to lay a box out a second
    # time, which adds up to two million instructions to one count of one run.
    mine = callgrind(form1, ["--box"], env, solver, runs=3)
    theirs = callgrind(bare, ["--box"], env, solver, runs=3)
    for name in ("first box", "later box", "box after 8 MiB"):
        row(f"Calcola -> {name}, solver left out", mine[name], theirs[name])
    whole = callgrind(form1, ["--box"], env)["box after 8 MiB"]
    print(f"{'Calcola -> box after 8 MiB, all of it':46} {whole / 1e6:9.2f} M")

    samples = {form1: [], bare: []}
    for program in samples:
        measure.run_once(program, env)  # warm the page cache and font caches
    for _ in range(runs):
        for program in samples:  # interleaved, so drift hits both alike
            samples[program].append(measure.run_once(program, env))
    median = measure.statistics.median
    times = {p: median(t for t, _ in v) for p, v in samples.items()}
    memory = {p: median(m for _, m in v) for p, v in samples.items()}
    row(f"time to the first paint ({runs} rounds)", times[form1], times[bare], "ms")
    row("peak RSS", memory[form1], memory[bare], "MB")


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    main(sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 100)
