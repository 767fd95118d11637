// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/resultcopy.h"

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
#include <QStringList>

namespace {

constexpr QKeyCombination copyAllKeys = Qt::CTRL | Qt::SHIFT | Qt::Key_C;
constexpr QKeyCombination forSpreadsheetKeys = Qt::CTRL | Qt::SHIFT | Qt::Key_F;
// The name under which LibreOffice offers and takes SYLK on the clipboard.
constexpr char sylkFormat[] = "application/x-openoffice-sylk;windows_formatname=\"Sylk\"";

QString keysText(QKeyCombination keys)
{
    return QKeySequence(keys).toString(QKeySequence::NativeText);
}

// The texts exactly as shown, Re ZI1, Im ZI1, Re ZI2, Im ZI2; nothing when
// no result is on display.
QString resultsLine(const std::array<QLabel*, 4>& results)
{
    QStringList texts;
    bool shown = false;
    for (const QLabel* result : results) {
        texts << result->text();
        shown = shown || !result->text().isEmpty();
    }
    return shown ? texts.join(u'\t') : QString();
}

// A spreadsheet in the user's language reads "26.29E+00" as text where its
// decimal separator is not ".". Only that separator changes: the digits and
// the exponent stay as shown, and no grouping is added.
QString forSpreadsheet(QString line)
{
    return line.replace(u'.', QLocale::system().decimalPoint());
}

// The same row as SYLK, which spreadsheets read with "." as the decimal
// separator whatever their language: each cell holds the value of the text
// shown, in as few digits as give it back, so "26.29E+00" is 26.29.
QByteArray sylk(const std::array<QLabel*, 4>& results)
{
    QByteArray table = "ID;PZeltrovan\r\n";
    for (std::size_t i = 0; i < results.size(); ++i) {
        bool number = false;
        const double value = results[i]->text().toDouble(&number);
        if (!number)
            continue;
        table += "C;Y1;X" + QByteArray::number(i + 1) + ";K" +
                 QByteArray::number(value, 'g', QLocale::FloatingPointShortest) + "\r\n";
    }
    return table + "E\r\n";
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
    data->setData(QString::fromLatin1(sylkFormat), sylk(results));
    QGuiApplication::clipboard()->setMimeData(data);
    return true;
}

void copyAll(const std::array<QLabel*, 4>& results)
{
    if (copyRow(resultsLine(results), results))
        announceCopied(results);
}

void copyForSpreadsheet(const std::array<QLabel*, 4>& results)
{
    if (copyRow(forSpreadsheet(resultsLine(results)), results))
        announceCopied(results);
}

void showMenu(QLabel* result, QPoint at, const std::array<QLabel*, 4>& results)
{
    auto* menu = new QMenu(result);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const bool shown = !resultsLine(results).isEmpty();

    QAction* one = menu->addAction(QStringLiteral("Copia"), result, [result] {
        copy(result->hasSelectedText() ? result->selectedText() : result->text());
    });
    one->setEnabled(!result->text().isEmpty());
    // The window's shortcuts, listed beside the entries that do the same.
    QAction* all = menu->addAction(QStringLiteral("Copia tutti i risultati"), result,
                                   [results] { copyAll(results); });
    all->setShortcut(copyAllKeys);
    all->setEnabled(shown);
    QAction* spreadsheet = menu->addAction(QStringLiteral("Copia per il foglio di calcolo"), result,
                                           [results] { copyForSpreadsheet(results); });
    spreadsheet->setShortcut(forSpreadsheetKeys);
    spreadsheet->setEnabled(shown);

    menu->popup(result->mapToGlobal(at));
}

} // namespace

void addResultCopying(QWidget& window, const std::array<QLabel*, 4>& results)
{
    // Window-wide, so that they work from any control and leave the focus be.
    auto* all = new QShortcut(copyAllKeys, &window, &window, [results] { copyAll(results); });
    all->setContext(Qt::WindowShortcut);
    auto* spreadsheet = new QShortcut(forSpreadsheetKeys, &window, &window,
                                      [results] { copyForSpreadsheet(results); });
    spreadsheet->setContext(Qt::WindowShortcut);

    const QString tip = QStringLiteral("Doppio clic: seleziona il numero.\n"
                                       "Tasto destro: menu per copiare.\n"
                                       "%1: copia i quattro risultati.\n"
                                       "%2: li copia per il foglio di calcolo, con il "
                                       "separatore decimale del sistema.")
                            .arg(keysText(copyAllKeys), keysText(forSpreadsheetKeys));
    for (QLabel* result : results) {
        // Selectable with the mouse; the focus a click gives is for Ctrl+C
        // only, Tab still passes the results by.
        result->setTextInteractionFlags(Qt::TextSelectableByMouse);
        result->setFocusPolicy(Qt::ClickFocus);
        result->setToolTip(tip);
        result->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(result, &QWidget::customContextMenuRequested, result,
                         [result, results](QPoint at) { showMenu(result, at, results); });
    }
}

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
