// SPDX-License-Identifier: GPL-3.0-or-later
#include <limits>
#include <memory>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>

#include "tests/widgettestmain.h"
#include "window/fieldedits.h"

namespace {

enum class Way { CtrlV, ShiftInsert, ContextMenu, Drop, InputMethod };

bool holdsLineBreak(const QString& text)
{
    return text.contains(u'\n') || text.contains(u'\r');
}

} // namespace

class FieldEditsTest final : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void pasteEndsAtItsFirstLineBreak_data();
    void pasteEndsAtItsFirstLineBreak();
    void everyWayInEndsAtTheLineBreak_data();
    void everyWayInEndsAtTheLineBreak();
    void typingIsUnchangedAndUndoable();
    void textSetByTheProgramEndsAtItsLineBreakToo();
    void megabytePastedAndDeletedLeavesNoUndoSteps();
    void ordinaryPasteIsOneUndoStep();
    void mediumEditsAddUpToTheLimit();
    void undoAndRedoAddNoSteps();

private:
    void paste(const QString& text) const;
    void arrive(Way way, const QString& text) const;

    std::unique_ptr<QLineEdit> m_field;
};

void FieldEditsTest::init()
{
    m_field = std::make_unique<QLineEdit>();
    m_field->setMaxLength(std::numeric_limits<int>::max()); // as the window's fields
    guardFieldEdits(*m_field);
    m_field->show();
    QVERIFY(QTest::qWaitForWindowActive(m_field.get()));
    m_field->setFocus();
}

void FieldEditsTest::cleanup()
{
    m_field.reset();
}

void FieldEditsTest::paste(const QString& text) const
{
    QApplication::clipboard()->setText(text);
    QTest::keyClick(m_field.get(), Qt::Key_V, Qt::ControlModifier);
}

void FieldEditsTest::arrive(Way way, const QString& text) const
{
    switch (way) {
    case Way::CtrlV:
        paste(text);
        break;
    case Way::ShiftInsert:
        QApplication::clipboard()->setText(text);
        QTest::keyClick(m_field.get(), Qt::Key_Insert, Qt::ShiftModifier);
        break;
    case Way::ContextMenu: {
        QApplication::clipboard()->setText(text);
        // The menu's own Paste entry, under whatever translation is loaded.
        const std::unique_ptr<QMenu> menu(m_field->createStandardContextMenu());
        const QString pasteEntry = QLineEdit::tr("&Paste");
        for (QAction* action : menu->actions())
            if (action->text().section(u'\t', 0, 0) == pasteEntry)
                action->trigger();
        break;
    }
    case Way::Drop: {
        QMimeData data;
        data.setText(text);
        QDropEvent drop(QPointF(m_field->rect().center()), Qt::CopyAction, &data, Qt::LeftButton,
                        Qt::NoModifier);
        // Straight to the field: offscreen, no drag is under way for the
        // application to route the drop to.
        static_cast<QObject*>(m_field.get())->event(&drop);
        QVERIFY(drop.isAccepted());
        break;
    }
    case Way::InputMethod: {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(m_field.get(), &commit);
        break;
    }
    }
}

void FieldEditsTest::pasteEndsAtItsFirstLineBreak_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<int>("selected"); // characters selected from the cursor on
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("cursorAfter");

    QTest::newRow("a spreadsheet cell: its line feed is left out")
        << QString() << 0 << 0 << QStringLiteral("15\n") << QStringLiteral("15") << 2;
    QTest::newRow("CR LF is left out whole")
        << QString() << 0 << 0 << QStringLiteral("15\r\n") << QStringLiteral("15") << 2;
    QTest::newRow("a lone CR ends it too")
        << QString() << 0 << 0 << QStringLiteral("15\r") << QStringLiteral("15") << 2;
    QTest::newRow("lines after the first are left out")
        << QString() << 0 << 0 << QStringLiteral("15\n2\n3") << QStringLiteral("15") << 2;
    QTest::newRow("into the middle: the text after the cursor stays")
        << QStringLiteral("145") << 1 << 0 << QStringLiteral("23\n9") << QStringLiteral("12345")
        << 3;
    QTest::newRow("over a selection, which it replaces")
        << QStringLiteral("-80") << 0 << 3 << QStringLiteral("115\r\n") << QStringLiteral("115")
        << 3;
    QTest::newRow("a break first brings nothing in")
        << QStringLiteral("450") << 3 << 0 << QStringLiteral("\n7") << QStringLiteral("450") << 3;
    QTest::newRow("blanks are kept as pasted, for the field check to judge")
        << QString() << 0 << 0 << QStringLiteral(" 1 5 \n") << QStringLiteral(" 1 5 ") << 5;
    QTest::newRow("without a break, all of it")
        << QStringLiteral("5") << 0 << 0 << QStringLiteral("-1.5E+3") << QStringLiteral("-1.5E+35")
        << 7;
}

