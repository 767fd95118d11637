// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The design's faces on GDI, at one density: the fonts every control uses,
// and the captions fitted to the face that stands in for the design's.

#include <array>
#include <string>

#include <windows.h>

struct Fonts {
    HFONT field = nullptr; // the fields and the results
    HFONT button = nullptr;
    HFONT caption = nullptr; // at the size every caption fits at
    HFONT subscript = nullptr;
    HFONT note = nullptr;                  // the window's own font
    std::array<int, 12> captionSpacings{}; // extra pixels per blank, in captionLayout's order
    int dpi = 96;
};

// The face the fonts are made in.
const std::wstring& designFace();

HFONT createDesignFont(double pointSize, bool bold, int dpi);

Fonts createFonts(int dpi);
void destroyFonts(Fonts& fonts);
