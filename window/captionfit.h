// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Fitting the captions to the face that stands in for the design's: each
// caption is a large label whose blanks leave room for a small subscript laid
// over it, and a face with other measures than the design's must still leave
// the subscript its gap and end before the control it captions. The
// arithmetic is here; each toolkit measures its own face.

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>

// Measures of one face at one size and weight, in pixels at 96 dpi. Texts are
// the layout's, ASCII.
class TextMeasures {
public:
    virtual ~TextMeasures() = default;
    // The advance of the first `length` characters of `text`, laid out whole.
    virtual double advance(std::string_view text, std::size_t length) const = 0;
    // Where the character's ink begins after the start of its advance, and
    // ends before its end: negative where it leans out.
    virtual double leftBearing(char character) const = 0;
    virtual double rightBearing(char character) const = 0;
};

// The stand-in face, bold, at any size.
class FaceMeasures {
public:
    virtual ~FaceMeasures() = default;
    virtual std::unique_ptr<TextMeasures> at(double pointSize) const = 0;
};

// Sizes are tried in quarter points, from the design's down to this one; a
// face whose letters are too wide even there keeps the smallest.
constexpr double fittingStep = 0.25;
constexpr double smallestPointSize = 4.0;

// Where a subscript's ink begins before its label's left edge and ends.
struct SubscriptMeasures {
    double lead;
    double end;
};

struct SubscriptFit {
    double pointSize;
    std::array<SubscriptMeasures, 12> measures; // in the order of captionLayout
};

// The subscripts' size: the design's, or the largest below it at which every
// subscript fits inside its label.
SubscriptFit fitSubscripts(const FaceMeasures& face);

// Each caption's extra word spacing, in the order of captionLayout, where
// every caption fits its place at this size with the fitted subscripts; nothing where one does not.
// A caption fits where the ink of "Re(z" ends before its subscript's, the subscript's before that
// of ")", and ")" a blank pixel before the control it captions; its blanks may be widened as far as
// that allows.
std::optional<std::array<int, 12>> captionSpacingsAt(const FaceMeasures& face, double pointSize,
                                                     const SubscriptFit& subscripts);

struct CaptionFit {
    double pointSize;
    std::array<int, 12> wordSpacings;
};

// The largest size, the design's at most, at which every caption fits, with
// its spacings; the smallest size with the face's own blanks where none does.
CaptionFit fitCaptions(const FaceMeasures& face, const SubscriptFit& subscripts);
