// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/qt/fieldedits.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QString>
#include <QStringView>
#include <QValidator>

#include "window/qt/fieldmenu.h"

namespace {

QString toQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The clipboard's text, asked for once. QClipboard::text() asks for the list
// of formats again for every format it tries, and an owner that never answers
// costs a full wait each time; here it costs one, and then nothing is pasted.
QString clipboardText(QClipboard::Mode mode)
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(mode);
    if (data == nullptr)
        return {};
    const QStringList formats = data->formats();
    for (const QString& format :
         {QStringLiteral("text/plain;charset=utf-8"), QStringLiteral("text/plain")})
        if (formats.contains(format))
            return QString::fromUtf8(data->data(format));
    return {};
}

// Qt joins edits that follow each other into one undo step until the cursor
// moves. A paste is a step of its own, as Qt's own paste makes it, so that
// Ctrl+Z takes back neither more nor less; moving the cursor away and back
// starts a step and changes nothing else.
void startUndoStep(QLineEdit& field)
{
    if (field.text().isEmpty() || field.hasSelectedText())
        return;
    const int cursor = field.cursorPosition();
    field.setCursorPosition(cursor == 0 ? 1 : cursor - 1);
    field.setCursorPosition(cursor);
}

// A break can still come with an input method's commit or a text set from the
// program; Qt sets a text changed here afresh, without undo history. Such a
// commit leaves the cursor at the end of what came in, or inside it: the
// first break and everything from it to the cursor go, and a break after the
// cursor ends the text.
class LineCut final : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override
    {
        const auto isBreak = [](QChar c) { return c == u'\n' || c == u'\r'; };
        for (auto found = std::find_if(input.cbegin(), input.cend(), isBreak);
             found != input.cend(); found = std::find_if(input.cbegin(), input.cend(), isBreak)) {
            const auto at = found - input.cbegin();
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

// Takes every paste into one field, and keeps its undo history from growing
// past maxUndoSteps. Qt keeps one step per character inserted or removed; a
// history that would pass the bound is dropped, but never the step of a paste
// that has just been made.
class FieldGuard final : public QObject {
public:
    explicit FieldGuard(QLineEdit& field)
        : QObject(&field), m_field(field), m_size(field.text().size())
    {
        field.setValidator(new LineCut(&field));
        field.installEventFilter(this);
        // Qt tells of a selection removed by an edit only after the edit's
        // textChanged, so the count still sees the selection it removed.
        connect(&field, &QLineEdit::selectionChanged, this,
                [this] { m_selected = m_field.selectionLength(); });
        connect(&field, &QLineEdit::textChanged, this, [this] { count(); });
    }

    void setFollowing(std::vector<FieldGuard*> following) { m_following = std::move(following); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool paste(const QString& text, std::optional<QPoint> dropPoint = std::nullopt);
    void put(const QString& cell, bool whole);
    void dropHistory();
    void count();

    QLineEdit& m_field;
    std::vector<FieldGuard*> m_following;
    qsizetype m_size;
    qsizetype m_selected = 0;
    qsizetype m_steps = 0;
    bool m_pasting = false;
};

bool FieldGuard::eventFilter(QObject* watched, QEvent* event)
{
    // Only these are looked at: a field being destroyed still sends others.
    const QEvent::Type type = event->type();
    if ((type != QEvent::KeyPress && type != QEvent::MouseButtonRelease &&
         type != QEvent::ContextMenu && type != QEvent::Drop) ||
        m_field.isReadOnly())
        return QObject::eventFilter(watched, event);
    const bool selectionPaste = QGuiApplication::clipboard()->supportsSelection();
    switch (type) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!key->matches(QKeySequence::Paste))
            break;
        // Ctrl+Shift+Insert is X11's paste of the primary selection.
        const bool primary = selectionPaste && key->key() == Qt::Key_Insert &&
                             key->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
        paste(clipboardText(primary ? QClipboard::Selection : QClipboard::Clipboard));
        return true;
    }
    case QEvent::MouseButtonRelease:
        // The press has put the cursor where the button went down.
        if (static_cast<QMouseEvent*>(event)->button() != Qt::MiddleButton || !selectionPaste)
            break;
        m_field.deselect();
        paste(clipboardText(QClipboard::Selection));
        return true;
    case QEvent::ContextMenu:
        showFieldMenu(m_field, static_cast<QContextMenuEvent*>(event)->globalPos(),
                      [this] { paste(clipboardText(QClipboard::Clipboard)); });
        return true;
    case QEvent::Drop: {
        // A drag within the field moves its own text, which Qt does.
        auto* drop = static_cast<QDropEvent*>(event);
        if (drop->source() == &m_field || !drop->mimeData()->hasText())
            break;
        if (paste(drop->mimeData()->text(), drop->position().toPoint()))
            drop->acceptProposedAction();
        else
            drop->ignore();
        // Hides the cursor that followed the drag.
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(&m_field, &leave);
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

// What comes in stands where the selection or the cursor is, or where a drop
// falls; a row fills this field and those after it, each field taking one
// cell as its whole text. A paste that would leave a field too long to be
// shown at once changes nothing.
bool FieldGuard::paste(const QString& text, std::optional<QPoint> dropPoint)
{
    const std::string utf8 = text.toStdString();
    const std::vector<std::string_view> cells = pastedCells(utf8);
    const bool row = cells.size() > 1;
    // Cells beyond the last field are left out, whatever their length.
    const auto landing = std::span(cells).first(std::min(cells.size(), m_following.size() + 1));
    const qsizetype kept =
        m_field.text().size() - (dropPoint ? 0 : qsizetype(m_field.selectedText().size()));
    if (!pasteFits(landing, row ? 0 : std::size_t(kept))) {
        QApplication::beep();
        return false;
    }
    if (dropPoint)
        m_field.setCursorPosition(m_field.cursorPositionAt(*dropPoint));
    put(toQString(cells.front()), row);
    for (std::size_t i = 1; i < landing.size(); ++i)
        m_following[i - 1]->put(toQString(landing[i]), true);
    if (row)
        m_field.end(false);
    return true;
}

void FieldGuard::put(const QString& cell, bool whole)
{
    if (whole && m_field.text() == cell)
        return;
    if (whole)
        m_field.selectAll();
    if (cell.isEmpty() && !m_field.hasSelectedText())
        return;
    if (m_steps + m_field.selectedText().size() + cell.size() > qsizetype(maxUndoSteps))
        dropHistory();
    startUndoStep(m_field);
    m_pasting = true;
    m_field.insert(cell);
    m_pasting = false;
    startUndoStep(m_field);
}

// Setting the same text drops the history and changes nothing else that the
// user sees, once the cursor and the selection are back in their places.
void FieldGuard::dropHistory()
{
    m_steps = 0;
    const int start = m_field.selectionStart();
    const int length = m_field.selectionLength();
    const bool backwards = length > 0 && m_field.cursorPosition() == start;
    const int cursor = m_field.cursorPosition();
    m_field.setText(m_field.text());
    if (length == 0)
        m_field.setCursorPosition(cursor);
    else if (backwards)
        m_field.setSelection(start + length, -length);
    else
        m_field.setSelection(start, length);
}

// Counts the steps Qt adds to the field's undo history: one for each
// character removed (a selection, or what Backspace or Delete took) and one
// for each character inserted.
void FieldGuard::count()
{
    const qsizetype size = m_field.text().size();
    const qsizetype grown = size - m_size;
    m_size = size;
    // A text set from the program, or cut at a line break, starts afresh.
    if (!m_field.isUndoAvailable()) {
        m_steps = 0;
        return;
    }
    // Undo and redo walk the steps there are and add none; an edit forgets
    // what redo could have brought back.
    if (m_field.isRedoAvailable())
        return;
    const qsizetype removed = std::max({m_selected, -grown, qsizetype(0)});
    m_steps += removed + (removed + grown);
    if (m_steps > qsizetype(maxUndoSteps) && !m_pasting)
        dropHistory();
}

} // namespace

void guardFieldEdits(std::span<QLineEdit* const> fields)
{
    std::vector<FieldGuard*> guards;
    for (QLineEdit* field : fields)
        guards.push_back(new FieldGuard(*field));
    for (std::size_t i = 0; i < guards.size(); ++i)
        guards[i]->setFollowing({guards.begin() + std::ptrdiff_t(i) + 1, guards.end()});
}
