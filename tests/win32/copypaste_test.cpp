// SPDX-License-Identifier: GPL-3.0-or-later
// The copies read back from the clipboard in both formats, and pastes into
// the fields.

#include <string>

#include "window/resultrows.h"
#include "window/win32/resultcopy.h"
#include "windowtest.h"

namespace {

const std::wstring shownLine = L"26.29E+00\t-25.72E-01\t16.36E+01\t-18.18E+01";

class CopyTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        click(0);
        putClipboardText(L"before");
    }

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
        const std::string bytes = clipboardBytes(format);
        EXPECT_EQ(bytes.substr(0, bytes.find('\0')), table) << "format " << format;
    }
}

TEST_F(CopyTest, CtrlShiftCCopiesTheLineAndTheSylkTable)
{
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
    ASSERT_EQ(userDecimalSeparator(), ",") << "the system did not take the setting";
    SetFocus(button(1));
    press('F', true, true);
    EXPECT_EQ(clipboardText(), L"26,29E+00\t-25,72E-01\t16,36E+01\t-18,18E+01");
    expectSylk(sylk()); // numbers, whatever the separator
}

TEST_F(CopyTest, NoResultsLeaveTheClipboardAlone)
{
    click(1);
    press('C', true, true);
    press('F', true, true);
    EXPECT_EQ(clipboardText(), L"before");
}

// Windows' own word selection stops at blanks, and on newer systems at
// punctuation too; a double click takes the whole text whatever it holds.
TEST_F(CopyTest, DoubleClickSelectsTheWholeNumber)
{
    setText(result(1), L"-25.72 E-01");
    SendMessageW(result(1), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5));
    DWORD start = 99;
    DWORD end = 0;
    SendMessageW(result(1), EM_GETSEL, WPARAM(&start), LPARAM(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 11u);
    SendMessageW(result(1), WM_COPY, 0, 0);
    EXPECT_EQ(clipboardText(), L"-25.72 E-01");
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
    paste(field(0), L" \u200B7\u00A0\r\n8\t9");
    EXPECT_EQ(textOf(field(0)), L"1745");
    EXPECT_EQ(textOf(field(1)), L"2") << "the first line's only cell fills no other field";
    SendMessageW(field(0), EM_UNDO, 0, 0);
    EXPECT_EQ(textOf(field(0)), L"12345");
}

TEST_F(PasteTest, ARowFillsThisFieldAndTheFollowingOnes)
{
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
    paste(field(2), std::wstring(40000, L'7'));
    EXPECT_EQ(GetWindowTextLengthW(field(2)), 40000);
}

TEST_F(PasteTest, CtrlVPastesThroughTheSameRules)
{
    SetFocus(field(0));
    SendMessageW(field(0), EM_SETSEL, 0, -1);
    putClipboardText(L"3\t4\n");
    press('V', true);
    EXPECT_EQ(textOf(field(0)), L"3");
    EXPECT_EQ(textOf(field(1)), L"4");
}

} // namespace
