// SPDX-License-Identifier: GPL-3.0-or-later
// Numbers leaving the window as a user takes them: the copy shortcuts from any
// control, a result's double click and context menu, and Qt's own texts in
// Italian. Run under several locales, of which only the spreadsheet copy
// takes anything, its decimal separator.

#include <memory>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include "tests/boxanswerer.h"
#include "tests/findcontrol.h"
#include "tests/widgettestmain.h"
#include "window/qt/form1.h"
#include "window/qt/qttranslation.h"

namespace {

const QStringList workedExample{QStringLiteral("26.29E+00"), QStringLiteral("-25.72E-01"),
                                QStringLiteral("16.36E+01"), QStringLiteral("-18.18E+01")};
const QString workedExampleLine = workedExample.join(u'\t');

// Stands for whatever the user had copied before, which a copy of nothing
// must leave alone.
const QString copiedBefore = QStringLiteral("copiato prima");

const QKeySequence copyAllKeys(QStringLiteral("Ctrl+Shift+C"));
const QKeySequence forSpreadsheetKeys(QStringLiteral("Ctrl+Shift+F"));

const char* const resultNames[] = {"Label13", "Label14", "Label39", "Label42"};

const QString sylkFormat =
    QStringLiteral("application/x-openoffice-sylk;windows_formatname=\"Sylk\"");

// The values of a SYLK table's first row, column by column, as written;
// empty when the table is not one: an ID record first, an E record last.
QStringList sylkRow(const QByteArray& table)
{
    QStringList records = QString::fromLatin1(table).split(QStringLiteral("\r\n"));
    if (records.size() < 3 || !records.front().startsWith(QStringLiteral("ID;")) ||
        records.takeLast() != QString() || records.takeLast() != QStringLiteral("E"))
        return {};
    QStringList values;
    for (qsizetype i = 1; i < records.size(); ++i) {
        const QString expected = QStringLiteral("C;Y1;X%1;K").arg(i);
        if (!records[i].startsWith(expected))
            return {};
        values << records[i].mid(expected.size());
    }
    return values;
}

// Each entry's text as the user reads it: no mnemonic marker, no shortcut.
QStringList entryTexts(const QMenu& menu)
{
    QStringList texts;
    for (const QAction* action : menu.actions())
        if (!action->isSeparator())
            texts << action->text().section(u'\t', 0, 0).remove(u'&');
    return texts;
}

} // namespace

class Form1CopyTest final : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void copyAllWorksFromAnyControlAndKeepsTheFocus_data();
    void copyAllWorksFromAnyControlAndKeepsTheFocus();
    void noResultsLeaveTheClipboardAlone();
    void ctrlCInAFieldStillCopiesItsSelection();
    void doubleClickSelectsTheWholeNumber_data();
    void doubleClickSelectsTheWholeNumber();
    void resultMenuOffersTheCopiesInItalian();
    void resultMenuWithNoResultsCopiesNothing();
    void resultMenuEntriesCopy_data();
    void resultMenuEntriesCopy();
    void resultMenuOpensAtThePointer();
    void tooltipPairsEachKeyWithItsCopy();
    void copyKeysDoNothingWhileTheMenuIsOpen();
    void fieldMenuIsInItalian();
    void messageBoxKeepsItsOkButton();
    void ctrlCInABoxCopiesItsTitleAndText();
    void spreadsheetCopyTakesOnlyTheDecimalSeparator();
    void bothCopiesCarryTheShownValuesAsSylk_data();
    void bothCopiesCarryTheShownValuesAsSylk();

private:
    QLabel* result(int i) const { return findControl<QLabel>(*m_form, resultNames[i]); }
    void showWorkedExample();
    void press(const QKeySequence& keys) const;
    QMenu* rightClick(QLabel* label) const;
    void calculateAndAnswerTheBox();

    std::unique_ptr<Form1> m_form;
};

void Form1CopyTest::init()
{
    m_form = std::make_unique<Form1>();
    m_form->show();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    QApplication::clipboard()->setText(copiedBefore);
}

void Form1CopyTest::cleanup()
{
    m_form.reset();
}

// The calculation's own way of showing results, without its message box.
void Form1CopyTest::showWorkedExample()
{
    for (int i = 0; i < 4; ++i)
        m_form->setResultText(static_cast<ResultLabel>(i), workedExample[i].toStdString());
}

// To the focused control, as a real key press goes.
void Form1CopyTest::press(const QKeySequence& keys) const
{
    QTest::keySequence(QApplication::focusWidget(), keys);
}

