// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/win32/controls.h"

#include <algorithm>
#include <string>

#include "window/form1layout.h"
#include "window/texts.h"
#include "window/win32/dpi.h"
#include "window/win32/fonts.h"
#include "window/win32/utf16.h"

namespace {

// Made in its place and with its font: moving and lettering forty children
// afterwards costs a good part of the start-up under Wine.
HWND createChild(HWND window, const wchar_t* className, const std::wstring& text, DWORD style,
                 DWORD exStyle, int id, RECT rect, HFONT font)
{
    HWND child = CreateWindowExW(
        exStyle, className, text.c_str(), WS_CHILD | WS_VISIBLE | style, rect.left, rect.top,
        rect.right - rect.left, rect.bottom - rect.top, window,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
    if (font)
        SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return child;
}

// Its window text is the full name a screen reader gives the control after
// it; what it shows is drawn from the layout.
HWND createCaption(HWND window, std::size_t caption, const char* accessibleName, int dpi)
{
    return createChild(window, L"STATIC", toUtf16(accessibleName), SS_OWNERDRAW | SS_NOPREFIX, 0,
                       firstCaptionId + static_cast<int>(caption), captionRect(caption, dpi),
                       nullptr);
}

void createField(HWND window, Controls& controls, std::size_t i, const Fonts& fonts)
{
    controls.captions[i] = createCaption(window, i, fieldLayout[i].accessibleName, fonts.dpi);
    HWND field = createChild(window, L"EDIT", toUtf16(fieldLayout[i].initialText),
                             WS_TABSTOP | ES_RIGHT | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE,
                             firstFieldId + static_cast<int>(i),
                             scaledRect(fieldLayout[i].box, fonts.dpi), fonts.field);
    // The largest limit there is: a field takes any length.
    SendMessageW(field, EM_SETLIMITTEXT, 0, 0);
    controls.fields[i] = field;
}

void createButton(HWND window, Controls& controls, std::size_t i, const Fonts& fonts)
{
    controls.buttons[i] =
        createChild(window, L"BUTTON", toUtf16(buttonLayout[i].caption), WS_TABSTOP | BS_PUSHBUTTON,
                    0, firstButtonId + static_cast<int>(i),
                    scaledRect(buttonLayout[i].box, fonts.dpi), fonts.button);
}

// Read-only edits, so that the numbers can be selected and copied; Tab
// passes them by.
void createResult(HWND window, Controls& controls, std::size_t i, const Fonts& fonts)
{
    const std::size_t caption = controls.fields.size() + i;
    controls.captions[caption] =
        createCaption(window, caption, resultLayout[i].accessibleName, fonts.dpi);
    controls.results[i] =
        createChild(window, L"EDIT", L"", WS_BORDER | ES_RIGHT | ES_READONLY | ES_AUTOHSCROLL, 0,
                    firstResultId + static_cast<int>(i), scaledRect(resultLayout[i].box, fonts.dpi),
                    fonts.field);
}

void place(HWND control, RECT rect, HFONT font)
{
    SetWindowPos(control, nullptr, rect.left, rect.top, rect.right - rect.left,
                 rect.bottom - rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
    if (font)
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

int textHeight(HDC dc)
{
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    return metrics.tmHeight;
}

} // namespace

Controls createControls(HWND window, const Fonts& fonts)
{
    Controls controls;
    for (const TabStop& stop : tabOrder) {
        const auto i = static_cast<std::size_t>(stop.index);
        if (stop.kind == TabStop::Field)
            createField(window, controls, i, fonts);
        else
            createButton(window, controls, i, fonts);
    }
    for (std::size_t i = 0; i < controls.results.size(); ++i)
        createResult(window, controls, i, fonts);
    // Owner-drawn: see drawNote.
    controls.note = createChild(window, L"STATIC", toUtf16(noteText()), SS_OWNERDRAW | SS_NOPREFIX,
                                0, noteId, noteRect(fonts.note, fonts.dpi), fonts.note);
    // Owner-drawn, so that the schematic is drawn at the density's own size
    // and never stretched.
    controls.picture = createChild(window, L"STATIC", toUtf16(pictureAccessibleName),
                                   SS_OWNERDRAW | SS_NOPREFIX | WS_BORDER, 0, pictureId,
                                   scaledRect(pictureBox, fonts.dpi), nullptr);
    return controls;
}

RECT captionRect(std::size_t caption, int dpi)
{
    const CaptionLayout& layout = captionLayout[caption];
    const RECT main = scaledRect(layout.mainBox, dpi);
    const RECT subscript =
        scaledRect({layout.subscriptLeft, layout.subscriptTop, subscriptSize, subscriptSize}, dpi);
    return {std::min(main.left, subscript.left), std::min(main.top, subscript.top),
            std::max(main.right, subscript.right), std::max(main.bottom, subscript.bottom)};
}

namespace {

// The note's run of blanks is there to end the first sentence's line. Wine's
// text wrapping carries the first sentence's last word over with the blanks,
// so each sentence is set as a paragraph of its own, which is what the
// blanks do on the system the window was drawn on.
int drawNoteText(HDC dc, RECT rect, UINT format)
{
    const std::wstring first = toUtf16(noteFirstSentence);
    const std::wstring second = toUtf16(noteSecondSentence);
    RECT line = rect;
    DrawTextW(dc, first.c_str(), int(first.size()), &line, format | DT_CALCRECT);
    const int firstHeight = line.bottom - line.top;
    if (!(format & DT_CALCRECT))
        DrawTextW(dc, first.c_str(), int(first.size()), &rect, format);
    rect.top += firstHeight;
    return firstHeight + DrawTextW(dc, second.c_str(), int(second.size()), &rect, format);
}

constexpr UINT noteFormat = DT_WORDBREAK | DT_NOPREFIX | DT_LEFT | DT_TOP;

} // namespace

// As tall as the wrapped note needs, the design's height at least.
RECT noteRect(HFONT font, int dpi)
{
    RECT rect = scaledRect(noteBox, dpi);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, font);
    const int needed =
        drawNoteText(dc, {0, 0, rect.right - rect.left, 0}, noteFormat | DT_CALCRECT);
    SelectObject(dc, previous);
    DeleteDC(dc);
    rect.bottom = std::max(rect.bottom, rect.top + needed);
    return rect;
}

void drawNote(const DRAWITEMSTRUCT& item, HFONT font)
{
    HDC dc = item.hDC;
    FillRect(dc, &item.rcItem, GetSysColorBrush(COLOR_BTNFACE));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    const HGDIOBJ previous = SelectObject(dc, font);
    drawNoteText(dc, item.rcItem, noteFormat);
    SelectObject(dc, previous);
}

void placeControls(const Controls& controls, const Fonts& fonts)
{
    const int dpi = fonts.dpi;
    for (std::size_t i = 0; i < controls.fields.size(); ++i)
        place(controls.fields[i], scaledRect(fieldLayout[i].box, dpi), fonts.field);
    for (std::size_t i = 0; i < controls.buttons.size(); ++i)
        place(controls.buttons[i], scaledRect(buttonLayout[i].box, dpi), fonts.button);
    for (std::size_t i = 0; i < controls.results.size(); ++i)
        place(controls.results[i], scaledRect(resultLayout[i].box, dpi), fonts.field);
    for (std::size_t i = 0; i < controls.captions.size(); ++i)
        place(controls.captions[i], captionRect(i, dpi), nullptr);
    place(controls.note, noteRect(fonts.note, dpi), fonts.note);
    place(controls.picture, scaledRect(pictureBox, dpi), nullptr);
}

// Results on the system's window colours, as an edit is; the rest on the
// window's own.
LRESULT controlColours(HDC dc, HWND control)
{
    const bool result = GetDlgCtrlID(control) >= firstResultId &&
                        GetDlgCtrlID(control) < firstResultId + int(resultLayout.size());
    if (result || GetDlgCtrlID(control) < firstButtonId) {
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(dc, GetSysColor(COLOR_WINDOW));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
    }
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
}

// The main text at the left of its box and in the middle of its height, as a
// label sets it; the subscript likewise in its own box, over it.
void drawCaption(const DRAWITEMSTRUCT& item, std::size_t caption, const Fonts& fonts)
{
    const CaptionLayout& layout = captionLayout[caption];
    const int dpi = fonts.dpi;
    const RECT whole = captionRect(caption, dpi);
    const RECT main = scaledRect(layout.mainBox, dpi);
    const RECT subscript =
        scaledRect({layout.subscriptLeft, layout.subscriptTop, subscriptSize, subscriptSize}, dpi);
    HDC dc = item.hDC;
    FillRect(dc, &item.rcItem, GetSysColorBrush(COLOR_BTNFACE));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    const HGDIOBJ previous = SelectObject(dc, fonts.caption);

    // The spacing widens the run of blanks as a whole: what follows it, ")",
    // is drawn that much further on. Drawn in two pieces rather than through
    // SetTextJustification, which some faces ignore for want of a break
    // character of their own.
    const std::wstring text = toUtf16(layout.mainText);
    const std::size_t paren = text.find(L')');
    const int mainHeight = main.bottom - main.top;
    const int x = main.left - whole.left;
    const int y = main.top - whole.top + (mainHeight - textHeight(dc)) / 2;
    TextOutW(dc, x, y, text.c_str(), static_cast<int>(paren));
    SIZE before{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(paren), &before);
    TextOutW(dc, x + before.cx + fonts.captionSpacings[caption], y, text.c_str() + paren,
             static_cast<int>(text.size() - paren));

    SelectObject(dc, fonts.subscript);
    const std::wstring small = toUtf16(layout.subscriptText);
    const int subscriptHeight = subscript.bottom - subscript.top;
    TextOutW(dc, subscript.left - whole.left,
             subscript.top - whole.top + (subscriptHeight - textHeight(dc)) / 2, small.c_str(),
             static_cast<int>(small.size()));
    SelectObject(dc, previous);
}

// The schematic is black on white, and so is its frame's ground whatever the
// theme; it is drawn at its own size in the middle of the frame.
void drawPicture(const DRAWITEMSTRUCT& item, HBITMAP schematic)
{
    HDC dc = item.hDC;
    FillRect(dc, &item.rcItem, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    if (!schematic)
        return;
    BITMAP bitmap{};
    GetObjectW(schematic, sizeof bitmap, &bitmap);
    HDC source = CreateCompatibleDC(dc);
    const HGDIOBJ previous = SelectObject(source, schematic);
    const int left = (item.rcItem.right - item.rcItem.left - bitmap.bmWidth) / 2;
    const int top = (item.rcItem.bottom - item.rcItem.top - bitmap.bmHeight) / 2;
    BitBlt(dc, left, top, bitmap.bmWidth, bitmap.bmHeight, source, 0, 0, SRCCOPY);
    SelectObject(source, previous);
    DeleteDC(source);
}
