// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/qt/buttonkeys.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>

#include "window/qt/screenreader.h"

namespace {

// True when the event was one of these keys.
bool pressesOnReturn(QPushButton& button, const QEvent& event, const ScreenReaderStatus& reader)
{
    if (event.type() != QEvent::KeyPress && event.type() != QEvent::KeyRelease)
        return false;
    const auto& key = static_cast<const QKeyEvent&>(event);
    if ((key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter) ||
        (key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    if (key.isAutoRepeat())
        return true;
    if (event.type() == QEvent::KeyPress) {
        if (key.key() != Qt::Key_Enter || !reader.running())
            button.setDown(true);
    } else if (button.isDown()) {
        // Drawn up again before a long calculation starts, as after Space.
        button.setDown(false);
        button.repaint();
        button.click();
    }
    return true;
}

// One for the window's buttons together, so that the desktop is asked once.
const ScreenReaderStatus& windowsScreenReader(QWidget& window)
{
    if (auto* known = window.findChild<ScreenReaderStatus*>(QString(), Qt::FindDirectChildrenOnly))
        return *known;
    return *new ScreenReaderStatus(&window);
}

class ReturnPresses final : public QObject {
public:
    explicit ReturnPresses(QPushButton& button)
        : QObject(&button), m_button(button), m_reader(windowsScreenReader(*button.window()))
    {
        button.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        return pressesOnReturn(m_button, *event, m_reader) || QObject::eventFilter(watched, event);
    }

private:
    QPushButton& m_button;
    const ScreenReaderStatus& m_reader;
};

} // namespace

void pressOnReturn(QPushButton& button)
{
    new ReturnPresses(button);
}
