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
#include "window/pasterules.h"
#include "window/qt/fieldedits.h"
#include "window/qt/form1.h"

namespace {

// How a text reaches the field. The first four bring a text from elsewhere and have the blanks
// around it trimmed; an input method's commit counts as typing and keeps them.
enum class Way { CtrlV, ShiftInsert, ContextMenu, Drop, InputMethod };

// Either character counts alone, so half of a CR LF pair left behind is noticed too.
bool holdsLineBreak(const QString& text)
{
    return text.contains(u'\n') || text.contains(u'\r');
}

// The texts a new Form1 starts with, Text1 first. Fields that a paste must not touch are expected
// to hold these still, so a change to the window's starting values has to be made here as well.
const QStringList example{QStringLiteral("15"),  QStringLiteral("2"),   QStringLiteral("3"),
                          QStringLiteral("5"),   QStringLiteral("450"), QStringLiteral("660"),
                          QStringLiteral("115"), QStringLiteral("-80")};

// The eight fields' texts, written as one with "|" between them.
QStringList texts(const char* joined)
{
    // split keeps empty parts, which is how an emptied field is written: "1|||4" gives "1", two
    // empty texts and "4".
    return QString::fromUtf8(joined).split(u'|');
}

// Counts from 0 while the controls are named from 1, so 4 finds Text5. The data tables' "into"
// column counts in the same way.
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

// The clipboard is overwritten and not put back, so a test that depends on its content must set it
// for itself. The key goes straight to the target, whichever field has the focus.
void pasteInto(QLineEdit* target, const QString& text)
{
    QApplication::clipboard()->setText(text);
    QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
}

// The menu the field opens for a right click.
QMenu* openMenu(QLineEdit* target)
{
    // The event is built and sent by hand, with the position both in the field and on the screen.
    // sendEvent returns once the field has handled it, so the menu must be open by then; a popup
    // of another kind, or none, gives null.
    QContextMenuEvent event(QContextMenuEvent::Mouse, target->rect().center(),
                            target->mapToGlobal(target->rect().center()));
    QApplication::sendEvent(target, &event);
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// The entry that Qt's own field menu names "edit-paste".
void pasteFromMenu(QLineEdit* target)
{
    // A failing QVERIFY returns from this function but not from its caller, which goes on and
    // fails at its own text comparison, the paste being absent.
    QMenu* menu = openMenu(target);
    QVERIFY(menu);
    auto* entry = menu->findChild<QAction*>(QStringLiteral("edit-paste"));
    QVERIFY(entry);
    QVERIFY(entry->isEnabled());
    // Closed first, as when a user picks an entry, so that the paste runs with no popup open. The
    // entry is still used afterwards, so closing the menu must not delete it at once.
    menu->close();
    entry->trigger();
}

// A text dropped on the middle of the field; whether the field took it.
bool drop(QLineEdit* target, const QString& text)
{
    // The events hold a pointer to this object and do not own it; it has to outlive all three of
    // them, which being local here ensures.
    QMimeData data;
    data.setText(text);
    const QPoint at = target->rect().center();
    // As a drag brings it: entering the field, moving over it, let go.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    // Read after delivery, when the field has had its say. Tests of refused drops rely on this
    // result as well as on the text.
    return drop.isAccepted();
}

// Sent to the given field without moving the focus, so one test can undo in several fields in turn
// and then check that the focus stayed put.
void undo(QLineEdit* target)
{
    QTest::keyClick(target, Qt::Key_Z, Qt::ControlModifier);
}

} // namespace

// Qt Test calls the private slots as tests, taking the rows of each from the slot of the same name
// with "_data" added, and runs init and cleanup around every row. Since Q_OBJECT stands in a
// source file, the .moc file has to be included at the end. A new test needs its declaration among
// the slots to be run.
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
    void pasteOverASelectionIsAsIntoAnEmptyField_data();
    void pasteOverASelectionIsAsIntoAnEmptyField();
    void invisibleMarksGoWhereBlanksGo_data();
    void invisibleMarksGoWhereBlanksGo();
    void marksGoInEveryWayIn_data();
    void marksGoInEveryWayIn();
    void everyPasteIsUndoneInOneStep_data();
    void everyPasteIsUndoneInOneStep();
    void rowIsUndoneInEachFieldItChanged();
    void pasteTooLongIsRefusedWhole_data();
    void pasteTooLongIsRefusedWhole();
    void rowWithACellTooLongChangesNoField();
    void historyMakesRoomForAPaste();
    void deletionsPastTheBoundDropTheHistory();
    void startingTextAndAzzeraAreNoSteps();
    void undoAndRedoAddNoSteps();
    void menuIsQtsOwnWithPasteAlwaysEnabled_data();
    void menuIsQtsOwnWithPasteAlwaysEnabled();

private:
    // These two stand outside the slots section, otherwise Qt Test would take them for tests.
    void paste(const QString& text) const;
    void arrive(Way way, const QString& text) const;

