// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/win32/resultcopy.h"

#include <commctrl.h>
#include <windowsx.h>

#include <cstring>

#include "window/resultrows.h"
#include "window/texts.h"
#include "window/win32/utf16.h"

namespace {

constexpr int copyOneCommand = 602;
// The keys as Italian Windows writes them in menus.
constexpr const char* copyAllKeys = "Ctrl+Maiusc+C";
constexpr const char* copyForSpreadsheetKeys = "Ctrl+Maiusc+F";

ShownResults shownResults(const Results& results)
{
    ShownResults shown;
    for (std::size_t i = 0; i < results.size(); ++i)
        shown[i] = toUtf8(windowText(results[i]));
    return shown;
}

HGLOBAL globalCopy(const void* data, std::size_t size)
{
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
    if (!memory)
        return nullptr;
    std::memcpy(GlobalLock(memory), data, size);
    GlobalUnlock(memory);
    return memory;
}

// The clipboard takes the memory it is given, and frees it itself.
void put(UINT format, const void* data, std::size_t size)
{
    if (HGLOBAL memory = globalCopy(data, size); memory && !SetClipboardData(format, memory))
        GlobalFree(memory);
}

// Text for every program; SYLK, whose cells are numbers in any language,
// under the standard format and under the name spreadsheets register.
void putOnClipboard(HWND owner, const std::string& text, const std::string* sylk)
{
    if (text.empty() || !OpenClipboard(owner))
        return;
    EmptyClipboard();
    const std::wstring wide = toUtf16(text);
    put(CF_UNICODETEXT, wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
    if (sylk) {
        put(CF_SYLK, sylk->c_str(), sylk->size() + 1);
        put(RegisterClipboardFormatW(L"SYLK"), sylk->c_str(), sylk->size() + 1);
    }
    CloseClipboard();
}

void copyRow(HWND owner, const Results& results, const std::string& line)
{
    const std::string sylk = sylkTable(shownResults(results));
    putOnClipboard(owner, line, &sylk);
}

// The selection where there is one, else the whole number.
void copyOne(HWND owner, HWND result)
{
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(result, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    std::wstring text = windowText(result);
    if (end > start)
        text = text.substr(start, end - start);
    putOnClipboard(owner, toUtf8(text), nullptr);
}

void showMenu(HWND owner, HWND result, POINT at, const Results& results)
{
    const bool shown = !resultsLine(shownResults(results)).empty();
    const auto enabled = [](bool on) { return UINT(MF_STRING | (on ? MF_ENABLED : MF_GRAYED)); };
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, enabled(GetWindowTextLengthW(result) > 0), copyOneCommand,
                toUtf16(copyOneText).c_str());
    // The keys beside the entries that do the same, after a tab as menus set them.
    AppendMenuW(menu, enabled(shown), copyAllCommand,
                toUtf16(std::string(copyAllText) + "\t" + copyAllKeys).c_str());
    AppendMenuW(
        menu, enabled(shown), copyForSpreadsheetCommand,
        toUtf16(std::string(copyForSpreadsheetText) + "\t" + copyForSpreadsheetKeys).c_str());
    if (at.x == -1 && at.y == -1) { // from the keyboard: at the result
        RECT rect{};
        GetWindowRect(result, &rect);
        at = {rect.left, rect.bottom};
    }
    const int chosen =
        TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, owner, nullptr);
    DestroyMenu(menu);
    if (chosen == copyOneCommand)
        copyOne(owner, result);
    else if (chosen != 0)
        SendMessageW(owner, WM_COMMAND, MAKEWPARAM(chosen, 0), 0);
}

HWND createTooltip(HWND owner, const Results& results)
{
    static const std::wstring tip = toUtf16(resultTooltip(copyAllKeys, copyForSpreadsheetKeys));
    HWND tooltip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                   WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, 0, 0, 0, 0, owner,
                                   nullptr, GetModuleHandleW(nullptr), nullptr);
    // Its lines as written, not wrapped at the tip's default width.
    SendMessageW(tooltip, TTM_SETMAXTIPWIDTH, 0, 1000);
    for (HWND result : results) {
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = owner;
        tool.uId = reinterpret_cast<UINT_PTR>(result);
        tool.lpszText = const_cast<wchar_t*>(tip.c_str());
        SendMessageW(tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    return tooltip;
}

// The tooltip is made as the pointer first comes over a result, not at the
// start: under Wine a tooltip control is slow to make. It is told of that
// first move itself; it sees the later ones on its own.
void hovered(HWND result, const Results& results, WPARAM wParam, LPARAM lParam)
{
    static HWND tooltip = nullptr;
    const HWND owner = GetParent(result);
    if (IsWindow(tooltip) && GetWindow(tooltip, GW_OWNER) == owner)
        return;
    tooltip = createTooltip(owner, results);
    MSG move{result, WM_MOUSEMOVE, wParam, lParam, static_cast<DWORD>(GetMessageTime()), {}};
    SendMessageW(tooltip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&move));
}

LRESULT CALLBACK resultProcedure(HWND result, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                 DWORD_PTR data)
{
    const auto& results = *reinterpret_cast<const Results*>(data);
    switch (message) {
    case WM_MOUSEMOVE:
        hovered(result, results, wParam, lParam);
        return DefSubclassProc(result, message, wParam, lParam);
    case WM_LBUTTONDBLCLK:
        SetFocus(result);
        SendMessageW(result, EM_SETSEL, 0, -1);
        return 0;
    case WM_CONTEXTMENU:
        showMenu(GetParent(result), result, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, results);
        return 0;
    default:
        return DefSubclassProc(result, message, wParam, lParam);
    }
}

} // namespace

HACCEL createCopyAccelerators()
{
    ACCEL keys[] = {
        {FCONTROL | FSHIFT | FVIRTKEY, 'C', copyAllCommand},
        {FCONTROL | FSHIFT | FVIRTKEY, 'F', copyForSpreadsheetCommand},
    };
    return CreateAcceleratorTableW(keys, 2);
}

void copyAllResults(HWND owner, const Results& results)
{
    copyRow(owner, results, resultsLine(shownResults(results)));
}

void copyResultsForSpreadsheet(HWND owner, const Results& results)
{
    copyRow(owner, results,
            withDecimalSeparator(resultsLine(shownResults(results)), userDecimalSeparator()));
}

std::string userDecimalSeparator()
{
    wchar_t separator[8]{};
    if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8) <= 0)
        return ".";
    return toUtf8(separator);
}

void addResultCopying(const Results& results)
{
    for (HWND result : results)
        SetWindowSubclass(result, resultProcedure, 1, reinterpret_cast<DWORD_PTR>(&results));
}
