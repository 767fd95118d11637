// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/qt/messagebox.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QString>

#include "window/form1layout.h"
#include "window/qt/boxcopy.h"

namespace {

// An X server gives each repeat of a held key as a release and a press at the
// same time. Qt flags both as repeats only when the press has already come in
// as it reads the release; otherwise the press looks like a new one. The last
// release tells it apart, whichever window it went to.
class LastRelease final : public QObject {
public:
    using QObject::QObject;

    static bool repeats(const QKeyEvent& press)
    {
        return press.timestamp() != 0 && press.key() == s_key && press.timestamp() == s_time;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyRelease) {
            const auto* key = static_cast<QKeyEvent*>(event);
            s_key = key->key();
            s_time = key->timestamp();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static inline int s_key = 0;
    static inline quint64 s_time = 0;
};

void watchReleases()
{
    QCoreApplication::instance()->installEventFilter(new LastRelease(QCoreApplication::instance()));
}
Q_COREAPP_STARTUP_FUNCTION(watchReleases)

// While the box is open: the presses of a key held since before it opened
// never reach it. A key pressed while it is open repeats as usual.
class HeldKeys final : public QObject {
public:
    explicit HeldKeys(QWidget& box) : m_box(box) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
            return QObject::eventFilter(watched, event);
        const auto* widget = qobject_cast<QWidget*>(watched);
        if (widget == nullptr || widget->window() != &m_box)
            return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool repeat = key->isAutoRepeat() || LastRelease::repeats(*key);
        if (event->type() == QEvent::KeyRelease) {
            if (!repeat)
                m_pressed.remove(key->key());
            return false;
        }
        if (!repeat)
            m_pressed.insert(key->key());
        return !m_pressed.contains(key->key());
    }

private:
    QWidget& m_box;
    QSet<int> m_pressed;
};

} // namespace

void showMessageBox(QWidget* window, std::string_view text)
{
    QMessageBox box(QMessageBox::NoIcon, QLatin1String(applicationTitle),
                    QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())),
                    QMessageBox::NoButton, window);
    // A button of its own rather than Qt's standard one, which would look up a
    // theme icon that the box shows none of, and would follow a translation.
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    addBoxCopying(box);
    HeldKeys held(box);
    QCoreApplication::instance()->installEventFilter(&held);
    box.exec();
}
