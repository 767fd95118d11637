// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cmath>

#include "calculation/solver.h"

// The iteration with every pass run and nothing skipped, written out on its own:
// the yardstick that tests, fuzzing and the benchmark hold the solver against.

struct EveryPassStep {
    Complex Y;
    Complex X;
};

// Y comes from the X given, and the new X from that Y at once, not from the Y of an earlier step.
inline EveryPassStep everyPassStep(Complex X, Complex z11, Complex z22, Complex determinant)
{
    const auto product = [](Complex a, Complex b) -> Complex {
        return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
    };
    const auto quotient = [](Complex a, Complex b) -> Complex {
        // No scaling and no special cases: a zero denominator or an overflow runs on as an
        // infinity or a NaN.
        return {(a.re * b.re + a.im * b.im) / (b.re * b.re + b.im * b.im),
                (a.im * b.re - a.re * b.im) / (b.re * b.re + b.im * b.im)};
    };
    const Complex N = product(z22, X);
    const Complex Y =
        quotient({N.re + determinant.re, N.im + determinant.im}, {z11.re + X.re, z11.im + X.im});
    const Complex M = product(z11, Y);
    return {Y, quotient({M.re + determinant.re, M.im + determinant.im},
                        {z22.re + Y.re, z22.im + Y.im})};
}

// z11 z22 - z12 z21. With 15+2i, 3+5i, 450+660i and 115-80i that is (1885-970i) - (-1950+4230i) =
// 3835-5200i.
inline Complex everyPassDeterminant(Complex z11, Complex z12, Complex z21, Complex z22)
{
    return {(z11.re * z22.re - z11.im * z22.im) - (z12.re * z21.re - z12.im * z21.im),
            (z11.re * z22.im + z11.im * z22.re) - (z12.re * z21.im + z12.im * z21.re)};
}

inline ImageImpedances solveEveryPass(Complex z11, Complex z12, Complex z21, Complex z22,
                                      int passes = 100'001)
{
    const Complex determinant = everyPassDeterminant(z11, z12, z21, z22);
    Complex X{-10'000'000.0, -10'000'000.0};
    for (int pass = 0; pass < passes; ++pass)
        X = everyPassStep(X, z11, z22, determinant).X;
    // One step beyond the counted passes. It gives the Y that belongs to the final X, and its own
    // X only serves to measure how far another pass would still move.
    const EveryPassStep verified = everyPassStep(X, z11, z22, determinant);
    const Complex Y = verified.Y;
    // Both parts must move by less than 0.01; a NaN or an infinity is never settled.
    const bool settled = std::isfinite(X.re) && std::isfinite(X.im) && std::isfinite(Y.re) &&
                         std::isfinite(Y.im) && std::fabs(verified.X.re - X.re) < 0.01 &&
                         std::fabs(verified.X.im - X.im) < 0.01;
    return {X, Y, settled};
}
