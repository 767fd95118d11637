// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/fieldedits.h"

#include <algorithm>

#include <QLineEdit>
#include <QString>
#include <QValidator>

namespace {

constexpr qsizetype maxUndoSteps = 4096;

qsizetype firstLineBreak(const QString& text)
{
    const auto found =
        std::find_if(text.cbegin(), text.cend(), [](QChar c) { return c == u'\n' || c == u'\r'; });
    return found == text.cend() ? -1 : found - text.cbegin();
}

// Qt asks it after every change. When a paste or drop has just brought a line
// break, the cursor stands at the end of what came in, so the first break and
// everything from it to the cursor go. Any break left after the cursor can only
// have come with a text set from the program, which then ends there. Qt sets a
// text cut here afresh, without undo history: undo cannot bring the break back.
class LineBreakCut final : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override
    {
        for (qsizetype at = firstLineBreak(input); at >= 0; at = firstLineBreak(input)) {
            if (at < pos) {
                input.remove(at, pos - at);
                pos = static_cast<int>(at);
            } else {
                input.truncate(at);
            }
        }
        return Acceptable;
    }
};

// Counts the steps Qt adds to the field's undo history: one for each character
// removed (a selection, or what Backspace or Delete took) and one for each
// character inserted.
class UndoBound final : public QObject {
public:
    explicit UndoBound(QLineEdit& field)
        : QObject(&field), m_field(field), m_size(field.text().size())
    {
        // Qt tells of a selection removed by an edit only after the edit's
        // textChanged, so the count still sees the selection it removed.
        connect(&field, &QLineEdit::selectionChanged, this,
                [this] { m_selected = m_field.selectionLength(); });
        connect(&field, &QLineEdit::textChanged, this, [this] { count(); });
    }

private:
    void count()
    {
        const qsizetype size = m_field.text().size();
        const qsizetype grown = size - m_size;
        m_size = size;
        // A text set from the program, or cut at a line break, starts afresh.
        if (!m_field.isUndoAvailable()) {
            m_steps = 0;
            return;
        }
        // Undo and redo walk the steps there are and add none; an edit
        // forgets what redo could have brought back.
        if (m_field.isRedoAvailable())
            return;
        const qsizetype removed = std::max({m_selected, -grown, qsizetype(0)});
        m_steps += removed + (removed + grown);
        if (m_steps <= maxUndoSteps)
            return;
        // Setting the same text drops the history and changes nothing else
        // that the user sees, once the cursor is back in its place.
        m_steps = 0;
        const int cursor = m_field.cursorPosition();
        m_field.setText(m_field.text());
        m_field.setCursorPosition(cursor);
    }

    QLineEdit& m_field;
    qsizetype m_size;
    qsizetype m_selected = 0;
    qsizetype m_steps = 0;
};

} // namespace

void guardFieldEdits(QLineEdit& field)
{
    field.setValidator(new LineBreakCut(&field));
    new UndoBound(field);
}
