// SPDX-License-Identifier: GPL-3.0-or-later
#include "fieldcheck.h"

#include <charconv>
#include <cstddef>
#include <limits>
#include <system_error>

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Advances i past a run of ASCII digits and returns how many there were.
std::size_t skipDigits(std::string_view text, std::size_t& i)
{
    const std::size_t start = i;
    while (i < text.size() && isDigit(text[i]))
        ++i;
    return i - start;
}

// The power of ten of the leading significant digit, plus one: positive for a
// magnitude of at least 1. Used only to tell overflow from underflow, so it
// saturates rather than overflowing on absurdly long exponents.
long long decimalOrder(std::string_view integerDigits, std::string_view fractionDigits,
                       std::string_view exponent)
{
    constexpr long long saturation = 1'000'000'000'000LL;
    long long order = 0;
    const std::size_t firstInteger = integerDigits.find_first_not_of('0');
    if (firstInteger != std::string_view::npos) {
        order = static_cast<long long>(integerDigits.size() - firstInteger);
    } else {
        const std::size_t firstFraction = fractionDigits.find_first_not_of('0');
        order = -static_cast<long long>(firstFraction);
    }
    bool negativeExponent = false;
    if (!exponent.empty() && (exponent.front() == '+' || exponent.front() == '-')) {
        negativeExponent = exponent.front() == '-';
        exponent.remove_prefix(1);
    }
    long long exponentValue = 0;
    for (char c : exponent)
        if (exponentValue < saturation)
            exponentValue = exponentValue * 10 + (c - '0');
    return negativeExponent ? order - exponentValue : order + exponentValue;
}

} // namespace

const std::array<FieldRow, 8>& fieldTable()
{
    static const std::array<FieldRow, 8> table = [] {
        struct Row {
            InputField field;
            const char* parameter;
            const char* partWord;
        };
        constexpr Row rows[] = {
            {InputField::Text1, "z11", "reale"}, {InputField::Text2, "z11", "immaginaria"},
            {InputField::Text3, "z12", "reale"}, {InputField::Text4, "z12", "immaginaria"},
            {InputField::Text5, "z21", "reale"}, {InputField::Text6, "z21", "immaginaria"},
            {InputField::Text7, "z22", "reale"}, {InputField::Text8, "z22", "immaginaria"},
        };
        const std::string tail = ". Puoi scrivere soltanto numeri razionali con il punto come "
                                 "separatore decimale, anche in forma esponenziale. "
                                 "Ad es: 1.23 , 1E-5 , 5E3";
        std::array<FieldRow, 8> built;
        for (std::size_t i = 0; i < built.size(); ++i) {
            const std::string which =
                std::string(rows[i].partWord) + " del parametro " + rows[i].parameter;
            built[i] = {rows[i].field, "Hai dimenticato di scrivere la parte " + which,
                        "Errore di inserimento dati per la parte " + which + tail};
        }
        return built;
    }();
    return table;
}

void ControlloCasellaTesto(WindowModel& window, std::string_view Q, std::string_view Frase,
                           std::string_view Frase1, std::int16_t& Bandierina)
{
    Bandierina = 0;
    if (Q.empty()) {
        window.showMessage(Frase);
        Bandierina = 1;
        return;
    }
    // Compared byte by byte: every accepted character is ASCII, so any byte of a
    // multi-byte UTF-8 character (an Arabic-Indic digit, say) is refused as well.
    if (Q.find_first_not_of("0123456789.eE-+") != std::string_view::npos) {
        window.showMessage(Frase1);
        Bandierina = 1;
    }
}

double readNumber(std::string_view text)
{
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }

    const std::size_t numberStart = i;
    const std::size_t integerCount = skipDigits(text, i);
    const std::string_view integerDigits = text.substr(numberStart, integerCount);
    std::string_view fractionDigits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        const std::size_t fractionStart = i;
        fractionDigits = text.substr(fractionStart, skipDigits(text, i));
    }
    if (integerDigits.empty() && fractionDigits.empty())
        return 0.0;

    std::string_view exponent;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        if (skipDigits(text, j) > 0) {
            exponent = text.substr(i + 1, j - (i + 1));
            i = j;
        }
    }

    // from_chars gives the correctly rounded double and ignores the locale; the
    // sign is left out of its range because it does not take a leading "+".
    double value = 0.0;
    const std::from_chars_result result =
        std::from_chars(text.data() + numberStart, text.data() + i, value);
    if (result.ec == std::errc::result_out_of_range)
        value = decimalOrder(integerDigits, fractionDigits, exponent) > 0
                    ? std::numeric_limits<double>::infinity()
                    : 0.0;
    return negative ? -value : value;
}
