// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the field check, number reading and result
// formatting, and checks each against an independent oracle from the C library.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "calculation/fieldcheck.h"
#include "calculation/resulttext.h"
#include "fuzz/property.h"
#include "tests/recordingwindow.h"

namespace {

void checkResultText(double v)
{
    const std::string text = resultText(v);
    if (!std::isfinite(v)) {
        require(text.empty(), "a value that is not finite is not shown");
        return;
    }
    require(isResultText(text), "shape dd.ddE+xx");

    // printf rounds the same exact value independently: same digits, same power.
    if (v != 0.0) {
        char reference[40];
        std::snprintf(reference, sizeof reference, "%.3e", std::fabs(v));
        const std::string_view digits(text.c_str() + (v < 0 ? 1 : 0));
        require(digits[0] == reference[0] && digits[1] == reference[2] &&
                    digits.substr(3, 2) == std::string_view(reference + 3, 2),
                "mantissa digits agree with printf");
        const int exponent = std::atoi(digits.data() + 6);
        require(exponent == std::atoi(reference + 6) - 1, "exponent agrees with printf");
    }

    // The mantissa is at least 10 and rounded to 0.01, so the text is off by at
    // most 0.05% (the largest doubles round up past the range: 17.98E+307).
    const double shown = std::strtod(text.c_str(), nullptr);
    require(std::isinf(shown) || std::fabs(shown - v) <= 5.0001e-4 * std::fabs(v) + 5e-324,
            "the text is within rounding of the value");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);

    RecordingWindow window;
    std::int16_t Bandierina = -1;
    ControlloCasellaTesto(window, text, "empty", "wrong", Bandierina);
    require(Bandierina == 0 || Bandierina == 1, "Bandierina is 0 or 1");
    const bool accepted =
        !text.empty() && text.find_first_not_of("0123456789.eE-+") == std::string::npos;
    require((Bandierina == 0) == accepted, "exactly the accepted characters pass");

    if (accepted) {
        // strtod in the C locale reads the same prefix and rounds it to nearest,
        // overflow to infinity and underflow to zero or a subnormal included.
        const double value = readNumber(text);
        const double reference = std::strtod(text.c_str(), nullptr);
        require(std::memcmp(&value, &reference, sizeof value) == 0,
                "accepted text reads as strtod reads it");
        checkResultText(value);
    }

    if (size >= sizeof(double)) {
        double bits = 0;
        std::memcpy(&bits, data, sizeof bits);
        checkResultText(bits);
    }
    return 0;
}
