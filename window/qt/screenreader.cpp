// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/qt/screenreader.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

namespace {

const QString service = QStringLiteral("org.a11y.Bus");
const QString path = QStringLiteral("/org/a11y/bus");
const QString properties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString status = QStringLiteral("org.a11y.Status");
const QString screenReaderEnabled = QStringLiteral("ScreenReaderEnabled");

// The launcher answers at once; one that is stuck must not leave the question
// open for the whole session.
constexpr int answerTimeout = 3000; // milliseconds

} // namespace

ScreenReaderStatus::ScreenReaderStatus(QObject* parent) : QObject(parent)
{
    // A session bus that was found silent at start is pointed nowhere by
    // then, so this fails at once rather than waits.
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        m_answered = true;
        return;
    }
    // From any sender: naming the service would have Qt look up its owner,
    // and wait for that answer.
    bus.connect(QString(), path, properties, QStringLiteral("PropertiesChanged"), this,
                SLOT(takeChange(QString, QVariantMap, QStringList)));
    ask();
}

void ScreenReaderStatus::ask()
{
    QDBusMessage call =
        QDBusMessage::createMethodCall(service, path, properties, QStringLiteral("Get"));
    call << status << screenReaderEnabled;
    // Asking must not start an accessibility bus that nobody asked for.
    call.setAutoStartService(false);
    auto* watcher = new QDBusPendingCallWatcher(
        QDBusConnection::sessionBus().asyncCall(call, answerTimeout), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher* finished) {
                const QDBusPendingReply<QDBusVariant> reply = *finished;
                if (!reply.isError())
                    m_running = reply.value().variant().toBool();
                m_answered = true;
                finished->deleteLater();
                emit changed();
            });
}

void ScreenReaderStatus::takeChange(const QString& interface, const QVariantMap& values,
                                    const QStringList& invalidated)
{
    if (interface != status)
        return;
    if (const auto value = values.find(screenReaderEnabled); value != values.end()) {
        m_running = value->toBool();
        emit changed();
    } else if (invalidated.contains(screenReaderEnabled)) {
        ask();
    }
}
