// SPDX-License-Identifier: GPL-3.0-or-later
// The manual page's KEYS section against the program's own keys: every
// shortcut a real Form1 has is listed, every key listed does something there,
// and what each entry says a key does is what pressing it in the window does.
// The entries are read for a few plain claims (copies, separated by, an example
// number, does nothing in a field, calculates, presses the button, moves or
// leaves the focus), so that a reworded page is still checked.

#include <algorithm>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QShortcut>
#include <QTest>

#include "tests/boxanswerer.h"
#include "tests/findcontrol.h"
#include "tests/widgettestmain.h"
#include "window/qt/form1.h"

namespace {

struct KeyEntry {
    QStringList keys; // as the page writes them
    QString text;     // what it says of them
};

// A line of roff as it reads: font macros give their arguments, escapes their
// characters. Other requests give nothing.
QString roffText(const QString& line)
{
    QString text = line;
    if (text.startsWith(u'.')) {
        static const QRegularExpression request(QStringLiteral("^\\.(\\S+)\\s*(.*)$"));
        const QRegularExpressionMatch match = request.match(text);
        const QString macro = match.captured(1);
        if (!QStringList{QStringLiteral("B"), QStringLiteral("I"), QStringLiteral("R"),
                         QStringLiteral("BR"), QStringLiteral("RB"), QStringLiteral("BI"),
                         QStringLiteral("IB"), QStringLiteral("IR"), QStringLiteral("RI")}
                 .contains(macro))
            return {};
        static const QRegularExpression argument(QStringLiteral("\"([^\"]*)\"|(\\S+)"));
        QStringList arguments;
        for (const QRegularExpressionMatch& a : argument.globalMatch(match.captured(2)))
            arguments << (a.hasCaptured(1) ? a.captured(1) : a.captured(2));
        // One font alone sets words apart; alternating fonts run together.
        text = arguments.join(macro.size() == 1 ? QStringLiteral(" ") : QString());
    }
    static const QRegularExpression fontChange(QStringLiteral("\\\\f[BIRP]"));
    text.remove(fontChange);
    text.replace(QLatin1String("\\-"), QLatin1String("-"));
    text.replace(QLatin1String("\\&"), QString());
    text.replace(QLatin1String("\\(aq"), QLatin1String("'"));
    text.replace(QLatin1String("\\(dq"), QLatin1String("\""));
    text.replace(QLatin1String("\\e"), QLatin1String("\\"));
    return text;
}

// The tagged paragraphs of the KEYS section; the manual is read once.
const QList<KeyEntry>& keyEntries()
{
    static const QList<KeyEntry> entries = [] {
        QFile page(QStringLiteral(ZELTROVAN_MAN_PAGE));
        if (!page.open(QIODevice::ReadOnly | QIODevice::Text))
            qFatal("cannot read %s", ZELTROVAN_MAN_PAGE);
        QList<KeyEntry> found;
        bool inKeys = false;
        bool tagNext = false;
        for (const QString& line : QString::fromUtf8(page.readAll()).split(u'\n')) {
            if (line.startsWith(QLatin1String(".SH"))) {
                inKeys =
                    roffText(QStringLiteral(".B") + line.mid(3)).trimmed() == QLatin1String("KEYS");
                continue;
            }
            if (!inKeys || line.startsWith(QLatin1String(".\\\"")))
                continue;
            if (line.startsWith(QLatin1String(".TP"))) {
                tagNext = true;
            } else if (tagNext) {
                static const QRegularExpression between(QStringLiteral("\\s*(?:,|\\bor\\b|/)\\s*"));
                found.append({roffText(line).split(between, Qt::SkipEmptyParts), QString()});
                tagNext = false;
            } else if (line.startsWith(QLatin1String(".PP")) ||
                       line.startsWith(QLatin1String(".P ")) || line == QLatin1String(".P")) {
                // A paragraph that is not tagged belongs to no key.
                if (!found.isEmpty() && !found.back().text.isEmpty())
                    found.append({QStringList(), QString()});
            } else if (!found.isEmpty()) {
                found.back().text += roffText(line) + u' ';
            }
        }
        found.removeIf([](const KeyEntry& entry) { return entry.keys.isEmpty(); });
        return found;
    }();
    return entries;
}

QStringList sentences(const QString& text)
{
    static const QRegularExpression end(QStringLiteral("\\.(?:\\s+|$)"));
    return text.split(end, Qt::SkipEmptyParts);
}

bool says(const QString& sentence, const char* pattern)
{
    return QRegularExpression(QLatin1String(pattern), QRegularExpression::CaseInsensitiveOption)
        .match(sentence)
        .hasMatch();
}

// The first language the section names, as in "under Italian"; the run takes
// its locale so that an example in it can be checked.
QLocale::Language languageNamed()
{
    for (const KeyEntry& entry : keyEntries())
        for (int i = QLocale::AnyLanguage + 1; i <= QLocale::LastLanguage; ++i) {
            const auto language = static_cast<QLocale::Language>(i);
            if (language == QLocale::C)
                continue;
            const QString name = QLocale::languageToString(language);
            if (QRegularExpression(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(name)))
                    .match(entry.text)
                    .hasMatch())
                return language;
        }
    return QLocale::AnyLanguage;
}

