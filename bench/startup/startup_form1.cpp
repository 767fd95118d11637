// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up as the program does it, ending right after the window's first paint.

#include <QApplication>

#include "bench/startup/quitafterfirstpaint.h"
#include "window/form1.h"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zeltrovan"));
    Form1 form;
    QuitAfterFirstPaint quit(&form);
    form.show();
    return QApplication::exec();
}
