// SPDX-License-Identifier: GPL-3.0-or-later
// The manual page against the window. A table says what each key does, where
// it is pressed, with and without a screen reader; the window is checked
// against the table, and the page's KEYS list must list exactly the table's
// keys. What the page names, in the order it names it, must be the window's:
// the controls in Tab's order, the fields in the order a pasted row fills
// them, the texts quoted under ACCESSIBILITY as screen readers hear them, and
// the lines under EXIT STATUS as the program writes them. Nothing is read
// from the page's sentences but these names and quotations, so rewording a
// sentence breaks no check, and no check rests on a sentence's wording.

#include <algorithm>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTest>

#include "tests/boxanswerer.h"
#include "tests/findcontrol.h"
#include "tests/manpage.h"
#include "tests/widgettestmain.h"
#include "window/form1layout.h"
#include "window/qt/form1.h"

namespace {

const QStringList example{QStringLiteral("15"),  QStringLiteral("2"),   QStringLiteral("3"),
                          QStringLiteral("5"),   QStringLiteral("450"), QStringLiteral("660"),
                          QStringLiteral("115"), QStringLiteral("-80")};
const QStringList workedExample{QStringLiteral("26.29E+00"), QStringLiteral("-25.72E-01"),
                                QStringLiteral("16.36E+01"), QStringLiteral("-18.18E+01")};
const QString copiedBefore = QStringLiteral("copied before");

// Where a key is pressed: a field whose text is selected (Text3), a button
// (Azzera, which leaves the program running), or the box that Calcola opens.
// Each time the window shows the worked example's results first.
enum class Place { Field, Button, Box };
constexpr const char* fieldPressed = "Text3";
constexpr const char* buttonPressed = "Command2";

// What a key press did; what it left as it was is as it was.
struct Outcome {
    QString focus = QString::fromLatin1(fieldPressed); // the control that has the focus after
    QStringList fields = example;
    QStringList results = workedExample;
    QString copied; // the clipboard, where it no longer holds what it held
    int clicks = 0; // of the window's buttons
    int boxes = 0;  // opened by the key
};

struct KeyCase {
    const char* name; // of the row
    const char* key;  // as the manual page writes it
    Place place;
    // With one, Qt is told that accessibility is on, as a screen reader's
    // arrival tells it; the row says what the window itself does then.
    bool screenReader;
    QString clipboard; // before the press
    Outcome expected;
};

Outcome copying(const QString& copied)
{
    Outcome outcome;
    outcome.copied = copied;
    return outcome;
}

Outcome onButton(Outcome outcome)
{
    outcome.focus = QString::fromLatin1(buttonPressed);
    return outcome;
}

// Azzera pressed.
Outcome cleared()
{
    Outcome outcome = onButton({});
    outcome.fields = QStringList(8, QString());
    outcome.results = QStringList(4, QString());
    outcome.clicks = 1;
    return outcome;
}

QList<KeyCase> keyCases()
{
    const QString line = workedExample.join(u'\t');
    const QString italianLine = QString(line).replace(u'.', u',');
    const QString row = QStringLiteral("1\t2\t3");
    QStringList spread = example;
    spread[2] = QStringLiteral("1");
    spread[3] = QStringLiteral("2");
    spread[4] = QStringLiteral("3");
    const QString boxCopy = QStringLiteral(
        "---------------------------\nZeltrovan\n---------------------------\n"
        "La verifica ha dato esito positivo, i risultati visualizzati sono affidabili\n"
        "---------------------------\nOK   \n---------------------------\n");
    Outcome spreadOn;
    spreadOn.fields = spread;
    Outcome tabbed;
    tabbed.focus = QStringLiteral("Text4");
    const Outcome nothing;
    Outcome tabbedOnButton = onButton({});
    tabbedOnButton.focus = QStringLiteral("Command3");

    return {
        {"Ctrl+Shift+C in a field", "Ctrl+Shift+C", Place::Field, false, copiedBefore,
         copying(line)},
        {"Ctrl+Shift+C on a button", "Ctrl+Shift+C", Place::Button, false, copiedBefore,
         onButton(copying(line))},
        {"Ctrl+Shift+F in a field", "Ctrl+Shift+F", Place::Field, false, copiedBefore,
         copying(italianLine)},
        {"Ctrl+Shift+F on a button", "Ctrl+Shift+F", Place::Button, false, copiedBefore,
         onButton(copying(italianLine))},
        {"Ctrl+V of a row in a field", "Ctrl+V", Place::Field, false, row, spreadOn},
        {"Ctrl+C in the box", "Ctrl+C", Place::Box, false, copiedBefore, copying(boxCopy)},
        {"Return in a field", "Return", Place::Field, false, copiedBefore, nothing},
        {"Return on a button", "Return", Place::Button, false, copiedBefore, cleared()},
        {"Return on a button, with a screen reader", "Return", Place::Button, true, copiedBefore,
         cleared()},
        {"keypad Enter in a field", "Enter", Place::Field, false, copiedBefore, nothing},
        {"keypad Enter on a button", "Enter", Place::Button, false, copiedBefore, cleared()},
        {"keypad Enter on a button, with a screen reader", "Enter", Place::Button, true,
         copiedBefore, cleared()},
        {"Tab in a field", "Tab", Place::Field, false, copiedBefore, tabbed},
        {"Tab in a field, with a screen reader", "Tab", Place::Field, true, copiedBefore, tabbed},
        {"Tab on a button", "Tab", Place::Button, false, copiedBefore, tabbedOnButton},
    };
}

QKeySequence keyNamed(const QString& name)
{
    return QKeySequence::fromString(name, QKeySequence::PortableText);
}

QString portable(const QKeySequence& keys)
{
    return keys.toString(QKeySequence::PortableText);
}

QStringList texts(const QList<QWidget*>& controls)
{
    QStringList result;
    for (const QWidget* control : controls) {
        if (const auto* field = qobject_cast<const QLineEdit*>(control))
            result << field->text();
        else
            result << static_cast<const QLabel*>(control)->text();
    }
    return result;
}

QList<QWidget*> fieldsOf(const Form1& form)
{
    QList<QWidget*> fields;
    for (const FieldLayout& field : fieldLayout)
        fields << findControl<QLineEdit>(form, field.name);
    return fields;
}

QList<QWidget*> resultsOf(const Form1& form)
{
    QList<QWidget*> results;
    for (const ResultLayout& result : resultLayout)
        results << findControl<QLabel>(form, result.name);
    return results;
}

// Offscreen, a closed box leaves no window active; a window manager would
// give the activation back.
void activate(Form1& form)
{
    form.activateWindow();
    if (!QTest::qWaitForWindowActive(&form))
        qFatal("the window does not become active");
}

Outcome press(const KeyCase& key)
{
    Form1 form;
    form.show();
    activate(form);
    BoxAnswerer answerer;
    findControl<QPushButton>(form, "Command1")->click();
    if (texts(resultsOf(form)) != workedExample)
        qFatal("the worked example shows no results");
    activate(form);

    Outcome outcome;
    for (const ButtonLayout& button : buttonLayout)
        QObject::connect(findControl<QPushButton>(form, button.name), &QPushButton::clicked, &form,
                         [&outcome] { ++outcome.clicks; });
    QApplication::clipboard()->setText(key.clipboard);
    QAccessible::setActive(key.screenReader);

    const QKeyCombination combination = keyNamed(QString::fromLatin1(key.key))[0];
    Qt::KeyboardModifiers modifiers = combination.keyboardModifiers();
    if (combination.key() == Qt::Key_Enter)
        modifiers |= Qt::KeypadModifier; // as the keypad sends it
    const auto send = [&](QWidget* to) { QTest::keyClick(to, combination.key(), modifiers); };
    QWidget* control = nullptr;
    if (key.place == Place::Box) {
        control = findControl<QWidget>(form, fieldPressed);
        control->setFocus();
        answerer.waitsForFocus = true;
        answerer.onShown = [&](QMessageBox&) {
            send(QApplication::focusWidget());
            return true;
        };
        const qsizetype before = answerer.seen();
        findControl<QPushButton>(form, "Command1")->click();
        outcome.boxes = int(answerer.seen() - before) - 1;
        outcome.clicks -= 1; // Calcola's, which opened the box
        activate(form);
    } else {
        control =
            findControl<QWidget>(form, key.place == Place::Field ? fieldPressed : buttonPressed);
        control->setFocus();
        if (auto* field = qobject_cast<QLineEdit*>(control))
            field->selectAll();
        const qsizetype before = answerer.seen();
        send(control);
        QCoreApplication::processEvents();
        outcome.boxes = int(answerer.seen() - before);
    }
    QAccessible::setActive(false);

    outcome.focus =
        QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    outcome.fields = texts(fieldsOf(form));
    outcome.results = texts(resultsOf(form));
    const QString clipboard = QApplication::clipboard()->text();
    if (clipboard != key.clipboard)
        outcome.copied = clipboard;
    return outcome;
}

// The window's controls by the names the page gives them: their object names,
// the buttons' captions, and the captions of the fields and results as they
// read with their subscripts, "Re(z11)".
QHash<QString, QString> controlNames(const Form1& form)
{
    QHash<QString, QString> names;
    for (const FieldLayout& field : fieldLayout)
        names.insert(QString::fromLatin1(field.name), QString::fromLatin1(field.name));
    for (const ButtonLayout& button : buttonLayout) {
        names.insert(QString::fromLatin1(button.name), QString::fromLatin1(button.name));
        names.insert(findControl<QPushButton>(form, button.name)->text(),
                     QString::fromLatin1(button.name));
    }
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    for (const CaptionLayout& caption : captionLayout) {
        const auto* label = findControl<QLabel>(form, caption.mainName);
        QString written = label->text();
        written.replace(blanks, findControl<QLabel>(form, caption.subscriptName)->text());
        if (label->buddy())
            names.insert(written, label->buddy()->objectName());
    }
    return names;
}

// The controls a text names, in the order it names them.
QStringList named(const QString& text, const QHash<QString, QString>& names)
{
    QStringList written = names.keys();
    // The longest first, so that Text10 would not read as Text1.
    std::sort(written.begin(), written.end(),
              [](const QString& a, const QString& b) { return a.size() > b.size(); });
    for (QString& name : written)
        name = QRegularExpression::escape(name);
    const QRegularExpression any(QStringLiteral("(?<!\\w)(%1)(?!\\w)").arg(written.join(u'|')));
    QStringList found;
    for (const QRegularExpressionMatch& m : any.globalMatch(text))
        found << names.value(m.captured(1));
    return found;
}

bool isSubsequence(const QStringList& part, const QStringList& whole)
{
    qsizetype at = 0;
    for (const QString& name : part) {
        at = whole.indexOf(name, at);
        if (at < 0)
            return false;
        ++at;
    }
    return true;
}

bool isField(const QString& name)
{
    return name.startsWith(QLatin1String("Text"));
}

bool isButton(const QString& name)
{
    return name.startsWith(QLatin1String("Command"));
}

} // namespace