// A right button press through the window, as the window system delivers it,
// so that Qt itself turns it into the context menu request.
QMenu* Form1CopyTest::rightClick(QLabel* label) const
{
    const QPoint at = label->mapTo(m_form.get(), label->rect().center());
    QTest::mouseClick(m_form->windowHandle(), Qt::RightButton, {}, at);
    QMenu* menu = nullptr;
    const bool shown = QTest::qWaitFor([&menu] {
        menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        return menu && menu->isVisible();
    });
    return shown ? menu : nullptr;
}

void Form1CopyTest::calculateAndAnswerTheBox()
{
    const BoxAnswerer answer;
    QTest::mouseClick(findControl<QPushButton>(*m_form, "Command1"), Qt::LeftButton);
    // Offscreen, a closed box leaves no window active, and window shortcuts
    // wait for an active window; a window manager would give it back.
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
}

void Form1CopyTest::copyAllWorksFromAnyControlAndKeepsTheFocus_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("first field") << QStringLiteral("Text1");
    QTest::newRow("a field of the second row") << QStringLiteral("Text6");
    QTest::newRow("Calcola") << QStringLiteral("Command1");
    QTest::newRow("Esci") << QStringLiteral("Command3");
    QTest::newRow("a result, focused by a click") << QStringLiteral("Label39");
}

void Form1CopyTest::copyAllWorksFromAnyControlAndKeepsTheFocus()
{
    QFETCH(QString, name);
    showWorkedExample();
    auto* control = findControl<QWidget>(*m_form, qPrintable(name));
    if (qobject_cast<QLabel*>(control))
        QTest::mouseClick(control, Qt::LeftButton);
    else
        control->setFocus();
    QCOMPARE(QApplication::focusWidget(), control);
    const auto* field = qobject_cast<QLineEdit*>(control);
    const QString fieldBefore = field ? field->text() : QString();

    press(copyAllKeys);
    QCOMPARE(QApplication::clipboard()->text(), workedExampleLine);
    QCOMPARE(QApplication::focusWidget(), control);
    if (field)
        QCOMPARE(field->text(), fieldBefore);
}

void Form1CopyTest::noResultsLeaveTheClipboardAlone()
{
    findControl<QLineEdit>(*m_form, "Text2")->setFocus();
    press(copyAllKeys);
    press(forSpreadsheetKeys);
    QCOMPARE(QApplication::clipboard()->text(), copiedBefore);

    // Results shown, then taken away by Azzera.
    showWorkedExample();
    findControl<QPushButton>(*m_form, "Command2")->click();
    press(copyAllKeys);
    press(forSpreadsheetKeys);
    QCOMPARE(QApplication::clipboard()->text(), copiedBefore);
}

void Form1CopyTest::ctrlCInAFieldStillCopiesItsSelection()
{
    showWorkedExample();
    auto* field = findControl<QLineEdit>(*m_form, "Text5");
    field->setFocus();
    QTest::keySequence(field, QKeySequence::SelectAll);
    QTest::keySequence(field, QKeySequence::Copy);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("450"));
}

void Form1CopyTest::doubleClickSelectsTheWholeNumber_data()
{
    QTest::addColumn<int>("from"); // characters from the text's end, where the click falls
    // Each falls in a different word of the label's own word selection.
    QTest::newRow("on the sign") << 10;
    QTest::newRow("on the mantissa's decimals") << 6;
    QTest::newRow("on the exponent's digits") << 1;
}

void Form1CopyTest::doubleClickSelectsTheWholeNumber()
{
    QFETCH(int, from);
    showWorkedExample();
    QLabel* label = result(1);
    const QString text = label->text();
    QCOMPARE(text, QStringLiteral("-25.72E-01"));
    // The text is right-aligned, inset by the label's indent, which a framed
    // label without one of its own takes as half an "x"; aim at the middle of
    // the chosen character.
    const QFontMetrics metrics(label->font());
    const int indent = label->indent() >= 0 ? label->indent() : metrics.horizontalAdvance(u'x') / 2;
    const int textRight = label->contentsRect().right() - indent;
    const int x = textRight - metrics.horizontalAdvance(text.right(from)) +
                  metrics.horizontalAdvance(text.at(text.size() - from)) / 2;
    QTest::mouseDClick(label, Qt::LeftButton, {}, QPoint(x, label->height() / 2));
    QCOMPARE(label->selectedText(), text);

    QTest::keySequence(label, QKeySequence::Copy);
    QCOMPARE(QApplication::clipboard()->text(), text);
}

void Form1CopyTest::resultMenuOffersTheCopiesInItalian()
{
    showWorkedExample();
    QMenu* menu = rightClick(result(2));
    QVERIFY(menu);
    QCOMPARE(entryTexts(*menu),
             (QStringList{QStringLiteral("Copia"), QStringLiteral("Copia tutti i risultati"),
                          QStringLiteral("Copia per il foglio di calcolo")}));
    const QList<QAction*> entries = menu->actions();
    QCOMPARE(entries[1]->shortcut(), copyAllKeys);
    QCOMPARE(entries[2]->shortcut(), forSpreadsheetKeys);
    for (const QAction* entry : entries)
        QVERIFY(entry->isEnabled());
    menu->close();

    // The tooltip tells of the same keys, as the menu writes them.
    for (int i = 0; i < 4; ++i)
        for (const QKeySequence& keys : {copyAllKeys, forSpreadsheetKeys})
            QVERIFY(result(i)->toolTip().contains(keys.toString(QKeySequence::NativeText)));
}

