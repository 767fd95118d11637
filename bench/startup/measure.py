#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Whole-process start-up: wall time from exec to the end of the first paint,
and peak resident memory, for the program's window and for a bare Qt window
with as many widgets. Run it under tests/program/under_xvfb.sh.

Usage: measure.py STARTUP_FORM1 STARTUP_BARE [RUNS]"""

import os
import statistics
import sys
import time


def run_once(program, env):
    start = time.perf_counter()
    pid = os.posix_spawn(program, [program], env)
    _, status, usage = os.wait4(pid, 0)
    elapsed = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{program} failed")
    return elapsed * 1000.0, usage.ru_maxrss / 1024.0


def main(programs, runs):
    # Measure without the accessibility bridge a test session turns on.
    env = {k: v for k, v in os.environ.items() if k != "QT_LINUX_ACCESSIBILITY_ALWAYS_ON"}
    samples = {program: [] for program in programs}
    for program in programs:
        run_once(program, env)  # warm the page cache and font caches
    for _ in range(runs):
        for program in programs:  # interleaved, so drift hits both alike
            samples[program].append(run_once(program, env))
    for program, values in samples.items():
        times = [t for t, _ in values]
        memory = [m for _, m in values]
        print(f"{os.path.basename(program):16} median {statistics.median(times):6.1f} ms"
              f"  (min {min(times):5.1f})  peak RSS {statistics.median(memory):5.1f} MB")


if __name__ == "__main__":
    main(sys.argv[1:3], int(sys.argv[3]) if len(sys.argv) > 3 else 30)
