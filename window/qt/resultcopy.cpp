// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/qt/resultcopy.h"

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QShortcut>

#include "window/resultrows.h"
#include "window/texts.h"

namespace {

constexpr QKeyCombination copyAllKeys = Qt::CTRL | Qt::SHIFT | Qt::Key_C;
constexpr QKeyCombination forSpreadsheetKeys = Qt::CTRL | Qt::SHIFT | Qt::Key_F;
// The name under which LibreOffice offers and takes SYLK on the clipboard.
constexpr char sylkFormat[] = "application/x-openoffice-sylk;windows_formatname=\"Sylk\"";

QString keysText(QKeyCombination keys)
{
    return QKeySequence(keys).toString(QKeySequence::NativeText);
}

QString toQString(const std::string& text)
{
    return QString::fromStdString(text);
}

ShownResults shownResults(const std::array<QLabel*, 4>& results)
{
    ShownResults shown;
    for (std::size_t i = 0; i < results.size(); ++i)
        shown[i] = results[i]->text().toStdString();
    return shown;
}

QString shownLine(const std::array<QLabel*, 4>& results)
{
    return toQString(resultsLine(shownResults(results)));
}

QString forSpreadsheet(const QString& line)
{
    return toQString(withDecimalSeparator(line.toStdString(),
                                          QString(QLocale::system().decimalPoint()).toStdString()));
}

// True when it copied.
bool copy(const QString& text)
{
    // An empty copy would wipe out whatever the user had copied before.
    if (text.isEmpty())
        return false;
    QGuiApplication::clipboard()->setText(text);
    return true;
}

// Nothing on the window shows a copy; a screen reader says it.
void announceCopied([[maybe_unused]] const std::array<QLabel*, 4>& results)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(results.front()->window(),
                                       QStringLiteral("Risultati copiati"));
    QAccessible::updateAccessibility(&event);
#endif
}

// Editors and terminals take the plain text; a spreadsheet that knows SYLK
// prefers it, and gets numbers in any language.
bool copyRow(const QString& text, const std::array<QLabel*, 4>& results)
{
    if (text.isEmpty())
        return false;
    auto* data = new QMimeData;
    data->setText(text);
    data->setData(QString::fromLatin1(sylkFormat),
                  QByteArray::fromStdString(sylkTable(shownResults(results))));
    QGuiApplication::clipboard()->setMimeData(data);
    return true;
}

void copyAll(const std::array<QLabel*, 4>& results)
{
    if (copyRow(shownLine(results), results))
        announceCopied(results);
}

void copyForSpreadsheet(const std::array<QLabel*, 4>& results)
{
    if (copyRow(forSpreadsheet(shownLine(results)), results))
        announceCopied(results);
}

void showMenu(QLabel* result, QPoint at, const std::array<QLabel*, 4>& results)
{
    auto* menu = new QMenu(result);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const bool shown = !shownLine(results).isEmpty();

    QAction* one = menu->addAction(QString::fromUtf8(copyOneText), result, [result] {
        copy(result->hasSelectedText() ? result->selectedText() : result->text());
    });
    one->setEnabled(!result->text().isEmpty());
    // The window's shortcuts, listed beside the entries that do the same.
    QAction* all =
        menu->addAction(QString::fromUtf8(copyAllText), result, [results] { copyAll(results); });
    all->setShortcut(copyAllKeys);
    all->setEnabled(shown);
    QAction* spreadsheet = menu->addAction(QString::fromUtf8(copyForSpreadsheetText), result,
                                           [results] { copyForSpreadsheet(results); });
    spreadsheet->setShortcut(forSpreadsheetKeys);
    spreadsheet->setEnabled(shown);

    menu->popup(result->mapToGlobal(at));
}

// True when the event was a double click, which it took.
bool selectsWholeResult(QLabel& result, const QEvent& event)
{
    if (event.type() != QEvent::MouseButtonDblClick)
        return false;
    result.setSelection(0, int(result.text().size()));
    // Where the system has a selection to paste with the middle button, a
    // double click fills it as a drag over the number would.
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard->supportsSelection() && !result.text().isEmpty())
        clipboard->setText(result.text(), QClipboard::Selection);
    return true;
}

class WholeResultSelection final : public QObject {
public:
    explicit WholeResultSelection(QLabel& result) : QObject(&result), m_result(result)
    {
        result.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        return selectsWholeResult(m_result, *event) || QObject::eventFilter(watched, event);
    }

private:
    QLabel& m_result;
};

} // namespace

void addResultCopying(QWidget& window, const std::array<QLabel*, 4>& results)
{
    // Window-wide, so that they work from any control and leave the focus be.
    auto* all = new QShortcut(copyAllKeys, &window, &window, [results] { copyAll(results); });
    all->setContext(Qt::WindowShortcut);
    auto* spreadsheet = new QShortcut(forSpreadsheetKeys, &window, &window,
                                      [results] { copyForSpreadsheet(results); });
    spreadsheet->setContext(Qt::WindowShortcut);

    const QString tip = toQString(resultTooltip(keysText(copyAllKeys).toStdString(),
                                                keysText(forSpreadsheetKeys).toStdString()));
    for (QLabel* result : results) {
        // Selectable with the mouse; the focus a click gives is for Ctrl+C
        // only, Tab still passes the results by.
        result->setTextInteractionFlags(Qt::TextSelectableByMouse);
        result->setFocusPolicy(Qt::ClickFocus);
        result->setToolTip(tip);
        new WholeResultSelection(*result);
        result->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(result, &QWidget::customContextMenuRequested, result,
                         [result, results](QPoint at) { showMenu(result, at, results); });
    }
}
