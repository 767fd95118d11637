// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculation/resulttext.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

std::string resultText(double v)
{
    if (!std::isfinite(v))
        return {};
    if (v == 0.0)
        return "00.00E+00";

    // Four significant digits, correctly rounded: "d.ddde±x". A carry that
    // rounds 99.996 up is already settled here, as "1.000e+02".
    char scientific[32];
    const std::to_chars_result written = std::to_chars(
        scientific, scientific + sizeof scientific, std::fabs(v), std::chars_format::scientific, 3);
    const std::string_view digits(scientific, written.ptr);

    // One digit fewer after the exponent shift puts two before the point.
    int exponent = 0;
    const std::string_view exponentText = digits.substr(digits.find('e') + 1);
    std::from_chars(exponentText.data() + (exponentText.front() == '+' ? 1 : 0),
                    exponentText.data() + exponentText.size(), exponent);
    exponent -= 1;

    char exponentDigits[8];
    const std::to_chars_result exponentEnd =
        std::to_chars(exponentDigits, exponentDigits + sizeof exponentDigits, std::abs(exponent));

    std::string text;
    if (v < 0.0)
        text += '-';
    text += digits[0];
    text += digits[2];
    text += '.';
    text += digits.substr(3, 2);
    text += 'E';
    text += exponent < 0 ? '-' : '+';
    if (exponentEnd.ptr - exponentDigits < 2)
        text += '0';
    text.append(exponentDigits, exponentEnd.ptr);
    return text;
}
