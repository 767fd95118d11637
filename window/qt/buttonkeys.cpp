// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/qt/buttonkeys.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>

#include "window/qt/screenreader.h"

namespace {

class ButtonKeys final : public QObject {
public:
    explicit ButtonKeys(QObject* parent)
        : QObject(parent), m_screenReader(new ScreenReaderStatus(this))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        return presses(*static_cast<QPushButton*>(watched), *event) ||
               QObject::eventFilter(watched, event);
    }

private:
    // True when the event was one of these keys.
    bool presses(QPushButton& button, const QEvent& event) const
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
            if (key.key() != Qt::Key_Enter || !m_screenReader->running())
                button.setDown(true);
        } else if (button.isDown()) {
            // Drawn up again before a long calculation starts, as after Space.
            button.setDown(false);
            button.repaint();
            button.click();
        }
        return true;
    }

    ScreenReaderStatus* m_screenReader;
};

} // namespace

void addButtonKeys(std::span<QPushButton* const> buttons)
{
    if (buttons.empty())
        return;
    auto* keys = new ButtonKeys(buttons.front()->parent());
    for (QPushButton* button : buttons)
        button->installEventFilter(keys);
}