    // A lone guarded field, new for each row. Tests that need the whole window reset it first and
    // leave it null, so paste and arrive must not be called after that.
    std::unique_ptr<QLineEdit> m_field;
};

void FieldEditsTest::init()
{
    // A new field for each row starts with an empty text and no undo steps, so no row depends on
    // the one before.
    m_field = std::make_unique<QLineEdit>();
    // QLineEdit stops at 32767 characters by default, and would cut a long text itself before the
    // guard's own bound could be seen at work.
    m_field->setMaxLength(std::numeric_limits<int>::max()); // as the window's fields
    // With one field in the array, that field is also the last of its row: of a pasted row just
    // the first cell has a place to go.
    guardFieldEdits(std::array{m_field.get()});
    m_field->show();
    // Waiting comes before setFocus because a field gets keyboard focus only in an active window,
    // and the tests check and use focus like a user's.
    QVERIFY(QTest::qWaitForWindowActive(m_field.get()));
    m_field->setFocus();
}

void FieldEditsTest::cleanup()
{
    // Harmless where a test has already reset the pointer to make way for a Form1.
    m_field.reset();
}

void FieldEditsTest::paste(const QString& text) const
{
    QApplication::clipboard()->setText(text);
    QTest::keyClick(m_field.get(), Qt::Key_V, Qt::ControlModifier);
}

// Sends one text by the chosen way, so that a single test body serves all of them. A check that
// fails in here ends this function alone; the calling test runs on to its own comparison.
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
    case Way::ContextMenu:
        QApplication::clipboard()->setText(text);
        pasteFromMenu(m_field.get());
        break;
    case Way::Drop:
        // Insists that the drop is taken. A test that expects a refusal has to call drop itself
        // and compare the result.
        QVERIFY(drop(m_field.get(), text));
        break;
    case Way::InputMethod: {
        // No preedit text and no attributes: the event just commits, as when a user accepts a
        // word.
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
    // Zero stands for a plain cursor with nothing selected.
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
    // Only "23" comes in, between "1" and "45", and the cursor ends behind it: 1 + 2 = 3.
    QTest::newRow("into the middle: the text after the cursor stays")
        << QStringLiteral("145") << 1 << 0 << QStringLiteral("23\n9") << QStringLiteral("12345")
        << 3;
    QTest::newRow("over a selection, which it replaces")
        << QStringLiteral("-80") << 0 << 3 << QStringLiteral("115\r\n") << QStringLiteral("115")
        << 3;
    // An empty first line leaves the text and cursor alone; the "7" on the second line must not be
    // taken in its place.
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
    // The no-break space and the blanks around "3" go, while the blank before the field's "2"
    // stays: trimming applies to what is pasted and not to the text that results.
    QTest::newRow("blanks go into the middle too, the field's own stay")
        << QStringLiteral("1 2") << 1 << 0 << QStringLiteral("\u00a0 3 ") << QStringLiteral("13 2")
        << 2;
    // The line break has to be looked for before the tabs. Split at tabs first, this text would
    // pass for a row although its first line holds a single cell.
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
    // setText leaves the cursor at the end, so it is placed afterwards. Where a selection follows,
    // that selection sets the cursor anew.
    m_field->setCursorPosition(cursor);
    if (selected > 0)
        m_field->setSelection(cursor, selected);
    paste(pasted);
    QCOMPARE(m_field->text(), after);
    // A comparison of the text alone would miss a cursor left where the uncut text would have
    // ended.
    QCOMPARE(m_field->cursorPosition(), cursorAfter);
}

void FieldEditsTest::everyWayInEndsAtTheLineBreak_data()
{
    QTest::addColumn<Way>("way");
    QTest::addColumn<QString>("kept");
    // Pasted and dropped texts lose their blank; the commit in the last row keeps it, hence a
    // column for the expected text.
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
    // One text tests both rules: a blank in front for the trimming and a second line for the cut.
    arrive(way, QStringLiteral(" 15\n2"));
    QCOMPARE(m_field->text(), kept);
    // Nor can undo bring the break back.
    QTest::keyClick(m_field.get(), Qt::Key_Z, Qt::ControlModifier);
    // What undo leaves differs with the way taken, so the text itself is not compared here. The
    // point is that cutting the text after it went in, with the uncut one left in the history,
    // would fail.
    QVERIFY(!holdsLineBreak(m_field->text()));
}

