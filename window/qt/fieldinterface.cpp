// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/qt/fieldinterface.h"

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>
#include <QValidator>

namespace {

// Presents a QLineEdit to assistive technology as a value, as readable text and as editable text,
// through one object that carries all three interfaces. A caller reaches the text and editing
// sides through interface_cast, and their calls read the widget through field() each time, so no
// copy of the text, cursor or selection can fall out of step. Edits go back through the field's
// own setters. The boundary queries resolve the cursor offset in atCursor, then leave the search
// to Qt's defaults. All of it is built only for Qt before 6.8.
class FieldInterface final : public QAccessibleWidget,
                             public QAccessibleTextInterface,
                             public QAccessibleEditableTextInterface {
public:
    explicit FieldInterface(QLineEdit* field) : QAccessibleWidget(field, QAccessible::EditableText)
    {
        // Named by its normalized signature, parentheses included. Objects connected to it count
        // as controlled by the field.
        addControllingSignal(QStringLiteral("returnPressed()"));
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The result is a void*, so the cast must pick the base here: each base lies at its own
        // address inside the object, and a plain this would be read as the wrong interface.
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return field().text();
        return QAccessibleWidget::text(kind);
    }

    void setText(QAccessible::Text kind, const QString& text) override
    {
        if (kind != QAccessible::Value) {
            QAccessibleWidget::setText(kind, text);
            return;
        }
        // The validator takes the text by reference and may rewrite it, so the copy it has
        // approved is what gets set.
        QString checked = text;
        int position = 0;
        // Intermediate is refused as well as Invalid, and the field then keeps its old text.
        // Without a validator any text passes.
        if (const QValidator* validator = field().validator();
            validator && validator->validate(checked, position) != QValidator::Acceptable)
            return;
        field().setText(checked);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        state.readOnly = field().isReadOnly();
        state.selectableText = true;
        return state;
    }

    // A field has no attributes of its own, so all its text is one run.
    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return QString();
    }

    // Lengths and offsets count UTF-16 units, as QString does, so a character outside the basic
    // plane takes two.
    int characterCount() const override { return int(field().text().size()); }
    int cursorPosition() const override { return field().cursorPosition(); }
    void setCursorPosition(int position) override { field().setCursorPosition(position); }

    QString text(int startOffset, int endOffset) const override
    {
        // A length of -1 means "to the end" to mid(), so without this text(3, 2) would return
        // everything from 3 on.
        if (startOffset > endOffset)
            return QString();
        return field().text().mid(startOffset, endOffset - startOffset);
    }

    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                             int* endOffset) const override
    {
        return QAccessibleTextInterface::textBeforeOffset(atCursor(offset), boundary, startOffset,
                                                          endOffset);
    }

    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                            int* endOffset) const override
    {
        return QAccessibleTextInterface::textAfterOffset(atCursor(offset), boundary, startOffset,
                                                         endOffset);
    }

    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                         int* endOffset) const override
    {
        return QAccessibleTextInterface::textAtOffset(atCursor(offset), boundary, startOffset,
                                                      endOffset);
    }

    int selectionCount() const override { return field().hasSelectedText() ? 1 : 0; }

    void selection(int index, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        // With nothing selected, selectionStart() would give -1; the caller gets the zeros set
        // above instead.
        if (index != 0 || !field().hasSelectedText())
            return;
        *startOffset = field().selectionStart();
        *endOffset = field().selectionEnd();
    }

    void addSelection(int startOffset, int endOffset) override
    {
        // A field holds a single selection, so adding one replaces it.
        setSelection(0, startOffset, endOffset);
    }

    void setSelection(int index, int startOffset, int endOffset) override
    {
        // The field wants a start and a length: offsets 2 and 5 become setSelection(2, 3).
        if (index == 0)
            field().setSelection(startOffset, endOffset - startOffset);
    }

    void removeSelection(int index) override
    {
        if (index == 0)
            field().deselect();
    }

    QRect characterRect(int offset) const override;

    int offsetAtPoint(const QPoint& point) const override
    {
        // The point comes in screen coordinates, the reverse of what characterRect returns.
        return field().cursorPositionAt(field().mapFromGlobal(point));
    }

    void scrollToSubstring(int startIndex, int endIndex) override
    {
        // A field scrolls to keep its cursor in view, so the cursor itself has to move. The start
        // comes last and is where it rests; a selection is lost on the way.
        field().setCursorPosition(endIndex);
        field().setCursorPosition(startIndex);
    }

    void deleteText(int startOffset, int endOffset) override
    {
        // Setting the whole text again also clears the undo history and puts the cursor at the
        // end. Offsets 1 and 3 on "12345" leave "145".
        field().setText(field().text().remove(startOffset, endOffset - startOffset));
    }

    void insertText(int offset, const QString& text) override
    {
        field().setText(field().text().insert(offset, text));
    }

    void replaceText(int startOffset, int endOffset, const QString& text) override
    {
        // One setText, so listeners hear of one change and never see the text with the old part
        // gone and the new one still to come.
        field().setText(field().text().replace(startOffset, endOffset - startOffset, text));
    }

private:
    // The cast holds because the constructor takes nothing but a QLineEdit.
    QLineEdit& field() const { return *static_cast<QLineEdit*>(widget()); }

    // -2 stands for the cursor's place.
    int atCursor(int offset) const { return offset == -2 ? cursorPosition() : offset; }
};

// Qt keeps where each character is drawn to itself; the field says which
// cursor place lies nearest a point, and that place moves on at the middle of
// each character. So the middle of the character is found where the place
// moves past it, and the character spans its own width around that.
QRect FieldInterface::characterRect(int offset) const
{
    const QString character = text(offset, offset + 1);
    if (character.isEmpty())
        return QRect();
    QLineEdit& edit = field();
    const int y = edit.height() / 2;
    int low = 0;
    int high = edit.width();
    // The search below needs the crossing between its two ends: a place no further than offset at
    // low, and one beyond it at high.
    if (edit.cursorPositionAt({high, y}) <= offset || edit.cursorPositionAt({low, y}) > offset)
        return QRect(); // scrolled out of sight
    // Each step keeps that rule and halves the gap. With the crossing at 60 in a width of 200,
    // high drops to 100, low rises to 50, high drops to 75, and so on until low is 59 and high is
    // 60.
    while (high - low > 1) {
        const int middle = (low + high) / 2;
        (edit.cursorPositionAt({middle, y}) > offset ? high : low) = middle;
    }
    const QFontMetrics metrics(edit.font());
    const int width = metrics.horizontalAdvance(character);
    // With high at 60 and a width of 9, the left edge is 60 - 4 = 56.
    const QRect drawn(high - width / 2, (edit.height() - metrics.height()) / 2, width,
                      metrics.height());
    return drawn.translated(edit.mapToGlobal(QPoint(0, 0)));
}

} // namespace

// Makes a new object on each call and keeps no hold on it, so it is the caller's to manage. The
// field must not be null.
QAccessibleInterface* createFieldInterface(QLineEdit* field)
{
    return new FieldInterface(field);
}

#endif
