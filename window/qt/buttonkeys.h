// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Return and keypad Enter on a focused button.

class QPushButton;

// Makes Return and keypad Enter press the button as Space does: shown down
// while the key is held, clicked once when it is let go, auto-repeats
// ignored. It watches the button's own key events, which a screen reader has
// already been offered and may have taken.
void pressOnReturn(QPushButton& button);
