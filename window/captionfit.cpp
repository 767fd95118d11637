// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/captionfit.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "window/form1layout.h"

namespace {

// Extra width of a caption's run of blanks, in pixels: the stand-in faces
// have narrower blanks than the design's. The toolkits add a font's word
// spacing once to each run of blanks, so it moves ")" by exactly that much.
constexpr int designWordSpacing = 3;
// A blank pixel kept between a caption's ")" and the frame of its control.
constexpr int captionMargin = 1;

// How far a character's ink reaches past its advance, on either side: the
// slanted letters of an italic face lean out of their boxes.
double overhangLeft(const TextMeasures& metrics, char character)
{
    return std::max(0.0, -metrics.leftBearing(character));
}

double overhangRight(const TextMeasures& metrics, char character)
{
    return std::max(0.0, -metrics.rightBearing(character));
}

// Where a caption's ink lies, measured in the face without extra word spacing.
struct CaptionMeasures {
    double toGap;   // "Re(z": where the gap for the subscript begins
    double toParen; // where ")" begins
    double whole;
};

CaptionMeasures measureCaption(const TextMeasures& metrics, std::string_view text)
{
    const std::size_t gap = text.find(' ');
    const std::size_t paren = text.find(')');
    return {metrics.advance(text, gap) + overhangRight(metrics, text[gap - 1]),
            metrics.advance(text, paren) - overhangLeft(metrics, text[paren]),
            metrics.advance(text, text.size()) + overhangRight(metrics, text.back())};
}

SubscriptMeasures measureSubscript(const TextMeasures& metrics, std::string_view text)
{
    return {overhangLeft(metrics, text.front()),
            metrics.advance(text, text.size()) + overhangRight(metrics, text.back())};
}

// Captions share their texts; each one is measured once.
template <typename Measure> auto measuredOnce(const char* CaptionLayout::* text, Measure measure)
{
    std::array<decltype(measure(std::string_view())), 12> measures{};
    for (std::size_t i = 0; i < captionLayout.size(); ++i) {
        std::size_t same = 0;
        while (std::strcmp(captionLayout[same].*text, captionLayout[i].*text) != 0)
            ++same;
        measures[i] = same < i ? measures[same] : measure(captionLayout[i].*text);
    }
    return measures;
}

std::array<SubscriptMeasures, 12> subscriptMeasures(const FaceMeasures& face, double pointSize)
{
    const std::unique_ptr<TextMeasures> metrics = face.at(pointSize);
    return measuredOnce(&CaptionLayout::subscriptText,
                        [&](std::string_view text) { return measureSubscript(*metrics, text); });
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
    const double subscriptEnd = subscriptStart + subscript.end;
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

} // namespace

SubscriptFit fitSubscripts(const FaceMeasures& face)
{
    for (double size = fieldPointSize;; size -= fittingStep) {
        const std::array<SubscriptMeasures, 12> measures = subscriptMeasures(face, size);
        if (size <= smallestPointSize ||
            std::all_of(measures.begin(), measures.end(),
                        [](const SubscriptMeasures& m) { return m.end <= px(subscriptSize); }))
            return {size, measures};
    }
}

std::optional<std::array<int, 12>> captionSpacingsAt(const FaceMeasures& face, double pointSize,
                                                     const SubscriptFit& subscripts)
{
    const std::unique_ptr<TextMeasures> main = face.at(pointSize);
    const std::array<CaptionMeasures, 12> measures =
        measuredOnce(&CaptionLayout::mainText,
                     [&](std::string_view text) { return measureCaption(*main, text); });
    const std::array<SubscriptMeasures, 12>& subscript = subscripts.measures;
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

// A face too wide for the design's size is shrunk, all captions alike, until
// each one fits; a narrow one gets wider blanks.
CaptionFit fitCaptions(const FaceMeasures& face, const SubscriptFit& subscripts)
{
    for (double size = captionPointSize; size >= smallestPointSize; size -= fittingStep)
        if (std::optional<std::array<int, 12>> spacings = captionSpacingsAt(face, size, subscripts))
            return {size, *spacings};
    return {smallestPointSize, {}};
}
