// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "tests/widgettestmain.h"
#include "window/qt/messagebox.h"

namespace {

void sendKey(QWidget* to, QEvent::Type type, quint64 time, bool autoRepeat)
{
    QKeyEvent key(type, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), autoRepeat);
    key.setTimestamp(time);
    QApplication::sendEvent(to, &key);
}

} // namespace

// Return held since before the box opened: the X server repeats it as a
// release and a press at the same time, which Qt flags as repeats only when
// it sees the press coming as it reads the release.
class MessageBoxTest final : public QObject {
    Q_OBJECT

private slots:
    void onlyANewPressClosesTheBox_data();
    void onlyANewPressClosesTheBox();
};

void MessageBoxTest::onlyANewPressClosesTheBox_data()
{
    QTest::addColumn<bool>("flagged"); // as a repeat, by Qt
    QTest::addColumn<quint64>("pressedAt");
    QTest::addColumn<bool>("closes");
    const quint64 releasedAt = 5000;
    QTest::newRow("a repeat Qt flagged") << true << releasedAt << false;
    QTest::newRow("a repeat Qt missed: at the time of the release") << false << releasedAt << false;
    QTest::newRow("a repeat Qt flagged, later") << true << releasedAt + 40 << false;
    QTest::newRow("a press after the box opened") << false << releasedAt + 40 << true;
}

void MessageBoxTest::onlyANewPressClosesTheBox()
{
    QFETCH(bool, flagged);
    QFETCH(quint64, pressedAt);
    QFETCH(bool, closes);
    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The release that pressed the button which opened the box.
    sendKey(&window, QEvent::KeyRelease, 5000, false);

    bool answered = false;
    bool closed = false;
    QTimer answer;
    connect(&answer, &QTimer::timeout, &answer, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || answered)
            return;
        answered = true;
        sendKey(box->focusWidget(), QEvent::KeyPress, pressedAt, flagged);
        closed = !box->isVisible();
        if (!closed)
            box->buttons().front()->click();
    });
    answer.start(5);
    showMessageBox(&window, "Prova");
    QVERIFY(answered);
    QCOMPARE(closed, closes);
}

int main(int argc, char* argv[])
{
    return runWidgetTest<MessageBoxTest>(argc, argv);
}

#include "messagebox_test.moc"
