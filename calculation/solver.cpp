#include "solver.h"

#include <cmath>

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

void prodottocomplessi(double a, double b, double c, double d, double& Reale,
                       double& Immaginaria)
{
    Reale = a * c - b * d;
    Immaginaria = a * d + b * c;
}

void rapportocomplessi(double a, double b, double c, double d, double& Reale,
                       double& Immaginaria)
{
    Reale = (a * c + b * d) / (c * c + d * d);
    Immaginaria = (b * c - a * d) / (c * c + d * d);
}

ImageImpedances solveImageImpedances(Complex z11, Complex z12, Complex z21, Complex z22)
{
    const Complex P = product(z11, z22);
    const Complex S = product(z12, z21);
    const Complex determinant{P.re - S.re, P.im - S.im};

    // Every pass runs, however early the values settle: the count is part of the result.
    Complex X{startingValue, startingValue};
    for (int pass = 0; pass < passCount; ++pass)
        X = runPass(X, z11, z22, determinant).X;

    const Pass verification = runPass(X, z11, z22, determinant);
    ImageImpedances result{X, verification.Y, false};
    // Overflow mostly ends in NaN, which fails the comparisons anyway; asking for
    // finiteness outright makes sure no infinity or NaN is ever shown.
    result.settled = isFinite(X) && isFinite(verification.Y) &&
                     std::fabs(verification.X.re - X.re) < settledThreshold &&
                     std::fabs(verification.X.im - X.im) < settledThreshold;
    return result;
}
