// SPDX-License-Identifier: GPL-3.0-or-later
// The captions as drawn: their ink ends before the control they caption, at
// 96 and at 144 dpi, and the subscript lies in the gap.

#include <vector>

#include "window/form1layout.h"
#include "window/win32/controls.h"
#include "window/win32/dpi.h"
#include "window/win32/fonts.h"

#include <gtest/gtest.h>

namespace {

// The caption drawn into a bitmap of its window's size; which columns hold ink.
std::vector<bool> inkedColumns(std::size_t caption, const Fonts& fonts, int& left)
{
    const RECT rect = captionRect(caption, fonts.dpi);
    left = rect.left;
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    HDC dc = CreateCompatibleDC(nullptr);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_STATIC;
    item.hDC = dc;
    item.rcItem = {0, 0, width, height};
    drawCaption(item, caption, fonts);
    GdiFlush();
    const auto* pixels = static_cast<const DWORD*>(bits);
    const DWORD ground = pixels[0];
    std::vector<bool> inked(std::size_t(width), false);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (pixels[y * width + x] != ground)
                inked[std::size_t(x)] = true;
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return inked;
}

class CaptionInk : public testing::TestWithParam<int> {};

TEST_P(CaptionInk, EndsBeforeItsControl)
{
    const int dpi = GetParam();
    Fonts fonts = createFonts(dpi);
    for (std::size_t i = 0; i < captionLayout.size(); ++i) {
        int left = 0;
        const std::vector<bool> inked = inkedColumns(i, fonts, left);
        const int control = scaled(captionLayout[i].controlLeft, dpi) - left;
        int last = -1;
        for (int x = 0; x < int(inked.size()); ++x)
            if (inked[std::size_t(x)])
                last = x;
        EXPECT_LT(last, control) << captionLayout[i].mainName << " at " << dpi << " dpi";
        // ")" is drawn, after the subscript.
        EXPECT_GT(last, scaled(captionLayout[i].subscriptLeft, dpi) - left + MulDiv(10, dpi, 96))
            << captionLayout[i].mainName;
    }
    destroyFonts(fonts);
}

INSTANTIATE_TEST_SUITE_P(Densities, CaptionInk, testing::Values(96, 144));

} // namespace
