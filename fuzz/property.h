// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>

// Stops the run on a broken property, naming it; libFuzzer keeps the input.
inline void require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "property broken: %s\n", what);
        std::abort();
    }
}

// Whether text has the form a result label shows: "[-]dd.ddE±xx".
inline bool isResultText(const std::string& text)
{
    static const std::regex shape(R"(-?\d\d\.\d\dE[+-]\d{2,3})");
    return std::regex_match(text, shape);
}
