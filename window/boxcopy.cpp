// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/boxcopy.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMessageBox>
#include <QShortcut>
#include <QString>

namespace {

// Every button's text is followed by three blanks, the last one's too, so the row of buttons ends
// in blanks.
QString boxText(const QMessageBox& box)
{
    const QString rule = QStringLiteral("---------------------------\n");
    QString buttons;
    for (const QAbstractButton* button : box.buttons())
        buttons += button->text() + QStringLiteral("   ");
    return rule + box.windowTitle() + u'\n' + rule + box.text() + u'\n' + rule + buttons + u'\n' +
           rule;
}

} // namespace

// The shortcut is a child of the box and goes with it, so the captured reference stays valid; the
// text is gathered at each key press.
void addBoxCopying(QMessageBox& box)
{
    // Whichever of the box's controls has the focus.
    new QShortcut(QKeySequence::Copy, &box, &box,
                  [&box] { QGuiApplication::clipboard()->setText(boxText(box)); });
}
