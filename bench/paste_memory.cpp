// SPDX-License-Identifier: GPL-3.0-or-later
// Resident memory over six rounds of "paste the longest text a field takes
// into Text1, then clear it": three cleared with Azzera, three with Ctrl+A and
// Backspace; then a field's fullest undo history; then pastes refused for
// their length, a mebibyte and ten.
// Real key presses and clicks on real widgets, on the offscreen platform. What
// counts is the growth after the first round: memory that each paste keeps.

#include <cstdio>
#include <fstream>
#include <string>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "window/pasterules.h"
#include "window/qt/form1.h"

namespace {

double residentMegabytes()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6)) / 1000.0; // kB
    return -1;
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    Form1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 1;
    auto* field = form.findChild<QLineEdit*>(QStringLiteral("Text1"));
    auto* azzera = form.findChild<QPushButton*>(QStringLiteral("Command2"));
    const auto longest = qsizetype(pasteBound);
    QApplication::clipboard()->setText(QString(longest, u'7'));

    std::printf("start: %.1f MB\n", residentMegabytes());
    double afterFirst = 0;
    for (int round = 1; round <= 6; ++round) {
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        QApplication::processEvents();
        const bool pasted = field->text().size() == longest;
        const bool withAzzera = round <= 3;
        if (withAzzera) {
            QTest::mouseClick(azzera, Qt::LeftButton);
        } else {
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(field, Qt::Key_Backspace);
        }
        QApplication::processEvents();
        if (!pasted || !field->text().isEmpty()) {
            std::fprintf(stderr, "round %d: the paste or the clearing did not happen\n", round);
            return 1;
        }
        const double now = residentMegabytes();
        if (round == 1)
            afterFirst = now;
        std::printf("round %d (%s): %.1f MB, %+.1f MB since round 1\n", round,
                    withAzzera ? "Azzera" : "Ctrl+A, Backspace", now, now - afterFirst);
    }

    // The fullest history a field keeps: two of the longest pastes, each
    // deleted again, four times the bound in steps.
    QApplication::clipboard()->setText(QString(longest, u'7'));
    const double beforeHistory = residentMegabytes();
    for (int round = 0; round < 2; ++round) {
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Backspace);
    }
    QApplication::processEvents();
    std::printf("a full undo history in Text1: %.1f MB, %+.1f MB\n", residentMegabytes(),
                residentMegabytes() - beforeHistory);
    QTest::mouseClick(azzera, Qt::LeftButton);

    for (const int mebibytes : {1, 10}) {
        QApplication::clipboard()->setText(QString(mebibytes << 20, u'7'));
        const double before = residentMegabytes();
        for (int round = 0; round < 3; ++round) {
            QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
            QApplication::processEvents();
        }
        if (!field->text().isEmpty()) {
            std::fprintf(stderr, "%d MiB: the paste was taken\n", mebibytes);
            return 1;
        }
        std::printf("%d MiB refused three times: %.1f MB, %+.1f MB\n", mebibytes,
                    residentMegabytes(), residentMegabytes() - before);
    }
    return 0;
}
