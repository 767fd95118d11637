// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The schematic and the icon from the program's resources, drawn at build
// time for each density.

#include <windows.h>

HBITMAP loadSchematic(int dpi);
HICON loadIcon(int size);
