// SPDX-License-Identifier: GPL-3.0-or-later
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "calculation/solver.h"
#include "tests/everypasssolver.h"

namespace {

struct Network {
    const char* name;
    Complex z11, z12, z21, z22;
    // The length of the cycle X runs round at the end of 100,001 passes, by its bits,
    // or 0 when the last eight values all differ.
    int finalPeriod;
    // The first pass whose X comes round again (0 for the starting value itself),
    // for rows with a period.
    int cycleStart;
    // How many of the 100,001 passes the solver runs: the saved X is moved after
    // passes 1, 3, 7, 15, ..., the repeat is seen one lap after it first lies on
    // the cycle, and then less than a lap is left to run.
    int passesRun;
};

void PrintTo(const Network& network, std::ostream* out)
{
    *out << network.name;
}

class Shortcut : public testing::TestWithParam<Network> {};

std::uint64_t bits(double value)
{
    return std::bit_cast<std::uint64_t>(value);
}

void expectSameBits(const ImageImpedances& shortcut, const ImageImpedances& everyPass)
{
    EXPECT_EQ(bits(shortcut.ZI1.re), bits(everyPass.ZI1.re)) << "Re ZI1 " << everyPass.ZI1.re;
    EXPECT_EQ(bits(shortcut.ZI1.im), bits(everyPass.ZI1.im)) << "Im ZI1 " << everyPass.ZI1.im;
    EXPECT_EQ(bits(shortcut.ZI2.re), bits(everyPass.ZI2.re)) << "Re ZI2 " << everyPass.ZI2.re;
    EXPECT_EQ(bits(shortcut.ZI2.im), bits(everyPass.ZI2.im)) << "Im ZI2 " << everyPass.ZI2.im;
    EXPECT_EQ(shortcut.settled, everyPass.settled);
}

TEST_P(Shortcut, GivesTheBitsOfAllPasses)
{
    const Network& n = GetParam();
    expectSameBits(solveImageImpedances(n.z11, n.z12, n.z21, n.z22),
                   solveEveryPass(n.z11, n.z12, n.z21, n.z22));
}

// Short runs end before the cycle is entered, on its first lap, and at every
// point of it.
TEST_P(Shortcut, GivesTheBitsOfEveryShorterRun)
{
    const Network& n = GetParam();
    for (int passes = 0; passes <= 300; ++passes) {
        SCOPED_TRACE(passes);
        int passesRun = 0;
        expectSameBits(
            solveImageImpedancesWithPasses(n.z11, n.z12, n.z21, n.z22, passes, passesRun),
            solveEveryPass(n.z11, n.z12, n.z21, n.z22, passes));
        EXPECT_LE(passesRun, passes);
    }
}

// The bits alone cannot tell a shortcut that is switched off, or that misses a
// repeat, from one that works: only the passes it runs can.
TEST_P(Shortcut, StopsOnceTheRepeatIsSeen)
{
    const Network& n = GetParam();
    int passesRun = 0;
    solveImageImpedancesWithPasses(n.z11, n.z12, n.z21, n.z22, 100'001, passesRun);
    EXPECT_EQ(passesRun, n.passesRun);
}

// Keeps the table honest: each row ends in the cycle it is there for.
TEST_P(Shortcut, RowEndsInItsCycle)
{
    const Network& n = GetParam();
    const Complex determinant = everyPassDeterminant(n.z11, n.z12, n.z21, n.z22);
    constexpr int kept = 9;
    Complex last[kept]{};
    Complex X{-10'000'000.0, -10'000'000.0};
    for (int pass = 1; pass <= 100'001; ++pass) {
        X = everyPassStep(X, n.z11, n.z22, determinant).X;
        last[pass % kept] = X;
    }
    int period = 0;
    for (int back = 1; back < kept && period == 0; ++back) {
        const Complex earlier = last[(100'001 - back) % kept];
        if (bits(earlier.re) == bits(X.re) && bits(earlier.im) == bits(X.im))
            period = back;
    }
    EXPECT_EQ(period, n.finalPeriod);
    if (period == 0)
        return;

    // Two walkers a period apart first meet where the cycle starts.
    Complex behind{-10'000'000.0, -10'000'000.0};
    Complex ahead = behind;
    for (int pass = 0; pass < period; ++pass)
        ahead = everyPassStep(ahead, n.z11, n.z22, determinant).X;
    int start = 0;
    while (bits(behind.re) != bits(ahead.re) || bits(behind.im) != bits(ahead.im)) {
        behind = everyPassStep(behind, n.z11, n.z22, determinant).X;
        ahead = everyPassStep(ahead, n.z11, n.z22, determinant).X;
        ++start;
    }
    EXPECT_EQ(start, n.cycleStart);
}

constexpr double infinity = std::numeric_limits<double>::infinity();
const double notANumber = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Networks, Shortcut,
    testing::Values(
        Network{"worked_example_settles_on_a_fixed_point",
                {15, 2},
                {3, 5},
                {450, 660},
                {115, -80},
                1,
                16,
                32},
        Network{
            "resistive_network_settles_late", {100, 0}, {50, 0}, {50, 0}, {100, 0}, 1, 141, 256},
        Network{"zero_self_impedances_return_to_the_start",
                {0, 0},
                {3, 5},
                {450, 660},
                {0, 0},
                1,
                2,
                4},
        // The first pass gives the starting value back bit for bit: a cycle of
        // one that starts before any X was saved but the start.
        Network{"first_pass_repeats_the_start", {0, 0}, {1e7, 0}, {1e7, 0}, {0, 0}, 1, 0, 1},
        // Rounding sends X back and forth between the start and one neighbour.
        Network{"start_is_on_a_cycle_of_two", {0, 0}, {-44, 86}, {81, 91}, {0, 0}, 2, 0, 3},
        Network{"start_is_on_a_cycle_of_three", {0, 0}, {23, -147}, {48, -133}, {0, 0}, 3, 0, 8},
        // With z21 = 0 the ports do not see each other: X is z11 after one pass.
        Network{"uncoupled_ports_settle_on_the_first_pass",
                {28, -104},
                {26, 51},
                {0, 0},
                {92, -41},
                1,
                1,
                2},
        Network{"cycle_of_two_from_the_first_pass", {0, 0}, {-36, -47}, {4, -42}, {0, 0}, 2, 1, 3},
        Network{"cycle_of_two", {164, 200}, {-40, 30}, {-100, 56}, {-131, -4}, 2, 7, 9},
        Network{
            "cycle_of_two_in_a_lossless_network", {0, 35}, {0, 10}, {0, 10}, {0, 50}, 2, 88, 129},
        Network{"cycle_of_three", {-89, -34}, {-199, -164}, {174, -96}, {144, -109}, 3, 59, 68},
        // Entered after the X saved at pass 2047, so seen only from the one of pass 4095.
        Network{"cycle_of_three_entered_after_2414_passes",
                {-168, -170},
                {162, 157},
                {-52, 89},
                {12, -21},
                3,
                2414,
                4100},
        Network{"lossless_never_repeats", {0, 20}, {0, 60}, {0, 60}, {0, 20}, 0, 0, 100'001},
        Network{"nearly_lossless_never_repeats",
                {0.003, 20},
                {0, 60},
                {0, 60},
                {0.003, 20},
                0,
                0,
                100'001},
        Network{"negative_zero_self_impedances",
                {-0.0, -0.0},
                {3, 5},
                {450, 660},
                {-0.0, -0.0},
                1,
                2,
                4},
        // X's imaginary part reaches -0.0 and then +0.0, equal as numbers but
        // not a repeat of X.
        Network{
            "zero_changes_sign_on_the_way", {-62, 0}, {23, 0}, {-49, -0.0}, {111, 0}, 1, 120, 128},
        Network{"zero_divisor_gives_nan", {1e7, 1e7}, {3, 5}, {450, 660}, {115, -80}, 1, 1, 2},
        Network{"squares_overflow_to_infinity",
                {1e200, 1e200},
                {1e200, 0},
                {1e200, 0},
                {1e200, 1e200},
                1,
                1,
                2},
        Network{"infinite_input", {infinity, 0}, {3, 5}, {450, 660}, {115, -80}, 1, 1, 2},
        Network{"nan_input", {15, 2}, {notANumber, 5}, {450, 660}, {115, -80}, 1, 1, 2},
        Network{"all_zero", {0, 0}, {0, 0}, {0, 0}, {0, 0}, 1, 1, 2}),
    [](const testing::TestParamInfo<Network>& info) { return std::string(info.param.name); });

} // namespace
