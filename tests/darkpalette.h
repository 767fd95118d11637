// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QPalette>

// A dark desktop theme as Fusion draws it: light text on dark grounds.
inline QPalette darkPalette()
{
    QPalette palette;
    // Two greys keep the levels apart: the lighter for windows, buttons and alternate rows, the
    // darker for entry fields and tooltips.
    const QColor ground(53, 53, 53);
    const QColor base(35, 35, 35);
    // Set without a colour group, a role takes its colour in the active, inactive and disabled
    // groups alike, so disabled text is white too.
    palette.setColor(QPalette::Window, ground);
    palette.setColor(QPalette::WindowText, Qt::white);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::AlternateBase, ground);
    palette.setColor(QPalette::Text, Qt::white);
    palette.setColor(QPalette::Button, ground);
    palette.setColor(QPalette::ButtonText, Qt::white);
    palette.setColor(QPalette::ToolTipBase, base);
    palette.setColor(QPalette::ToolTipText, Qt::white);
    palette.setColor(QPalette::Highlight, QColor(42, 130, 218));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::PlaceholderText, QColor(160, 160, 160));
    return palette;
}
