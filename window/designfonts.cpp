// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/designfonts.h"

#include <algorithm>
#include <cmath>
#include <cstring>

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

// Sizes are tried in quarter points, from the design's down to this one; a
// face whose letters are too wide even there keeps the smallest.
constexpr double sizeStep = 0.25;
constexpr double smallestPointSize = 4.0;
// Extra width of a caption's run of blanks, in pixels: the stand-in faces
// have narrower blanks than the design's. Qt adds a font's word spacing once
// to each run of blanks, so it moves ")" by exactly that much.
constexpr int designWordSpacing = 3;
// A blank pixel kept between a caption's ")" and the frame of its control.
constexpr int captionMargin = 1;

// How far a character's ink reaches past its advance, on either side: the
// slanted letters of an italic face lean out of their boxes.
qreal overhangLeft(const QFontMetricsF& metrics, QChar character)
{
    return std::max<qreal>(0, -metrics.leftBearing(character));
}

qreal overhangRight(const QFontMetricsF& metrics, QChar character)
{
    return std::max<qreal>(0, -metrics.rightBearing(character));
}

// Where a caption's ink lies, measured in the face without extra word spacing.
struct CaptionMeasures {
    qreal toGap;   // "Re(z": where the gap for the subscript begins
    qreal toParen; // where ")" begins
    qreal whole;
};

CaptionMeasures measure(const QFontMetricsF& metrics, const QString& text)
{
    const int gap = int(text.indexOf(u' '));
    const int paren = int(text.indexOf(u')'));
    return {metrics.horizontalAdvance(text, gap) + overhangRight(metrics, text[gap - 1]),
            metrics.horizontalAdvance(text, paren) - overhangLeft(metrics, text[paren]),
            metrics.horizontalAdvance(text) + overhangRight(metrics, text.back())};
}

// Where a subscript's ink begins before its label's left edge and ends.
struct SubscriptMeasures {
    qreal lead;
    qreal end;
};

SubscriptMeasures measureSubscript(const QFontMetricsF& metrics, const QString& text)
{
    return {overhangLeft(metrics, text.front()),
            metrics.horizontalAdvance(text) + overhangRight(metrics, text.back())};
}

// The word spacing at which the caption's "Re(z" ends before the subscript,
// the subscript before ")", and ")" before the control, all measured from the
// caption's left edge: the design's where it does, else the narrowest that
// opens the gap wide enough; nothing where none does.
std::optional<int> fittedWordSpacing(const CaptionLayout& caption, const CaptionMeasures& text,
                                     const SubscriptMeasures& subscript)
{
    const int left = px(caption.mainBox.left);
    const int subscriptStart = px(caption.subscriptLeft) - left;
    const int room = std::min(px(caption.mainBox.left + caption.mainBox.width),
                              px(caption.controlLeft) - captionMargin) -
                     left;
    const qreal subscriptEnd = subscriptStart + subscript.end;
    const auto opensGap = [&](int spacing) { return subscriptEnd <= text.toParen + spacing; };
    const auto fits = [&](int spacing) {
        return opensGap(spacing) && text.whole + spacing <= room;
    };
    if (text.toGap > subscriptStart - subscript.lead)
        return std::nullopt;
    if (fits(designWordSpacing))
        return designWordSpacing;
    int spacing = std::max(0, int(std::floor(subscriptEnd - text.toParen)));
    while (!opensGap(spacing))
        ++spacing;
    return fits(spacing) ? std::optional<int>(spacing) : std::nullopt;
}

// Captions share their texts; each one is measured once.
template <typename Measure> auto measuredOnce(const char* CaptionLayout::* text, Measure measure)
{
    std::array<decltype(measure(QString())), 12> measures{};
    for (std::size_t i = 0; i < captionLayout.size(); ++i) {
        std::size_t same = 0;
        while (std::strcmp(captionLayout[same].*text, captionLayout[i].*text) != 0)
            ++same;
        measures[i] = same < i ? measures[same] : measure(QLatin1String(captionLayout[i].*text));
    }
    return measures;
}

