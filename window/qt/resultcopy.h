// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Copying results out of the window: one of them from its context menu, or
// all four on one tab-separated line, which a spreadsheet takes as a row.

#include <array>

class QLabel;
class QWidget;

// Gives the window its two shortcuts for copying all four results, and each
// result its mouse selection, its context menu and a tooltip that tells of
// them. A double click selects the whole number, where the label's own
// selection would stop at its sign, point or exponent.
void addResultCopying(QWidget& window, const std::array<QLabel*, 4>& results);
