// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/resultrows.h"

#include <algorithm>
#include <charconv>
#include <system_error>

namespace {

// Builds the copied forms of the results row from the texts on display: a tab-separated line, a
// line with another decimal separator, and a SYLK table whose cells are parsed and printed again
// as numbers.
bool readNumber(std::string_view text, double& value)
{
    if (text.empty())
        return false;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The number has to take up the whole text: "26.29 V" stops at the blank and is refused.
    return error == std::errc() && stop == end;
}

std::string shortest(double value)
{
    std::array<char, 32> digits{};
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    return {digits.data(), result.ptr};
}

} // namespace

std::string resultsLine(const ShownResults& shown)
{
    // One filled text is enough for a line; empty ones keep their tabs, so the columns stay in
    // place.
    if (std::all_of(shown.begin(), shown.end(), [](const std::string& s) { return s.empty(); }))
        return {};
    std::string line = shown[0];
    for (std::size_t i = 1; i < shown.size(); ++i)
        line.append("\t").append(shown[i]);
    return line;
}

std::string withDecimalSeparator(std::string_view line, std::string_view separator)
{
    std::string converted;
    converted.reserve(line.size());
    for (char c : line) {
        if (c == '.')
            converted.append(separator);
        else
            converted.push_back(c);
    }
    return converted;
}

std::string sylkTable(const ShownResults& shown)
{
    std::string table = "ID;PZeltrovan\r\n";
    for (std::size_t i = 0; i < shown.size(); ++i) {
        double value = 0;
        if (!readNumber(shown[i], value))
            continue;
        // The column follows the index, so a skipped second result leaves X2 out and the third
        // still goes to X3.
        table.append("C;Y1;X").append(std::to_string(i + 1)).append(";K");
        table.append(shortest(value)).append("\r\n");
    }
    return table + "E\r\n";
}
