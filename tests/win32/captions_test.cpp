// SPDX-License-Identifier: GPL-3.0-or-later
// The captions as drawn: their ink ends before the control they caption, at
// 96 and at 144 dpi, and the subscript lies in the gap.

#include <array>
#include <cstring>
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
    // left hands the caption's place in the window back to the caller, who needs it to turn layout
    // positions into columns of this bitmap.
    const RECT rect = captionRect(caption, fonts.dpi);
    left = rect.left;
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    HDC dc = CreateCompatibleDC(nullptr);
    BITMAPINFO info{};
    // The negative height puts the top row first, and 32 bits a pixel leave no padding between
    // rows, so pixel (x, y) is at y * width + x.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_STATIC;
    item.hDC = dc;
    item.rcItem = {0, 0, width, height};
    drawCaption(item, caption, fonts);
    // GDI may still hold drawing calls back; they must be done before the bitmap's memory is read
    // directly.
    GdiFlush();
    const auto* pixels = static_cast<const DWORD*>(bits);
    // The top left pixel stands for the ground, so the caption must leave that corner free. Any
    // other colour counts as ink, the blended edges of smoothed letters included.
    const DWORD ground = pixels[0];
    std::vector<bool> inked(std::size_t(width), false);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (pixels[y * width + x] != ground)
                inked[std::size_t(x)] = true;
    // A bitmap cannot be deleted while it is selected into a device context, so the earlier one
    // goes back first.
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return inked;
}

// Measures how far the text moves the pen in the subscript font, in pixels, which is not the same
// as where its ink ends.
int subscriptAdvance(const char* text, const Fonts& fonts)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, fonts.subscript);
    SIZE size{};
    GetTextExtentPoint32A(dc, text, int(std::strlen(text)), &size);
    SelectObject(dc, previous);
    DeleteDC(dc);
    return size.cx;
}

class CaptionInk : public testing::TestWithParam<int> {};

TEST_P(CaptionInk, EndsBeforeItsControl)
{
    const int dpi = GetParam();
    Fonts fonts = createFonts(dpi);
    for (std::size_t i = 0; i < captionLayout.size(); ++i) {
        int left = 0;
        const std::vector<bool> inked = inkedColumns(i, fonts, left);
        // The control's left edge as a column of the bitmap. If it were at 200 and the caption's
        // window at 120, this would be 80, and the last ink could be in column 79 at most.
        const int control = scaled(captionLayout[i].controlLeft, dpi) - left;
        // Stays -1 when nothing was drawn, which passes the first check below; the second is the
        // one that asks for ink.
        int last = -1;
        for (int x = 0; x < int(inked.size()); ++x)
            if (inked[std::size_t(x)])
                last = x;
        EXPECT_LT(last, control) << captionLayout[i].mainName << " at " << dpi << " dpi";
        // ")" is drawn, after the subscript: ink beyond where the subscript's
        // own advance ends.
        EXPECT_GT(last, scaled(captionLayout[i].subscriptLeft, dpi) - left +
                            subscriptAdvance(captionLayout[i].subscriptText, fonts))
            << captionLayout[i].mainName;
    }
    destroyFonts(fonts);
}

INSTANTIATE_TEST_SUITE_P(Densities, CaptionInk, testing::Values(96, 144));

// A high-contrast theme's colours, set for the session and put back after.
class HighContrastColours {
public:
    // The old colours must be read before the new ones are set, as SetSysColors changes them for
    // all programs at once.
    HighContrastColours()
    {
        for (std::size_t i = 0; i < elements.size(); ++i)
            saved[i] = GetSysColor(elements[i]);
        SetSysColors(int(elements.size()), elements.data(), contrast.data());
    }
    // Runs however the test ends, an early return included. A copy of the object would put the
    // colours back too soon, so copying is ruled out.
    ~HighContrastColours() { SetSysColors(int(elements.size()), elements.data(), saved.data()); }
    HighContrastColours(const HighContrastColours&) = delete;
    HighContrastColours& operator=(const HighContrastColours&) = delete;

    // elements, contrast and saved go together by index: COLOR_WINDOW, at 2, gets RGB(0, 0, 64).
    static constexpr std::array<int, 4> elements{COLOR_BTNFACE, COLOR_BTNTEXT, COLOR_WINDOW,
                                                 COLOR_WINDOWTEXT};
    static constexpr std::array<COLORREF, 4> contrast{RGB(0, 0, 0), RGB(255, 255, 255),
                                                      RGB(0, 0, 64), RGB(255, 255, 0)};

private:
    std::array<COLORREF, 4> saved{};
};

// Captions take the window's text and ground colours; results and fields
// the system's window pair, so that a high-contrast theme applies to all.
TEST(Colours, FollowTheSystemsColours)
{
    // Comes before the drawing and the brush, so that both are made under the changed colours.
    const HighContrastColours colours;
    Fonts fonts = createFonts(96);
    const RECT rect = captionRect(0, 96);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    HDC dc = CreateCompatibleDC(nullptr);
    // A new memory device context holds a single monochrome pixel; 32 bits a pixel keep the
    // colours exact for GetPixel.
    HBITMAP bitmap = CreateBitmap(width, height, 1, 32, nullptr);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    DRAWITEMSTRUCT item{};
    item.hDC = dc;
    item.rcItem = {0, 0, width, height};
    drawCaption(item, 0, fonts);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 0, 0)) << "the ground";
    bool white = false;
    // Smoothed edges blend with the ground, so one pure white pixel is enough, and the search ends
    // there.
    for (int y = 0; y < height && !white; ++y)
        for (int x = 0; x < width && !white; ++x)
            white = GetPixel(dc, x, y) == RGB(255, 255, 255);
    EXPECT_TRUE(white) << "the letters";

    HWND parent = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                  nullptr, nullptr);
    // For a child window the menu argument carries the control's id; this one makes it a result.
    // Neither window is ever shown.
    HWND result =
        CreateWindowExW(0, L"EDIT", L"", WS_CHILD, 0, 0, 10, 10, parent,
                        reinterpret_cast<HMENU>(INT_PTR(firstResultId)), nullptr, nullptr);
    // The answer is the ground's brush, while the text and background colours are set on dc, so
    // all three are checked.
    const auto brush = reinterpret_cast<HBRUSH>(controlColours(dc, result));
    LOGBRUSH ground{};
    GetObjectW(brush, sizeof ground, &ground);
    EXPECT_EQ(ground.lbColor, RGB(0, 0, 64));
    EXPECT_EQ(GetTextColor(dc), RGB(255, 255, 0));
    EXPECT_EQ(GetBkColor(dc), RGB(0, 0, 64));
    // The child is destroyed along with its parent.
    DestroyWindow(parent);
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
    destroyFonts(fonts);
}

} // namespace
