// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "solver.h"

// solveImageImpedances with a pass count other than 100,001, so that tests and
// fuzzing can end the iteration anywhere, mid-cycle included.
ImageImpedances solveImageImpedancesWithPasses(Complex z11, Complex z12, Complex z21, Complex z22,
                                               int passes);
