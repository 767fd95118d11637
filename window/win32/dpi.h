// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Dots per inch and the sizes that follow from them. The per-monitor calls
// came with Windows 10; on older systems the screen's one density applies.

#include <windows.h>

#include "window/form1layout.h"

// A length of the layout in this density's pixels.
inline int scaled(int twips, int dpi)
{
    return MulDiv(px(twips), dpi, 96);
}

inline RECT scaledRect(Box box, int dpi)
{
    const int left = scaled(box.left, dpi);
    const int top = scaled(box.top, dpi);
    return {left, top, left + scaled(box.width, dpi), top + scaled(box.height, dpi)};
}

int windowDpi(HWND window);
int systemDpi();

// The outer size of a window whose client area is `client`.
SIZE frameSize(SIZE client, DWORD style, DWORD exStyle, int dpi);
