// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/win32/dpi.h"

namespace {

// Finds the density of a window or of the screen, and the outer size a client area needs at it.
// The per-monitor functions are looked up by name at run time, once each, and a null pointer leads
// to the older call.
template <typename Function> Function* user32Function(const char* name)
{
    // Cast through a generic function pointer: GetProcAddress's own type
    // names no signature.
    return reinterpret_cast<Function*>(
        reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}

using GetDpiForWindowFunction = UINT WINAPI(HWND);
using AdjustForDpiFunction = BOOL WINAPI(RECT*, DWORD, BOOL, DWORD, UINT);

} // namespace

int systemDpi()
{
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : 96;
}

int windowDpi(HWND window)
{
    static GetDpiForWindowFunction* const getDpi =
        user32Function<GetDpiForWindowFunction>("GetDpiForWindow");
    if (getDpi) {
        const UINT dpi = getDpi(window);
        // Zero is GetDpiForWindow's answer for an invalid window; the system's density stands in.
        if (dpi > 0)
            return static_cast<int>(dpi);
    }
    return systemDpi();
}

SIZE frameSize(SIZE client, DWORD style, DWORD exStyle, int dpi)
{
    static AdjustForDpiFunction* const adjust =
        user32Function<AdjustForDpiFunction>("AdjustWindowRectExForDpi");
    RECT rect{0, 0, client.cx, client.cy};
    if (adjust)
        adjust(&rect, style, FALSE, exStyle, static_cast<UINT>(dpi));
    else
        AdjustWindowRectEx(&rect, style, FALSE, exStyle);
    // The frame pushes left and top below zero, so the size is a difference: -8 to 308 is 316
    // wide.
    return {rect.right - rect.left, rect.bottom - rect.top};
}
