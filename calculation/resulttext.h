// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// The display form of a finite v: "[-]dd.ddE±xx", a mantissa from 10 to below
// 100 rounded to two decimals, "." whatever the locale, and an exponent of at
// least two digits. Zero, negative zero too, is "00.00E+00". Not finite: "".
std::string resultText(double v);
