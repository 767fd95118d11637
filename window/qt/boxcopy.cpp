// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/qt/boxcopy.h"

#include <string>
#include <vector>

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMessageBox>
#include <QShortcut>
#include <QString>

#include "window/texts.h"

namespace {

// Turns a message box into plain text on the clipboard. The shortcut's handler reads the title,
// message and button captions when it fires, so later changes to the box are included.
QString boxText(const QMessageBox& box)
{
    std::vector<std::string> buttons;
    for (const QAbstractButton* button : box.buttons())
        buttons.push_back(button->text().toStdString());
    return QString::fromStdString(
        copiedBoxText(box.windowTitle().toStdString(), box.text().toStdString(), buttons));
}

} // namespace

// The box owns the shortcut, so the captured reference cannot outlive it.
void addBoxCopying(QMessageBox& box)
{
    // Whichever of the box's controls has the focus.
    new QShortcut(QKeySequence::Copy, &box, &box,
                  [&box] { QGuiApplication::clipboard()->setText(boxText(box)); });
}
