// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/win32/art.h"

#include "window/win32/resourceids.h"

// The schematic drawn for the density nearest this one that still fits its
// frame: never stretched.
HBITMAP loadSchematic(int dpi)
{
    const int resource = dpi >= 192   ? IDB_SCHEMATIC_200
                         : dpi >= 144 ? IDB_SCHEMATIC_150
                                      : IDB_SCHEMATIC_100;
    return static_cast<HBITMAP>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(resource),
                                           IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
}

HICON loadIcon(int size)
{
    return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_ZELTROVAN),
                                         IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
}
