// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/win32/art.h"

#include "window/win32/dpi.h"
#include "window/win32/resourceids.h"

// The schematic drawn for the density nearest this one that still fits its
// frame: never stretched.
namespace {

HBITMAP loadSchematic(int dpi)
{
    const int resource = dpi >= 192   ? IDB_SCHEMATIC_200
                         : dpi >= 144 ? IDB_SCHEMATIC_150
                                      : IDB_SCHEMATIC_100;
    // A device bitmap: it may be run-length coded, which a DIB section cannot be.
    return static_cast<HBITMAP>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(resource),
                                           IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR));
}

HICON loadIcon(int size)
{
    return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_ZELTROVAN),
                                         IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
}

} // namespace

// The icons at the sizes Windows asks for on this density.
Art loadArt(int dpi)
{
    const int screen = systemDpi();
    return {loadSchematic(dpi), loadIcon(MulDiv(GetSystemMetrics(SM_CXICON), dpi, screen)),
            loadIcon(MulDiv(GetSystemMetrics(SM_CXSMICON), dpi, screen))};
}

void destroyArt(const Art& art)
{
    if (art.schematic)
        DeleteObject(art.schematic);
    for (HICON icon : {art.bigIcon, art.smallIcon})
        if (icon)
            DestroyIcon(icon);
}
