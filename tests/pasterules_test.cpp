// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "window/pasterules.h"

namespace {

// Pins down how pasted text turns into cells and when a paste is too long to accept. Each case row
// sends one pasted string through pastedCells and compares the whole list of cells, while plain
// tests call firstLine and trimBlanks alone and try pasteFits on both sides of pasteBound. The
// mark constants have to be declared above the case table, whose rows join them into their
// strings.
struct PasteCase {
    const char* name;
    std::string pasted;
    std::vector<std::string> cells;
};

class PastedCells : public testing::TestWithParam<PasteCase> {};

TEST_P(PastedCells, AreTheFirstLineSplitAtTabsAndTrimmed)
{
    const std::vector<std::string_view> cells = pastedCells(GetParam().pasted);
    // Copied into strings first, because a vector of views has no comparison with a vector of
    // strings.
    EXPECT_EQ(std::vector<std::string>(cells.begin(), cells.end()), GetParam().cells);
}

// The marks as UTF-8: byte-order mark, zero-width space, left-to-right and
// right-to-left marks, no-break space, ideographic space.
const std::string bom = "\xEF\xBB\xBF";
const std::string zwsp = "\xE2\x80\x8B";
const std::string lrm = "\xE2\x80\x8E";
const std::string rlm = "\xE2\x80\x8F";
const std::string nbsp = "\xC2\xA0";
const std::string ideographic = "\xE3\x80\x80";

// The order matters: cut at the first line break, split at tabs, then trim each cell. In
// row_cells_trimmed the cut drops "4\t5", the split leaves three cells, and trimming gives 15, 2
// and 3. The broken UTF-8 case starts and ends with the opening bytes of real marks, so trimming
// has to match whole sequences. The names become test names, which must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Rules, PastedCells,
    testing::Values(
        PasteCase{"plain_number_unchanged", "450", {"450"}},
        PasteCase{"blanks_around_dropped", "  450 \v ", {"450"}},
        PasteCase{"a_tab_makes_a_row_even_among_blanks", " \t 450  ", {"", "450"}},
        PasteCase{"blanks_inside_stay", " 4 50 ", {"4 50"}},
        PasteCase{"cell_copied_with_its_line_break", "450\n", {"450"}},
        PasteCase{"only_the_first_line", "450\r\n660\n", {"450"}},
        PasteCase{"carriage_return_alone_ends_the_line", "450\r660", {"450"}},
        PasteCase{"empty_first_line_is_empty", "\n450", {""}},
        PasteCase{"unicode_spaces_dropped", nbsp + "15" + ideographic, {"15"}},
        PasteCase{"invisible_marks_dropped", bom + zwsp + "15" + lrm + rlm, {"15"}},
        PasteCase{"mark_inside_stays", "1" + zwsp + "5", {"1" + zwsp + "5"}},
        PasteCase{"row_split_at_every_tab", "15\t2\t3", {"15", "2", "3"}},
        PasteCase{"row_cells_trimmed", " 15 \t" + rlm + "2" + lrm + "\t 3\n4\t5", {"15", "2", "3"}},
        PasteCase{"empty_cell_empties_its_field", "15\t\t3", {"15", "", "3"}},
        PasteCase{"trailing_tab_is_an_empty_cell", "15\t", {"15", ""}},
        PasteCase{"tab_on_a_later_line_is_no_row", "15\n2\t3", {"15"}},
        PasteCase{"broken_utf8_is_no_blank", "\xE2\x80 15\xC2", {"\xE2\x80 15\xC2"}}),
    [](const testing::TestParamInfo<PasteCase>& info) { return std::string(info.param.name); });

TEST(PasteRules, FirstLineAndTrimmingAlone)
{
    EXPECT_EQ(firstLine("a\rb"), "a");
    EXPECT_EQ(firstLine("no break"), "no break");
    EXPECT_EQ(trimBlanks(bom + " -80 " + nbsp), "-80");
    EXPECT_EQ(trimBlanks(zwsp + zwsp), "");
}

// The bound counts characters, not bytes: "è" is two bytes in UTF-8.
TEST(PasteBound, CountsCharactersOfEachFieldAfterThePaste)
{
    // Holds pasteBound characters in twice as many bytes, so a byte count would refuse it.
    std::string accented;
    for (std::size_t i = 0; i < pasteBound; ++i)
        accented += "\xC3\xA8";
    const std::string_view longest = accented;
    const std::string one(1, '7');
    EXPECT_TRUE(pasteFits(std::vector<std::string_view>{longest}, 0));
    // The joined string is a temporary that lives until the whole expression ends, so the view
    // into it is still valid during the call.
    EXPECT_FALSE(pasteFits(std::vector<std::string_view>{accented + "7"}, 0));
    // One cell joins what the field keeps of its own.
    EXPECT_TRUE(pasteFits(std::vector<std::string_view>{one}, pasteBound - 1));
    EXPECT_FALSE(pasteFits(std::vector<std::string_view>{one}, pasteBound));
    // An empty cell adds nothing, yet the kept text alone is already over the bound.
    EXPECT_FALSE(pasteFits(std::vector<std::string_view>{""}, pasteBound + 1));
    // Each cell of a row is a field's whole text; one too long refuses all.
    EXPECT_TRUE(pasteFits(std::vector<std::string_view>{longest, longest}, 0));
    // The long cell sits in the middle, so checking just the first or last one would not pass.
    EXPECT_FALSE(pasteFits(std::vector<std::string_view>{one, accented + "7", one}, 0));
}

} // namespace
