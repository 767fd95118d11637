// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <utility>

#include <QAbstractButton>
#include <QApplication>
#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QTimer>

// Answers each message box that opens by clicking its first button, as a user
// pressing OK would, so that no test can hang on a modal box. A test that
// wants a box for itself first says what to do when one shows.
class BoxAnswerer final : public QObject {
public:
    // Runs once for each box, when it first shows; false leaves that box open
    // for now, to be answered at a later look if answering at all.
    std::function<bool(QMessageBox&)> onShown;
    bool answers = true;        // false: leave every box open
    bool waitsForFocus = false; // true: a box counts as shown once it is active

    explicit BoxAnswerer(std::function<bool(QMessageBox&)> shown = {}) : onShown(std::move(shown))
    {
        connect(&m_poll, &QTimer::timeout, this, &BoxAnswerer::lookAtTheOpenBox);
        m_poll.start(5);
    }

    qsizetype seen() const { return m_seen.size(); }

private:
    void lookAtTheOpenBox()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || (waitsForFocus && !box->isActiveWindow()))
            return;
        if (!m_seen.contains(box)) {
            m_seen.append(box);
            if (onShown && !onShown(*box))
                return;
        }
        if (answers)
            box->buttons().front()->click();
    }

    QTimer m_poll;
    QList<QPointer<QMessageBox>> m_seen;
};
