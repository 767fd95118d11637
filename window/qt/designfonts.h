// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The window's fonts on a system without the design's "MS Sans Serif": a close
// sans-serif stands in, and the captions are fitted to its measures.

#include <array>
#include <optional>

#include <QFont>

class QString;

// The stand-in face at this size and weight.
QFont designFont(double pointSize, bool bold);

// The subscripts' font: the design's size, or the largest below it at which
// every subscript fits inside its label.
QFont subscriptFont();

// Each caption's font, in the order of captionLayout, at this size, where every
// caption fits its place at it with subscriptFont(); nothing where one does not.
// A caption fits where the ink of "Re(z" ends before its subscript's, the
// subscript's before that of ")", and ")" a blank pixel before the control it
// captions; its blanks may be widened as far as that allows.
std::optional<std::array<QFont, 12>> captionFontsAt(double pointSize);

// Each caption's font at the largest size, the design's at most, at which every
// caption fits; searched once.
std::array<QFont, 12> captionFonts();

// The note's height in pixels: the design's, or more where this font's lines
// are taller than the design's and would cut off the last one.
int noteHeight(const QFont& font, const QString& text);
