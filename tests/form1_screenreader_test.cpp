// SPDX-License-Identifier: GPL-3.0-or-later
// Keypad Enter on the buttons against what the desktop says of a screen
// reader, on the accessibility bus itself: run under a session with its own
// accessibility bus (tests/program/under_xvfb.sh), which the test tells that a
// screen reader runs, and later that it no longer does, as a desktop would.

#include <memory>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "tests/findcontrol.h"
#include "tests/widgettestmain.h"
#include "window/qt/form1.h"
#include "window/qt/screenreader.h"

namespace {

bool setStatus(const char* property, bool value)
{
    QDBusMessage set = QDBusMessage::createMethodCall(
        QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"));
    set << QStringLiteral("org.a11y.Status") << QString::fromLatin1(property)
        << QVariant::fromValue(QDBusVariant(value));
    return QDBusConnection::sessionBus().call(set).type() == QDBusMessage::ReplyMessage;
}

// What a desktop does as its screen reader is switched on or off.
bool sayScreenReaderRuns(bool runs)
{
    return setStatus("ScreenReaderEnabled", runs);
}

} // namespace

class Form1ScreenReaderTest final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void keypadEnterPressesWithAccessibilityOnButNoScreenReader();
    void aScreenReaderRunningAtStartTakesKeypadEnter_data();
    void aScreenReaderRunningAtStartTakesKeypadEnter();
    void aScreenReaderSwitchedOnAndOffWhileTheWindowIsOpen();

private:
    void openWindow();
    ScreenReaderStatus* status() const { return m_form->findChild<ScreenReaderStatus*>(); }
    int clicksOn(const char* name, int key, int modifiers);

    std::unique_ptr<Form1> m_form;
};

void Form1ScreenReaderTest::initTestCase()
{
    QVERIFY2(sayScreenReaderRuns(false), "the session has an accessibility bus to tell");
    // As an on-screen keyboard or a magnifier leaves it.
    QVERIFY(setStatus("IsEnabled", true));
}

void Form1ScreenReaderTest::cleanup()
{
    m_form.reset();
    QVERIFY(sayScreenReaderRuns(false));
}

void Form1ScreenReaderTest::openWindow()
{
    m_form = std::make_unique<Form1>();
    // With no window manager to give it the focus, the window is only shown.
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    QVERIFY(status());
    QTRY_VERIFY(status()->answered());
}

// The number of clicks that the key, pressed and let go on the focused
// button, has made. The accessibility bridge holds each key until the
// registry has offered it to the screen readers, so a click comes a little later.
int Form1ScreenReaderTest::clicksOn(const char* name, int key, int modifiers)
{
    auto* button = findControl<QPushButton>(*m_form, name);
    button->setFocus();
    QSignalSpy clicked(button, &QAbstractButton::clicked);
    // Calcola's box, which a press would open, is closed rather than waited on.
    QTimer closer;
    connect(&closer, &QTimer::timeout, &closer, [] {
        if (QWidget* box = QApplication::activeModalWidget())
            box->close();
    });
    closer.start(10);
    QTest::keyClick(button, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    clicked.wait(500);
    QTest::qWait(100);
    return int(clicked.size());
}

// An on-screen keyboard or a magnifier turns accessibility on and takes no keys.
void Form1ScreenReaderTest::keypadEnterPressesWithAccessibilityOnButNoScreenReader()
{
    openWindow();
    QVERIFY(QAccessible::isActive());
    QVERIFY(!status()->running());
    QCOMPARE(clicksOn("Command2", Qt::Key_Enter, Qt::KeypadModifier), 1);
    QCOMPARE(findControl<QLineEdit>(*m_form, "Text1")->text(), QString());
}

void Form1ScreenReaderTest::aScreenReaderRunningAtStartTakesKeypadEnter_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("clicks");
    for (const char* name : {"Command1", "Command2", "Command3"})
        QTest::addRow("keypad Enter on %s presses nothing", name)
            << QString::fromLatin1(name) << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 0;
    QTest::newRow("Return still presses")
        << QStringLiteral("Command2") << int(Qt::Key_Return) << int(Qt::NoModifier) << 1;
    QTest::newRow("Space still presses")
        << QStringLiteral("Command2") << int(Qt::Key_Space) << int(Qt::NoModifier) << 1;
}

void Form1ScreenReaderTest::aScreenReaderRunningAtStartTakesKeypadEnter()
{
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, clicks);
    QVERIFY(sayScreenReaderRuns(true));
    openWindow();
    QVERIFY(status()->running());
    QCOMPARE(clicksOn(qPrintable(button), key, modifiers), clicks);
    QVERIFY(!findControl<QPushButton>(*m_form, qPrintable(button))->isDown());
}

void Form1ScreenReaderTest::aScreenReaderSwitchedOnAndOffWhileTheWindowIsOpen()
{
    openWindow();
    QSignalSpy changed(status(), &ScreenReaderStatus::changed);
    QVERIFY(sayScreenReaderRuns(true));
    QTRY_VERIFY(status()->running());
    QCOMPARE(clicksOn("Command2", Qt::Key_Enter, Qt::KeypadModifier), 0);
    QCOMPARE(findControl<QLineEdit>(*m_form, "Text1")->text(), QStringLiteral("15"));
    QVERIFY(sayScreenReaderRuns(false));
    QTRY_VERIFY(!status()->running());
    QCOMPARE(clicksOn("Command2", Qt::Key_Enter, Qt::KeypadModifier), 1);
    QCOMPARE(findControl<QLineEdit>(*m_form, "Text1")->text(), QString());
    QCOMPARE(changed.size(), 2);
}

int main(int argc, char* argv[])
{
    return runWidgetTest<Form1ScreenReaderTest>(argc, argv);
}

#include "form1_screenreader_test.moc"
