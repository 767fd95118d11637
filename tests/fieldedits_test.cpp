// SPDX-License-Identifier: GPL-3.0-or-later
#include <limits>
#include <memory>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

#include "tests/findcontrol.h"
#include "tests/widgettestmain.h"
#include "window/qt/fieldedits.h"
#include "window/qt/form1.h"

namespace {

enum class Way { CtrlV, ShiftInsert, ContextMenu, Drop, InputMethod };

bool holdsLineBreak(const QString& text)
{
    return text.contains(u'\n') || text.contains(u'\r');
}

const QStringList example{QStringLiteral("15"),  QStringLiteral("2"),   QStringLiteral("3"),
                          QStringLiteral("5"),   QStringLiteral("450"), QStringLiteral("660"),
                          QStringLiteral("115"), QStringLiteral("-80")};

// The eight fields' texts, written as one with "|" between them.
QStringList texts(const char* joined)
{
    return QString::fromUtf8(joined).split(u'|');
}

QLineEdit* field(const Form1& form, int i)
{
    return findControl<QLineEdit>(form, qPrintable(QStringLiteral("Text%1").arg(i + 1)));
}

QStringList fieldTexts(const Form1& form)
{
    QStringList texts;
    for (int i = 0; i < 8; ++i)
        texts << field(form, i)->text();
    return texts;
}

void pasteInto(QLineEdit* target, const QString& text)
{
    QApplication::clipboard()->setText(text);
    QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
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
    void dropLandsWhereItFalls();
    void inputMethodCursorOnOrBeforeALineBreak_data();
    void inputMethodCursorOnOrBeforeALineBreak();
    void typingIsUnchangedAndUndoable();
    void textSetByTheProgramEndsAtItsLineBreakToo();
    void rowFillsTheFieldsFromTheOnePastedInto_data();
    void rowFillsTheFieldsFromTheOnePastedInto();
    void megabytePastedAndDeletedLeavesNoUndoSteps();
    void ordinaryPasteIsOneUndoStep();
    void undoLimitEdges_data();
    void undoLimitEdges();
    void undoLimitFromTheStartingTextAndAfterAzzera();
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
    guardFieldEdits(std::array{m_field.get()});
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
    QTest::newRow("a break first, into an empty field")
        << QString() << 0 << 0 << QStringLiteral("\n7") << QString() << 0;
    QTest::newRow("a break first, at the field's start")
        << QStringLiteral("450") << 0 << 0 << QStringLiteral("\r\n7") << QStringLiteral("450") << 0;
    QTest::newRow("blanks around it go, those inside stay for the field check")
        << QString() << 0 << 0 << QStringLiteral(" 1 5 \n") << QStringLiteral("1 5") << 3;
    QTest::newRow("a blank after a number from an editor")
        << QString() << 0 << 0 << QStringLiteral("15 ") << QStringLiteral("15") << 2;
    QTest::newRow("blanks go into the middle too, the field's own stay")
        << QStringLiteral("1 2") << 1 << 0 << QStringLiteral("\u00a0 3 ") << QStringLiteral("13 2")
        << 2;
    QTest::newRow("tabs after the first line make no row")
        << QStringLiteral("5") << 1 << 0 << QStringLiteral("7\n1\t2") << QStringLiteral("57") << 2;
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
    QTest::addColumn<QString>("kept");
    const QString pasted = QStringLiteral("15");
    QTest::newRow("Ctrl+V") << Way::CtrlV << pasted;
    QTest::newRow("Shift+Insert") << Way::ShiftInsert << pasted;
    QTest::newRow("the context menu's Paste") << Way::ContextMenu << pasted;
    QTest::newRow("a drop") << Way::Drop << pasted;
    // Typed, so its blank stays.
    QTest::newRow("an input method's commit") << Way::InputMethod << QStringLiteral(" 15");
}

void FieldEditsTest::everyWayInEndsAtTheLineBreak()
{
    QFETCH(Way, way);
    QFETCH(QString, kept);
    arrive(way, QStringLiteral(" 15\n2"));
    QCOMPARE(m_field->text(), kept);
    // Nor can undo bring the break back.
    QTest::keyClick(m_field.get(), Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(!holdsLineBreak(m_field->text()));
}

// A drop goes where it falls, not where the cursor was: here past the text's
// end, with the cursor at its start.
void FieldEditsTest::dropLandsWhereItFalls()
{
    m_field->setText(QStringLiteral("4444"));
    m_field->setCursorPosition(0);
    arrive(Way::Drop, QStringLiteral(" 7 "));
    QCOMPARE(m_field->text(), QStringLiteral("44447"));
}

void FieldEditsTest::inputMethodCursorOnOrBeforeALineBreak_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("committed");
    QTest::addColumn<int>("cursor"); // where the commit puts it, in the text with the commit
    QTest::addColumn<QString>("after");
    const QString twoLines = QStringLiteral("12\n34");
    QTest::newRow("into an empty field, the cursor on the break")
        << QString() << twoLines << 2 << QStringLiteral("12");
    QTest::newRow("into an empty field, the cursor before it")
        << QString() << twoLines << 1 << QStringLiteral("12");
    QTest::newRow("after a text, the cursor on the break")
        << QStringLiteral("9") << twoLines << 3 << QStringLiteral("912");
    QTest::newRow("after a text, the cursor at its start")
        << QStringLiteral("9") << twoLines << 0 << QStringLiteral("912");
    QTest::newRow("a break first, the cursor after it")
        << QString() << QStringLiteral("\n34") << 3 << QString();
    QTest::newRow("a break first, the cursor on it")
        << QString() << QStringLiteral("\n34") << 0 << QString();
}

// An input method may leave the cursor inside what it committed, so the break
// is not where a paste would leave it: the text still ends at the break.
void FieldEditsTest::inputMethodCursorOnOrBeforeALineBreak()
{
    QFETCH(QString, before);
    QFETCH(QString, committed);
    QFETCH(int, cursor);
    QFETCH(QString, after);
    m_field->setText(before);
    QInputMethodEvent commit(QString(), {{QInputMethodEvent::Selection, cursor, 0, QVariant()}});
    commit.setCommitString(committed);
    QApplication::sendEvent(m_field.get(), &commit);
    QCOMPARE(m_field->text(), after);
    QVERIFY(m_field->cursorPosition() <= after.size());
}

void FieldEditsTest::typingIsUnchangedAndUndoable()
{

    // Blanks typed by the user stay, for the field check to judge.
    QTest::keyClicks(m_field.get(), QStringLiteral(" -1.5E+3 "));
    QCOMPARE(m_field->text(), QStringLiteral(" -1.5E+3 "));
    QTest::keyClick(m_field.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(m_field->text(), QString());
}

void FieldEditsTest::textSetByTheProgramEndsAtItsLineBreakToo()
{
    m_field->setText(QStringLiteral("15\r\n2"));
    QCOMPARE(m_field->text(), QStringLiteral("15"));
}

void FieldEditsTest::rowFillsTheFieldsFromTheOnePastedInto_data()
{
    QTest::addColumn<int>("into");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QStringList>("after");

    QTest::newRow("a spreadsheet's row of eight into Text1 fills all eight")
        << 0 << QStringLiteral("1\t2\t3\t4\t5\t6\t7\t8\n") << texts("1|2|3|4|5|6|7|8");
    QTest::newRow("into Text5: Text5 to Text8, the first row left as it was")
        << 4 << QStringLiteral("1\t2\t3\t4") << texts("15|2|3|5|1|2|3|4");
    QTest::newRow("cells beyond Text8 are left out, nothing wraps round")
        << 6 << QStringLiteral("1\t2\t3\t4\n") << texts("15|2|3|5|450|660|1|2");
    QTest::newRow("blanks around each cell go, those inside stay")
        << 0 << QStringLiteral(" 1 \t2 5\t\u00a07\t -3 \r\n")
        << texts("1|2 5|7|-3|450|660|115|-80");
    QTest::newRow("an empty cell empties its field, a blank one too")
        << 0 << QStringLiteral("1\t\t \t4") << texts("1|||4|450|660|115|-80");
    QTest::newRow("each cell as typed: nothing is converted")
        << 1 << QStringLiteral("26,29E+00\t1 000\tabc")
        << texts("15|26,29E+00|1 000|abc|450|660|115|-80");
    QTest::newRow("only the first line's cells")
        << 4 << QStringLiteral("1\t2\n3\t4\n") << texts("15|2|3|5|1|2|115|-80");
}

// The fields as the window makes them, in their checking order; each field
// that takes a cell holds just that cell, whatever it held before.
void FieldEditsTest::rowFillsTheFieldsFromTheOnePastedInto()
{
    QFETCH(int, into);
    QFETCH(QString, pasted);
    QFETCH(QStringList, after);
    m_field.reset();
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(fieldTexts(form), example);
    QLineEdit* target = field(form, into);
    target->setFocus();
    target->setCursorPosition(1);

    pasteInto(target, pasted);
    QCOMPARE(fieldTexts(form), after);
    QCOMPARE(QApplication::focusWidget(), target);
    QCOMPARE(target->cursorPosition(), after[into].size());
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

void FieldEditsTest::undoLimitEdges_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("undoable");
    QTest::newRow("exactly the limit can be undone") << 4096 << true;
    QTest::newRow("one more cannot") << 4097 << false;
}

void FieldEditsTest::undoLimitEdges()
{
    QFETCH(int, length);
    QFETCH(bool, undoable);
    paste(QString(length, u'7'));
    QCOMPARE(m_field->text().size(), length);
    QCOMPARE(m_field->isUndoAvailable(), undoable);
}

// The window's fields hold their starting texts before they are guarded,
// and Azzera empties them: neither is a step that undo could take back.
void FieldEditsTest::undoLimitFromTheStartingTextAndAfterAzzera()
{
    m_field.reset();
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QLineEdit* text1 = field(form, 0);
    QCOMPARE(text1->text(), QStringLiteral("15"));
    text1->setFocus();
    text1->end(false);
    pasteInto(text1, QString(4095, u'7'));
    QVERIFY(text1->isUndoAvailable());
    QTest::keyClick(text1, Qt::Key_7);
    QVERIFY(text1->isUndoAvailable());
    QTest::keyClick(text1, Qt::Key_7);
    QVERIFY(!text1->isUndoAvailable());

    pasteInto(text1, QString(3000, u'7'));
    findControl<QPushButton>(form, "Command2")->click();
    QCOMPARE(text1->text(), QString());
    pasteInto(text1, QString(3000, u'7'));
    QVERIFY(text1->isUndoAvailable());
    QTest::keyClick(text1, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(text1->text(), QString());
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
