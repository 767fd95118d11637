// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The window's rules speak UTF-8; Win32 speaks UTF-16. These convert at the
// boundary and nowhere else.

#include <string>
#include <string_view>

#include <windows.h>

std::wstring toUtf16(std::string_view text);
std::string toUtf8(std::wstring_view text);

// A control's whole text.
std::wstring windowText(HWND window);
void setWindowText(HWND window, std::string_view text);
