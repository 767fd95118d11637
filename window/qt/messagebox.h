// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's message box: its title, the message, and an OK button.

#include <string_view>

class QWidget;

// Shows the box over the window and waits for it to be closed. A key held
// down since before the box opened does nothing in it, whether its repeats
// come flagged as repeats or not: the box closes only on a key pressed after
// it opened.
void showMessageBox(QWidget* window, std::string_view text);
