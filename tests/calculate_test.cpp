// SPDX-License-Identifier: GPL-3.0-or-later
#include <array>
#include <clocale>
#include <cstddef>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "calculation/calculate.h"
#include "tests/fieldmessages.h"
#include "tests/recordingwindow.h"

namespace {

// Runs the calculate command on a recording window and compares the whole ordered list of what it
// did there: fields read, labels written, message shown. Comparing the list rather than the end
// state also catches an extra read, a label written after the message or a second message. The
// cases cover the three ways a run ends: results shown, results emptied because the verification
// failed, and a refusal that stops at the first bad field. A window whose fields a test does not
// set holds the worked example.
const std::string settledMessage =
    "message: La verifica ha dato esito positivo, i risultati visualizzati sono affidabili";
const std::string unsettledMessage =
    "message: Purtroppo la verifica non ha dato esito positivo, i risultati non sono affidabili "
    "e sono stati eliminati";
// In the order of InputField. Its first n entries are what a run refused at the nth field must
// have read, which the refusal tests below use.
const std::vector<std::string> readsAllFields = {"read Text1", "read Text2", "read Text3",
                                                 "read Text4", "read Text5", "read Text6",
                                                 "read Text7", "read Text8"};

// The events of a run that got past the field checks: eight reads, then what the caller expects
// after them.
std::vector<std::string> withReads(std::vector<std::string> after)
{
    std::vector<std::string> events = readsAllFields;
    events.insert(events.end(), after.begin(), after.end());
    return events;
}

TEST(Calculate, WorkedExampleWritesAllFourLabelsThenSaysSettled)
{
    RecordingWindow window;
    calculate(window);
    EXPECT_EQ(window.events,
              withReads({"Label13=26.29E+00", "Label14=-25.72E-01", "Label39=16.36E+01",
                         "Label42=-18.18E+01", settledMessage}));
}

// With z11 and z22 zero, a pass computes Y = D/X and then D/Y, which is X again, so ZI1 stays at
// the starting -10,000,000 in both parts and counts as settled. D is -(3 + j5)(450 + j660) = 1950
// - j4230, and D/X gives ZI2 = 1.14E-4 + j3.09E-4.
TEST(Calculate, ZeroSelfImpedancesShowTheStartingValue)
{
    RecordingWindow window;
    window.fields = {"0", "0", "3", "5", "450", "660", "0", "0"};
    calculate(window);
    EXPECT_EQ(window.events, withReads({"Label13=-10.00E+06", "Label14=-10.00E+06",
                                        "Label39=11.40E-05", "Label42=30.90E-05", settledMessage}));
}

// The labels are listed as Label13, Label14, Label39, Label42: real and imaginary part of ZI1,
// then of ZI2. The name becomes part of the test's name, where GoogleTest wants letters, digits
// and underscores, and no two alike.
struct SettledCase {
    const char* name;
    std::array<std::string, 8> fields;
    std::array<std::string, 4> labels;
};

class CalculateSettled : public testing::TestWithParam<SettledCase> {};

// Both ports are alike in these networks, so ZI1 and ZI2 head for the same value, a square root of
// z11·z22 - z12·z21: about √(3600 - 400) = 56.57 in the first case. The small 0.00137 loss makes
// the approach so slow that the two texts still differ in the last digit after all passes.
TEST_P(CalculateSettled, ShowsTheResultsOfTheSlowlySettlingNetwork)
{
    RecordingWindow window;
    window.fields = GetParam().fields;
    calculate(window);
    const std::array<std::string, 4>& labels = GetParam().labels;
    EXPECT_EQ(window.events,
              withReads({"Label13=" + labels[0], "Label14=" + labels[1], "Label39=" + labels[2],
                         "Label42=" + labels[3], settledMessage}));
}

// The verification pass moves one part of ZI1 by about -0.0088, just inside the
// threshold, and the other by under 0.001: one pass more or fewer would change the texts.
INSTANTIATE_TEST_SUITE_P(
    Networks, CalculateSettled,
    testing::Values(SettledCase{"verification_moves_Im_ZI1_by_just_under_a_hundredth",
                                {"0.00137", "20", "0", "60", "0", "60", "0.00137", "20"},
                                {"56.57E+00", "43.97E-04", "56.56E+00", "11.06E-04"}},
                    SettledCase{"verification_moves_Re_ZI1_by_just_under_a_hundredth",
                                {"20", "-0.00137", "60", "0", "60", "0", "20", "-0.00137"},
                                {"43.97E-04", "-56.57E+00", "11.06E-04", "-56.56E+00"}}),
    [](const testing::TestParamInfo<SettledCase>& info) { return std::string(info.param.name); });

struct UnsettledCase {
    const char* name;
    std::array<std::string, 8> fields;
};

class CalculateUnsettled : public testing::TestWithParam<UnsettledCase> {};

TEST_P(CalculateUnsettled, EmptiesTheLabelsBeforeTheMessage)
{
    RecordingWindow window;
    window.labels = {"old", "old", "old", "old"};
    window.fields = GetParam().fields;
    calculate(window);
    EXPECT_EQ(window.events,
              withReads({"Label13=", "Label14=", "Label39=", "Label42=", unsettledMessage}));
}

// The lossless network has nothing to damp the iteration, so X never comes to rest. 1E999 reads as
// infinity. In the zero divisor case z11 cancels the starting value, 10,000,000 - 10,000,000 in
// both parts, so the first quotient is 0/0 and the NaN stays in X from then on.
INSTANTIATE_TEST_SUITE_P(
    Networks, CalculateUnsettled,
    testing::Values(UnsettledCase{"lossless_network", {"0", "20", "0", "60", "0", "60", "0", "20"}},
                    UnsettledCase{"overflowing_input_is_never_shown_as_infinity",
                                  {"1E999", "2", "3", "5", "450", "660", "115", "-80"}},
                    UnsettledCase{"zero_divisor_on_the_first_pass",
                                  {"10000000", "10000000", "3", "5", "450", "660", "115", "-80"}},
                    // Lossy enough to settle, but the verification pass still moves one part
                    // of ZI1 by about +0.0117, the other by about 0.001.
                    UnsettledCase{"verification_moves_Im_ZI1_by_just_over_a_hundredth",
                                  {"0.00133", "-20", "0", "-60", "0", "-60", "0.00133", "-20"}},
                    UnsettledCase{"verification_moves_Re_ZI1_by_just_over_a_hundredth",
                                  {"-20", "-0.00133", "-60", "0", "-60", "0", "-20", "-0.00133"}}),
    [](const testing::TestParamInfo<UnsettledCase>& info) { return std::string(info.param.name); });

struct RefusalCase {
    const char* name;
    std::array<std::string, 8> fields;
    // Counted from 1, so that it is also the number of reads expected.
    int refusedField; // 1 to 8; no field after it may be read
    std::string message;
};

class CalculateRefusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(CalculateRefusal, StopsAtTheFirstRefusedFieldAndKeepsTheResults)
{
    RecordingWindow window;
    window.labels = {"26.29E+00", "-25.72E-01", "16.36E+01", "-18.18E+01"};
    window.fields = GetParam().fields;
    calculate(window);

