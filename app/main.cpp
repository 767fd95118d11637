// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdlib>

#include <QApplication>

#include "window/qt/form1.h"
#include "window/qt/qttranslation.h"
#include "window/qt/unix/displaycheck.h"

int main(int argc, char* argv[])
{
    if (!checkGraphicalSession(argc, argv))
        return EXIT_FAILURE;
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zeltrovan"));
    // Lets the desktop match the window to its launcher entry and icon.
    QApplication::setDesktopFileName(QStringLiteral(ZELTROVAN_APP_ID));
    installItalianQtTexts();
    Form1 form;
    form.show();
    return QApplication::exec();
}
