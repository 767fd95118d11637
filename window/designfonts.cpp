// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/designfonts.h"

#include <algorithm>

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "window/form1layout.h"

namespace {

constexpr double smallestCaptionPointSize = 8.25;
// Extra width of a run of blanks, in pixels: the stand-in faces have narrower
// blanks than the design's.
constexpr int designWordSpacing = 3;
constexpr int widestWordSpacing = 12;
// A blank pixel kept between a caption's ")" and the frame of its control.
constexpr int captionMargin = 1;

// Whether the subscript sits in the gap between "z" and ")" and the caption
// ends before the control it captions, measured from the caption's left edge.
bool captionFits(const CaptionLayout& caption, const QFont& mainFont, const QFont& subscriptFont)
{
    const QFontMetricsF main(mainFont);
    const QString text = QLatin1String(caption.mainText);
    const qreal gapStart = main.horizontalAdvance(text, int(text.indexOf(u' ')));
    const qreal gapEnd = main.horizontalAdvance(text, int(text.indexOf(u')')));
    const qreal subscriptWidth =
        QFontMetricsF(subscriptFont).horizontalAdvance(QLatin1String(caption.subscriptText));
    const int left = px(caption.mainBox.left);
    const int subscriptStart = px(caption.subscriptLeft) - left;
    const int room = std::min(px(caption.mainBox.left + caption.mainBox.width),
                              px(caption.controlLeft) - captionMargin) -
                     left;
    return gapStart <= subscriptStart && subscriptStart + subscriptWidth <= gapEnd &&
           subscriptWidth <= px(subscriptSize) && main.horizontalAdvance(text) <= room;
}

// The design's blanks where the subscript fits with them, else the narrowest
// blanks that make room for it; nothing where no width of blank does.
std::optional<QFont> fittedCaptionFont(const CaptionLayout& caption, double pointSize,
                                       const QFont& subscriptFont)
{
    QFont font = designFont(pointSize, true);
    font.setWordSpacing(designWordSpacing);
    if (captionFits(caption, font, subscriptFont))
        return font;
    for (int spacing = 0; spacing <= widestWordSpacing; ++spacing) {
        font.setWordSpacing(spacing);
        if (captionFits(caption, font, subscriptFont))
            return font;
    }
    return std::nullopt;
}

} // namespace

// Asking only for a family that is installed spares fontconfig a search for
// substitutes at every start.
QFont designFont(double pointSize, bool bold)
{
    static const QString family = [] {
        const QStringList candidates{QStringLiteral("MS Sans Serif"),
                                     QStringLiteral("Liberation Sans"), QStringLiteral("Arial")};
        for (const QString& candidate : candidates)
            if (QFontDatabase::hasFamily(candidate))
                return candidate;
        QFont fallback(QStringLiteral("Sans Serif"));
        fallback.setStyleHint(QFont::SansSerif);
        return QFontInfo(fallback).family();
    }();
    QFont font(family);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

std::optional<std::array<QFont, 12>> captionFontsAt(double pointSize)
{
    const QFont subscriptFont = designFont(fieldPointSize, true);
    std::array<QFont, 12> fonts;
    for (std::size_t i = 0; i < captionLayout.size(); ++i) {
        const std::optional<QFont> font =
            fittedCaptionFont(captionLayout[i], pointSize, subscriptFont);
        if (!font)
            return std::nullopt;
        fonts[i] = *font;
    }
    return fonts;
}

// A wider stand-in is shrunk, all captions alike, until each one fits.
std::array<QFont, 12> captionFonts()
{
    for (double size = captionPointSize; size > smallestCaptionPointSize; size -= 0.25)
        if (std::optional<std::array<QFont, 12>> fonts = captionFontsAt(size))
            return *fonts;
    // Nothing fits: the smallest size, each caption as well fitted as it goes.
    const QFont subscriptFont = designFont(fieldPointSize, true);
    std::array<QFont, 12> fonts;
    for (std::size_t i = 0; i < captionLayout.size(); ++i)
        fonts[i] = fittedCaptionFont(captionLayout[i], smallestCaptionPointSize, subscriptFont)
                       .value_or(designFont(smallestCaptionPointSize, true));
    return fonts;
}

int noteHeight(const QFont& font, const QString& text)
{
    const int height = QFontMetrics(font)
                           .boundingRect(QRect(0, 0, px(noteBox.width), QWIDGETSIZE_MAX),
                                         Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text)
                           .height();
    return std::max(px(noteBox.height), height);
}
