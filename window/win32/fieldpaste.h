// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Pasting into the fields: the first line of what is pasted, without the
// blanks around it; a row of cells fills the field pasted into and those
// after it. Ctrl+V, Shift+Insert and the field's menu all paste this way.

#include <array>
#include <string_view>

#include <windows.h>

using Fields = std::array<HWND, 8>;

void addFieldPasting(const Fields& fields);

// What a paste of this text does to the field at `index` and those after it.
void pasteIntoField(const Fields& fields, std::size_t index, std::string_view text);