void FieldEditsTest::pasteEndsAtItsFirstLineBreak()
{
    QFETCH(QString, before);
    QFETCH(int, cursor);
    QFETCH(int, selected);
    QFETCH(QString, pasted);
    QFETCH(QString, after);
    QFETCH(int, cursorAfter);
    m_field->setText(before);
    m_field->setCursorPosition(cursor);
    if (selected > 0)
        m_field->setSelection(cursor, selected);
    paste(pasted);
    QCOMPARE(m_field->text(), after);
    QCOMPARE(m_field->cursorPosition(), cursorAfter);
}

void FieldEditsTest::everyWayInEndsAtTheLineBreak_data()
{
    QTest::addColumn<Way>("way");
    QTest::newRow("Ctrl+V") << Way::CtrlV;
    QTest::newRow("Shift+Insert") << Way::ShiftInsert;
    QTest::newRow("the context menu's Paste") << Way::ContextMenu;
    QTest::newRow("a drop") << Way::Drop;
    QTest::newRow("an input method's commit") << Way::InputMethod;
}

void FieldEditsTest::everyWayInEndsAtTheLineBreak()
{
    QFETCH(Way, way);
    arrive(way, QStringLiteral("15\n2"));
    QCOMPARE(m_field->text(), QStringLiteral("15"));
    // Nor can undo bring the break back.
    QTest::keyClick(m_field.get(), Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(!holdsLineBreak(m_field->text()));
}

void FieldEditsTest::typingIsUnchangedAndUndoable()
{
    QTest::keyClicks(m_field.get(), QStringLiteral("-1.5E+3"));
    QCOMPARE(m_field->text(), QStringLiteral("-1.5E+3"));
    QTest::keyClick(m_field.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(m_field->text(), QString());
}

void FieldEditsTest::textSetByTheProgramEndsAtItsLineBreakToo()
{
    m_field->setText(QStringLiteral("15\r\n2"));
    QCOMPARE(m_field->text(), QStringLiteral("15"));
}

void FieldEditsTest::megabytePastedAndDeletedLeavesNoUndoSteps()
{
    const QString megabyte(1 << 20, u'7');
    const QString expected = u'1' + megabyte + u'2';
    m_field->setText(QStringLiteral("12"));
    m_field->setCursorPosition(1);
    paste(megabyte);
    QCOMPARE(m_field->text(), expected);
    QCOMPARE(m_field->cursorPosition(), 1 + megabyte.size());
    QVERIFY(!m_field->isUndoAvailable());

    // Undo comes back with the next edit, for that edit alone.
    QTest::keyClick(m_field.get(), Qt::Key_5);
    QVERIFY(m_field->isUndoAvailable());
    QTest::keyClick(m_field.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(m_field->text(), expected);
    QVERIFY(!m_field->isUndoAvailable());

    QTest::keyClick(m_field.get(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(m_field.get(), Qt::Key_Backspace);
    QCOMPARE(m_field->text(), QString());
    QVERIFY(!m_field->isUndoAvailable());
}

void FieldEditsTest::ordinaryPasteIsOneUndoStep()
{
    m_field->setText(QStringLiteral("15"));
    m_field->selectAll();
    paste(QStringLiteral("-1.5E+3"));
    QTest::keyClick(m_field.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(m_field->text(), QStringLiteral("15"));
}

void FieldEditsTest::mediumEditsAddUpToTheLimit()
{
    // Each under the limit, together over it: a paste of 3,000 characters
    // stays undoable, its deletion too would keep 6,000 steps.
    paste(QString(3000, u'7'));
    QVERIFY(m_field->isUndoAvailable());
    QTest::keyClick(m_field.get(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(m_field.get(), Qt::Key_Backspace);
    QCOMPARE(m_field->text(), QString());
    QVERIFY(!m_field->isUndoAvailable());

    // The same length back over a selection: the text does not grow, yet Qt
    // keeps a step for each character removed and each inserted.
    m_field->setText(QString(3000, u'7'));
    m_field->selectAll();
    paste(QString(3000, u'8'));
    QCOMPARE(m_field->text(), QString(3000, u'8'));
    QVERIFY(!m_field->isUndoAvailable());
}

void FieldEditsTest::undoAndRedoAddNoSteps()
{
    const QString medium = u'1' + QString(3000, u'7');
    QTest::keyClick(m_field.get(), Qt::Key_1);
    paste(QString(3000, u'7'));
    QTest::keyClick(m_field.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(m_field->text(), QStringLiteral("1"));
    QVERIFY(m_field->isRedoAvailable());
    QTest::keyClick(m_field.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(m_field->text(), medium);
}

int main(int argc, char* argv[])
{
    return runWidgetTest<FieldEditsTest>(argc, argv);
}

#include "fieldedits_test.moc"