class ManPageKeysTest final : public QObject {
    Q_OBJECT

private slots:
    void keysListedAreTheTablesKeys();
    void everyShortcutIsListed();
    void eachKeyDoesWhatTheTableSays_data();
    void eachKeyDoesWhatTheTableSays();
    void numbersInAKeysEntryAreItsCopies();
    void keysNamedUnderAccessibilityAreCheckedWithAScreenReader();
    void controlsAreNamedInTabsOrder();
    void fieldsAreNamedInTheOrderAPastedRowFillsThem();
    void textsQuotedUnderAccessibilityAreHeard();
};

void ManPageKeysTest::keysListedAreTheTablesKeys()
{
    const QList<ManParagraph> entries = manSection(QStringLiteral("KEYS"));
    QVERIFY(!entries.isEmpty());
    QStringList listed;
    for (const ManParagraph& entry : entries) {
        QVERIFY2(!entry.tags.isEmpty(), qPrintable(entry.text));
        QVERIFY2(!entry.text.trimmed().isEmpty(), qPrintable(entry.tags.join(u' ')));
        for (const QString& name : entry.tags) {
            const QKeySequence keys = keyNamed(name);
            QVERIFY2(keys.count() == 1 && keys[0].key() != Qt::Key_unknown,
                     qPrintable(QStringLiteral("not a key: \"%1\"").arg(name)));
            listed << portable(keys);
        }
    }
    QStringList inTable;
    for (const KeyCase& key : keyCases())
        inTable << portable(keyNamed(QString::fromLatin1(key.key)));
    listed.sort();
    listed.removeDuplicates();
    inTable.sort();
    inTable.removeDuplicates();
    QCOMPARE(listed, inTable);
}

