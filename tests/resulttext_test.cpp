// SPDX-License-Identifier: GPL-3.0-or-later
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "calculation/resulttext.h"

namespace {

// One row of the table. The name becomes part of the test's name, so GoogleTest needs it unique
// and made of letters, digits and underscores; an empty text means the value is not shown.
struct FormatCase {
    const char* name;
    double value;
    const char* text;
};

class ResultText : public testing::TestWithParam<FormatCase> {};

// The number before the E lies from 10 up to just under 100, so the exponent is one less than in
// usual scientific notation: 163.63 is 1.6363E+02 there and 16.36E+01 here.
TEST_P(ResultText, HasTwoIntegerDigitsTwoDecimalsAndAPoint)
{
    EXPECT_EQ(resultText(GetParam().value), GetParam().text);
}

// The rows sit where the form could break. 99.994 rounds to 99.99 and keeps its exponent, but
// 99.996 rounds to 100.00, one digit too many, and so becomes 10.00E+01.
INSTANTIATE_TEST_SUITE_P(
    Values, ResultText,
    testing::Values(
        FormatCase{"real_part_of_ZI1", 26.293357056891644, "26.29E+00"},
        FormatCase{"negative_small", -2.5716214313467227, "-25.72E-01"},
        FormatCase{"hundreds", 163.631812869911, "16.36E+01"},
        FormatCase{"negative_hundreds", -181.76457699306843, "-18.18E+01"},
        FormatCase{"ten_thousandths", 0.000114, "11.40E-05"},
        FormatCase{"starting_value", -10'000'000.0, "-10.00E+06"},
        FormatCase{"ten_is_the_lower_end", 10.0, "10.00E+00"}, FormatCase{"one", 1.0, "10.00E-01"},
        FormatCase{"just_below_a_hundred", 99.994, "99.99E+00"},
        FormatCase{"carry_past_a_hundred_moves_the_exponent", 99.996, "10.00E+01"},
        FormatCase{"negative_carry", -0.99996, "-10.00E-01"}, FormatCase{"zero", 0.0, "00.00E+00"},
        FormatCase{"negative_zero_has_no_sign", -0.0, "00.00E+00"},
        FormatCase{"two_digit_exponent_at_the_edge", 1e100, "10.00E+99"},
        FormatCase{"three_digit_exponent", 1e101, "10.00E+100"},
        FormatCase{"largest_double", std::numeric_limits<double>::max(), "17.98E+307"},
        FormatCase{"smallest_normal", std::numeric_limits<double>::min(), "22.25E-309"},
        FormatCase{"smallest_subnormal", std::numeric_limits<double>::denorm_min(), "49.41E-325"},
        FormatCase{"infinity_is_not_shown", std::numeric_limits<double>::infinity(), ""},
        FormatCase{"nan_is_not_shown", std::numeric_limits<double>::quiet_NaN(), ""}),
    [](const testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

} // namespace
