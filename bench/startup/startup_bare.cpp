// SPDX-License-Identifier: GPL-3.0-or-later
// The baseline: a plain Qt window with the same kinds and number of widgets
// as the program's (8 fields, 3 buttons, 29 labels), ending after its first paint.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include "bench/startup/quitafterfirstpaint.h"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setFixedSize(893, 400);
    for (int i = 0; i < 29; ++i)
        (new QLabel(QStringLiteral("Label"), &window))
            ->setGeometry(10 + (i % 10) * 85, 10 + (i / 10) * 30, 80, 25);
    for (int i = 0; i < 8; ++i)
        (new QLineEdit(QStringLiteral("15"), &window))->setGeometry(10 + i * 110, 200, 100, 25);
    for (int i = 0; i < 3; ++i)
        (new QPushButton(QStringLiteral("Button"), &window))
            ->setGeometry(10 + i * 110, 300, 100, 33);
    QuitAfterFirstPaint quit(&window);
    window.show();
    return QApplication::exec();
}
