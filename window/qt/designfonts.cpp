// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/qt/designfonts.h"

#include <algorithm>
#include <memory>
#include <string_view>

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "window/captionfit.h"
#include "window/form1layout.h"

namespace {

// Chooses the window's typeface and fits captions and subscripts to its measured widths. The
// fitting functions ask QtFaceMeasures for a size and get back a QtTextMeasures holding the
// metrics of the bold design font at that size. Subscripts are fitted first, since both caption
// searches take that result. The family, the subscript fit and the best caption fonts are kept in
// static locals, so the application object must exist before the first call, and fonts installed
// later go unnoticed.
class QtTextMeasures final : public TextMeasures {
public:
    explicit QtTextMeasures(const QFont& font) : m_metrics(font) {}

    double advance(std::string_view text, std::size_t length) const override
    {
        return m_metrics.horizontalAdvance(toQString(text), int(length));
    }
    double leftBearing(char character) const override
    {
        return m_metrics.leftBearing(QLatin1Char(character));
    }
    double rightBearing(char character) const override
    {
        return m_metrics.rightBearing(QLatin1Char(character));
    }

private:
    static QString toQString(std::string_view text)
    {
        // Latin-1 makes one character of each byte, so a length counted in the view means the same
        // characters in the QString.
        return QString::fromLatin1(text.data(), qsizetype(text.size()));
    }

    QFontMetricsF m_metrics;
};

class QtFaceMeasures final : public FaceMeasures {
public:
    std::unique_ptr<TextMeasures> at(double pointSize) const override
    {
        return std::make_unique<QtTextMeasures>(designFont(pointSize, true));
    }
};

// Measured once: the face stays for the program's life.
const SubscriptFit& subscripts()
{
    static const SubscriptFit fitted = fitSubscripts(QtFaceMeasures());
    return fitted;
}

std::array<QFont, 12> fontsWithSpacings(double pointSize, const std::array<int, 12>& spacings)
{
    std::array<QFont, 12> fonts;
    for (std::size_t i = 0; i < fonts.size(); ++i) {
        fonts[i] = designFont(pointSize, true);
        // Word spacing widens the blanks alone; the letters keep their measured advances.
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
        // The order here decides, not that of the installed list: with both Arial and Liberation
        // Sans present, Liberation Sans is taken.
        for (const char* candidate : {"MS Sans Serif", "Liberation Sans", "Arial"})
            if (installed.contains(QLatin1String(candidate), Qt::CaseInsensitive))
                return QString::fromLatin1(candidate);
        QFont fallback(QStringLiteral("Sans Serif"));
        fallback.setStyleHint(QFont::SansSerif);
        // QFontInfo gives the family actually matched to the generic request, so later fonts name
        // a real face.
        return QFontInfo(fallback).family();
    }();
    QFont font(family);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

QFont subscriptFont()
{
    return designFont(subscripts().pointSize, true);
}

std::optional<std::array<QFont, 12>> captionFontsAt(double pointSize)
{
    // Unlike captionFonts(), this measures afresh on every call; only the subscript fit is reused.
    const std::optional<std::array<int, 12>> spacings =
        captionSpacingsAt(QtFaceMeasures(), pointSize, subscripts());
    if (!spacings)
        return std::nullopt;
    return fontsWithSpacings(pointSize, *spacings);
}

// The search runs once.
std::array<QFont, 12> captionFonts()
{
    static const std::array<QFont, 12> fonts = [] {
        const CaptionFit fit = fitCaptions(QtFaceMeasures(), subscripts());
        return fontsWithSpacings(fit.pointSize, fit.wordSpacings);
    }();
    return fonts;
}

int noteHeight(const QFont& font, const QString& text)
{
    // The width is fixed and the height practically unbounded, so the text wraps as in the note
    // and the rectangle's height is what its lines need.
    const int height = QFontMetrics(font)
                           .boundingRect(QRect(0, 0, px(noteBox.width), QWIDGETSIZE_MAX),
                                         Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text)
                           .height();
    return std::max(px(noteBox.height), height);
}
