#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The Windows program is one file: everything it imports is a DLL that
every Windows has, and no runtime of the compiler's (libstdc++, libgcc,
libwinpthread) that would have to lie beside it.

Usage: check_windows_imports.py OBJDUMP PROGRAM.exe"""

import re
import subprocess
import sys

# Windows' own, on every version the program runs on.
SYSTEM = {"kernel32.dll", "user32.dll", "gdi32.dll", "comctl32.dll", "oleacc.dll", "msvcrt.dll",
          "advapi32.dll", "ole32.dll", "oleaut32.dll", "uxtheme.dll", "shell32.dll",
          "shcore.dll", "imm32.dll"}


def main(objdump, program):
    headers = subprocess.run([objdump, "-p", program], capture_output=True, text=True, check=True).stdout
    imported = sorted({name.lower() for name in re.findall(r"^\s*DLL Name: (\S+)", headers, re.M)})
    print("imports:", " ".join(imported))
    if not imported:
        print("FAIL  no import table found")
        return 1
    foreign = [name for name in imported if name not in SYSTEM]
    if foreign:
        print("FAIL  imports DLLs that Windows does not have: " + " ".join(foreign))
        return 1
    print("ok    only Windows' own DLLs")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