// A drop goes where it falls, not where the cursor was: here past the text's
// end, with the cursor at its start.
void FieldEditsTest::dropLandsWhereItFalls()
{
    // Four characters are far narrower than the field, so its middle lies beyond them and the drop
    // belongs at the end. Inserted at the cursor the result would be "74444".
    m_field->setText(QStringLiteral("4444"));
    m_field->setCursorPosition(0);
    arrive(Way::Drop, QStringLiteral(" 7 "));
    QCOMPARE(m_field->text(), QStringLiteral("44447"));
}

void FieldEditsTest::inputMethodCursorOnOrBeforeALineBreak_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("committed");
    // Counted from the start of the whole text: with "9" in the field and "12\n34" committed, 3 is
    // the break in "912\n34".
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
    // The Selection attribute with length 0 sets the cursor alone. Without it the cursor would end
    // behind the committed text, the one position a paste gives too.
    QInputMethodEvent commit(QString(), {{QInputMethodEvent::Selection, cursor, 0, QVariant()}});
    commit.setCommitString(committed);
    QApplication::sendEvent(m_field.get(), &commit);
    QCOMPARE(m_field->text(), after);
    // The cut may remove the place where the cursor stood: "\n34" with the cursor at 3 leaves an
    // empty text, and the cursor must come back to 0.
    QVERIFY(m_field->cursorPosition() <= after.size());
}

void FieldEditsTest::typingIsUnchangedAndUndoable()
{

    // Blanks typed by the user stay, for the field check to judge.
    QTest::keyClicks(m_field.get(), QStringLiteral(" -1.5E+3 "));
    QCOMPARE(m_field->text(), QStringLiteral(" -1.5E+3 "));
    QTest::keyClick(m_field.get(), Qt::Key_Z, Qt::ControlModifier);
    // All nine typed characters go with one Ctrl+Z. A guard that wrote the text back after each
    // key would break them up or lose the history.
    QCOMPARE(m_field->text(), QString());
}

void FieldEditsTest::textSetByTheProgramEndsAtItsLineBreakToo()
{
    // setText passes through none of the paste, drop or input method events, so the cut must also
    // hold for a plain change of text.
    m_field->setText(QStringLiteral("15\r\n2"));
    QCOMPARE(m_field->text(), QStringLiteral("15"));
}

void FieldEditsTest::rowFillsTheFieldsFromTheOnePastedInto_data()
{
    // The field pasted into, counted from 0; the cells go to it and to the fields after it.
    QTest::addColumn<int>("into");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QStringList>("after");

    QTest::newRow("a spreadsheet's row of eight into Text1 fills all eight")
        << 0 << QStringLiteral("1\t2\t3\t4\t5\t6\t7\t8\n") << texts("1|2|3|4|5|6|7|8");
    QTest::newRow("into Text5: Text5 to Text8, the first row left as it was")
        << 4 << QStringLiteral("1\t2\t3\t4") << texts("15|2|3|5|1|2|3|4");
    // Text7 and Text8 take "1" and "2"; the cells "3" and "4" have no field and must not reach
    // Text1.
    QTest::newRow("cells beyond Text8 are left out, nothing wraps round")
        << 6 << QStringLiteral("1\t2\t3\t4\n") << texts("15|2|3|5|450|660|1|2");
    QTest::newRow("blanks around each cell go, those inside stay")
        << 0 << QStringLiteral(" 1 \t2 5\t\u00a07\t -3 \r\n")
        << texts("1|2 5|7|-3|450|660|115|-80");
    // The cells are "1", nothing, a blank and "4". An empty cell is a value of its own: skipping
    // it would leave the old "2" and "3" in place.
    QTest::newRow("an empty cell empties its field, a blank one too")
        << 0 << QStringLiteral("1\t\t \t4") << texts("1|||4|450|660|115|-80");
    QTest::newRow("each cell as typed: nothing is converted")
        << 1 << QStringLiteral("26,29E+00\t1 000\tabc")
        << texts("15|26,29E+00|1 000|abc|450|660|115|-80");
    // The bound applies to cells that land in a field. This one is over it by one character but
    // falls past Text8, so the rest of the row is still taken.
    QTest::newRow("a cell too long to take, but beyond Text8")
        << 6 << QStringLiteral("1\t2\t") + QString(qsizetype(pasteBound) + 1, u'7')
        << texts("15|2|3|5|450|660|1|2");
    // Text5 already holds "450", yet its neighbour must still get the "5": finding nothing to
    // change in one field does not end the row.
    QTest::newRow("a row whose first cell is the field's text already")
        << 4 << QStringLiteral("450\t5") << texts("15|2|3|5|450|5|115|-80");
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
    // Removes the lone field's window first, so that the form can become the active one.
    m_field.reset();
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // Checks the starting point: the expected rows spell out untouched fields with these texts.
    QCOMPARE(fieldTexts(form), example);
    QLineEdit* target = field(form, into);
    target->setFocus();
    // Inside the text on purpose. A row replaces the whole field, so cell "1" in Text1 gives "1";
    // inserted at the cursor it would give "115".
    target->setCursorPosition(1);

    pasteInto(target, pasted);
    QCOMPARE(fieldTexts(form), after);
    QCOMPARE(QApplication::focusWidget(), target);
    QCOMPARE(target->cursorPosition(), after[into].size());
}

