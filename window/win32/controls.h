// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Form1's controls: made once from the layout's tables, and placed and given
// their fonts at a density, again whenever it changes.

#include <array>
#include <cstddef>

#include <windows.h>

struct Fonts;

// Control identifiers. None is IDOK or IDCANCEL, which the dialog manager
// sends for Return and Escape.
constexpr int firstFieldId = 100;
constexpr int firstButtonId = 200;
constexpr int firstResultId = 300;
constexpr int firstCaptionId = 400;
constexpr int noteId = 500;
constexpr int pictureId = 501;

struct Controls {
    std::array<HWND, 8> fields{};
    std::array<HWND, 3> buttons{};
    std::array<HWND, 4> results{};
    // Each caption draws its subscript itself, so that the subscript always
    // lies in front; in captionLayout's order (the fields', then the results').
    std::array<HWND, 12> captions{};
    HWND note = nullptr;
    HWND picture = nullptr;
};

// Created in the Tab order, each field and result right after the caption
// that labels it, which is where a screen reader looks for its name; placed
// and lettered for the fonts' density.
Controls createControls(HWND window, const Fonts& fonts);

void placeControls(const Controls& controls, const Fonts& fonts);

// A caption's window: its main label's box and its subscript's together.
RECT captionRect(std::size_t caption, int dpi);
RECT noteRect(HFONT font, int dpi);

// WM_CTLCOLORSTATIC and WM_CTLCOLOREDIT: the system's colours.
LRESULT controlColours(HDC dc, HWND control);

void drawCaption(const DRAWITEMSTRUCT& item, std::size_t caption, const Fonts& fonts);
void drawNote(const DRAWITEMSTRUCT& item, HFONT font);
void drawPicture(const DRAWITEMSTRUCT& item, HBITMAP schematic);