void ManPageKeysTest::everyShortcutIsListed()
{
    QStringList listed;
    for (const ManParagraph& entry : manSection(QStringLiteral("KEYS")))
        for (const QString& name : entry.tags)
            listed << portable(keyNamed(name));
    Form1 form;
    QStringList missing;
    for (const QShortcut* shortcut : form.findChildren<QShortcut*>())
        if (!listed.contains(portable(shortcut->key())))
            missing << portable(shortcut->key());
    missing.removeDuplicates();
    QCOMPARE(missing, QStringList());
}

void ManPageKeysTest::eachKeyDoesWhatTheTableSays_data()
{
    QTest::addColumn<int>("row");
    const QList<KeyCase> keys = keyCases();
    for (qsizetype i = 0; i < keys.size(); ++i)
        QTest::newRow(keys[i].name) << int(i);
}

void ManPageKeysTest::eachKeyDoesWhatTheTableSays()
{
    QFETCH(int, row);
    const KeyCase key = keyCases().at(row);
    const Outcome outcome = press(key);
    const Outcome& expected = key.expected;
    QCOMPARE(outcome.focus, expected.focus);
    QCOMPARE(outcome.fields, expected.fields);
    QCOMPARE(outcome.results, expected.results);
    QCOMPARE(outcome.copied, expected.copied);
    QCOMPARE(outcome.clicks, expected.clicks);
    QCOMPARE(outcome.boxes, expected.boxes);
}

