#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fieldcheck.h"
#include "recordingwindow.h"

namespace {

const std::string tail = ". Puoi scrivere soltanto numeri razionali con il punto come separatore "
                         "decimale, anche in forma esponenziale. Ad es: 1.23 , 1E-5 , 5E3";

TEST(FieldTable, RowsAreInCheckingOrderWithTheirExactMessages)
{
    const auto& table = fieldTable();
    for (std::size_t i = 0; i < table.size(); ++i)
        EXPECT_EQ(table[i].field, static_cast<InputField>(i));

    EXPECT_EQ(table[0].emptyMessage, "Hai dimenticato di scrivere la parte reale del parametro z11");
    EXPECT_EQ(table[0].wrongCharacterMessage,
              "Errore di inserimento dati per la parte reale del parametro z11" + tail);
    EXPECT_EQ(table[3].wrongCharacterMessage,
              "Errore di inserimento dati per la parte immaginaria del parametro z12" + tail);
    EXPECT_EQ(table[4].emptyMessage, "Hai dimenticato di scrivere la parte reale del parametro z21");
    EXPECT_EQ(table[7].emptyMessage,
              "Hai dimenticato di scrivere la parte immaginaria del parametro z22");
}

enum class Verdict { Accepted, Empty, WrongCharacter };

struct CheckCase {
    const char* name;
    std::string text;
    Verdict verdict;
};

class FieldCheck : public testing::TestWithParam<CheckCase> {};

TEST_P(FieldCheck, AcceptsOrRefusesWithTheRightMessage)
{
    RecordingWindow window;
    std::int16_t Bandierina = 7;
    ControlloCasellaTesto(window, GetParam().text, "empty", "wrong", Bandierina);

    switch (GetParam().verdict) {
    case Verdict::Accepted:
        EXPECT_EQ(Bandierina, 0);
        EXPECT_TRUE(window.messages().empty());
        break;
    case Verdict::Empty:
        EXPECT_EQ(Bandierina, 1);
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
    testing::Values(
        CheckCase{"plain_integer", "15", Verdict::Accepted},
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
        CheckCase{"nul_inside", std::string("5\0" "5", 3), Verdict::WrongCharacter}),
    [](const testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

struct ReadCase {
    const char* name;
    std::string text;
    double value;
};

class ReadNumber : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadNumber, GivesTheNearestDouble)
{
    const double value = readNumber(GetParam().text);
    // Bit for bit, so that the sign of zero counts as well.
    EXPECT_EQ(std::signbit(value), std::signbit(GetParam().value));
    EXPECT_EQ(value, GetParam().value);
}

const double infinity = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Texts, ReadNumber,
    testing::Values(
        ReadCase{"integer", "15", 15.0},
        ReadCase{"negative", "-80", -80.0},
        ReadCase{"decimal", "1.23", 1.23},
        ReadCase{"negative_exponent", "1E-5", 0.00001},
        ReadCase{"positive_exponent", "5E3", 5000.0},
        ReadCase{"lower_case_exponent_with_sign", "2e+2", 200.0},
        ReadCase{"plus_sign", "+7", 7.0},
        ReadCase{"no_integer_digits", ".5", 0.5},
        ReadCase{"no_fraction_digits", "5.", 5.0},
        ReadCase{"point_then_exponent", "5.e3", 5000.0},
        ReadCase{"stops_at_second_sign", "1-2", 1.0},
        ReadCase{"stops_at_second_point", "1.2.3", 1.2},
        ReadCase{"stops_at_second_exponent", "5E3E3", 5000.0},
        ReadCase{"sign_alone_is_zero", "-", 0.0},
        ReadCase{"point_alone_is_zero", ".", 0.0},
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
        ReadCase{"million_leading_zeros_then_digits",
                 std::string(1'000'000, '0') + "2.5", 2.5},
        ReadCase{"million_digit_fraction_scaled_back",
                 "0." + std::string(999'999, '0') + "1E1000000", 1.0}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

} // namespace
