#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The art inside the Windows program, read back out of its resources with
wrestool: the schematic at 100, 150 and 200 % as run-length coded 8-bit
bitmaps of the right sizes, drawn on white, and the icon with the sizes Windows asks for,
the largest as PNG.

Usage: check_windows_art.py PROGRAM.exe"""

import os
import re
import struct
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "program"))
from driving import check, finish  # noqa: E402

SCHEMATIC = {101: (473, 130), 102: (710, 195), 103: (946, 260)}
ICON_SIZES = [16, 24, 32, 48, 256]


def resource(program, kind, name):
    return subprocess.run(["wrestool", "-x", "--raw", f"--type={kind}", f"--name={name}", program],
                          capture_output=True, check=True).stdout


def rle8_rows(bits, width, height):
    """The palette indices of a bottom-up RLE8 bitmap, top row first."""
    rows, row, at = [], [], 0
    while at + 1 < len(bits) and len(rows) < height:
        count, value = bits[at], bits[at + 1]
        at += 2
        if count:
            row += [value] * count
        elif value == 0:
            rows.append(row)
            row = []
        elif value == 1:
            rows.append(row)
            break
        elif value == 2:
            return None  # a move: not written for a whole picture
        else:
            row += list(bits[at:at + value])
            at += value + (value & 1)
    # A row may run on to the four-byte boundary of a plain bitmap's rows.
    if len(rows) != height or any(not width <= len(r) <= (width + 3) // 4 * 4 for r in rows):
        return None
    return [r[:width] for r in rows[::-1]]


def main(program):
    for name, (width, height) in SCHEMATIC.items():
        data = resource(program, 2, name)
        header = struct.unpack_from("<IiiHHI", data, 0) if len(data) >= 24 else (0,) * 6
        _, shown_width, shown_height, _, bits_per_pixel, compression = header
        check((shown_width, shown_height, bits_per_pixel, compression) == (width, height, 8, 1),
              f"bitmap {name} is the schematic at {width}x{height}, 8-bit, run-length coded: "
              f"{shown_width}x{shown_height}, {bits_per_pixel} bits, compression {compression}")
        if (shown_width, shown_height, bits_per_pixel, compression) != (width, height, 8, 1):
            continue
        colours = struct.unpack_from("<I", data, 32)[0] or 256
        palette = [tuple(data[40 + 4 * i:43 + 4 * i][::-1]) for i in range(colours)]
        rows = rle8_rows(data[40 + 4 * colours:], width, height)
        check(rows is not None, f"bitmap {name} decodes to {width}x{height} pixels")
        if rows is None:
            continue
        def pixel(x, y):
            return palette[rows[y][x]]
        corners = [pixel(x, y) for x in (0, width - 1) for y in (0, height - 1)]
        dark = sum(1 for y in range(0, height, 2) for x in range(0, width, 2)
                   if sum(pixel(x, y)) < 200)
        check(all(c == (255, 255, 255) for c in corners) and dark > width,
              f"bitmap {name} is drawn in black on white ({dark} dark pixels sampled)")

    listed = subprocess.run(["wrestool", "-l", "--type=3", program], capture_output=True, text=True,
                            check=True).stdout
    icons = sorted(int(n) for n in re.findall(r"--name=(\d+)", listed))
    sizes = []
    for name in icons:
        data = resource(program, 3, name)
        if data.startswith(b"\x89PNG"):
            sizes.append(("png", struct.unpack(">I", data[16:20])[0]))
        else:
            sizes.append(("bmp", struct.unpack_from("<i", data, 4)[0]))
    check(sorted(size for _, size in sizes) == ICON_SIZES,
          f"the icon comes in {', '.join(map(str, ICON_SIZES))} pixels: {sizes}")
    check(("png", 256) in sizes and all(kind == "bmp" for kind, size in sizes if size < 256),
          f"the 256 px one as PNG, the others as bitmaps: {sizes}")


if __name__ == "__main__":
    main(sys.argv[1])
    finish()