// What one key press did to a window that shows the worked example's results.
struct Effect {
    bool calculated = false;
    bool clicked = false;
    bool focusMoved = false;
    bool fieldChanged = false;
    QString copied; // empty where the clipboard was left alone

    bool nothing() const
    {
        return !calculated && !clicked && !focusMoved && !fieldChanged && copied.isEmpty();
    }
};

const QString copiedBefore = QStringLiteral("copied before");

Effect pressIn(const QKeySequence& keys, const char* controlName)
{
    Form1 form;
    form.show();
    if (!QTest::qWaitForWindowActive(&form))
        qFatal("the window does not become active");
    const BoxAnswerer answer;
    findControl<QPushButton>(form, "Command1")->click();
    if (findControl<QLabel>(form, "Label13")->text().isEmpty())
        qFatal("the worked example shows no results");
    // Offscreen, a closed box leaves no window active.
    form.activateWindow();
    if (!QTest::qWaitForWindowActive(&form))
        qFatal("the window does not become active again");
    const qsizetype boxesBefore = answer.seen();

    int clicks = 0;
    for (const char* name : {"Command1", "Command2", "Command3"})
        QObject::connect(findControl<QPushButton>(form, name), &QPushButton::clicked, &form,
                         [&clicks] { ++clicks; });
    QStringList fields;
    for (const QLineEdit* field : form.findChildren<QLineEdit*>())
        fields << field->text();
    QApplication::clipboard()->setText(copiedBefore);
    auto* control = findControl<QWidget>(form, controlName);
    control->setFocus();
    // A field's text selected, as a click and a drag would leave it, so that
    // its own copy and cut keys have something to work on.
    if (auto* field = qobject_cast<QLineEdit*>(control))
        field->selectAll();

    QTest::keySequence(control, keys);
    // A button pressed by a key shows itself down for a moment before it clicks.
    QTest::qWait(200);

    Effect effect;
    effect.calculated = answer.seen() > boxesBefore;
    effect.clicked = clicks > 0;
    effect.focusMoved = QApplication::focusWidget() != control;
    QStringList fieldsAfter;
    for (const QLineEdit* field : form.findChildren<QLineEdit*>())
        fieldsAfter << field->text();
    effect.fieldChanged = fieldsAfter != fields;
    const QString clipboard = QApplication::clipboard()->text();
    if (clipboard != copiedBefore)
        effect.copied = clipboard;
    return effect;
}

QString portable(const QKeySequence& keys)
{
    return keys.toString(QKeySequence::PortableText);
}

} // namespace

class ManPageKeysTest final : public QObject {
    Q_OBJECT

private slots:
    void sectionListsKeys();
    void everyShortcutIsListed();
    void eachEntrySaysWhatItsKeysDo_data();
    void eachEntrySaysWhatItsKeysDo();
};

void ManPageKeysTest::sectionListsKeys()
{
    QVERIFY(!keyEntries().isEmpty());
    for (const KeyEntry& entry : keyEntries())
        for (const QString& name : entry.keys) {
            const QKeySequence keys = QKeySequence::fromString(name, QKeySequence::PortableText);
            QVERIFY2(keys.count() == 1 && keys[0].key() != Qt::Key_unknown,
                     qPrintable(QStringLiteral("not a key: \"%1\"").arg(name)));
            QVERIFY2(!entry.text.trimmed().isEmpty(), qPrintable(name));
        }
}

void ManPageKeysTest::everyShortcutIsListed()
{
    QStringList listed;
    for (const KeyEntry& entry : keyEntries())
        for (const QString& name : entry.keys)
            listed << portable(QKeySequence::fromString(name, QKeySequence::PortableText));
    Form1 form;
    QStringList missing;
    for (const QShortcut* shortcut : form.findChildren<QShortcut*>())
        if (!listed.contains(portable(shortcut->key())))
            missing << portable(shortcut->key());
    missing.removeDuplicates();
    QCOMPARE(missing, QStringList());
}

void ManPageKeysTest::eachEntrySaysWhatItsKeysDo_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("text");
    for (const KeyEntry& entry : keyEntries())
        QTest::newRow(qPrintable(entry.keys.join(QLatin1String(", "))))
            << entry.keys << entry.text.simplified();
}

