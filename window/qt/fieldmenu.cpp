// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/qt/fieldmenu.h"

#include <utility>

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QStyleHints>

namespace {

// An entry as Qt's field menu writes it: its text, then its keys after a tab.
QAction* addEntry(QMenu& menu, const char* text, const char* icon, bool enabled,
                  QKeySequence::StandardKey keys = QKeySequence::UnknownKey)
{
    // Looked up in QLineEdit's own translation context, so the text must match Qt's source string
    // exactly, ampersand included, or it stays untranslated.
    QString label = QLineEdit::tr(text);
    // The keys are only written into the label, not bound to the action; the application attribute
    // and the style hint can each suppress them.
    if (keys != QKeySequence::UnknownKey &&
        !QCoreApplication::testAttribute(Qt::AA_DontShowShortcutsInContextMenus) &&
        QGuiApplication::styleHints()->showShortcutsInContextMenus())
        label += u'\t' + QKeySequence(keys).toString(QKeySequence::NativeText);
    QAction* action = menu.addAction(label);
    action->setEnabled(enabled);
    action->setObjectName(QLatin1String(icon));
    // A theme without this icon leaves the entry with its text alone.
    if (const QIcon themed = QIcon::fromTheme(QLatin1String(icon)); !themed.isNull())
        action->setIcon(themed);
    return action;
}

} // namespace

void showFieldMenu(QLineEdit& field, const QPoint& at, std::function<void()> paste)
{
    // The menu outlives this call. It goes when it closes, or with the field, its parent, should
    // that be destroyed first.
    auto* menu = new QMenu(&field);
    menu->setObjectName(QStringLiteral("qt_edit_menu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Read once at opening; the entries do not follow later changes to the field.
    const bool selected = field.hasSelectedText();
    QObject::connect(
        addEntry(*menu, "&Undo", "edit-undo", field.isUndoAvailable(), QKeySequence::Undo),
        &QAction::triggered, &field, &QLineEdit::undo);
    QObject::connect(
        addEntry(*menu, "&Redo", "edit-redo", field.isRedoAvailable(), QKeySequence::Redo),
        &QAction::triggered, &field, &QLineEdit::redo);
    menu->addSeparator();
    QObject::connect(addEntry(*menu, "Cu&t", "edit-cut", selected, QKeySequence::Cut),
                     &QAction::triggered, &field, &QLineEdit::cut);
    QObject::connect(addEntry(*menu, "&Copy", "edit-copy", selected, QKeySequence::Copy),
                     &QAction::triggered, &field, &QLineEdit::copy);
    // The connection keeps the callable until the menu goes, and having the field as context cuts
    // it off if the field dies.
    QObject::connect(addEntry(*menu, "&Paste", "edit-paste", true, QKeySequence::Paste),
                     &QAction::triggered, &field, std::move(paste));
    // The selection may have gone while the menu was open, and del() without one would remove the
    // character right of the cursor.
    QObject::connect(addEntry(*menu, "Delete", "edit-delete", selected), &QAction::triggered,
                     &field, [&field] {
                         if (field.hasSelectedText())
                             field.del();
                     });
    menu->addSeparator();
    // Enabled while something is left to select: with "12" selected in "12.5" it is, with all of
    // it selected it is not.
    QObject::connect(addEntry(*menu, "Select All", "edit-select-all",
                              !field.text().isEmpty() && field.selectedText() != field.text(),
                              QKeySequence::SelectAll),
                     &QAction::triggered, &field, &QLineEdit::selectAll);
    // Returns at once, without waiting for a choice, which is why the menu lives on the heap.
    menu->popup(at);
}
