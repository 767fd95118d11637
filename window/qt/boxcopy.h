// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Copying a message box's words out of it.

class QMessageBox;

// Lets Ctrl+C in the box put its title, text and buttons on the clipboard,
// each between rules of dashes, as the Windows desktop does for its boxes.
void addBoxCopying(QMessageBox& box);
