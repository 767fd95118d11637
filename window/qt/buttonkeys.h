// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Return and keypad Enter on a focused button.

class QPushButton;

// Makes Return and keypad Enter press the button as Space does: shown down
// while the key is held, clicked once when it is let go, auto-repeats
// ignored, and nothing done with Shift, Ctrl or Alt held. While the desktop
// says a screen reader runs, keypad Enter is the screen reader's own ("where
// am I") and presses nothing, even when the screen reader is too slow to take
// it. It watches the button's own key events, which a screen reader has
// already been offered and may have taken.
void pressOnReturn(QPushButton& button);