    // For refusedField 3 this keeps "read Text1" to "read Text3". The message follows at once, so
    // a label written in between would fail the comparison.
    std::vector<std::string> expected(readsAllFields.begin(),
                                      readsAllFields.begin() + GetParam().refusedField);
    expected.push_back("message: " + GetParam().message);
    EXPECT_EQ(window.events, expected);
    EXPECT_EQ(window.labels[0], "26.29E+00");
    EXPECT_EQ(window.labels[3], "-18.18E+01");
}

// Where two fields are bad, position decides and not the kind of fault: a wrong Text2 speaks
// before an empty Text6. A blank is a wrong character, not an empty field.
INSTANTIATE_TEST_SUITE_P(
    Fields, CalculateRefusal,
    testing::Values(RefusalCase{"all_empty_names_z11",
                                {"", "", "", "", "", "", "", ""},
                                1,
                                expectedFieldMessages[0].empty},
                    RefusalCase{"empty_Text3",
                                {"15", "2", "", "5", "450", "660", "115", "-80"},
                                3,
                                expectedFieldMessages[2].empty},
                    RefusalCase{"wrong_Text2_before_empty_Text6",
                                {"15", "abc", "3", "5", "450", "", "115", "-80"},
                                2,
                                expectedFieldMessages[1].wrongCharacter},
                    RefusalCase{"comma_in_Text4",
                                {"15", "2", "3", "1,5", "450", "660", "115", "-80"},
                                4,
                                expectedFieldMessages[3].wrongCharacter},
                    RefusalCase{"blank_in_Text8",
                                {"15", "2", "3", "5", "450", "660", "115", " "},
                                8,
                                expectedFieldMessages[7].wrongCharacter}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// Each field alone refused, the others holding the worked example: its own
// message, nothing read after it, the results on display left alone.
using FieldAndEmptiness = std::tuple<std::size_t, bool>; // which field; empty, else a comma

class CalculateOneRefusedField : public testing::TestWithParam<FieldAndEmptiness> {};

TEST_P(CalculateOneRefusedField, ShowsThatFieldsOwnMessageAndReadsNoFurther)
{
    const auto [index, empty] = GetParam();
    const FieldMessages& expected = expectedFieldMessages[index];
    RecordingWindow window;
    window.labels = {"26.29E+00", "-25.72E-01", "16.36E+01", "-18.18E+01"};
    // Replaces one field only; the other seven must stay acceptable, or an earlier one could be
    // refused instead.
    window.fields[index] = empty ? "" : "1,5";
    calculate(window);

    // index counts from 0, unlike refusedField, hence the + 1: index 0 still expects one read.
    std::vector<std::string> events(readsAllFields.begin(), readsAllFields.begin() + index + 1);
    events.push_back("message: " + (empty ? expected.empty : expected.wrongCharacter));
    EXPECT_EQ(window.events, events);
    EXPECT_EQ(window.labels,
              (std::array<std::string, 4>{"26.29E+00", "-25.72E-01", "16.36E+01", "-18.18E+01"}));
}

// Eight fields times two kinds of fault make sixteen tests; the upper bound of Range is not
// included.
INSTANTIATE_TEST_SUITE_P(Fields, CalculateOneRefusedField,
                         testing::Combine(testing::Range<std::size_t>(0, 8), testing::Bool()),
                         [](const testing::TestParamInfo<FieldAndEmptiness>& info) {
                             return std::string(
                                        expectedFieldMessages[std::get<0>(info.param)].name) +
                                    (std::get<1>(info.param) ? "_empty" : "_wrong_character");
                         });

TEST(Calculate, CommaLocaleChangesNeitherReadingNorDisplay)
{
    // it_IT writes 26,29: the texts must still use the point, both ways.
    ASSERT_NE(std::setlocale(LC_ALL, "it_IT.UTF-8"), nullptr)
        << "the it_IT.UTF-8 locale is missing; scripts/setup.sh generates it";
    // Without a decimal comma actually in force, the test would pass without proving anything.
    ASSERT_EQ(std::localeconv()->decimal_point, std::string(","));

    RecordingWindow window;
    // The worked example's values in other notations. A reader that followed the locale would stop
    // at the point and take 4.5E2 as 4 instead of 450.
    window.fields = {"15.0", "2", "3", "5", "4.5E2", "660", "115", "-80.0"};
    calculate(window);
    // The locale belongs to the whole process, so tests run after this one would otherwise inherit
    // the comma.
    std::setlocale(LC_ALL, "C");

    EXPECT_EQ(window.events,
              withReads({"Label13=26.29E+00", "Label14=-25.72E-01", "Label39=16.36E+01",
                         "Label42=-18.18E+01", settledMessage}));
}

} // namespace
