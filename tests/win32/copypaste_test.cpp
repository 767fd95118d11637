// SPDX-License-Identifier: GPL-3.0-or-later
// The copies read back from the clipboard in both formats, and pastes into
// the fields.

#include <string>
#include <vector>

#include "window/resultrows.h"
#include "window/win32/resultcopy.h"
#include "windowtest.h"

#include <commctrl.h>

namespace {

// Tests copying and pasting by driving the real window with keys and messages and reading the
// clipboard and the fields afterwards. CopyTest starts each test with computed results and a
// marker text on the clipboard, so a copy that did not happen can be seen. The menu tests need a
// timer, because an open menu holds up the code that opened it. PasteTest puts text on the
// clipboard and checks how it is shared out among the fields. The line here is the four results as
// the first button leaves them, separated by tabs.
const std::wstring shownLine = L"26.29E+00\t-25.72E-01\t16.36E+01\t-18.18E+01";

class CopyTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        click(0);
        putClipboardText(L"before");
    }

    // Built with the program's own sylkTable, so the tests check what reaches the clipboard, not
    // the table's layout.
    static std::string sylk()
    {
        return sylkTable({"26.29E+00", "-25.72E-01", "16.36E+01", "-18.18E+01"});
    }
};

// SYLK comes under the standard format and the name spreadsheets register,
// with its end, as the clipboard holds text.
void expectSylk(const std::string& table)
{
    for (UINT format : {UINT(CF_SYLK), RegisterClipboardFormatW(L"SYLK")}) {
        // A clipboard block may be larger than its text, so only the bytes before the first null
        // are compared.
        const std::string bytes = clipboardBytes(format);
        EXPECT_EQ(bytes.substr(0, bytes.find('\0')), table) << "format " << format;
    }
}

TEST_F(CopyTest, CtrlShiftCCopiesTheLineAndTheSylkTable)
{
    // The keys are pressed from inside a field, which must still have the focus afterwards.
    SetFocus(field(4));
    press('C', true, true);
    EXPECT_EQ(clipboardText(), shownLine);
    expectSylk(sylk());
    EXPECT_EQ(GetFocus(), field(4));
}

// The user's own separator, as set in the Control Panel's region settings.
class CommaLocale {
public:
    CommaLocale()
    {
        RegOpenKeyExW(HKEY_CURRENT_USER, L"Control Panel\\International", 0,
                      KEY_QUERY_VALUE | KEY_SET_VALUE, &m_key);
        DWORD size = sizeof m_saved;
        // m_had remembers whether there was a value to read; the destructor writes it back, or
        // else deletes the one set here.
        m_had = RegQueryValueExW(m_key, L"sDecimal", nullptr, nullptr,
                                 reinterpret_cast<BYTE*>(m_saved), &size) == ERROR_SUCCESS;
        set(L",");
    }
    ~CommaLocale()
    {
        if (m_had)
            set(m_saved);
        else
            RegDeleteValueW(m_key, L"sDecimal");
        RegCloseKey(m_key);
    }
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

private:
    void set(const wchar_t* value)
    {
        // The size is in bytes and counts the closing null: "," takes 4.
        RegSetValueExW(m_key, L"sDecimal", 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                       DWORD((wcslen(value) + 1) * sizeof(wchar_t)));
    }
    HKEY m_key = nullptr;
    wchar_t m_saved[16]{};
    bool m_had = false;
};

TEST_F(CopyTest, CtrlShiftFUsesTheUsersDecimalSeparator)
{
    const CommaLocale comma;
    // Without the comma the comparisons below would fail for a reason that has nothing to do with
    // copying.
    ASSERT_EQ(userDecimalSeparator(), ",") << "the system did not take the setting";
    SetFocus(button(1));
    press('F', true, true);
    EXPECT_EQ(clipboardText(), L"26,29E+00\t-25,72E-01\t16,36E+01\t-18,18E+01");
    expectSylk(sylk()); // numbers, whatever the separator
}

TEST_F(CopyTest, NoResultsLeaveTheClipboardAlone)
{
    // The second button leaves no results, so neither shortcut may replace the marker text.
    click(1);
    press('C', true, true);
    press('F', true, true);
    EXPECT_EQ(clipboardText(), L"before");
}