// An example number in a key's entry is one that its keys copy.
void ManPageKeysTest::numbersInAKeysEntryAreItsCopies()
{
    static const QRegularExpression number(QStringLiteral("[-+]?\\d+[.,]\\d+E[-+]\\d+"));
    const QList<KeyCase> keys = keyCases();
    for (const ManParagraph& entry : manSection(QStringLiteral("KEYS"))) {
        QStringList copies;
        for (const QString& name : entry.tags)
            for (const KeyCase& key : keys)
                if (keyNamed(QString::fromLatin1(key.key)) == keyNamed(name))
                    copies << key.expected.copied.split(u'\t');
        for (const QRegularExpressionMatch& m : number.globalMatch(entry.text))
            QVERIFY2(copies.contains(m.captured()),
                     qPrintable(QStringLiteral("%1: %2 is not among %3")
                                    .arg(entry.tags.join(u' '), m.captured(), copies.join(u' '))));
    }
}

// A window key that the section names is in the table with a screen reader
// running; a key that does something else then is named there.
void ManPageKeysTest::keysNamedUnderAccessibilityAreCheckedWithAScreenReader()
{
    const QList<ManParagraph> section = manSection(QStringLiteral("ACCESSIBILITY"));
    QVERIFY(!section.isEmpty());
    QString text;
    for (const ManParagraph& paragraph : section)
        text += paragraph.tags.join(u' ') + u' ' + paragraph.text + u' ';
    const QList<KeyCase> keys = keyCases();
    for (const KeyCase& key : keys) {
        const QString name = QString::fromLatin1(key.key);
        const bool namedThere =
            QRegularExpression(
                QStringLiteral("(?<![\\w+])%1(?![\\w+])").arg(QRegularExpression::escape(name)))
                .match(text)
                .hasMatch();
        const auto withReader = std::find_if(keys.begin(), keys.end(), [&](const KeyCase& k) {
            return QLatin1String(k.key) == name && k.place == key.place && k.screenReader;
        });
        if (namedThere)
            QVERIFY2(std::any_of(keys.begin(), keys.end(),
                                 [&](const KeyCase& k) {
                                     return QLatin1String(k.key) == name && k.screenReader;
                                 }),
                     qPrintable(name + QStringLiteral(" has no row with a screen reader")));
        if (!key.screenReader && withReader != keys.end()) {
            const Outcome& alone = key.expected;
            const Outcome& read = withReader->expected;
            const bool differs = alone.focus != read.focus || alone.fields != read.fields ||
                                 alone.results != read.results || alone.copied != read.copied ||
                                 alone.clicks != read.clicks || alone.boxes != read.boxes;
            QVERIFY2(!differs || namedThere,
                     qPrintable(name + QStringLiteral(" acts otherwise with a screen reader")));
        }
    }
}

