// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Return and keypad Enter on a focused button.

#include <span>

class QPushButton;

// Each button is pressed with Return or keypad Enter as with Space: shown
// down while the key is held, clicked once when it is let go, auto-repeats
// ignored, and nothing done with Shift, Ctrl or Alt held. While the desktop
// says a screen reader runs, keypad Enter is the screen reader's own ("where
// am I") and presses nothing, even when the screen reader is too slow to take
// it. The keys are read from the buttons' own events, which a screen reader
// has already been offered and may have taken.
void addButtonKeys(std::span<QPushButton* const> buttons);