void FieldEditsTest::pasteOverASelectionIsAsIntoAnEmptyField_data()
{
    QTest::addColumn<int>("into");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length"); // negative: selected from right to left
    QTest::addColumn<QString>("pasted");

    // Five cells once trimmed: "1", empty, "2 5", "-3" and empty. From Text1 on they all find a
    // field; from Text5 on the last is left out, from Text6 on the last two.
    const QString row = QStringLiteral(" 1 \t\t2 5\t \u00a0-3\t  ");
    QTest::newRow("a row over Ctrl+A in Text1") << 0 << 0 << -1 << row;
    QTest::newRow("a row over the start of Text5") << 4 << 0 << 2 << row;
    QTest::newRow("a row over the middle of Text5") << 4 << 1 << 1 << row;
    // From 3 leftwards by 2 in "660" selects "60" and puts the cursor at 1, in front of the
    // selection rather than behind it.
    QTest::newRow("a row over the end of Text6, selected leftwards") << 5 << 3 << -2 << row;
    QTest::newRow("a row of tabs and blanks only") << 2 << 0 << 1 << QStringLiteral(" \t \t\n");
    QTest::newRow("one cell with blanks over all of Text8")
        << 7 << 0 << -1 << QStringLiteral(" \t7\u2009\r\n");
    QTest::newRow("one cell over all of Text8") << 7 << 0 << -1 << QStringLiteral("\t42 \n9");
}

// Ctrl+A (start 0, length -1) or a part selected: the selection goes, and the
// fields end as they would after the same paste into the field emptied.
void FieldEditsTest::pasteOverASelectionIsAsIntoAnEmptyField()
{
    QFETCH(int, into);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QString, pasted);
    m_field.reset();

    // The first window supplies the expected texts, so the rows need not spell them out. Both
    // windows go through the same paste code: a mistake common to both would not show here, and
    // the tests with written-out results are needed as well.
    Form1 emptied;
    emptied.show();
    QVERIFY(QTest::qWaitForWindowActive(&emptied));
    QLineEdit* empty = field(emptied, into);
    empty->setFocus();
    empty->setText(QString());
    pasteInto(empty, pasted);
    const QStringList expected = fieldTexts(emptied);
    // Hidden before the second window is shown, so that only one of them competes for being
    // active.
    emptied.hide();

    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QLineEdit* target = field(form, into);
    target->setFocus();
    // setSelection(0, -1) would select nothing, there being no text left of 0, so this pair is the
    // sign for Ctrl+A.
    if (length == -1 && start == 0)
        QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
    else
        target->setSelection(start, length);
    // Were nothing selected, the test would quietly turn into one of pasting at the cursor.
    QVERIFY(target->hasSelectedText());
    pasteInto(target, pasted);
    QCOMPARE(fieldTexts(form), expected);
    QCOMPARE(QApplication::focusWidget(), target);
    QVERIFY(!target->hasSelectedText());
    QCOMPARE(target->cursorPosition(), expected[into].size());
}