void ManPageKeysTest::controlsAreNamedInTabsOrder()
{
    Form1 form;
    form.show();
    activate(form);
    QStringList chain;
    QWidget* first = findControl<QWidget>(form, "Text1");
    first->setFocus();
    for (QWidget* at = first; chain.size() < 20;) {
        chain << at->objectName();
        QTest::keyClick(at, Qt::Key_Tab);
        at = QApplication::focusWidget();
        if (at == first)
            break;
    }
    QCOMPARE(chain.size(), 11);
    const QHash<QString, QString> names = controlNames(form);
    int told = 0;
    for (const ManParagraph& paragraph : manPage()) {
        // Where the page speaks of Tab and of fields and buttons together.
        static const QRegularExpression tab(QStringLiteral("(?<![\\w+])Tab(?![\\w+])"));
        const QStringList order = named(paragraph.text, names);
        if (!tab.match(paragraph.text).hasMatch() ||
            std::none_of(order.begin(), order.end(), isField) ||
            std::none_of(order.begin(), order.end(), isButton))
            continue;
        ++told;
        // Runs of fields may be named by their ends; every button is named.
        const QString what =
            QStringLiteral("%1 against %2").arg(order.join(u' '), chain.join(u' '));
        QVERIFY2(isSubsequence(order, chain), qPrintable(what));
        QVERIFY2(order.front() == chain.front() && order.back() == chain.back(), qPrintable(what));
        for (const QString& stop : chain)
            QVERIFY2(!isButton(stop) || order.contains(stop), qPrintable(what));
    }
    QVERIFY2(told > 0, "the page names the controls in Tab's order nowhere");
}

