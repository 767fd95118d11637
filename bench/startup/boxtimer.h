// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <vector>

#include <valgrind/callgrind.h>

#include <QAbstractButton>
#include <QApplication>
#include <QByteArray>
#include <QEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QWidget>

// Counts, under callgrind, what a press of the calculate button costs until
// its message box has been painted: once on the first press, once on a later
// one, and once more with eight mebibytes pasted into a field. Each count is
// written out under its own name; the press and the box's answer lie outside.
class BoxTimer final : public QObject {
public:
    BoxTimer(QWidget* window, QAbstractButton* calculate, QLineEdit* field)
        : QObject(window), m_window(window), m_calculate(calculate), m_field(field)
    {
        QApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        if (watched == m_window && !m_started) {
            m_started = true;
            QTimer::singleShot(0, this, [this] { press(); });
        } else if (qobject_cast<QMessageBox*>(watched) && m_boxOpen) {
            m_boxOpen = false;
            QTimer::singleShot(0, this, [this, box = static_cast<QMessageBox*>(watched)] {
                CALLGRIND_DUMP_STATS_AT(rounds[m_round].constData());
                box->accept();
                if (++m_round < rounds.size())
                    QTimer::singleShot(0, this, [this] { press(); });
                else
                    QApplication::exit(0);
            });
        }
        return false;
    }

private:
    void press()
    {
        if (m_round == 2) {
            m_field->setText(QString(8 << 20, u'7'));
            QApplication::processEvents();
        }
        m_boxOpen = true;
        CALLGRIND_ZERO_STATS;
        m_calculate->click();
    }

    const std::vector<QByteArray> rounds{"first box", "later box", "box after 8 MiB"};
    QWidget* m_window;
    QAbstractButton* m_calculate;
    QLineEdit* m_field;
    std::size_t m_round = 0;
    bool m_started = false;
    bool m_boxOpen = false;
};