void FieldEditsTest::invisibleMarksGoWhereBlanksGo_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QStringList>("after");
    // The seven fields after Text1, which a text without tabs must leave alone.
    const QStringList rest = texts("2|3|5|450|660|115|-80");
    QTest::newRow("a byte-order mark and a zero-width space around the text")
        << QStringLiteral("\ufeff15\u200b") << QStringList{QStringLiteral("15")} + rest;
    QTest::newRow("direction marks with blanks, as a web page copies them")
        << QStringLiteral(" \u200e-1.5E+3\u200f \n")
        << QStringList{QStringLiteral("-1.5E+3")} + rest;
    // The third cell holds nothing but a zero-width space. It counts as blank and empties Text3,
    // as the gap in "1|2||4" shows.
    QTest::newRow("around each cell of a row")
        << QStringLiteral("\u200f1\u200e\t\ufeff 2\u200b\t\u200b\t4\ufeff")
        << texts("1|2||4|450|660|115|-80");
    QTest::newRow("inside a number they stay, for the field check to refuse")
        << QStringLiteral("\u200b1\u200b5\u200b") << QStringList{QStringLiteral("1\u200b5")} + rest;
}

void FieldEditsTest::invisibleMarksGoWhereBlanksGo()
{
    QFETCH(QString, pasted);
    QFETCH(QStringList, after);
    m_field.reset();
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QLineEdit* text1 = field(form, 0);
    text1->setFocus();
    // A text without tabs goes in at the cursor, so the old "15" has to be selected for it to be
    // replaced; a row would replace it anyway.
    QTest::keyClick(text1, Qt::Key_A, Qt::ControlModifier);
    pasteInto(text1, pasted);
    QCOMPARE(fieldTexts(form), after);
}

void FieldEditsTest::marksGoInEveryWayIn_data()
{
    // The input method is not among the rows, since its commit counts as typed text and is not
    // trimmed.
    QTest::addColumn<Way>("way");
    QTest::newRow("Ctrl+V") << Way::CtrlV;
    QTest::newRow("Shift+Insert") << Way::ShiftInsert;
    QTest::newRow("the context menu's Paste") << Way::ContextMenu;
    QTest::newRow("a drop") << Way::Drop;
}

void FieldEditsTest::marksGoInEveryWayIn()
{
    QFETCH(Way, way);
    // The blank stands behind two marks, so marks and blanks have to be trimmed together. Blanks
    // first and marks second would leave " 15", because no blank is at the edge until the marks
    // have gone.
    arrive(way, QStringLiteral("\ufeff\u200e 15\u200b\u200f"));
    QCOMPARE(m_field->text(), QStringLiteral("15"));
}

void FieldEditsTest::everyPasteIsUndoneInOneStep_data()
{
    QTest::addColumn<Way>("way");
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("after");

    // Long enough to pass the 4,096 characters the row is named for, and it too must come back out
    // in a single step.
    const QString longer(5000, u'7');
    QTest::newRow("a plain paste at the cursor") << Way::CtrlV << QStringLiteral("12") << 1 << 0
                                                 << QStringLiteral("5") << QStringLiteral("152");
    QTest::newRow("a trimmed paste") << Way::CtrlV << QStringLiteral("12") << 2 << 0
                                     << QStringLiteral(" \ufeff5 ") << QStringLiteral("125");
    QTest::newRow("a paste cut at a line break")
        << Way::ShiftInsert << QStringLiteral("12") << 0 << 0 << QStringLiteral("5\r\n6")
        << QStringLiteral("512");
    QTest::newRow("over 4,096 characters")
        << Way::CtrlV << QStringLiteral("12") << 1 << 0 << longer << u'1' + longer + u'2';
    // The selected "80" is replaced by "75" and the "-" stays. Removing and inserting must make
    // one step together, or the first undo would stop at "-".
    QTest::newRow("over a selection") << Way::CtrlV << QStringLiteral("-80") << 1 << 2
                                      << QStringLiteral(" 75\n") << QStringLiteral("-75");
    QTest::newRow("the menu's paste") << Way::ContextMenu << QStringLiteral("12") << 2 << 0
                                      << QStringLiteral("5\n") << QStringLiteral("125");
    // The cursor is at 0 but the drop falls behind the text, hence "125" and not "512".
    QTest::newRow("a drop") << Way::Drop << QStringLiteral("12") << 0 << 0 << QStringLiteral(" 5 ")
                            << QStringLiteral("125");
}

