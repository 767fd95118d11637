// SPDX-License-Identifier: GPL-3.0-or-later
#include <array>

#include <gtest/gtest.h>

#include "window/form1layout.h"

namespace {

// Counts how often tabOrder stops at each field and button index, then checks the stops where it
// passes from fields to buttons and back.
TEST(Layout, TabOrderRunsThroughTheFirstRowTheButtonsThenTheSecondRow)
{
    std::array<int, 8> fields{};
    std::array<int, 3> buttons{};
    // at() throws on an index outside the array, so a bad index fails the test.
    for (const TabStop& stop : tabOrder) {
        if (stop.kind == TabStop::Field)
            ++fields.at(std::size_t(stop.index));
        else
            ++buttons.at(std::size_t(stop.index));
    }
    // A missing stop would leave a 0, a repeated one a 2.
    EXPECT_EQ(fields, (std::array<int, 8>{1, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(buttons, (std::array<int, 3>{1, 1, 1}));
    EXPECT_EQ(tabOrder[3].kind, TabStop::Field);
    EXPECT_EQ(tabOrder[3].index, 3);
    EXPECT_EQ(tabOrder[4].kind, TabStop::Button);
    EXPECT_EQ(tabOrder[6].index, 2);
    EXPECT_EQ(tabOrder[7].kind, TabStop::Field);
    EXPECT_EQ(tabOrder[7].index, 4);
}

} // namespace