// What an entry says that its keys do, one of them at least; what it says
// they do alike, or do not do, each of them.
void ManPageKeysTest::eachEntrySaysWhatItsKeysDo()
{
    QFETCH(QStringList, keys);
    QFETCH(QString, text);
    QList<Effect> inField;
    QList<Effect> onButton;
    QList<QKeySequence> shortcuts;
    {
        Form1 form;
        for (const QShortcut* shortcut : form.findChildren<QShortcut*>())
            shortcuts << shortcut->key();
    }
    for (const QString& name : keys) {
        const QKeySequence key = QKeySequence::fromString(name, QKeySequence::PortableText);
        inField << pressIn(key, "Text1");
        onButton << pressIn(key, "Command2");
        // A key the window has: one of its shortcuts, one of the editing keys
        // of Qt's fields, or one that does something in a field or on a button.
        bool known =
            shortcuts.contains(key) || !inField.back().nothing() || !onButton.back().nothing();
        for (const QKeySequence::StandardKey editing :
             {QKeySequence::Undo, QKeySequence::Redo, QKeySequence::Cut, QKeySequence::Copy,
              QKeySequence::Paste, QKeySequence::Delete, QKeySequence::SelectAll})
            known = known || QKeySequence::keyBindings(editing).contains(key);
        QVERIFY2(known, qPrintable(QStringLiteral("the window has no key %1").arg(name)));
    }
    const auto any = [&](auto effect) {
        return std::any_of(inField.begin(), inField.end(), effect);
    };
    const auto each = [](const QList<Effect>& effects, auto effect) {
        return std::all_of(effects.begin(), effects.end(), effect);
    };
    QStringList copiedNumbers;
    static const QRegularExpression number(QStringLiteral("[-+]?\\d+[.,]\\d+E[-+]\\d+"));
    for (const Effect& effect : inField)
        for (const QRegularExpressionMatch& n : number.globalMatch(effect.copied))
            copiedNumbers << n.captured();

    for (const QString& sentence : sentences(text)) {
        const QByteArray where = sentence.toUtf8();
        if (says(sentence, "\\bcop(y|ies)\\b") && !says(sentence, "\\bnot\\b|\\bno\\b")) {
            QVERIFY2(any([](const Effect& e) { return !e.copied.isEmpty(); }), where.constData());
        }
        static const QRegularExpression separatedBy(QStringLiteral("separated by (\\w+)"),
                                                    QRegularExpression::CaseInsensitiveOption);
        if (const QRegularExpressionMatch m = separatedBy.match(sentence); m.hasMatch()) {
            static const QHash<QString, QString> separators{
                {QStringLiteral("tabs"), QStringLiteral("\t")},
                {QStringLiteral("commas"), QStringLiteral(",")},
                {QStringLiteral("semicolons"), QStringLiteral(";")},
                {QStringLiteral("spaces"), QStringLiteral(" ")},
                {QStringLiteral("blanks"), QStringLiteral(" ")}};
            const QString separator = separators.value(m.captured(1).toLower());
            QVERIFY2(!separator.isEmpty(), where.constData());
            for (const Effect& effect : inField)
                QVERIFY2(
                    effect.copied.isEmpty() || effect.copied.split(separator).size() == 4,
                    qPrintable(QStringLiteral("%1: copied \"%2\"").arg(sentence, effect.copied)));
        }
        // An example of a copied number must be one of those copied, in the
        // language it is given for.
        for (const QRegularExpressionMatch& example : number.globalMatch(sentence))
            QVERIFY2(
                copiedNumbers.contains(example.captured()),
                qPrintable(QStringLiteral("%1: copied %2 under %3")
                               .arg(sentence, copiedNumbers.join(u' '), QLocale::system().name())));
        if (says(sentence, "\\bfield")) {
            const bool nothing = says(sentence, "\\bnothing\\b");
            QVERIFY2(each(inField, [&](const Effect& e) { return e.nothing() == nothing; }),
                     where.constData());
        }
        if (says(sentence, "calculat|comput") && !says(sentence, "\\bbutton")) {
            QVERIFY2(any([](const Effect& e) { return e.calculated; }), where.constData());
        }
        if (says(sentence, "\\bpress") && says(sentence, "\\bbutton")) {
            QVERIFY2(each(onButton, [](const Effect& e) { return e.clicked; }), where.constData());
        }
        if (says(sentence, "\\bmoves?\\b.*\\bfocus")) {
            QVERIFY2(each(inField, [](const Effect& e) { return e.focusMoved; }),
                     where.constData());
        }
        if (says(sentence, "\\b(leaves|keeps)\\b.*\\bfocus")) {
            const auto stays = [](const Effect& e) { return !e.focusMoved; };
            QVERIFY2(each(inField, stays) && each(onButton, stays), where.constData());
        }
        if (says(sentence, "whichever control|any control")) {
            for (qsizetype i = 0; i < keys.size(); ++i)
                QVERIFY2(onButton[i].copied == inField[i].copied, where.constData());
        }
    }
}

int main(int argc, char* argv[])
{
    // Set before anything asks for the system's locale, which Qt reads once.
    if (const QLocale::Language language = languageNamed(); language != QLocale::AnyLanguage)
        qputenv("LC_ALL", QLocale(language).name().toUtf8() + ".UTF-8");
    return runWidgetTest<ManPageKeysTest>(argc, argv);
}

#include "manpage_keys_test.moc"
