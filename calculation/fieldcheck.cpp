// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculation/fieldcheck.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <limits>
#include <string>
#include <system_error>

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Indexed by byte: the characters a number may be written with.
constexpr std::array<bool, 256> acceptedBytes = [] {
    std::array<bool, 256> table{};
    for (unsigned char c : std::string_view("0123456789.eE-+"))
        table[c] = true;
    return table;
}();

// One look-up per byte; a megabyte pasted into a field is checked in a blink.
bool onlyAcceptedBytes(std::string_view text)
{
    bool accepted = true;
    for (char c : text)
        accepted &= acceptedBytes[static_cast<unsigned char>(c)];
    return accepted;
}

// Advances i past a run of ASCII digits and returns how many there were.
std::size_t skipDigits(std::string_view text, std::size_t& i)
{
    const std::size_t start = i;
    while (i < text.size() && isDigit(text[i]))
        ++i;
    return i - start;
}

// A number's digits from its first non-zero one on, the point left out: the
// rest of the integer digits, then the fraction digits.
struct SignificantDigits {
    std::string_view integer;
    std::string_view fraction;
    long long order; // the power of ten of the first digit, plus one, before the exponent

    std::size_t size() const { return integer.size() + fraction.size(); }
};

SignificantDigits significantDigits(std::string_view integerDigits, std::string_view fractionDigits)
{
    const std::size_t firstInteger = integerDigits.find_first_not_of('0');
    if (firstInteger != std::string_view::npos)
        return {integerDigits.substr(firstInteger), fractionDigits,
                static_cast<long long>(integerDigits.size() - firstInteger)};
    const std::size_t firstFraction = fractionDigits.find_first_not_of('0');
    if (firstFraction == std::string_view::npos)
        return {{}, {}, 0};
    return {{}, fractionDigits.substr(firstFraction), -static_cast<long long>(firstFraction)};
}

// The power of ten of the leading significant digit, plus one: positive for a
// magnitude of at least 1. It saturates rather than overflowing on absurdly
// long exponents.
long long decimalOrder(const SignificantDigits& digits, std::string_view exponent)
{
    constexpr long long saturation = 1'000'000'000'000LL;
    bool negativeExponent = false;
    if (!exponent.empty() && (exponent.front() == '+' || exponent.front() == '-')) {
        negativeExponent = exponent.front() == '-';
        exponent.remove_prefix(1);
    }
    long long exponentValue = 0;
    for (char c : exponent)
        if (exponentValue < saturation)
            exponentValue = exponentValue * 10 + (c - '0');
    return negativeExponent ? digits.order - exponentValue : digits.order + exponentValue;
}

// Orders whose every number lies past the largest double, 1.8E308, or below half
// the smallest, 2.5E-324, need no conversion: they read as infinity or zero.
constexpr long long maximumOrder = 309;
constexpr long long minimumOrder = -323;

// Any two decimals that agree in their first 767 significant digits, and in
// whether a later one is non-zero, round to the same double. So a number with
// more digits than these is read from this many of them and one more that
// stands for the rest; a pasted megabyte then costs no more to convert than a
// line of digits.
constexpr std::size_t keptDigits = 800;

std::string shortened(const SignificantDigits& digits, long long order)
{
    const std::size_t fromInteger = std::min(digits.integer.size(), keptDigits);
    const std::size_t fromFraction = std::min(digits.fraction.size(), keptDigits - fromInteger);
    std::string text;
    text.reserve(keptDigits + 8);
    text.append(digits.integer.substr(0, fromInteger));
    text.append(digits.fraction.substr(0, fromFraction));
    if (digits.integer.find_first_not_of('0', fromInteger) != std::string_view::npos ||
        digits.fraction.find_first_not_of('0', fromFraction) != std::string_view::npos)
        text += '1';
    const long long scale = order - static_cast<long long>(text.size());
    text += 'E';
    text += std::to_string(scale);
    return text;
}

