// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The schematic and the icon from the program's resources, drawn at build
// time for each density.

#include <windows.h>

struct Art {
    HBITMAP schematic = nullptr;
    HICON bigIcon = nullptr;
    HICON smallIcon = nullptr;
};

Art loadArt(int dpi);
void destroyArt(const Art& art);
