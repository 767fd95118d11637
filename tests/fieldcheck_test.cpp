// SPDX-License-Identifier: GPL-3.0-or-later
#include <bit>
#include <clocale>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calculation/fieldcheck.h"
#include "tests/fieldmessages.h"
#include "tests/recordingwindow.h"

namespace {

// Holds the checking and the reading of number fields to exact results. A table of eight rows is
// compared with messages written down separately; then ControlloCasellaTesto gets whole texts and
// single bytes, each with a fresh window whose recorded messages show what was refused. readNumber
// is tested against values written out by hand and, near the limits of a double, against the C
// library's strtod bit for bit. The check judges characters and not their arrangement, so "1-2"
// passes it and readNumber must have an answer for such texts too. The parameterised suites take
// their cases, and the test names, from lists.
class FieldTable : public testing::TestWithParam<std::size_t> {};

// One index reads both tables, so a row out of order fails as surely as a wrong word: the two must
// list the fields in the same order.
TEST_P(FieldTable, RowHasItsFieldAndBothMessagesWordForWord)
{
    const FieldRow& row = fieldTable()[GetParam()];
    const FieldMessages& expected = expectedFieldMessages[GetParam()];
    EXPECT_EQ(row.field, expected.field);
    EXPECT_EQ(row.emptyMessage, expected.empty);
    EXPECT_EQ(row.wrongCharacterMessage, expected.wrongCharacter);
}

// The range leaves out its upper end, so indices 0 to 7 run. A ninth row would go untested until
// the 8 here grows with it.
INSTANTIATE_TEST_SUITE_P(CheckingOrder, FieldTable, testing::Range<std::size_t>(0, 8),
                         [](const testing::TestParamInfo<std::size_t>& info) {
                             // GoogleTest takes only letters, digits and underscores in such a
                             // name, and wants no name twice within the suite.
                             return std::string(expectedFieldMessages[info.param].name);
                         });

// Empty and WrongCharacter both set the flag to 1; only the message tells them apart.
enum class Verdict { Accepted, Empty, WrongCharacter };

// The text is a std::string and not a C string, so that a case can carry a zero byte in its
// middle, as nul_inside does with its three characters.
struct CheckCase {
    const char* name;
    std::string text;
    Verdict verdict;
};

class FieldCheck : public testing::TestWithParam<CheckCase> {};

// Flag and messages are judged together: a flag of 1 without a message fails, and so does a
// message beside a flag of 0.
TEST_P(FieldCheck, AcceptsOrRefusesWithTheRightMessage)
{
    RecordingWindow window;
    // Starts at 7, which is neither answer, so a check that left the flag unwritten is found out.
    // A start of 0 would pass for an acceptance.
    std::int16_t Bandierina = 7;
    // The two messages differ, so the recorded one shows which refusal was chosen.
    ControlloCasellaTesto(window, GetParam().text, "empty", "wrong", Bandierina);

    switch (GetParam().verdict) {
    case Verdict::Accepted:
        EXPECT_EQ(Bandierina, 0);
        EXPECT_TRUE(window.messages().empty());
        break;
    case Verdict::Empty:
        EXPECT_EQ(Bandierina, 1);
        // The whole list is compared, so a second message after the right one fails as well.
        EXPECT_EQ(window.messages(), std::vector<std::string>{"empty"});
        break;
    case Verdict::WrongCharacter:
        EXPECT_EQ(Bandierina, 1);
        EXPECT_EQ(window.messages(), std::vector<std::string>{"wrong"});
        break;
    }
}

// The check looks at each character alone, never at how they are arranged.
INSTANTIATE_TEST_SUITE_P(
    Characters, FieldCheck,
    testing::Values(CheckCase{"plain_integer", "15", Verdict::Accepted},
                    CheckCase{"negative", "-80", Verdict::Accepted},
                    CheckCase{"every_accepted_character", "0123456789.eE-+", Verdict::Accepted},
                    CheckCase{"signs_in_the_middle_are_accepted", "1-2", Verdict::Accepted},
                    CheckCase{"only_signs_are_accepted", "+-", Verdict::Accepted},
                    CheckCase{"lone_point_is_accepted", ".", Verdict::Accepted},
                    CheckCase{"lone_exponent_letter_is_accepted", "e", Verdict::Accepted},
                    CheckCase{"two_points_are_accepted", "1.2.3", Verdict::Accepted},
                    CheckCase{"two_exponents_are_accepted", "5E3E3", Verdict::Accepted},
                    CheckCase{"empty_text", "", Verdict::Empty},
                    CheckCase{"one_blank_is_not_empty", " ", Verdict::WrongCharacter},
                    CheckCase{"leading_blank", " 5", Verdict::WrongCharacter},
                    CheckCase{"trailing_blank", "5 ", Verdict::WrongCharacter},
                    CheckCase{"tab", "\t5", Verdict::WrongCharacter},
                    CheckCase{"decimal_comma", "1,5", Verdict::WrongCharacter},
                    CheckCase{"other_exponent_letter", "1D3", Verdict::WrongCharacter},
                    CheckCase{"arabic_indic_digit", "\xd9\xa3", Verdict::WrongCharacter},
                    CheckCase{"fullwidth_digit", "\xef\xbc\x95", Verdict::WrongCharacter},
                    CheckCase{"stray_byte", "5\xff", Verdict::WrongCharacter},
                    // Characters outside ASCII, one per length of their UTF-8 form: "u" with
                    // a double acute (C5 B1) and a Chinese letter (E5 AE B6) are bytes that,
                    // but for their top bit, would be "E1" and "e.6".
                    CheckCase{"two_byte_letter", "1\xc5\xb1", Verdict::WrongCharacter},
                    CheckCase{"three_byte_letter", "2\xe5\xae\xb6", Verdict::WrongCharacter},
                    CheckCase{"four_byte_digit", "\xf0\x9d\x9f\x93", Verdict::WrongCharacter},
                    CheckCase{"lone_continuation_byte", "5\xb5", Verdict::WrongCharacter},
                    CheckCase{"nul_inside", std::string{'5', '\0', '5'}, Verdict::WrongCharacter}),
    [](const testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

// Each byte alone between two digits: only the fifteen accepted characters
// pass, so no byte of a letter outside ASCII can be taken for one of them.
TEST(FieldCheckBytes, OnlyTheFifteenCharactersOfANumberPass)
{
    // Ten digits, the point, two exponent letters and two signs: the fifteen characters that a
    // byte is looked up in to know what to expect.
    const std::string accepted = "0123456789.eE-+";
    // The counter is an int, since an 8-bit one could never reach 256 and the loop would not end.
    for (int byte = 0; byte < 256; ++byte) {
        RecordingWindow window;
        std::int16_t Bandierina = 7;
        // Built from a list of three characters, so byte 0 stays inside the text instead of ending
        // it. The digits around it are accepted, which leaves the middle byte alone to decide.
        const std::string text{'5', static_cast<char>(byte), '5'};
        ControlloCasellaTesto(window, text, "empty", "wrong", Bandierina);
        // The search covers the fifteen characters but not the terminating zero behind them, so
        // byte 0 is expected to be refused. From 128 up the cast may give a negative char, but it
        // is the same one that went into the text.
        const bool expected = accepted.find(static_cast<char>(byte)) != std::string::npos;
        // The message names the byte, since a failure inside the loop would otherwise not say at
        // which turn it came.
        EXPECT_EQ(Bandierina, expected ? 0 : 1) << "byte 0x" << std::hex << byte;
    }
}

// The value is a literal in the source, so for a text such as 1.23 the compiler's rounding is what
// readNumber must match.
struct ReadCase {
    const char* name;
    std::string text;
    double value;
};

class ReadNumber : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadNumber, GivesTheNearestDouble)
{
    // The text goes in without the character check before it, so readNumber has to cope with each
    // case by itself.
    const double value = readNumber(GetParam().text);
    // Bit for bit, so that the sign of zero counts as well.
    EXPECT_EQ(std::signbit(value), std::signbit(GetParam().value));
    // No tolerance: a result off by one in the last place fails. The comparison takes 0.0 and -0.0
    // for equal, which is why the sign needs its own line.
    EXPECT_EQ(value, GetParam().value);
}

// What an overflow must give, negated for a negative number: 1E999 reads as infinity, not as an
// error or as the largest double.
const double infinity = std::numeric_limits<double>::infinity();

// Reading takes the longest start of the text that is a number and drops the rest: "1-2" gives 1,
// "1.2.3" gives 1.2, and "2E+" gives 2 because no digit follows its exponent sign. Without such a
// start, as in "e5" or "+-5", the result is 0. The range is judged on the whole number and not on
// its parts: 0.000001E309 is 1E303 although 1E309 alone would overflow, and 999,999 zeros and a 1
// after the point make 1E-1000000, which E1000000 brings back to 1.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadNumber,
    testing::Values(
        ReadCase{"integer", "15", 15.0}, ReadCase{"negative", "-80", -80.0},
        ReadCase{"decimal", "1.23", 1.23}, ReadCase{"negative_exponent", "1E-5", 0.00001},
        ReadCase{"positive_exponent", "5E3", 5000.0},
        ReadCase{"lower_case_exponent_with_sign", "2e+2", 200.0}, ReadCase{"plus_sign", "+7", 7.0},
        ReadCase{"no_integer_digits", ".5", 0.5}, ReadCase{"no_fraction_digits", "5.", 5.0},
        ReadCase{"point_then_exponent", "5.e3", 5000.0},
        ReadCase{"stops_at_second_sign", "1-2", 1.0},
        ReadCase{"stops_at_second_point", "1.2.3", 1.2},
        ReadCase{"stops_at_second_exponent", "5E3E3", 5000.0},
        ReadCase{"sign_alone_is_zero", "-", 0.0}, ReadCase{"point_alone_is_zero", ".", 0.0},
        ReadCase{"exponent_without_mantissa_is_zero", "e5", 0.0},
        ReadCase{"two_signs_is_zero", "+-5", 0.0},
        ReadCase{"negative_zero_keeps_its_sign", "-0", -0.0},
        ReadCase{"exponent_letter_without_digits_is_ignored", "1e", 1.0},
        ReadCase{"signed_exponent_without_digits_is_ignored", "2E+", 2.0},
        ReadCase{"overflow_is_infinite", "1E999", infinity},
        ReadCase{"negative_overflow", "-1E999", -infinity},
        ReadCase{"huge_exponent_saturates", "1E99999999999999999999999999", infinity},
        ReadCase{"underflow_is_zero", "1E-999", 0.0},
        ReadCase{"negative_underflow", "-1E-999", -0.0},
        ReadCase{"small_fraction_with_big_exponent_is_in_range", "0.000001E309", 1e303},
        ReadCase{"subnormal", "1E-310", 1e-310},
        ReadCase{"smallest_subnormal", "4.9406564584124654E-324", 4.9406564584124654e-324},
        ReadCase{"million_digit_integer_overflows", "1" + std::string(1'000'000, '0'), infinity},
        ReadCase{"million_leading_zeros_then_digits", std::string(1'000'000, '0') + "2.5", 2.5},
        ReadCase{"million_digit_fraction_scaled_back",
                 "0." + std::string(999'999, '0') + "1E1000000", 1.0}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// Texts at and beyond a double's range, where reading must decide between an
// infinity, a zero and a finite value exactly as strtod in the C locale does.
enum class Lands { Infinite, Zero, Subnormal, Normal };

// The last member says which kind of double the text must give. It is checked on strtod's result,
// so it guards the case itself rather than readNumber.
struct RangeCase {
    const char* name;
    std::string text;
    Lands lands;
};

class ReadNumberAtTheRange : public testing::TestWithParam<RangeCase> {};

// The C library's own reading in the C locale, whatever the process's locale.
double strtodInTheCLocale(const std::string& text)
{
#ifdef _WIN32
    // Made at the first call and kept for the whole run, so that all cases share one locale
    // object. The C locale fixes the decimal point as "."; one with a decimal comma would stop
    // reading 1.5 after the 1.
    static const _locale_t cLocale = _create_locale(LC_ALL, "C");
    return _strtod_l(text.c_str(), nullptr, cLocale);
#else
    // The same under the POSIX names. The mask covers all categories, and the null base means that
    // nothing is taken over from an existing locale.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    // strtod reads up to the first zero byte, so a text for this suite must not hold one.
    return strtod_l(text.c_str(), nullptr, cLocale);
#endif
}

// Two readings of one text are compared first; then the text itself is checked to be the kind of
// case it claims to be.
TEST_P(ReadNumberAtTheRange, AgreesWithStrtodBitForBit)
{
    const std::string& text = GetParam().text;
    const double value = readNumber(text);
    const double reference = strtodInTheCLocale(text);
    // Compared as 64-bit patterns, so the last bit counts and -0.0 differs from 0.0: -1E-400 must
    // give a zero that keeps its minus.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(value), std::bit_cast<std::uint64_t>(reference))
        << value << " where strtod reads " << reference;

    // Keeps each row on the side of the range that its name says.
    static constexpr int classOf[] = {FP_INFINITE, FP_ZERO, FP_SUBNORMAL, FP_NORMAL};
    // The array is indexed by the enumerator's number, so its order must be that of Lands:
    // Infinite is 0 and finds FP_INFINITE. Classifying the reference catches a mistyped case even
    // where both readings agree.
    EXPECT_EQ(std::fpclassify(reference), classOf[static_cast<int>(GetParam().lands)]);
}

// Puts a digit far from the point or lengthens a number: "0." + zeros(329) + "1" is 1E-330.
std::string zeros(std::size_t n)
{
    // The parentheses matter: in braces, n and '0' would be taken as a list of two characters.
    return std::string(n, '0');
}

// 2^1024 - 2^970, halfway between the largest double and the next power of two.
const std::string largestDoubleTie =
    "1797693134862315807937289714053034150799341327100378269361737789804449682927647509466490179"
    "7758720709633028641669288791094655554785194040263065748867150582068190890200070838367627385"
    "4845817711531764475730270069855571366959622842914819860834936475292719074168444365510704342"
    "711559699508093042880177904174497792";

// 2^-1075 written out: 5^1075, to be scaled by 1E-1075.
const std::string halfSmallestSubnormal =
    "24703282292062327208828439643411068618252990130716238221279284125033775363510437593264991818"
    "08179961898982823477228588654633283551779698981993873980053909390631503565951557022639229085"
    "83924491051844359318028499365361525003193704576782492193656236698636584807570015857692699037"
    "06311928279558551332927834338409351978015531246597263579574622766465272827220056374006485499"
    "97709659947045402082816622623785739345073633900796776193057750674017632467360096895134053553"
    "74585166611342237666786041621596804619144672918403005300575308490487653917113865916462395249"
    "12623653881879636239373280423891018672348497668235089863388587925628302755995657524455507255"
    "18931369083625477918694866799496832404970582102851318545139621383772282614543769341253209859"
    "1327667236328125";

// Digits and exponent count together. 50,000 zeros and a 1 after the point make 1E-50001: E50310
// lifts that to 1E309, which is infinite, and E50309 to 1E308, which is finite. At the bottom
// E49678 gives 1E-323, a subnormal, and E49677 gives 1E-324, less than half the smallest one and
// so zero. Ties go to the even neighbour: 9007199254740993 is 2^53 + 1, halfway between two
// doubles, and reads as 9007199254740992, but a non-zero digit however far behind it makes that
// 9007199254740994.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadNumberAtTheRange,
    testing::Values(
        RangeCase{"plus_exponent_overflows", "1E+400", Lands::Infinite},
        RangeCase{"minus_exponent_underflows", "1E-400", Lands::Zero},
        RangeCase{"negative_overflow_keeps_its_sign", "-1E+400", Lands::Infinite},
        RangeCase{"negative_underflow_keeps_its_sign", "-1E-400", Lands::Zero},
        RangeCase{"two_exponent_signs_end_the_number", "1E+-5", Lands::Normal},
        RangeCase{"sign_before_exponent_letter_ends_the_number", "1-E5", Lands::Normal},
        RangeCase{"sign_inside_the_exponent_ends_it", "1E4-00", Lands::Normal},

        RangeCase{"largest_double", "1.7976931348623157E308", Lands::Normal},
        RangeCase{"just_below_the_rounding_boundary", "1.7976931348623158E308", Lands::Normal},
        RangeCase{"just_above_the_rounding_boundary", "1.7976931348623159E308", Lands::Infinite},
        RangeCase{"exact_tie_at_the_top_rounds_to_even_infinity", largestDoubleTie,
                  Lands::Infinite},
        RangeCase{"one_below_the_tie_is_the_largest_double", largestDoubleTie.substr(0, 308) + "1",
                  Lands::Normal},
        RangeCase{"smallest_normal", "2.2250738585072014E-308", Lands::Normal},
        RangeCase{"largest_subnormal", "2.2250738585072009E-308", Lands::Subnormal},
        RangeCase{"smallest_subnormal", "5E-324", Lands::Subnormal},
        RangeCase{"just_over_half_the_smallest_subnormal", "2.4703282292062328E-324",
                  Lands::Subnormal},
        RangeCase{"just_under_half_the_smallest_subnormal", "2.4703282292062327E-324", Lands::Zero},

        RangeCase{"integer_digits_outweigh_a_negative_exponent", "1" + zeros(400) + "E-91",
                  Lands::Infinite},
        RangeCase{"integer_digits_cancel_a_negative_exponent", "1" + zeros(330) + "E-330",
                  Lands::Normal},
        RangeCase{"fraction_zeros_outweigh_a_positive_exponent", "0." + zeros(700) + "1E+330",
                  Lands::Zero},
        RangeCase{"fraction_zeros_cancel_a_positive_exponent", "0." + zeros(329) + "1E+330",
                  Lands::Normal},
        RangeCase{"fraction_without_integer_digit_underflows", "." + zeros(700) + "1E+330",
                  Lands::Zero},
        RangeCase{"negative_long_fraction_underflows_to_negative_zero",
                  "-0." + zeros(700) + "1E+330", Lands::Zero},
        RangeCase{"leading_integer_zeros_do_not_count_up", zeros(1000) + "1E-400", Lands::Zero},
        RangeCase{"leading_integer_zeros_do_not_count_down", zeros(1000) + "1E+400",
                  Lands::Infinite},
        RangeCase{"trailing_fraction_zeros_do_not_count_down", "0.000001" + zeros(1000) + "E+400",
                  Lands::Infinite},
        RangeCase{"trailing_fraction_zeros_do_not_count_up", "1." + zeros(1000) + "E-400",
                  Lands::Zero},
        RangeCase{"four_hundred_nines_overflow", std::string(400, '9'), Lands::Infinite},
        RangeCase{"four_hundred_nines_scaled_into_range", "0." + std::string(400, '9') + "E308",
                  Lands::Normal},
        RangeCase{"four_hundred_nines_scaled_just_out_of_range",
                  "0." + std::string(400, '9') + "E309", Lands::Infinite},

        RangeCase{"leading_exponent_zeros_are_only_zeros", "1E+" + zeros(1000) + "5",
                  Lands::Normal},
        RangeCase{"long_positive_exponent_with_leading_zeros", "1E+" + zeros(1000) + "400",
                  Lands::Infinite},
        RangeCase{"long_negative_exponent_with_leading_zeros", "1E-" + zeros(1000) + "400",
                  Lands::Zero},
        RangeCase{"exponent_of_thousands_against_thousands_of_zeros_overflows",
                  "0." + zeros(2000) + "1E+2400", Lands::Infinite},
        RangeCase{"exponent_of_thousands_against_thousands_of_zeros_underflows",
                  "0." + zeros(2000) + "1E+" + zeros(1000) + "1600", Lands::Zero},
        RangeCase{"exponent_longer_than_any_integer_overflows", "1E+" + std::string(30, '9'),
                  Lands::Infinite},
        RangeCase{"exponent_longer_than_any_integer_underflows", "1E-" + std::string(30, '9'),
                  Lands::Zero},
        RangeCase{"huge_exponent_beats_thousands_of_zeros",
                  "0." + zeros(3000) + "1E" + std::string(25, '9'), Lands::Infinite},
        RangeCase{"huge_negative_exponent_beats_thousands_of_digits",
                  "1" + zeros(3000) + "E-" + std::string(25, '9'), Lands::Zero},

        // Fifty thousand zeros after the point put the number at 1E-50001 before
        // its exponent: an exponent read only to a few digits would leave it there.
        RangeCase{"fifty_thousand_zeros_times_1E99999_overflow", "0." + zeros(50'000) + "1E99999",
                  Lands::Infinite},
        RangeCase{"fifty_thousand_zeros_just_over_the_top", "0." + zeros(50'000) + "1E50310",
                  Lands::Infinite},
        RangeCase{"fifty_thousand_zeros_just_under_the_top", "0." + zeros(50'000) + "1E50309",
                  Lands::Normal},
        RangeCase{"fifty_thousand_zeros_scaled_to_one", "0." + zeros(50'000) + "1E50001",
                  Lands::Normal},
        RangeCase{"fifty_thousand_zeros_just_over_the_bottom", "0." + zeros(50'000) + "1E49678",
                  Lands::Subnormal},
        RangeCase{"fifty_thousand_zeros_just_under_the_bottom", "0." + zeros(50'000) + "1E49677",
                  Lands::Zero},
        RangeCase{"a_million_zeros_just_over_the_top", "0." + zeros(999'999) + "1E1000309",
                  Lands::Infinite},
        RangeCase{"a_million_zeros_just_under_the_top", "0." + zeros(999'999) + "1E1000308",
                  Lands::Normal},

        RangeCase{"tie_between_one_and_its_successor_rounds_to_even",
                  "1.00000000000000011102230246251565404236316680908203125", Lands::Normal},
        RangeCase{"a_digit_far_past_the_tie_rounds_up",
                  "1.00000000000000011102230246251565404236316680908203125" + zeros(1000) + "1",
                  Lands::Normal},

        // Past 800 significant digits only whether a later one is non-zero is
        // kept: each of these is a tie that a digit at or past the 801st breaks.
        RangeCase{"integer_tie_broken_by_the_800th_digit",
                  "9007199254740993" + zeros(783) + "1E-784", Lands::Normal},
        RangeCase{"integer_tie_broken_by_the_801st_digit",
                  "9007199254740993" + zeros(784) + "1E-785", Lands::Normal},
        RangeCase{"integer_tie_broken_far_out", "9007199254740993" + zeros(100'000) + "1E-100001",
                  Lands::Normal},
        RangeCase{"integer_tie_kept_by_zeros_far_out",
                  "9007199254740993" + zeros(100'000) + "E-100000", Lands::Normal},
        RangeCase{"tie_broken_past_the_point", "9007199254740993." + zeros(1000) + "1",
                  Lands::Normal},
        RangeCase{"tie_broken_by_the_801st_digit_past_the_point",
                  "9007199254740993." + zeros(784) + "1", Lands::Normal},
        RangeCase{"tie_broken_after_leading_fraction_zeros",
                  "0." + zeros(10) + "9007199254740993" + zeros(1000) + "1E26", Lands::Normal},
        RangeCase{"tie_at_the_top_broken_far_out", largestDoubleTie + zeros(1000) + "1E-1000",
                  Lands::Infinite},
        RangeCase{"half_the_smallest_subnormal_rounds_to_zero", halfSmallestSubnormal + "E-1075",
                  Lands::Zero},
        RangeCase{"just_over_half_the_smallest_subnormal_far_out",
                  halfSmallestSubnormal + zeros(100) + "1E-1176", Lands::Subnormal},
        RangeCase{"two_million_digits_in_range", "1." + std::string(2'000'000, '7'),
                  Lands::Normal}),
    [](const testing::TestParamInfo<RangeCase>& info) { return std::string(info.param.name); });

} // namespace
