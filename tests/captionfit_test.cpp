// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "window/captionfit.h"
#include "window/form1layout.h"

namespace {

// A face whose every character is as wide as a share of its size in pixels,
// and leans out of its box by `lean` pixels on either side.
class EvenFace final : public FaceMeasures {
public:
    EvenFace(double widthPerPoint, double lean) : m_widthPerPoint(widthPerPoint), m_lean(lean) {}

    // Points become pixels at 96 pixels and 72 points to the inch: a share of 0.4 at 12 points
    // gives 0.4 * 12 * 96 / 72 = 6.4 pixels a character. The lean is handed on unscaled, so it is
    // the same at any size.
    std::unique_ptr<TextMeasures> at(double pointSize) const override
    {
        return std::make_unique<Measures>(m_widthPerPoint * pointSize * 96 / 72, m_lean);
    }

private:
    class Measures final : public TextMeasures {
    public:
        Measures(double width, double lean) : m_width(width), m_lean(lean) {}
        // The characters are not looked at, so a blank is as wide as a letter and an expected
        // position follows from an index alone.
        double advance(std::string_view, std::size_t length) const override
        {
            return double(length) * m_width;
        }
        // A negative bearing means ink outside the character's box, so a lean of 1.5 comes back as
        // -1.5 on both sides.
        double leftBearing(char) const override { return -m_lean; }
        double rightBearing(char) const override { return -m_lean; }

    private:
        double m_width;
        double m_lean;
    };

    double m_widthPerPoint;
    double m_lean;
};

struct FaceCase {
    const char* name;
    double widthPerPoint;
    double lean;
};

class CaptionFitting : public testing::TestWithParam<FaceCase> {
protected:
    EvenFace face{GetParam().widthPerPoint, GetParam().lean};
};

// Where a size is accepted, each caption with its spacing leaves the subscript
// its gap and ends a pixel before its control; the size chosen is the largest
// accepted, the design's at most.
TEST_P(CaptionFitting, EveryAcceptedSizeMeetsTheRuleAndTheLargestIsChosen)
{
    const SubscriptFit subscripts = fitSubscripts(face);
    ASSERT_LE(subscripts.pointSize, fieldPointSize);
    const auto subscript = face.at(subscripts.pointSize);
    double largestAccepted = 0;
    // Steps of 0.25 are exact in binary, so the size kept here can be compared with EXPECT_EQ
    // below. Sizes rise, so the last one accepted up to captionPointSize is the largest; accepted
    // sizes above it are still held to the rule.
    for (double size = 4; size <= 20; size += 0.25) {
        const std::optional<std::array<int, 12>> spacings =
            captionSpacingsAt(face, size, subscripts);
        if (!spacings)
            continue;
        if (size <= captionPointSize)
            largestAccepted = size;
        const auto main = face.at(size);
        for (std::size_t i = 0; i < captionLayout.size(); ++i) {
            const CaptionLayout& caption = captionLayout[i];
            const std::string_view text = caption.mainText;
            const std::string_view small = caption.subscriptText;
            const double lean = GetParam().lean;
            const double spacing = (*spacings)[i];
            // The gap runs from the first blank to the closing parenthesis. Its start lies before
            // the widened blank and takes no spacing; its end and the text's end lie after it and
            // take the spacing once. Lean narrows the gap from either side.
            const double gapStart = main->advance(text, text.find(' ')) + lean;
            const double gapEnd = main->advance(text, text.find(')')) - lean + spacing;
            const double textEnd = main->advance(text, text.size()) + lean + spacing;
            // Counted from the main text's left edge, as the advances above are, so that the two
            // can be compared.
            const double subscriptStart = px(caption.subscriptLeft) - px(caption.mainBox.left);
            const double subscriptEnd = subscript->advance(small, small.size()) + lean;
            SCOPED_TRACE(std::string(caption.mainName) + " at " + std::to_string(size));
            EXPECT_LE(gapStart, subscriptStart - lean);
            EXPECT_LE(subscriptStart + subscriptEnd, gapEnd);
            EXPECT_LE(subscriptEnd, px(subscriptSize));
            EXPECT_LE(px(caption.mainBox.left) + textEnd, px(caption.controlLeft) - 1);
            EXPECT_LE(textEnd, px(caption.mainBox.width));
        }
    }
    // With no size accepted the loop would have compared nothing, and the dereference in the last
    // line could meet an empty optional.
    ASSERT_GT(largestAccepted, 0);
    const CaptionFit fit = fitCaptions(face, subscripts);
    EXPECT_EQ(fit.pointSize, largestAccepted);
    EXPECT_EQ(fit.wordSpacings, *captionSpacingsAt(face, largestAccepted, subscripts));
}

INSTANTIATE_TEST_SUITE_P(Faces, CaptionFitting,
                         testing::Values(FaceCase{"like_the_design", 0.4, 0},
                                         FaceCase{"narrow", 0.3, 0}, FaceCase{"wide", 0.9, 0},
                                         FaceCase{"italic", 0.4, 1.5}),
                         [](const testing::TestParamInfo<FaceCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(CaptionFit, WideFaceShrinksNarrowFaceWidensItsBlanks)
{
    const EvenFace design(0.4, 0);
    const EvenFace wide(0.9, 0);
    const EvenFace narrow(0.3, 0);
    EXPECT_EQ(fitSubscripts(design).pointSize, fieldPointSize);
    EXPECT_LT(fitSubscripts(wide).pointSize, fieldPointSize);
    EXPECT_EQ(fitCaptions(design, fitSubscripts(design)).pointSize, captionPointSize);
    EXPECT_LT(fitCaptions(wide, fitSubscripts(wide)).pointSize, captionPointSize);
    const CaptionFit narrowFit = fitCaptions(narrow, fitSubscripts(narrow));
    EXPECT_EQ(narrowFit.pointSize, captionPointSize);
    // The size alone would not show that the blanks were widened, so one spacing has to exceed 3.
    EXPECT_GT(*std::max_element(narrowFit.wordSpacings.begin(), narrowFit.wordSpacings.end()), 3);
}

} // namespace
