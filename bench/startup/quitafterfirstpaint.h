// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <valgrind/callgrind.h>

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

// Ends the event loop once the watched window has been painted and flushed.
// Under callgrind, the count up to that moment is written out by itself, so
// that the teardown does not blur it.
class QuitAfterFirstPaint final : public QObject {
public:
    explicit QuitAfterFirstPaint(QWidget* window) : QObject(window)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            QTimer::singleShot(0, this, [] {
                CALLGRIND_DUMP_STATS_AT("first paint");
                QApplication::exit(0);
            });
        return QObject::eventFilter(watched, event);
    }
};