// Windows' own word selection stops at blanks, and on newer systems at
// punctuation too; a double click takes the whole text whatever it holds.
TEST_F(CopyTest, DoubleClickSelectsTheWholeNumber)
{
    // Eleven characters with a blank after the sixth: selecting by word would stop short of 11.
    setText(result(1), L"-25.72 E-01");
    SendMessageW(result(1), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5));
    // Starts at a wrong value, so that the check fails if the message writes nothing.
    DWORD start = 99;
    DWORD end = 0;
    SendMessageW(result(1), EM_GETSEL, WPARAM(&start), LPARAM(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 11u);
    SendMessageW(result(1), WM_COPY, 0, 0);
    EXPECT_EQ(clipboardText(), L"-25.72 E-01");
}

// The menu a right click opens, read and then driven by the keys it offers.
struct MenuSeen {
    std::vector<std::wstring> entries;
    std::vector<bool> enabled;
};

// Global because a timer's callback gets no pointer from its caller; rightClick resets both before
// each menu.
MenuSeen seen;
int downPresses = 0;

// Called by the menu's own message loop every 50 ms, and returns without effect until the menu is
// on screen. #32768 is the window class of menus.
void CALLBACK driveMenu(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND menuWindow = FindWindowW(L"#32768", nullptr);
    if (!menuWindow || !IsWindowVisible(menuWindow))
        return;
    // Stopped before anything is read, or a later tick would add the entries a second time.
    KillTimer(nullptr, timer);
    auto menu = reinterpret_cast<HMENU>(SendMessageW(menuWindow, MN_GETHMENU, 0, 0));
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        wchar_t text[128]{};
        GetMenuStringW(menu, UINT(i), text, 128, MF_BYPOSITION);
        seen.entries.push_back(text);
        seen.enabled.push_back(!(GetMenuState(menu, UINT(i), MF_BYPOSITION) & MF_GRAYED));
    }
    // Posted, so that the menu's loop takes them as typed keys. The first Down reaches the first
    // entry, so 1 chooses "Copia" and 2 the entry below; with 0, Escape closes the menu with
    // nothing chosen.
    for (int i = 0; i < downPresses; ++i)
        PostMessageW(menuWindow, WM_KEYDOWN, VK_DOWN, 0);
    PostMessageW(menuWindow, WM_KEYDOWN, downPresses ? VK_RETURN : VK_ESCAPE, 0);
}

MenuSeen rightClick(HWND result, int downs)
{
    seen = {};
    downPresses = downs;
    // With no window the system picks the timer's id and passes it to driveMenu, which needs it to
    // stop the timer.
    SetTimer(nullptr, 0, 50, driveMenu);
    RECT rect{};
    GetWindowRect(result, &rect);
    // Returns only once the menu has closed, so seen is complete by then. The position is in
    // screen coordinates.
    SendMessageW(result, WM_CONTEXTMENU, WPARAM(result), MAKELPARAM(rect.left + 5, rect.top + 5));
    return seen;
}

TEST_F(CopyTest, TheRightClickMenuCopiesOneOrAll)
{
    const MenuSeen menu = rightClick(result(2), 1);
    const std::vector<std::wstring> entries = {L"Copia", L"Copia tutti i risultati\tCtrl+Maiusc+C",
                                               L"Copia per il foglio di calcolo\tCtrl+Maiusc+F"};
    EXPECT_EQ(menu.entries, entries);
    EXPECT_EQ(menu.enabled, std::vector<bool>({true, true, true}));
    EXPECT_EQ(clipboardText(), L"16.36E+01") << "Copia: the number alone";
    // A single number is copied as text only, without a table.
    EXPECT_EQ(clipboardBytes(CF_SYLK), "");

    rightClick(result(2), 2);
    EXPECT_EQ(clipboardText(), shownLine);
    expectSylk(sylk());
}

TEST_F(CopyTest, WithNoResultsTheMenuOffersNothing)
{
    click(1);
    const MenuSeen menu = rightClick(result(0), 0);
    EXPECT_EQ(menu.enabled, std::vector<bool>({false, false, false}));
    EXPECT_EQ(clipboardText(), L"before");
}

