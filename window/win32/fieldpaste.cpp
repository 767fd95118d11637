// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/win32/fieldpaste.h"

#include <commctrl.h>

#include <string>
#include <vector>

#include "window/pasterules.h"
#include "window/win32/utf16.h"

namespace {

struct FieldPlace {
    const Fields* fields;
    std::size_t index;
};

std::array<FieldPlace, 8> places;

// The clipboard's text, read once; nothing where it holds none.
bool clipboardText(HWND owner, std::string& text)
{
    if (!OpenClipboard(owner))
        return false;
    bool found = false;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* wide = static_cast<const wchar_t*>(GlobalLock(data))) {
            // No further than the memory holds, should the text lack its end.
            const std::size_t room = GlobalSize(data) / sizeof(wchar_t);
            std::size_t length = 0;
            while (length < room && wide[length] != L'\0')
                ++length;
            text = toUtf8({wide, length});
            found = true;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return found;
}

LRESULT CALLBACK fieldProcedure(HWND field, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                DWORD_PTR data)
{
    if (message == WM_PASTE) {
        const auto& place = *reinterpret_cast<const FieldPlace*>(data);
        if (std::string text; clipboardText(field, text))
            pasteIntoField(*place.fields, place.index, text);
        return 0;
    }
    return DefSubclassProc(field, message, wParam, lParam);
}

} // namespace

void addFieldPasting(const Fields& fields)
{
    for (std::size_t i = 0; i < fields.size(); ++i) {
        places[i] = {&fields, i};
        SetWindowSubclass(fields[i], fieldProcedure, 1, reinterpret_cast<DWORD_PTR>(&places[i]));
    }
}

// One cell goes where the selection or the cursor is, and can be undone; a
// row makes each cell a field's whole text, this field's first.
void pasteIntoField(const Fields& fields, std::size_t index, std::string_view text)
{
    const std::vector<std::string_view> cells = pastedCells(text);
    if (cells.size() == 1) {
        const std::wstring cell = toUtf16(cells.front());
        SendMessageW(fields[index], EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(cell.c_str()));
        return;
    }
    for (std::size_t i = 0; i < cells.size() && index + i < fields.size(); ++i)
        setWindowText(fields[index + i], cells[i]);
    const int end = GetWindowTextLengthW(fields[index]);
    SendMessageW(fields[index], EM_SETSEL, end, end);
}