struct Subscripts {
    QFont font;
    std::array<SubscriptMeasures, 12> measures;
};

// The design's size, or the largest below it at which every subscript fits
// inside its label.
const Subscripts& subscripts()
{
    static const Subscripts fitted = [] {
        for (double size = fieldPointSize;; size -= sizeStep) {
            const QFont font = designFont(size, true);
            const QFontMetricsF metrics(font);
            const std::array<SubscriptMeasures, 12> measures =
                measuredOnce(&CaptionLayout::subscriptText,
                             [&](const QString& text) { return measureSubscript(metrics, text); });
            if (size <= smallestPointSize ||
                std::all_of(measures.begin(), measures.end(),
                            [](const SubscriptMeasures& m) { return m.end <= px(subscriptSize); }))
                return Subscripts{font, measures};
        }
    }();
    return fitted;
}

// Each caption's word spacing at this size, or nothing where one caption does
// not fit.
std::optional<std::array<int, 12>> captionSpacingsAt(double pointSize)
{
    const QFontMetricsF main(designFont(pointSize, true));
    const std::array<CaptionMeasures, 12> measures = measuredOnce(
        &CaptionLayout::mainText, [&](const QString& text) { return measure(main, text); });
    const std::array<SubscriptMeasures, 12>& subscript = subscripts().measures;
    std::array<int, 12> spacings{};
    for (std::size_t i = 0; i < captionLayout.size(); ++i) {
        if (subscript[i].end > px(subscriptSize))
            return std::nullopt;
        const std::optional<int> spacing =
            fittedWordSpacing(captionLayout[i], measures[i], subscript[i]);
        if (!spacing)
            return std::nullopt;
        spacings[i] = *spacing;
    }
    return spacings;
}

std::array<QFont, 12> fontsWithSpacings(double pointSize, const std::array<int, 12>& spacings)
{
    std::array<QFont, 12> fonts;
    for (std::size_t i = 0; i < fonts.size(); ++i) {
        fonts[i] = designFont(pointSize, true);
        fonts[i].setWordSpacing(spacings[i]);
    }
    return fonts;
}

} // namespace

// One look at the installed families, exact names only: asking whether each
// candidate exists would run fontconfig's alias search for every one.
QFont designFont(double pointSize, bool bold)
{
    static const QString family = [] {
        const QStringList installed = QFontDatabase::families();
        for (const char* candidate : {"MS Sans Serif", "Liberation Sans", "Arial"})
            if (installed.contains(QLatin1String(candidate), Qt::CaseInsensitive))
                return QString::fromLatin1(candidate);
        QFont fallback(QStringLiteral("Sans Serif"));
        fallback.setStyleHint(QFont::SansSerif);
        return QFontInfo(fallback).family();
    }();
    QFont font(family);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

QFont subscriptFont()
{
    return subscripts().font;
}

std::optional<std::array<QFont, 12>> captionFontsAt(double pointSize)
{
    const std::optional<std::array<int, 12>> spacings = captionSpacingsAt(pointSize);
    if (!spacings)
        return std::nullopt;
    return fontsWithSpacings(pointSize, *spacings);
}

// A face too wide for the design's size is shrunk, all captions alike, until
// each one fits; a narrow one gets wider blanks. The face stays for the
// program's life, so the search runs once.
std::array<QFont, 12> captionFonts()
{
    static const std::array<QFont, 12> fonts = [] {
        for (double size = captionPointSize; size >= smallestPointSize; size -= sizeStep)
            if (std::optional<std::array<int, 12>> spacings = captionSpacingsAt(size))
                return fontsWithSpacings(size, *spacings);
        return fontsWithSpacings(smallestPointSize, std::array<int, 12>{});
    }();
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