// Typed first, so that undo has a typed step to stop at; typed after, so that
// the paste's step ends where the typing starts.
void FieldEditsTest::everyPasteIsUndoneInOneStep()
{
    QFETCH(Way, way);
    QFETCH(QString, before);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QString, pasted);
    QFETCH(QString, after);
    QTest::keyClicks(m_field.get(), before);
    if (length > 0)
        m_field->setSelection(start, length);
    else
        m_field->setCursorPosition(start);
    arrive(way, pasted);
    QCOMPARE(m_field->text(), after);
    // Noted before the 9 is typed, as undoing that key must bring back the cursor as well as the
    // text.
    const int cursor = m_field->cursorPosition();
    QTest::keyClick(m_field.get(), Qt::Key_9);
    undo(m_field.get());
    QCOMPARE(m_field->text(), after);
    QCOMPARE(m_field->cursorPosition(), cursor);
    // The second undo takes back the whole paste and nothing of what was typed before it. A paste
    // recorded as two steps would stop halfway, and one merged with the typing would leave the
    // field empty.
    undo(m_field.get());
    QCOMPARE(m_field->text(), before);
    QTest::keyClick(m_field.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(m_field->text(), after);
}

// Typed "299" into Text2, then a row pasted into Text1: each field changed
// gets its text back with one Ctrl+Z of its own, the typed one included.
void FieldEditsTest::rowIsUndoneInEachFieldItChanged()
{
    m_field.reset();
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QLineEdit* text2 = field(form, 1);
    text2->setFocus();
    QTest::keyClick(text2, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(text2, QStringLiteral("299"));
    QStringList before = example;
    before[1] = QStringLiteral("299");
    QCOMPARE(fieldTexts(form), before);

    QLineEdit* text1 = field(form, 0);
    text1->setFocus();
    // The third cell is empty and the fifth equals what Text5 holds, so the row changes Text1 to
    // Text4 and no more.
    pasteInto(text1, QStringLiteral("1\t2\t\t4\t450\n"));
    QCOMPARE(fieldTexts(form), texts("1|2||4|450|660|115|-80"));
    // Text5 held its cell already: nothing to undo there.
    QVERIFY(!field(form, 4)->isUndoAvailable());
    for (int i = 0; i < 4; ++i) {
        undo(field(form, i));
        QCOMPARE(field(form, i)->text(), before[i]);
    }
    // Checked again as a whole, since an undo in one field must not have touched another that was
    // compared before it.
    QCOMPARE(fieldTexts(form), before);
    QCOMPARE(QApplication::focusWidget(), text1);
}

void FieldEditsTest::pasteTooLongIsRefusedWhole_data()
{
    QTest::addColumn<Way>("way");
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("selectAll");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<bool>("taken");

    const auto bound = qsizetype(pasteBound);
    // 10 << 20 is 10,485,760 characters.
    const QString ten(10 << 20, u'7');
    const QString atBound(bound, u'7');
    QTest::newRow("ten megabytes with Ctrl+V")
        << Way::CtrlV << QStringLiteral("12") << false << ten << false;
    QTest::newRow("ten megabytes from the menu")
        << Way::ContextMenu << QStringLiteral("12") << false << ten << false;
    QTest::newRow("ten megabytes dropped")
        << Way::Drop << QStringLiteral("12") << false << ten << false;
    // The text is cut at the line break before it is measured, so the length of later lines does
    // not matter.
    QTest::newRow("ten megabytes on a line of their own, after a short one")
        << Way::CtrlV << QStringLiteral("12") << false << QStringLiteral("5\n") + ten << true;
    QTest::newRow("the bound exactly, into an empty field")
        << Way::CtrlV << QString() << false << atBound << true;
    // Measured after trimming: with its blank, tab and line feed the raw text is three characters
    // over the bound and is taken all the same.
    QTest::newRow("the bound exactly, blanks around it")
        << Way::CtrlV << QString() << false << u' ' + atBound + QStringLiteral("\t\n") << true;
    QTest::newRow("one character more")
        << Way::CtrlV << QString() << false << atBound + u'7' << false;
    // The two characters kept count along: 2 + bound - 1 is one over.
    QTest::newRow("the bound with what the field keeps")
        << Way::CtrlV << QStringLiteral("12") << false << QString(bound - 1, u'7') << false;
    QTest::newRow("a dropped one with the field's text")
        << Way::Drop << QStringLiteral("12") << true << QString(bound - 1, u'7') << false;
    // Everything selected is about to go, so nothing is kept and a text of the full bound fits.
    // With the drop above, the same selection stays and counts.
    QTest::newRow("the bound over all of the field's text")
        << Way::CtrlV << QStringLiteral("12") << true << atBound << true;
    QTest::newRow("a row into the last field: only its first cell counts")
        << Way::CtrlV << QStringLiteral("12") << false << QStringLiteral("1\t2\t") + ten << true;
    QTest::newRow("a row into the last field, its first cell too long")
        << Way::CtrlV << QStringLiteral("12") << false << ten + QStringLiteral("\t2") << false;
    // Cells are measured one by one; together these two are over the bound.
    QTest::newRow("a row of cells each at the bound")
        << Way::CtrlV << QStringLiteral("12") << false << atBound + u'\t' + atBound << true;
}

// A refused paste changes nothing: the text, the cursor, the selection and
// what undo would bring back all stay. A drop counts the whole text as kept:
// it lands beside a selection, not over it.
void FieldEditsTest::pasteTooLongIsRefusedWhole()
{
    QFETCH(Way, way);
    QFETCH(QString, before);
    QFETCH(bool, selectAll);
    QFETCH(QString, pasted);
    QFETCH(bool, taken);
    QTest::keyClicks(m_field.get(), before);
    m_field->setCursorPosition(1);
    if (selectAll)
        m_field->selectAll();
    // Read after selectAll, which moves the cursor to the end.
    const int cursor = m_field->cursorPosition();
    // arrive cannot be used for drops here, because it fails when one is refused.
    if (way == Way::Drop)
        QCOMPARE(drop(m_field.get(), pasted), taken);
    else
        arrive(way, pasted);
    if (taken) {
        // For a text that is taken it is enough that the field changed; what exactly it then holds
        // is left to the other tests.
        QVERIFY(m_field->text() != before);
        return;
    }
    QCOMPARE(m_field->text(), before);
    // A drag moves the cursor as it goes over the field, as in any field.
    if (way != Way::Drop) {
        QCOMPARE(m_field->cursorPosition(), cursor);
        QCOMPARE(m_field->hasSelectedText(), selectAll);
    }
    // One undo has to reach the typed text itself. Had the refused paste left a step of its own,
    // "12" would still be there.
    undo(m_field.get());
    QCOMPARE(m_field->text(), QString());
}

// Every field of a row is judged before any is changed.
void FieldEditsTest::rowWithACellTooLongChangesNoField()
{
    m_field.reset();
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QLineEdit* text1 = field(form, 0);
    text1->setFocus();
    // The fourth cell is the one too long, so a paste that judged and wrote field by field would
    // already have changed Text1 to Text3.
    pasteInto(text1, QStringLiteral("1\t2\t3\t") + QString(qsizetype(pasteBound) + 1, u'7'));
    QCOMPARE(fieldTexts(form), example);
    for (int i = 0; i < 8; ++i)
        QVERIFY(!field(form, i)->isUndoAvailable());
}

// The history keeps what a paste needs: the oldest steps go first, before a
// paste that would pass the bound, and the paste stays undoable.
void FieldEditsTest::historyMakesRoomForAPaste()
{
    const auto bound = qsizetype(pasteBound);
    // The sums in this test and the next rest on this ratio. If either constant changes, this line
    // fails first and says why.
    QCOMPARE(qsizetype(maxUndoSteps), 4 * bound);
    const QString sevens(bound, u'7');
    const QString eights(bound, u'8');
    paste(sevens); // one step for each character: bound
    QTest::keyClick(m_field.get(), Qt::Key_A, Qt::ControlModifier);
    paste(eights); // each one removed and each one inserted: three bounds
    undo(m_field.get());
    QCOMPARE(m_field->text(), sevens);
    QTest::keyClick(m_field.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(m_field->text(), eights);

    QTest::keyClick(m_field.get(), Qt::Key_A, Qt::ControlModifier);
    // Three bounds are held and this paste needs two more, five against a limit of four, so room
    // is made before it goes in.
    paste(sevens); // five bounds: what came before is dropped
    QCOMPARE(m_field->text(), sevens);
    undo(m_field.get());
    QCOMPARE(m_field->text(), eights);
    // The first "sevens" can no longer be reached: its steps were dropped, and the last paste's
    // own have just been undone.
    QVERIFY(!m_field->isUndoAvailable());
}

// Edits other than a paste that pass the bound drop the history, the text
// left as it is.
void FieldEditsTest::deletionsPastTheBoundDropTheHistory()
{
    const QString sevens(qsizetype(pasteBound), u'7');
    // Each round costs two bounds, one for the characters put in and one for those removed, so two
    // rounds come to exactly four.
    for (int round = 0; round < 2; ++round) {
        paste(sevens);
        QTest::keyClick(m_field.get(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(m_field.get(), Qt::Key_Backspace);
    }
    QVERIFY(m_field->isUndoAvailable()); // four bounds, just kept
    // One step over the limit. A typed key has no room made for it beforehand, so the whole
    // history goes, the key's own step included, while its "5" stays.
    QTest::keyClick(m_field.get(), Qt::Key_5);
    QCOMPARE(m_field->text(), QStringLiteral("5"));
    QVERIFY(!m_field->isUndoAvailable());
}

// The window's fields hold their starting texts before they are guarded, and
// Azzera empties them: neither is a step that undo could take back.
void FieldEditsTest::startingTextAndAzzeraAreNoSteps()
{
    m_field.reset();
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QLineEdit* text1 = field(form, 0);
    text1->setFocus();
    // Puts the cursor behind "15" without selecting, so that the paste gives "157" and has
    // something to undo.
    text1->end(false);
    pasteInto(text1, QStringLiteral("7"));
    undo(text1);
    QCOMPARE(text1->text(), QStringLiteral("15"));
    // The single undo took back the paste. A step still left would be the starting text, and
    // undoing it would empty the field.
    QVERIFY(!text1->isUndoAvailable());

    pasteInto(text1, QString(3000, u'7'));
    // The button empties the fields. The long paste before it left steps in the history, and these
    // must go too, or undo would bring the old text back.
    findControl<QPushButton>(form, "Command2")->click();
    QCOMPARE(text1->text(), QString());
    QVERIFY(!text1->isUndoAvailable());
}

void FieldEditsTest::undoAndRedoAddNoSteps()
{
    const QString medium = u'1' + QString(3000, u'7');
    QTest::keyClick(m_field.get(), Qt::Key_1);
    paste(QString(3000, u'7'));
    undo(m_field.get());
    QCOMPARE(m_field->text(), QStringLiteral("1"));
    // Any edit made by the guard in answer to the undo would discard what can be redone.
    QVERIFY(m_field->isRedoAvailable());
    // One redo must restore all 3,000 characters, as one undo removed them.
    QTest::keyClick(m_field.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(m_field->text(), medium);
}

// The menu that opens is Qt's own, entry for entry, but its Paste is there to
// be chosen without the clipboard being asked.
void FieldEditsTest::menuIsQtsOwnWithPasteAlwaysEnabled_data()
{
    QTest::addColumn<QString>("text");
    // Typing leaves a step to undo and setText does not, so the two kinds of row meet the menu's
    // Undo entry in both its states.
    QTest::addColumn<bool>("typed");
    QTest::addColumn<int>("selected");
    QTest::newRow("empty") << QString() << false << 0;
    QTest::newRow("typed, nothing selected") << QStringLiteral("15") << true << 0;
    QTest::newRow("a part selected") << QStringLiteral("450") << false << 2;
}

void FieldEditsTest::menuIsQtsOwnWithPasteAlwaysEnabled()
{
    QFETCH(QString, text);
    QFETCH(bool, typed);
    QFETCH(int, selected);
    // With an empty clipboard Qt disables Paste in its own menu, which makes the difference under
    // test visible.
    QApplication::clipboard()->clear();
    if (typed)
        QTest::keyClicks(m_field.get(), text);
    else
        m_field->setText(text);
    if (selected > 0)
        m_field->setSelection(0, selected);
    // Built from the same field in the same state, for comparison, and never shown. The caller
    // owns such a menu, hence the unique_ptr.
    const std::unique_ptr<QMenu> qts(m_field->createStandardContextMenu());
    QMenu* menu = openMenu(m_field.get());
    QVERIFY(menu);
    const QList<QAction*> ours = menu->actions();
    const QList<QAction*> theirs = qts->actions();
    // Must come before the loop, which uses one index for both lists.
    QCOMPARE(ours.size(), theirs.size());
    for (qsizetype i = 0; i < ours.size(); ++i) {
        QCOMPARE(ours[i]->text(), theirs[i]->text());
        QCOMPARE(ours[i]->isSeparator(), theirs[i]->isSeparator());
        // The entry's text may carry its shortcut after a tab, so just the part before it is
        // compared, in Qt's own translation. Paste is the one entry whose state may differ from
        // Qt's.
        if (theirs[i]->text().section(u'\t', 0, 0) == QLineEdit::tr("&Paste"))
            QVERIFY(ours[i]->isEnabled());
        else
            QCOMPARE(ours[i]->isEnabled(), theirs[i]->isEnabled());
    }
    // An open popup would outlast the row and could be taken for the next one's menu.
    menu->close();
}

int main(int argc, char* argv[])
{
    return runWidgetTest<FieldEditsTest>(argc, argv);
}

#include "fieldedits_test.moc"