// TRUE goes on to the next window, FALSE ends the search at the first tooltip that has an owner.
BOOL CALLBACK findTooltip(HWND window, LPARAM found)
{
    wchar_t name[64]{};
    GetClassNameW(window, name, 64);
    if (std::wstring(name) != TOOLTIPS_CLASSW || !GetWindow(window, GW_OWNER))
        return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

HWND tooltip()
{
    HWND found = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), findTooltip, reinterpret_cast<LPARAM>(&found));
    return found;
}

// Made as the pointer first comes over a result, whichever, for all four.
TEST_F(CopyTest, TheTooltipTellsOfTheClickAndTheKeys)
{
    EXPECT_EQ(::tooltip(), nullptr);
    SendMessageW(result(2), WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    // The local variable hides the function of the same name, hence the colons.
    HWND tooltip = ::tooltip();
    ASSERT_NE(tooltip, nullptr);
    for (int i = 0; i < 4; ++i) {
        wchar_t text[512]{};
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.hwnd = m_form->handle();
        // A tool is found by its window and id together; here the id is the result's own handle.
        tool.uId = reinterpret_cast<UINT_PTR>(result(i));
        tool.lpszText = text;
        SendMessageW(tooltip, TTM_GETTEXTW, 512, reinterpret_cast<LPARAM>(&tool));
        EXPECT_EQ(std::wstring(text),
                  L"Doppio clic: seleziona il numero.\nTasto destro: menu per copiare.\n"
                  L"Ctrl+Maiusc+C: copia i quattro risultati.\nCtrl+Maiusc+F: li copia per il "
                  L"foglio di calcolo, con il separatore decimale del sistema.");
    }
}

using PasteTest = WindowTest;

void paste(HWND field, const std::wstring& text)
{
    putClipboardText(text);
    SendMessageW(field, WM_PASTE, 0, 0);
}

TEST_F(PasteTest, OneCellReplacesTheSelectionAndCanBeUndone)
{
    setText(field(0), L"12345");
    SendMessageW(field(0), EM_SETSEL, 1, 3);
    // Positions 1 to 3 hold "23". The blanks, the zero-width space and the second line are
    // dropped, so "7" takes their place: 1, 7, 45.
    paste(field(0), L" \u200B7\u00A0\r\n8\t9");
    EXPECT_EQ(textOf(field(0)), L"1745");
    EXPECT_EQ(textOf(field(1)), L"2") << "the first line's only cell fills no other field";
    SendMessageW(field(0), EM_UNDO, 0, 0);
    EXPECT_EQ(textOf(field(0)), L"12345");
}

TEST_F(PasteTest, ARowFillsThisFieldAndTheFollowingOnes)
{
    // The cells are 1.5, 2, an empty one, 4 and 5. The first three go to fields 5, 6 and 7; the
    // rest have no field left, and the second line is ignored.
    paste(field(5), L"\uFEFF 1.5\t 2 \t\t4\t5\r\nignored\t6");
    EXPECT_EQ(textOf(field(4)), L"450") << "the fields before stay";
    EXPECT_EQ(textOf(field(5)), L"1.5") << "the first cell is the field's whole text";
    EXPECT_EQ(textOf(field(6)), L"2");
    EXPECT_EQ(textOf(field(7)), L"") << "an empty cell empties its field";
    EXPECT_EQ(textOf(field(0)), L"15") << "cells past the last field go nowhere";
}

TEST_F(PasteTest, AFieldTakesAnyLength)
{
    setText(field(2), L"");
    // More than the 32,767 characters an edit control takes by default.
    paste(field(2), std::wstring(40000, L'7'));
    EXPECT_EQ(GetWindowTextLengthW(field(2)), 40000);
}

TEST_F(PasteTest, CtrlVPastesThroughTheSameRules)
{
    SetFocus(field(0));
    SendMessageW(field(0), EM_SETSEL, 0, -1);
    // The line break at the end only closes the row; it adds no cell.
    putClipboardText(L"3\t4\n");
    press('V', true);
    EXPECT_EQ(textOf(field(0)), L"3");
    EXPECT_EQ(textOf(field(1)), L"4");
}

} // namespace
