// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculation/solver.h"

#include "calculation/fpenvironment.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace {

constexpr int passCount = 100'001;
constexpr double startingValue = -10'000'000.0;
constexpr double settledThreshold = 0.01;

Complex product(Complex first, Complex second)
{
    Complex result;
    prodottocomplessi(first.re, first.im, second.re, second.im, result.re, result.im);
    return result;
}

Complex quotient(Complex dividend, Complex divisor)
{
    Complex result;
    rapportocomplessi(dividend.re, dividend.im, divisor.re, divisor.im, result.re, result.im);
    return result;
}

Complex sum(Complex first, Complex second)
{
    return {first.re + second.re, first.im + second.im};
}

// Bits, not values: +0.0 == -0.0 although the two can lead on to different bits, and a NaN
// never equals itself, so a value comparison would miss every repeat once X is NaN.
bool sameBits(Complex first, Complex second)
{
    return std::bit_cast<std::uint64_t>(first.re) == std::bit_cast<std::uint64_t>(second.re) &&
           std::bit_cast<std::uint64_t>(first.im) == std::bit_cast<std::uint64_t>(second.im);
}

bool isFinite(Complex value)
{
    return std::isfinite(value.re) && std::isfinite(value.im);
}

struct Pass {
    Complex Y; // seen into port 2 with port 1 terminated by the X going in
    Complex X; // seen into port 1 with port 2 terminated by that Y
};

inline Pass runPass(Complex X, Complex z11, Complex z22, Complex determinant)
{
    const Complex Y = quotient(sum(product(z22, X), determinant), sum(z11, X));
    return {Y, quotient(sum(product(z11, Y), determinant), sum(z22, Y))};
}

} // namespace

void prodottocomplessi(double a, double b, double c, double d, double& Reale, double& Immaginaria)
{
    Reale = a * c - b * d;
    Immaginaria = a * d + b * c;
}

void rapportocomplessi(double a, double b, double c, double d, double& Reale, double& Immaginaria)
{
    Reale = (a * c + b * d) / (c * c + d * d);
    Immaginaria = (b * c - a * d) / (c * c + d * d);
}

ImageImpedances solveImageImpedances(Complex z11, Complex z12, Complex z21, Complex z22)
{
    int passesRun = 0;
    return solveImageImpedancesWithPasses(z11, z12, z21, z22, passCount, passesRun);
}

namespace {

// Kept out of line so that none of its arithmetic can be moved to before the
// environment is set, or after it is put back.
[[gnu::noinline]] ImageImpedances iterate(Complex z11, Complex z12, Complex z21, Complex z22,
                                          int passes, int& passesRun)
{
    const Complex P = product(z11, z22);
    const Complex S = product(z12, z21);
    const Complex determinant{P.re - S.re, P.im - S.im};

    // A pass depends on X alone, so once X after this pass has the bits it had after pass
    // savedAt, X runs round that cycle to the end, and after the last pass it stands where
    // it stands after (passes - pass) mod (pass - savedAt) more: those are all that still
    // run. Brent's method keeps the one saved X and moves it after passes 1, 3, 7, 15...
    Complex X{startingValue, startingValue};
    Complex saved = X;
    int savedAt = 0;
    int lastPass = passes;
    for (int pass = 1; pass <= lastPass; ++pass) {
        X = runPass(X, z11, z22, determinant).X;
        if (sameBits(X, saved)) {
            lastPass = pass + (passes - pass) % (pass - savedAt);
        } else if ((pass & (pass + 1)) == 0) {
            saved = X;
            savedAt = pass;
        }
    }
    passesRun = lastPass;

    const Pass verification = runPass(X, z11, z22, determinant);
    ImageImpedances result{X, verification.Y, false};
    // Overflow mostly ends in NaN, which fails the comparisons anyway; asking for
    // finiteness outright makes sure no infinity or NaN is ever shown.
    result.settled = isFinite(X) && isFinite(verification.Y) &&
                     std::fabs(verification.X.re - X.re) < settledThreshold &&
                     std::fabs(verification.X.im - X.im) < settledThreshold;
    return result;
}

} // namespace

ImageImpedances solveImageImpedancesWithPasses(Complex z11, Complex z12, Complex z21, Complex z22,
                                               int passes, int& passesRun)
{
    const DefaultFloatingPoint environment;
    return iterate(z11, z12, z21, z22, passes, passesRun);
}