void Form1CopyTest::resultMenuWithNoResultsCopiesNothing()
{
    QMenu* menu = rightClick(result(0));
    QVERIFY(menu);
    for (QAction* entry : menu->actions()) {
        QVERIFY2(!entry->isEnabled(), qPrintable(entry->text()));
        entry->trigger();
    }
    QCOMPARE(QApplication::clipboard()->text(), copiedBefore);
}

void Form1CopyTest::resultMenuEntriesCopy_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("selectionStart"); // -1: nothing selected
    QTest::addColumn<QString>("copied");

    QTest::newRow("Copia, nothing selected: the whole number")
        << 0 << -1 << QStringLiteral("-25.72E-01");
    QTest::newRow("Copia of a selection: just that") << 0 << 1 << QStringLiteral("25.72");
    QTest::newRow("all four, in their order") << 1 << -1 << workedExampleLine;
}

void Form1CopyTest::resultMenuEntriesCopy()
{
    QFETCH(int, entry);
    QFETCH(int, selectionStart);
    QFETCH(QString, copied);
    showWorkedExample();
    QLabel* label = result(1);
    if (selectionStart >= 0)
        label->setSelection(selectionStart, int(copied.size()));

    QMenu* menu = rightClick(label);
    QVERIFY(menu);
    QAction* action = menu->actions().at(entry);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    QCOMPARE(QApplication::clipboard()->text(), copied);
    QTRY_VERIFY(!QApplication::activePopupWidget());
}

void Form1CopyTest::resultMenuOpensAtThePointer()
{
    showWorkedExample();
    // The first result, whose menu has room on the screen to its right.
    QLabel* label = result(0);
    const QPoint at(7, 5);
    QTest::mouseClick(m_form->windowHandle(), Qt::RightButton, {}, label->mapTo(m_form.get(), at));
    QMenu* menu = nullptr;
    QVERIFY(QTest::qWaitFor([&menu] {
        menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        return menu && menu->isVisible();
    }));
    QCOMPARE(menu->geometry().topLeft(), label->mapToGlobal(at));
    menu->close();
}

void Form1CopyTest::tooltipPairsEachKeyWithItsCopy()
{
    const QStringList lines = result(0)->toolTip().split(u'\n');
    const auto lineOf = [&lines](const QKeySequence& keys) {
        const QString prefix = keys.toString(QKeySequence::NativeText) + u':';
        for (const QString& line : lines)
            if (line.startsWith(prefix))
                return line;
        return QString();
    };
    QVERIFY2(lineOf(copyAllKeys).contains(QStringLiteral("quattro risultati")),
             qPrintable(result(0)->toolTip()));
    QVERIFY2(lineOf(forSpreadsheetKeys).contains(QStringLiteral("foglio di calcolo")),
             qPrintable(result(0)->toolTip()));
}

// The menu has the keyboard while it is open; its entries only name the keys.
void Form1CopyTest::copyKeysDoNothingWhileTheMenuIsOpen()
{
    showWorkedExample();
    QMenu* menu = rightClick(result(1));
    QVERIFY(menu);
    for (const QKeySequence& keys : {copyAllKeys, forSpreadsheetKeys})
        QTest::keySequence(menu, keys);
    QCOMPARE(QApplication::clipboard()->text(), copiedBefore);
    menu->close();
}

void Form1CopyTest::fieldMenuIsInItalian()
{
    const std::unique_ptr<QMenu> menu(
        findControl<QLineEdit>(*m_form, "Text1")->createStandardContextMenu());
    const QStringList texts = entryTexts(*menu);
    const QStringList english{QStringLiteral("Undo"),      QStringLiteral("Redo"),
                              QStringLiteral("Cut"),       QStringLiteral("Copy"),
                              QStringLiteral("Paste"),     QStringLiteral("Delete"),
                              QStringLiteral("Select All")};
    QCOMPARE(texts.size(), english.size());
    for (qsizetype i = 0; i < texts.size(); ++i)
        QVERIFY2(!texts[i].isEmpty() && texts[i] != english[i], qPrintable(texts[i]));
    QCOMPARE(texts[3], QStringLiteral("Copia"));
    QCOMPARE(texts[4], QStringLiteral("Incolla"));
}

