// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

struct Complex {
    double re = 0.0;
    double im = 0.0;
};

// (a + jb)·(c + jd): Reale = a·c − b·d, Immaginaria = a·d + b·c.
void prodottocomplessi(double a, double b, double c, double d, double& Reale, double& Immaginaria);

// (a + jb)/(c + jd), without scaling: a zero or overflowing c² + d² gives
// infinities or NaNs, as IEEE arithmetic has them.
void rapportocomplessi(double a, double b, double c, double d, double& Reale, double& Immaginaria);

struct ImageImpedances {
    Complex ZI1;
    Complex ZI2;
    bool settled = false; // the verification pass moved ZI1 by less than 0.01, and both are finite
};

// Runs the fixed-point iteration for the image impedances of the two-port with
// these open-circuit parameters, then one verification pass. The result is that
// of all 100,001 passes, though once X repeats exactly the rest are skipped.
ImageImpedances solveImageImpedances(Complex z11, Complex z12, Complex z21, Complex z22);

// The same with a pass count other than 100,001, for tests and fuzzing, which
// need to end the iteration anywhere, mid-cycle included. passesRun gets the
// number of passes that actually ran, the verification pass not counted.
ImageImpedances solveImageImpedancesWithPasses(Complex z11, Complex z12, Complex z21, Complex z22,
                                               int passes, int& passesRun);
