// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/qt/fieldedits.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QString>
#include <QStringView>
#include <QValidator>

#include "window/pasterules.h"
#include "window/qt/accessibility.h"

namespace {

constexpr qsizetype maxUndoSteps = 4096;

qsizetype firstLineBreak(QStringView text)
{
    const auto found =
        std::find_if(text.cbegin(), text.cend(), [](QChar c) { return c == u'\n' || c == u'\r'; });
    return found == text.cend() ? -1 : found - text.cbegin();
}

// Qt asks it after every change. A paste or a drop keeps its first line and
// loses the blanks around it, which the right-aligned field would hide; one
// holding tabs is a row of cells, which fill this field and those after it,
// each field taking one cell as its whole text. Typing is left as typed.
// Qt sets a text changed here afresh, without undo history: undo cannot bring
// a break or a tab back.
class PasteCut final : public QValidator {
public:
    PasteCut(QLineEdit& field, std::span<QLineEdit* const> following)
        : QValidator(&field), m_field(field), m_following(following.begin(), following.end()),
          m_size(field.text().size()), m_cursor(field.cursorPosition())
    {
        field.installEventFilter(this);
        // Qt tells of these only after it has asked the validator, which so
        // sees the field as it was before the edit.
        connect(&field, &QLineEdit::textChanged, this,
                [this](const QString& text) { m_size = text.size(); });
        connect(&field, &QLineEdit::cursorPositionChanged, this,
                [this](int, int cursor) { m_cursor = cursor; });
        connect(&field, &QLineEdit::selectionChanged, this, [this] {
            m_selectionStart = m_field.selectionStart();
            m_selected = m_field.selectionLength();
        });
    }

    State validate(QString& input, int& pos) const override
    {
        // A text set from the program leaves no undo step.
        if (!m_typing && m_field.isUndoAvailable())
            takePaste(input, pos);
        cutAtLineBreaks(input, pos);
        return Acceptable;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Keys other than paste, and an input method's commits, are typing;
        // the queries that follow a commit are not input at all.
        switch (event->type()) {
        case QEvent::InputMethod:
            m_typing = true;
            break;
        case QEvent::KeyPress:
            m_typing = !static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste);
            break;
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::ContextMenu:
        case QEvent::Drop:
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            m_typing = false;
            break;
        default:
            break;
        }
        return QValidator::eventFilter(watched, event);
    }

private:
    // What has just come in stands where the selection or the cursor was.
    void takePaste(QString& input, int& pos) const
    {
        const qsizetype start = m_selected > 0 ? m_selectionStart : m_cursor;
        const qsizetype length = input.size() - (m_size - m_selected);
        if (length <= 0 || start < 0 || start + length > input.size())
            return;
        const std::string pasted = QStringView(input).mid(start, length).toUtf8().toStdString();
        const std::vector<std::string_view> cells = pastedCells(pasted);
        if (cells.size() > 1) {
            fillRow(cells, input);
            pos = static_cast<int>(input.size());
            return;
        }
        const QString cell = toQString(cells.front());
        if (cell.size() == length)
            return;
        QString joined = input.left(start);
        joined.append(cell).append(QStringView(input).mid(start + length));
        input = joined;
        pos = static_cast<int>(start + cell.size());
    }

    static QString toQString(std::string_view text)
    {
        return QString::fromUtf8(text.data(), qsizetype(text.size()));
    }

    void fillRow(const std::vector<std::string_view>& cells, QString& input) const
    {
        for (std::size_t i = 1; i < cells.size() && i <= m_following.size(); ++i)
            m_following[i - 1]->setText(toQString(cells[i]));
        input = toQString(cells.front());
        announceRowPasted(m_field, std::min(cells.size(), m_following.size() + 1));
    }

    // A break still there came with typing, which leaves the cursor at the
    // end of what came in, or with a text set from the program: the first
    // break and everything from it to the cursor go, and a break after the
    // cursor ends the text.
    static void cutAtLineBreaks(QString& input, int& pos)
    {
        for (qsizetype at = firstLineBreak(input); at >= 0; at = firstLineBreak(input)) {
            if (at < pos) {
                input.remove(at, pos - at);
                pos = static_cast<int>(at);
            } else {
                input.truncate(at);
            }
        }
    }

    QLineEdit& m_field;
    std::vector<QLineEdit*> m_following;
    qsizetype m_size;
    qsizetype m_cursor;
    qsizetype m_selectionStart = -1;
    qsizetype m_selected = 0;
    bool m_typing = false;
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

void guardFieldEdits(std::span<QLineEdit* const> fields)
{
    for (std::size_t i = 0; i < fields.size(); ++i) {
        fields[i]->setValidator(new PasteCut(*fields[i], fields.subspan(i + 1)));
        new UndoBound(*fields[i]);
    }
}
