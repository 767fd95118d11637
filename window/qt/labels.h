// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The window's static labels: captions, results, the note and the picture.

class QFont;
class QLabel;
class QRect;
class QString;
class QWidget;

// A label of plain text, named and placed as the design has it.
QLabel* createLabel(QWidget* parent, const char* name, const QString& text, QRect geometry,
                    const QFont& font);

// A white ground with black text on it, whatever the desktop's theme.
void setBlackOnWhite(QLabel* label);