void ManPageKeysTest::fieldsAreNamedInTheOrderAPastedRowFillsThem()
{
    Form1 form;
    form.show();
    activate(form);
    const QList<QWidget*> fields = fieldsOf(form);
    // Two cells pasted into each field: the second one lands in the next.
    QHash<QString, QString> next;
    for (QWidget* field : fields) {
        for (QWidget* each : fields)
            static_cast<QLineEdit*>(each)->setText(QString());
        QApplication::clipboard()->setText(QStringLiteral("a\tb"));
        field->setFocus();
        QTest::keySequence(field, QKeySequence::Paste);
        for (QWidget* each : fields)
            if (static_cast<QLineEdit*>(each)->text() == QLatin1String("b"))
                next.insert(field->objectName(), each->objectName());
    }
    QStringList chain;
    for (QWidget* field : fields)
        if (!next.values().contains(field->objectName()))
            chain << field->objectName();
    QCOMPARE(chain.size(), 1);
    while (next.contains(chain.back()) && chain.size() <= fields.size())
        chain << next.value(chain.back());
    QCOMPARE(chain.size(), fields.size());

    const QHash<QString, QString> names = controlNames(form);
    bool told = false;
    for (const ManParagraph& paragraph : manPage()) {
        for (const QString& text : {paragraph.tags.join(u' '), paragraph.text}) {
            QStringList order = named(text, names);
            order.removeIf([](const QString& name) { return !isField(name); });
            if (order.size() < 2)
                continue;
            const QString what =
                QStringLiteral("%1 against %2").arg(order.join(u' '), chain.join(u' '));
            QVERIFY2(isSubsequence(order, chain), qPrintable(what));
            told = told || (order.front() == chain.front() && order.back() == chain.back());
        }
    }
    QVERIFY2(told, "the page names the fields from the first a row fills to the last nowhere");
}

// Quoted under ACCESSIBILITY: what a screen reader hears of a control, of a
// result with its number after Calcola, or of a copy.
void ManPageKeysTest::textsQuotedUnderAccessibilityAreHeard()
{
    Form1 form;
    form.show();
    activate(form);
    QStringList heard;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    static QStringList announced;
    QAccessible::installUpdateHandler([](QAccessibleEvent* event) {
        if (event->type() == QAccessible::Announcement)
            announced << static_cast<QAccessibleAnnouncementEvent*>(event)->message();
    });
#else
    // Qt tells of announcements from 6.8 on; form1_tests checks this one there.
    heard << QStringLiteral("Risultati copiati");
#endif
    {
        const BoxAnswerer answerer;
        findControl<QPushButton>(form, "Command1")->click();
    }
    activate(form);
    QTest::keySequence(QApplication::focusWidget(), QKeySequence(QStringLiteral("Ctrl+Shift+C")));
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessible::installUpdateHandler(nullptr);
    heard << announced;
#endif
    QHash<QString, QString> numbers; // a result's number by its caption's name
    for (QWidget* result : resultsOf(form))
        for (const QLabel* caption : form.findChildren<QLabel*>())
            if (caption->buddy() == result)
                numbers.insert(caption->accessibleName(), static_cast<QLabel*>(result)->text());
    for (const QWidget* control : form.findChildren<QWidget*>()) {
        const QString name = QAccessible::queryAccessibleInterface(const_cast<QWidget*>(control))
                                 ->text(QAccessible::Name);
        if (name.isEmpty())
            continue;
        heard << name;
        if (numbers.contains(name))
            heard << name + u' ' + numbers.value(name);
    }

    static const QRegularExpression quoted(QStringLiteral("\"([^\"]+)\""));
    int quotes = 0;
    for (const ManParagraph& paragraph : manSection(QStringLiteral("ACCESSIBILITY")))
        for (const QRegularExpressionMatch& m : quoted.globalMatch(paragraph.text)) {
            ++quotes;
            QVERIFY2(
                heard.contains(m.captured(1)),
                qPrintable(QStringLiteral("\"%1\" is not heard in the window").arg(m.captured(1))));
        }
    QVERIFY(quotes > 0);
}

int main(int argc, char* argv[])
{
    // The copies under Italian, as the window's users have them; set before
    // anything asks for the system's locale, which Qt reads once.
    qputenv("LC_ALL", "it_IT.UTF-8");
    return runWidgetTest<ManPageKeysTest>(argc, argv);
}

#include "manpage_keys_test.moc"
