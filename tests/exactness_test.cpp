// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "calculation/solver.h"

namespace {

// The expected bits come from tests/reference/image_impedances.py, which runs
// the same iteration in Python floats: every operation is rounded on its own
// there, so a build that fuses a multiply and an add disagrees in the last bits.

TEST(Exactness, WorkedExampleIsBitExact)
{
    const ImageImpedances result = solveImageImpedances({15, 2}, {3, 5}, {450, 660}, {115, -80});
    EXPECT_TRUE(result.settled);
    EXPECT_EQ(result.ZI1.re, 0x1.a4b1972b56682p+4);
    EXPECT_EQ(result.ZI1.im, -0x1.492ae41ca9d75p+1);
    EXPECT_EQ(result.ZI2.re, 0x1.47437cf9faeb5p+7);
    EXPECT_EQ(result.ZI2.im, -0x1.6b8776a2b9018p+7);
}

TEST(Exactness, EveryPassRunsEvenWhenSettlingIsSlow)
{
    // Nearly lossless, so the estimate still creeps in the last passes: one
    // pass more or fewer than 100,001 changes these bits.
    const ImageImpedances result = solveImageImpedances({0.003, 20}, {0, 60}, {0, 60}, {0.003, 20});
    EXPECT_TRUE(result.settled);
    EXPECT_EQ(result.ZI1.re, 0x1.c48c6015aca16p+5);
    EXPECT_EQ(result.ZI1.im, 0x1.160e4a8c15eefp-10);
    EXPECT_EQ(result.ZI2.re, 0x1.c48c6004b00e3p+5);
    EXPECT_EQ(result.ZI2.im, 0x1.160c1c27a5b76p-10);
}

TEST(Exactness, SubnormalLossGivesSubnormalResults)
{
    const ImageImpedances result = solveImageImpedances({100, -1e-310}, {50, 0}, {50, 0}, {100, 0});
    EXPECT_TRUE(result.settled);
    EXPECT_EQ(result.ZI1.re, 0x1.5a6900584fbe6p+6);
    EXPECT_EQ(result.ZI1.im, -0x0.012996172a8cbp-1022);
    EXPECT_EQ(result.ZI2.re, 0x1.5a6900584fbe6p+6);
    EXPECT_EQ(result.ZI2.im, -0x0.002a8327e181dp-1022);
}

} // namespace
