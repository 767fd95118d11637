// SPDX-License-Identifier: GPL-3.0-or-later
// The baseline: a plain Qt window with the same kinds and number of widgets
// as the program's (8 fields, 3 buttons, 29 labels), ending after its first
// paint; or, given --box, showing Qt's own message box with an OK button on
// the first button's press. Given --faces, the widgets carry the program's
// texts in the four faces its window draws in, so that what Qt charges for
// those faces can be told from what the program adds to them.

#include <cstring>

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

#include "bench/startup/boxtimer.h"
#include "bench/startup/quitafterfirstpaint.h"
#include "window/form1layout.h"

namespace {

QFont face(double pointSize, bool bold)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

} // namespace

int main(int argc, char* argv[])
{
    const bool box = argc > 1 && std::strcmp(argv[1], "--box") == 0;
    const bool faces = argc > 1 && std::strcmp(argv[1], "--faces") == 0;
    QApplication application(argc, argv);
    // In the program's faces, nothing is laid out in Qt's default face.
    if (faces)
        QApplication::setFont(face(fieldPointSize, false));
    QWidget window;
    window.setFixedSize(893, 400);
    for (std::size_t i = 0; i < 29; ++i) {
        auto* label = new QLabel(faces ? QString() : QStringLiteral("Label"), &window);
        label->setGeometry(10 + int(i % 10) * 85, 10 + int(i / 10) * 30, 80, 25);
        if (!faces)
            continue;
        if (i < 12) { // the captions, their subscripts, the results and the note
            label->setFont(face(captionPointSize, true));
            label->setText(QLatin1String(captionLayout[i].mainText));
        } else if (i < 24) {
            label->setFont(face(fieldPointSize, true));
            label->setText(QLatin1String(captionLayout[i - 12].subscriptText));
        } else if (i < 28) {
            label->setFont(face(fieldPointSize, true));
        } else {
            label->setGeometry(528, 56, 337, 41);
            label->setWordWrap(true);
            label->setText(QLatin1String(noteFirstSentence) + QString(noteBlanks, u' ') +
                           QLatin1String(noteSecondSentence));
        }
    }
    QLineEdit* first = nullptr;
    for (std::size_t i = 0; i < 8; ++i) {
        auto* field = new QLineEdit(faces ? QString() : QStringLiteral("15"), &window);
        field->setGeometry(10 + int(i) * 110, 200, 100, 25);
        if (faces) {
            field->setFont(face(fieldPointSize, true));
            field->setText(QLatin1String(fieldLayout[i].initialText));
        }
        first = first ? first : field;
    }
    QPushButton* calculate = nullptr;
    for (std::size_t i = 0; i < 3; ++i) {
        auto* button = new QPushButton(faces ? QString() : QStringLiteral("Button"), &window);
        button->setGeometry(10 + int(i) * 110, 300, 100, 33);
        if (faces) {
            button->setFont(face(buttonPointSize, true));
            button->setText(QLatin1String(buttonLayout[i].caption));
        }
        calculate = calculate ? calculate : button;
    }
    QObject::connect(calculate, &QPushButton::clicked, &window, [&window] {
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Zeltrovan"),
                        QStringLiteral("La verifica ha dato esito positivo, i risultati "
                                       "visualizzati sono affidabili"),
                        QMessageBox::Ok, &window);
        box.exec();
    });
    if (box)
        new BoxTimer(&window, calculate, first);
    else
        new QuitAfterFirstPaint(&window);
    window.show();
    return QApplication::exec();
}
