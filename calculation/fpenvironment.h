// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cfenv>

// For as long as it lives, the thread computes in the default floating-point
// environment: rounding to nearest, subnormals kept (no flush-to-zero, no
// denormals-are-zero), no trap enabled. Afterwards the thread's own
// environment, exception flags included, is back as it was. A library loaded
// into the process (a plugin built with fast-math, say) may have changed the
// environment, and the results must be the same bits whatever it did.
class DefaultFloatingPoint {
public:
    DefaultFloatingPoint();
    ~DefaultFloatingPoint();
    DefaultFloatingPoint(const DefaultFloatingPoint&) = delete;
    DefaultFloatingPoint& operator=(const DefaultFloatingPoint&) = delete;

private:
    std::fenv_t saved_;
    // The processor's own control register where <cfenv> does not cover
    // flush-to-zero: MXCSR, FPCR or FPSCR.
    unsigned long long savedControl_ = 0;
};
