// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up as the program does it, ending right after the window's first
// paint; or, given --box, pressing "Calcola" and timing its boxes.

#include <cstdlib>
#include <cstring>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include "bench/startup/boxtimer.h"
#include "bench/startup/quitafterfirstpaint.h"
#include "window/qt/form1.h"
#include "window/qt/qttranslation.h"
#include "window/qt/unix/displaycheck.h"

int main(int argc, char* argv[])
{
    if (!checkGraphicalSession(argc, argv))
        return EXIT_FAILURE;
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zeltrovan"));
    installItalianQtTexts();
    Form1 form;
    if (argc > 1 && std::strcmp(argv[1], "--box") == 0)
        new BoxTimer(&form, form.findChild<QPushButton*>(QStringLiteral("Command1")),
                     form.findChild<QLineEdit*>(QStringLiteral("Text1")));
    else
        new QuitAfterFirstPaint(&form);
    form.show();
    return QApplication::exec();
}
