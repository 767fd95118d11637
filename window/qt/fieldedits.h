// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the user's edits leave in an input field, beyond Qt's own behaviour.

#include <cstddef>
#include <span>

#include "window/pasterules.h"

class QLineEdit;

// Room in a field's undo history for a paste of the longest text over a
// selection as long, twice.
inline constexpr std::size_t maxUndoSteps = 4 * pasteBound;

// Sets up each field so that a paste (Ctrl+V, Shift+Insert, the field's menu,
// the middle button) or a drop:
// - asks the clipboard once, however long its owner takes to answer;
// - brings in the first line only (a spreadsheet copies a cell as its text
//   and a line break), without the blanks and invisible marks around it;
//   typed blanks stay;
// - when that line holds tabs, is a row of cells: each field from this one
//   on, in the order given, takes the next cell as its whole text, and cells
//   beyond the last field are left out;
// - is refused whole, with a beep, when it would leave a field longer than
//   the window can lay out and draw while keys wait;
// - is one undo step in each field it changes.
// A field never holds a line break, and its undo history never grows past a
// few hundred thousand steps (Qt keeps one per character typed, pasted or
// deleted): the history is dropped instead, but never a paste just made.
void guardFieldEdits(std::span<QLineEdit* const> fields);
