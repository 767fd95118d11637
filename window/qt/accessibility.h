// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What screen readers hear of the window and its controls beyond what Qt
// tells of each widget by itself.

#include <cstddef>

class QWidget;

// Tells screen readers of the window as a window without its bare
// subscripts, of each result by its number alone, and of each field's text
// as one run; for the windows and controls made from then on.
void describeForScreenReaders();

// Has screen readers say a few words on what an action did where nothing on
// the window shows it, such as a copy. Qt passes such words on from 6.8 on;
// before, this does nothing.
void announce(QWidget& control, const char* text);

// The announcement for a pasted row that has filled that many fields.
void announceRowPasted(QWidget& field, std::size_t fields);
