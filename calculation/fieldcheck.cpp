// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculation/fieldcheck.h"

#include <array>
#include <charconv>
#include <cstddef>
#include <limits>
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
