// SPDX-License-Identifier: GPL-3.0-or-later
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "calculation/solver.h"

namespace {

TEST(ComplexArithmetic, ProductAndQuotientFollowTheTextbookFormulas)
{
    double Reale = 0;
    double Immaginaria = 0;
    prodottocomplessi(3, 5, 450, 660, Reale, Immaginaria);
    EXPECT_EQ(Reale, 3 * 450 - 5 * 660);
    EXPECT_EQ(Immaginaria, 3 * 660 + 5 * 450);

    rapportocomplessi(-1950, 4230, 450, 660, Reale, Immaginaria);
    EXPECT_DOUBLE_EQ(Reale, 3);
    EXPECT_DOUBLE_EQ(Immaginaria, 5);
}

TEST(ComplexArithmetic, DivisionByZeroIsNotGuarded)
{
    double Reale = 0;
    double Immaginaria = 0;
    rapportocomplessi(1, 1, 0, 0, Reale, Immaginaria);
    EXPECT_TRUE(std::isnan(Reale));
    EXPECT_TRUE(std::isnan(Immaginaria));
}

TEST(Solver, LosslessPortsAtTheOriginKeepTheStartingValue)
{
    // With z11 = z22 = 0 every pass sends X back to where it started.
    const ImageImpedances result = solveImageImpedances({0, 0}, {3, 5}, {450, 660}, {0, 0});
    EXPECT_TRUE(result.settled);
    EXPECT_NEAR(result.ZI1.re, -10'000'000.0, 1e-6);
    EXPECT_NEAR(result.ZI1.im, -10'000'000.0, 1e-6);
    EXPECT_NEAR(result.ZI2.re, 0.000114, 5e-7);
    EXPECT_NEAR(result.ZI2.im, 0.000309, 5e-7);
}

TEST(Solver, SymmetricResistiveNetworkHasEqualRealImages)
{
    const ImageImpedances result = solveImageImpedances({100, 0}, {50, 0}, {50, 0}, {100, 0});
    EXPECT_TRUE(result.settled);
    const double expected = std::sqrt(100.0 * 100.0 - 50.0 * 50.0);
    EXPECT_NEAR(result.ZI1.re, expected, 1e-9);
    EXPECT_NEAR(result.ZI2.re, expected, 1e-9);
    EXPECT_NEAR(result.ZI1.im, 0.0, 1e-9);
    EXPECT_NEAR(result.ZI2.im, 0.0, 1e-9);
}

struct UnsettledCase {
    const char* name;
    Complex z11, z12, z21, z22;
};

class UnsettledSolver : public testing::TestWithParam<UnsettledCase> {};

TEST_P(UnsettledSolver, SaysNotSettled)
{
    const UnsettledCase& c = GetParam();
    EXPECT_FALSE(solveImageImpedances(c.z11, c.z12, c.z21, c.z22).settled);
}

const double infinity = HUGE_VAL;

INSTANTIATE_TEST_SUITE_P(
    Cases, UnsettledSolver,
    testing::Values(
        // Real image impedances of a lossless network: the estimates circle.
        UnsettledCase{"lossless_circles", {0, 20}, {0, 60}, {0, 60}, {0, 20}},
        // z11 + X is exactly zero on the first pass.
        UnsettledCase{"zero_divisor", {1e7, 1e7}, {3, 5}, {450, 660}, {115, -80}},
        // c² + d² overflows to infinity, the quotient to zero and then NaN.
        UnsettledCase{"squares_overflow", {1e200, 1e200}, {1e200, 0}, {1e200, 0}, {1e200, 1e200}},
        UnsettledCase{"infinite_input", {infinity, 0}, {3, 5}, {450, 660}, {115, -80}},
        UnsettledCase{"all_zero", {0, 0}, {0, 0}, {0, 0}, {0, 0}}),
    [](const testing::TestParamInfo<UnsettledCase>& info) { return std::string(info.param.name); });

struct ThresholdCase {
    const char* name;
    Complex z11, z12, z21, z22;
    bool settled;
};

class SettlingThreshold : public testing::TestWithParam<ThresholdCase> {};

TEST_P(SettlingThreshold, EachPartOfZI1MustMoveByLessThanAHundredth)
{
    const ThresholdCase& c = GetParam();
    EXPECT_EQ(solveImageImpedances(c.z11, c.z12, c.z21, c.z22).settled, c.settled);
}

// A symmetric network with a little loss settles slowly, so its last pass still
// moves ZI1; the loss is tuned to put that change on either side of 0.01 (the
// values are from tests/reference/image_impedances.py). Turning the network by
// -j moves the change from the imaginary part to the real part, conjugating it
// flips its sign. Each row names the change of the verification pass.
INSTANTIATE_TEST_SUITE_P(
    Networks, SettlingThreshold,
    testing::Values(
        ThresholdCase{
            "Im_moves_minus_0_0088_settled", {0.00137, 20}, {0, 60}, {0, 60}, {0.00137, 20}, true},
        ThresholdCase{"Re_moves_minus_0_0088_settled",
                      {20, -0.00137},
                      {60, 0},
                      {60, 0},
                      {20, -0.00137},
                      true},
        ThresholdCase{"Im_moves_minus_0_0117_not_settled",
                      {0.00133, 20},
                      {0, 60},
                      {0, 60},
                      {0.00133, 20},
                      false},
        ThresholdCase{"Im_moves_plus_0_0117_not_settled",
                      {0.00133, -20},
                      {0, -60},
                      {0, -60},
                      {0.00133, -20},
                      false},
        ThresholdCase{"Re_moves_minus_0_0117_not_settled",
                      {20, -0.00133},
                      {60, 0},
                      {60, 0},
                      {20, -0.00133},
                      false},
        ThresholdCase{"Re_moves_plus_0_0117_not_settled",
                      {-20, -0.00133},
                      {-60, 0},
                      {-60, 0},
                      {-20, -0.00133},
                      false}),
    [](const testing::TestParamInfo<ThresholdCase>& info) { return std::string(info.param.name); });

} // namespace
