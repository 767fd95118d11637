// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Whether the desktop says that a screen reader is running: the accessibility
// bus's ScreenReaderEnabled, which a desktop sets when its screen reader is
// switched on. Accessibility alone is not enough: an on-screen keyboard or a
// magnifier turns it on too, and takes none of the screen reader's keys.

#include <QObject>
#include <QStringList>
#include <QVariantMap>

class ScreenReaderStatus final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ScreenReaderStatus)

public:
    // Asks the desktop without waiting for its answer, and follows each change
    // it announces from then on.
    explicit ScreenReaderStatus(QObject* parent);

    // False until the desktop has said otherwise, and where nothing answers.
    bool running() const { return m_running; }
    // Whether the first question has had its answer, or its time is up.
    bool answered() const { return m_answered; }

signals:
    void changed();

private slots:
    void takeChange(const QString& interface, const QVariantMap& values,
                    const QStringList& invalidated);

private:
    void ask();

    bool m_running = false;
    bool m_answered = false;
};
