// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The four results as the two copies write them: one tab-separated line, for
// editors and terminals, and the same row as SYLK, which spreadsheets read as
// numbers whatever their language.

#include <array>
#include <string>
#include <string_view>

using ShownResults = std::array<std::string, 4>; // Re ZI1, Im ZI1, Re ZI2, Im ZI2, as shown

// The texts exactly as shown, separated by tabs; empty when no result is on
// display, so that a copy never wipes out what the user had copied before.
std::string resultsLine(const ShownResults& shown);

// The line with each decimal point turned into the given separator: a
// spreadsheet in the user's language reads "26.29E+00" as text where its
// separator is not ".". The digits and exponent stay; no grouping is added.
std::string withDecimalSeparator(std::string_view line, std::string_view separator);

// The row as a SYLK table: each cell holds the value of the text shown, in as
// few digits as give it back, so "26.29E+00" is 26.29. A result that shows
// no number has no cell.
std::string sylkTable(const ShownResults& shown);
