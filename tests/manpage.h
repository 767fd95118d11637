// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFile>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

// The manual page as its reader sees it, paragraph by paragraph: the
// heading it is under, the tag of a tagged paragraph split into its names
// ("Return, Enter"), its text, and the lines it shows as they are (.nf).
struct ManParagraph {
    // Empty for a paragraph that comes before the first .SH.
    QString section;
    QStringList tags;
    QString text;
    QStringList verbatim;
};

// A line of roff as it reads: font macros give their arguments, escapes their
// characters. Other requests give nothing.
inline QString roffText(const QString& line)
{
    QString text = line;
    if (text.startsWith(u'.')) {
        // A line that doesn't match, such as a lone dot, leaves the macro name empty and so gives
        // nothing.
        static const QRegularExpression request(QStringLiteral("^\\.(\\S+)\\s*(.*)$"));
        const QRegularExpressionMatch match = request.match(text);
        const QString macro = match.captured(1);
        if (!QStringList{QStringLiteral("B"), QStringLiteral("I"), QStringLiteral("R"),
                         QStringLiteral("BR"), QStringLiteral("RB"), QStringLiteral("BI"),
                         QStringLiteral("IB"), QStringLiteral("IR"), QStringLiteral("RI"),
                         QStringLiteral("SH")}
                 .contains(macro))
            return {};
        // Quotes keep blanks inside one argument: .BR Return ", " Enter has three, which run
        // together as "Return, Enter".
        static const QRegularExpression argument(QStringLiteral("\"([^\"]*)\"|(\\S+)"));
        QStringList arguments;
        for (const QRegularExpressionMatch& a : argument.globalMatch(match.captured(2)))
            arguments << (a.hasCaptured(1) ? a.captured(1) : a.captured(2));
        // One font alone sets words apart; alternating fonts run together.
        text = arguments.join(
            macro.size() == 1 || macro == QLatin1String("SH") ? QStringLiteral(" ") : QString());
    }
    static const QRegularExpression fontChange(QStringLiteral("\\\\f[BIRP]"));
    text.remove(fontChange);
    text.replace(QLatin1String("\\-"), QLatin1String("-"));
    text.replace(QLatin1String("\\&"), QString());
    text.replace(QLatin1String("\\(aq"), QLatin1String("'"));
    text.replace(QLatin1String("\\(dq"), QLatin1String("\""));
    // Last, because the backslash it makes must not start another escape: \efB has to read as \fB,
    // not vanish as a font change.
    text.replace(QLatin1String("\\e"), QLatin1String("\\"));
    return text;
}

// The page's paragraphs, read once.
inline const QList<ManParagraph>& manPage()
{
    // The lambda runs on the first call only; later calls return the same list.
    static const QList<ManParagraph> paragraphs = [] {
        QFile page(QStringLiteral(ZELTROVAN_MAN_PAGE));
        if (!page.open(QIODevice::ReadOnly | QIODevice::Text))
            qFatal("cannot read %s", ZELTROVAN_MAN_PAGE);
        QList<ManParagraph> found;
        QString section;
        bool tagNext = false;
        bool asIs = false;
        // Takes the heading as it stands at the call, so section must be set before a heading's
        // first paragraph is started.
        const auto startParagraph = [&] { found.append({section, {}, {}, {}}); };
        for (const QString& line : QString::fromUtf8(page.readAll()).split(u'\n')) {
            if (line.startsWith(QLatin1String(".\\\"")))
                continue;
            if (line.startsWith(QLatin1String(".SH"))) {
                section = roffText(line).trimmed();
                // Text may follow a heading without .PP, so a paragraph is opened for it at once.
                startParagraph();
            } else if (line == QLatin1String(".nf")) {
                asIs = true;
            } else if (line == QLatin1String(".fi")) {
                asIs = false;
            } else if (asIs) {
                // Blank lines are kept here, unlike in running text.
                if (!found.isEmpty())
                    found.back().verbatim << roffText(line);
            } else if (line.startsWith(QLatin1String(".TP"))) {
                startParagraph();
                // The tag is on the line after .TP, so the next line that reaches the tagNext
                // branch is split into names and kept out of the text.
                tagNext = true;
            } else if (tagNext) {
                static const QRegularExpression between(QStringLiteral("\\s*[,/]\\s*"));
                found.back().tags = roffText(line).split(between, Qt::SkipEmptyParts);
                tagNext = false;
            } else if (line == QLatin1String(".PP") || line == QLatin1String(".P")) {
                startParagraph();
            } else if (!found.isEmpty()) {
                const QString text = roffText(line);
                // The blank keeps the last word of one source line apart from the first of the
                // next.
                if (!text.isEmpty())
                    found.back().text += text + u' ';
            }
        }
        for (ManParagraph& paragraph : found)
            paragraph.text = paragraph.text.simplified();
        // A heading followed directly by .TP or .PP leaves an empty paragraph, dropped here. Texts
        // are simplified first, so one of blanks alone counts as empty.
        found.removeIf([](const ManParagraph& p) {
            return p.tags.isEmpty() && p.text.isEmpty() && p.verbatim.isEmpty();
        });
        return found;
    }();
    return paragraphs;
}

// The paragraphs under that heading.
inline QList<ManParagraph> manSection(const QString& heading)
{
    // The heading must match exactly, case included; one the page lacks gives an empty list.
    QList<ManParagraph> paragraphs;
    for (const ManParagraph& paragraph : manPage())
        if (paragraph.section == heading)
            paragraphs << paragraph;
    return paragraphs;
}
