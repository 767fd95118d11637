// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/qt/labels.h"

#include <QLabel>
#include <QPalette>

QLabel* createLabel(QWidget* parent, const char* name, const QString& text, QRect geometry,
                    const QFont& font)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(geometry);
    label->setFont(font);
    return label;
}

// A ground of its own needs a text colour of its own: a dark theme's light
// text would vanish on white. A selection keeps the theme's matched pair.
void setBlackOnWhite(QLabel* label)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    label->setAutoFillBackground(true);
}
