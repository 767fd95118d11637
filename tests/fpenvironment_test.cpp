// SPDX-License-Identifier: GPL-3.0-or-later
// The calculation in a disturbed floating-point environment: upward rounding,
// and subnormals flushed to zero where the processor can do that.
#include <array>
#include <cfenv>
#include <string>

#include <gtest/gtest.h>

#include "calculation/calculate.h"
#include "calculation/solver.h"
#include "tests/fpdisturbance.h"
#include "tests/recordingwindow.h"

namespace {

class DisturbedEnvironment : public testing::Test {
protected:
    void SetUp() override
    {
        std::fegetenv(&before_);
        disturbFloatingPoint();
    }
    void TearDown() override { std::fesetenv(&before_); }

private:
    std::fenv_t before_;
};

// Keeps the fixture honest: the disturbance must really change arithmetic, or
// the tests beside this one prove nothing.
TEST_F(DisturbedEnvironment, ChangesArithmetic)
{
    volatile double one = 1.0;
    volatile double three = 3.0;
    EXPECT_EQ(one / three, 0x1.5555555555556p-2) << "not rounding upward";
    if (canFlushSubnormals) {
        volatile double smallestNormal = 0x1p-1022;
        volatile double half = 0.5;
        EXPECT_EQ(smallestNormal * half, 0.0) << "subnormals not flushed";
    }
}

TEST_F(DisturbedEnvironment, CalculationLeavesTheCallersStateAsItWas)
{
    const FloatingPointState before = floatingPointState();
    RecordingWindow window;
    calculate(window);
    EXPECT_EQ(floatingPointState(), before);
    solveImageImpedances({0, 20}, {0, 60}, {0, 60}, {0, 20});
    EXPECT_EQ(floatingPointState(), before);
}

// A loss as small as a double goes: flushed to zero, it would show as
// "00.00E+00".
TEST_F(DisturbedEnvironment, SubnormalResultKeepsItsDigits)
{
    RecordingWindow window;
    window.fields = {"100", "-5E-324", "50", "0", "50", "0", "100", "0"};
    calculate(window);
    const std::array<std::string, 4> expected{"86.60E+00", "-49.41E-325", "86.60E+00", "00.00E+00"};
    EXPECT_EQ(window.labels, expected);
}

} // namespace
