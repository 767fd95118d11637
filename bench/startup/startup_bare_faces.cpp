// SPDX-License-Identifier: GPL-3.0-or-later
// The bare window of startup_bare, its widgets carrying the program's texts in
// the four faces its window draws in, ending after its first paint: what Qt
// charges for those faces, told apart from what the program adds to them.

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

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
    QApplication application(argc, argv);
    // Nothing is laid out in Qt's default face.
    QApplication::setFont(face(fieldPointSize, false));
    QWidget window;
    window.setFixedSize(893, 400);
    // The captions, their subscripts, the results and the note.
    for (std::size_t i = 0; i < 29; ++i) {
        auto* label = new QLabel(&window);
        label->setGeometry(10 + int(i % 10) * 85, 10 + int(i / 10) * 30, 80, 25);
        if (i < 12) {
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
    for (std::size_t i = 0; i < 8; ++i) {
        auto* field = new QLineEdit(&window);
        field->setGeometry(10 + int(i) * 110, 200, 100, 25);
        field->setFont(face(fieldPointSize, true));
        field->setText(QLatin1String(fieldLayout[i].initialText));
    }
    for (std::size_t i = 0; i < 3; ++i) {
        auto* button = new QPushButton(&window);
        button->setGeometry(10 + int(i) * 110, 300, 100, 33);
        button->setFont(face(buttonPointSize, true));
        button->setText(QLatin1String(buttonLayout[i].caption));
    }
    new QuitAfterFirstPaint(&window);
    window.show();
    return QApplication::exec();
}
