// SPDX-License-Identifier: GPL-3.0-or-later
// The baseline: a plain Qt window with the same kinds and number of widgets
// as the program's (8 fields, 3 buttons, 29 labels), ending after its first
// paint; or, given --box, showing Qt's own message box with an OK button on
// the first button's press.

#include <cstring>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

#include "bench/startup/boxtimer.h"
#include "bench/startup/quitafterfirstpaint.h"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setFixedSize(893, 400);
    for (int i = 0; i < 29; ++i)
        (new QLabel(QStringLiteral("Label"), &window))
            ->setGeometry(10 + (i % 10) * 85, 10 + (i / 10) * 30, 80, 25);
    QLineEdit* first = nullptr;
    for (int i = 0; i < 8; ++i) {
        auto* field = new QLineEdit(QStringLiteral("15"), &window);
        field->setGeometry(10 + i * 110, 200, 100, 25);
        first = first ? first : field;
    }
    QPushButton* calculate = nullptr;
    for (int i = 0; i < 3; ++i) {
        auto* button = new QPushButton(QStringLiteral("Button"), &window);
        button->setGeometry(10 + i * 110, 300, 100, 33);
        calculate = calculate ? calculate : button;
    }
    QObject::connect(calculate, &QPushButton::clicked, &window, [&window] {
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Zeltrovan"),
                        QStringLiteral("La verifica ha dato esito positivo, i risultati "
                                       "visualizzati sono affidabili"),
                        QMessageBox::Ok, &window);
        box.exec();
    });
    if (argc > 1 && std::strcmp(argv[1], "--box") == 0)
        new BoxTimer(&window, calculate, first);
    else
        new QuitAfterFirstPaint(&window);
    window.show();
    return QApplication::exec();
}
