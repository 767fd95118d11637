// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a text pasted or dropped into a field brings into the fields. Texts
// are UTF-8.

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

// The text up to its first line break: a spreadsheet copies a cell as its
// text and a line break, and a field holds one line.
std::string_view firstLine(std::string_view text);

// The text without the blanks around it, which a right-aligned field would
// hide: spaces, tabs and the other Unicode spaces, and the invisible marks
// that web pages and editors copy beside a number (a byte-order mark, a
// zero-width space, the direction marks). Inside the text they stay.
std::string_view trimBlanks(std::string_view text);

// The cells a pasted text fills: its first line split at every tab, each
// cell trimmed. One cell goes where the cursor or the selection is; a row of
// several fills the field pasted into and those after it, one cell each,
// every cell a field's whole text (an empty cell empties its field).
std::vector<std::string_view> pastedCells(std::string_view text);

// The most characters a field may hold after a paste: a longer text takes the
// field longer than a key press may wait to lay out and draw.
inline constexpr std::size_t pasteBound = 100000;

// Whether a paste of these cells leaves no field holding more than
// pasteBound characters: one cell joins the kept characters of the field it
// goes into (its text less the selection it replaces); each cell of a row is
// a field's whole text.
bool pasteFits(std::span<const std::string_view> cells, std::size_t kept);
