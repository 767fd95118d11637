// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QTest>

// Runs a QtTest class on real widgets, without a display or a desktop unless
// the caller chose a platform. setUp runs once the application exists, before any test.
template <typename Test, typename SetUp> int runWidgetTest(int argc, char* argv[], SetUp setUp)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // Nor the desktop's session bus, where a screen reader that runs
        // would take keypad Enter from the buttons under test.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/dev/null/no-bus");
    }
    QApplication application(argc, argv);
    setUp();
    Test test;
    return QTest::qExec(&test, argc, argv);
}

template <typename Test> int runWidgetTest(int argc, char* argv[])
{
    return runWidgetTest<Test>(argc, argv, [] {});
}
