// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the user's edits leave in an input field, beyond Qt's own behaviour.

#include <span>

class QLineEdit;

// Sets up each field so that:
// - it never holds a line break: a text pasted or dropped into it ends at its
//   first one (a spreadsheet copies a cell as its text and a line break), and
//   what stood before and after the cursor stays as it was;
// - a pasted or dropped text loses the blanks and tabs around it; typed
//   blanks stay;
// - a text pasted or dropped with tabs in its first line is a row of cells:
//   each field from this one on, in the order given, takes the next cell as
//   its whole text, and cells beyond the last field are left out;
// - its undo history never grows past a few thousand characters' worth of
//   steps. Qt keeps one step per character typed, pasted or deleted, which no
//   number typed by hand comes near; a pasted or deleted megabyte drops the
//   history instead of leaving its steps behind. The text is never touched.
void guardFieldEdits(std::span<QLineEdit* const> fields);