void Form1CopyTest::messageBoxKeepsItsOkButton()
{
    QStringList buttons;
    const BoxAnswerer answer([&buttons](QMessageBox& box) {
        for (const QAbstractButton* button : box.buttons())
            buttons << button->text();
        return true;
    });
    m_form->showMessage("Prova");
    QCOMPARE(buttons, QStringList{QStringLiteral("OK")});
}

// As the Windows desktop copies a box, so that the message can be pasted whole.
void Form1CopyTest::ctrlCInABoxCopiesItsTitleAndText()
{
    BoxAnswerer answer([](QMessageBox&) {
        QTest::keySequence(QApplication::focusWidget(), QKeySequence::Copy);
        return true;
    });
    answer.waitsForFocus = true;
    m_form->showMessage("Hai dimenticato di scrivere la parte reale del parametro z11");
    QCOMPARE(QApplication::clipboard()->text(),
             QStringLiteral("---------------------------\n"
                            "Zeltrovan\n"
                            "---------------------------\n"
                            "Hai dimenticato di scrivere la parte reale del parametro z11\n"
                            "---------------------------\n"
                            "OK   \n"
                            "---------------------------\n"));
}

void Form1CopyTest::bothCopiesCarryTheShownValuesAsSylk_data()
{
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("values"); // as few digits as give the shown value back
    QTest::newRow("the worked example")
        << workedExample
        << QStringList{QStringLiteral("26.29"), QStringLiteral("-2.572"), QStringLiteral("163.6"),
                       QStringLiteral("-181.8")};
    QTest::newRow("zero, and exponents far out")
        << QStringList{QStringLiteral("00.00E+00"), QStringLiteral("-99.99E+99"),
                       QStringLiteral("10.00E-05"), QStringLiteral("12.35E+300")}
        << QStringList{QStringLiteral("0"), QStringLiteral("-9.999e+100"), QStringLiteral("1e-04"),
                       QStringLiteral("1.235e+301")};
}

// Under every locale the same table: a spreadsheet reads SYLK with "." as
// its decimal separator, whatever its own language.
void Form1CopyTest::bothCopiesCarryTheShownValuesAsSylk()
{
    QFETCH(QStringList, shown);
    QFETCH(QStringList, values);
    for (int i = 0; i < 4; ++i)
        m_form->setResultText(static_cast<ResultLabel>(i), shown[i].toStdString());
    const QString plain = shown.join(u'\t');
    const QString forSpreadsheet = QString(plain).replace(u'.', QLocale::system().decimalPoint());

    const auto checkCopy = [&](const QString& text, const char* way) {
        const QMimeData* data = QApplication::clipboard()->mimeData();
        QVERIFY2(data, way);
        QCOMPARE(data->text(), text);
        QCOMPARE(sylkRow(data->data(sylkFormat)), values);
    };
    findControl<QLineEdit>(*m_form, "Text3")->setFocus();
    press(copyAllKeys);
    checkCopy(plain, "Ctrl+Shift+C");
    press(forSpreadsheetKeys);
    checkCopy(forSpreadsheet, "Ctrl+Shift+F");
    for (const int entry : {1, 2}) {
        QApplication::clipboard()->setText(copiedBefore);
        QMenu* menu = rightClick(result(0));
        QVERIFY(menu);
        QAction* action = menu->actions().at(entry);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        checkCopy(entry == 1 ? plain : forSpreadsheet, "the menu");
    }
}

void Form1CopyTest::spreadsheetCopyTakesOnlyTheDecimalSeparator()
{
    const QString separator = qEnvironmentVariable("ZELTROVAN_EXPECTED_DECIMAL_SEPARATOR");
    if (separator.isEmpty())
        QSKIP("CTest runs this under each locale, with the separator that locale expects");
    calculateAndAnswerTheBox();
    // The window itself keeps the decimal point.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(result(i)->text(), workedExample[i]);

    const QString forSpreadsheet = QString(workedExampleLine).replace(u'.', separator);
    findControl<QLineEdit>(*m_form, "Text8")->setFocus();
    press(copyAllKeys);
    QCOMPARE(QApplication::clipboard()->text(), workedExampleLine);
    press(forSpreadsheetKeys);
    QCOMPARE(QApplication::clipboard()->text(), forSpreadsheet);

    QApplication::clipboard()->setText(copiedBefore);
    QMenu* menu = rightClick(result(3));
    QVERIFY(menu);
    QAction* entry = menu->actions().at(2);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
    QCOMPARE(QApplication::clipboard()->text(), forSpreadsheet);
}

int main(int argc, char* argv[])
{
    // As the program does at its start; these tests read Qt's Italian texts.
    return runWidgetTest<Form1CopyTest>(argc, argv, [] {
        if (!installItalianQtTexts())
            qFatal("Qt's Italian translation is not installed");
    });
}

#include "form1_copy_test.moc"
