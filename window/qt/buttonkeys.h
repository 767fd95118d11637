// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Return and keypad Enter on a focused button.

class QEvent;
class QPushButton;

// Presses the button with Return or keypad Enter as Space does: shown down
// while the key is held, clicked once when it is let go, auto-repeats
// ignored. Meant for the button's own key events, which a screen reader has
// already been offered and may have taken; true when the event was one of these.
bool pressesOnReturn(QPushButton& button, const QEvent& event);
