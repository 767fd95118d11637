// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/win32/utf16.h"

// Converts between UTF-8 and UTF-16 by calling Win32 twice, first to measure and then to fill a
// string of that size; setting a window's text uses the same conversion.
std::wstring toUtf16(std::string_view text)
{
    if (text.empty())
        return {};
    const int size = static_cast<int>(text.size());
    // An explicit size keeps the terminator out of the count: a two-byte "é" gives 1.
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), length);
    return wide;
}

std::string toUtf8(std::wstring_view text)
{
    if (text.empty())
        return {};
    const int size = static_cast<int>(text.size());
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), size, narrow.data(), length, nullptr, nullptr);
    return narrow;
}

std::wstring windowText(HWND window)
{
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    // The count returned excludes the terminator, so "ab" fills a buffer of 3 and shrinks to 2.
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

void setWindowText(HWND window, std::string_view text)
{
    // The temporary string outlives the call, keeping the pointer valid.
    SetWindowTextW(window, toUtf16(text).c_str());
}
