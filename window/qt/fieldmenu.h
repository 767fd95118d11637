// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A field's context menu: Qt's own entries, in Qt's words and translation,
// opened without asking the clipboard anything.

#include <functional>

class QLineEdit;
class QPoint;

// Opens the menu at that point of the screen. "Paste" is always enabled and
// calls paste; asking the clipboard whether it holds a text would hold the
// menu up for as long as the clipboard's owner takes to answer.
void showFieldMenu(QLineEdit& field, const QPoint& at, std::function<void()> paste);