// from_chars gives the correctly rounded double and ignores the locale. The
// sign stays out of its range because it does not take a leading "+".
double fromChars(std::string_view number, long long order)
{
    double value = 0.0;
    const std::from_chars_result result =
        std::from_chars(number.data(), number.data() + number.size(), value);
    if (result.ec == std::errc::result_out_of_range)
        return order > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return value;
}

} // namespace

// Every message is written out whole, so that a text a user reports can be
// found by searching for a few of its words.
const std::array<FieldRow, 8>& fieldTable()
{
    static const std::array<FieldRow, 8> table{{
        {InputField::Text1, "Hai dimenticato di scrivere la parte reale del parametro z11",
         "Errore di inserimento dati per la parte reale del parametro z11"
         ". Puoi scrivere soltanto numeri razionali con il punto come separatore decimale, "
         "anche in forma esponenziale. Ad es: 1.23 , 1E-5 , 5E3"},
        {InputField::Text2, "Hai dimenticato di scrivere la parte immaginaria del parametro z11",
         "Errore di inserimento dati per la parte immaginaria del parametro z11"
         ". Puoi scrivere soltanto numeri razionali con il punto come separatore decimale, "
         "anche in forma esponenziale. Ad es: 1.23 , 1E-5 , 5E3"},
        {InputField::Text3, "Hai dimenticato di scrivere la parte reale del parametro z12",
         "Errore di inserimento dati per la parte reale del parametro z12"
         ". Puoi scrivere soltanto numeri razionali con il punto come separatore decimale, "
         "anche in forma esponenziale. Ad es: 1.23 , 1E-5 , 5E3"},
        {InputField::Text4, "Hai dimenticato di scrivere la parte immaginaria del parametro z12",
         "Errore di inserimento dati per la parte immaginaria del parametro z12"
         ". Puoi scrivere soltanto numeri razionali con il punto come separatore decimale, "
         "anche in forma esponenziale. Ad es: 1.23 , 1E-5 , 5E3"},
        {InputField::Text5, "Hai dimenticato di scrivere la parte reale del parametro z21",
         "Errore di inserimento dati per la parte reale del parametro z21"
         ". Puoi scrivere soltanto numeri razionali con il punto come separatore decimale, "
         "anche in forma esponenziale. Ad es: 1.23 , 1E-5 , 5E3"},
        {InputField::Text6, "Hai dimenticato di scrivere la parte immaginaria del parametro z21",
         "Errore di inserimento dati per la parte immaginaria del parametro z21"
         ". Puoi scrivere soltanto numeri razionali con il punto come separatore decimale, "
         "anche in forma esponenziale. Ad es: 1.23 , 1E-5 , 5E3"},
        {InputField::Text7, "Hai dimenticato di scrivere la parte reale del parametro z22",
         "Errore di inserimento dati per la parte reale del parametro z22"
         ". Puoi scrivere soltanto numeri razionali con il punto come separatore decimale, "
         "anche in forma esponenziale. Ad es: 1.23 , 1E-5 , 5E3"},
        {InputField::Text8, "Hai dimenticato di scrivere la parte immaginaria del parametro z22",
         "Errore di inserimento dati per la parte immaginaria del parametro z22"
         ". Puoi scrivere soltanto numeri razionali con il punto come separatore decimale, "
         "anche in forma esponenziale. Ad es: 1.23 , 1E-5 , 5E3"},
    }};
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
    if (!onlyAcceptedBytes(Q)) {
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

    const SignificantDigits digits = significantDigits(integerDigits, fractionDigits);
    const long long order = decimalOrder(digits, exponent);
    double value = 0.0;
    if (digits.size() == 0 || order < minimumOrder)
        value = 0.0;
    else if (order > maximumOrder)
        value = std::numeric_limits<double>::infinity();
    else if (digits.size() <= keptDigits)
        value = fromChars(text.substr(numberStart, i - numberStart), order);
    else
        value = fromChars(shortened(digits, order), order);
    return negative ? -value : value;
}
