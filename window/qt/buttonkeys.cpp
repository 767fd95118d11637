// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/qt/buttonkeys.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>

namespace {

// True when the event was one of these keys.
bool pressesOnReturn(QPushButton& button, const QEvent& event)
{
    if (event.type() != QEvent::KeyPress && event.type() != QEvent::KeyRelease)
        return false;
    const auto& key = static_cast<const QKeyEvent&>(event);
    // Keypad Enter arrives with KeypadModifier set, so that bit is masked out; Ctrl+Return or
    // Shift+Return is left to the button's own handling.
    if ((key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter) ||
        (key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    if (key.isAutoRepeat())
        return true;
    // The down state links the two halves: a release whose press went elsewhere finds the button
    // up and clicks nothing.
    if (event.type() == QEvent::KeyPress) {
        button.setDown(true);
    } else if (button.isDown()) {
        // Drawn up again before a long calculation starts, as after Space.
        button.setDown(false);
        // repaint() draws at once, whereas update() would wait for an event loop that the click's
        // handlers may hold up.
        button.repaint();
        button.click();
    }
    return true;
}

// Parented to the button, so the filter is deleted with it.
class ReturnPresses final : public QObject {
public:
    explicit ReturnPresses(QPushButton& button) : QObject(&button), m_button(button)
    {
        button.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        return pressesOnReturn(m_button, *event) || QObject::eventFilter(watched, event);
    }

private:
    QPushButton& m_button;
};

} // namespace

void pressOnReturn(QPushButton& button)
{
    new ReturnPresses(button);
}
