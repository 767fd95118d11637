// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/pasterules.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

// The characters Qt counts as white space, and the invisible marks.
constexpr std::array<char32_t, 31> blanks{
    0x0009, 0x000A, 0x000B, 0x000C, 0x000D, 0x0020, 0x0085, 0x00A0, 0x1680, 0x2000, 0x2001, 0x2002,
    0x2003, 0x2004, 0x2005, 0x2006, 0x2007, 0x2008, 0x2009, 0x200A, 0x2028, 0x2029, 0x202F, 0x205F,
    0x3000,
    // Invisible: zero-width space, left-to-right and right-to-left marks,
    // word joiner, byte-order mark (zero-width no-break space), Arabic letter mark.
    0x200B, 0x200E, 0x200F, 0x2060, 0xFEFF, 0x061C};

bool isBlank(char32_t c)
{
    return std::find(blanks.begin(), blanks.end(), c) != blanks.end();
}

bool isContinuation(unsigned char byte)
{
    // UTF-8 gives every byte after a character's first the top bits 10, so 0xA0 matches while 0x41
    // and 0xC2 do not.
    return (byte & 0xC0) == 0x80;
}

// The code point a well-formed sequence of these bytes encodes; 0xFFFFFFFF
// for anything else, which is never a blank.
char32_t decode(std::string_view bytes)
{
    // front() needs at least one byte; trimBlanks calls only while its text is not empty.
    const auto lead = static_cast<unsigned char>(bytes.front());
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    if (bytes.size() != length)
        return 0xFFFFFFFF;
    // The shift leaves the lead byte's payload bits: for E3 80 80 the mask is 0x0F, giving 3, and
    // two rounds of six bits make 0x3000, a blank.
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i)
        c = (c << 6) | (static_cast<unsigned char>(bytes[i]) & 0x3F);
    return c;
}

std::size_t firstCharacterLength(std::string_view text)
{
    std::size_t length = 1;
    // Four bytes is the longest UTF-8 character, so a longer run of continuation bytes is taken in
    // pieces.
    while (length < text.size() && length < 4 && isContinuation(text[length]))
        ++length;
    return length;
}

std::size_t lastCharacterLength(std::string_view text)
{
    std::size_t length = 1;
    // Steps back over continuation bytes until the byte counted last is a lead: C2 A0 at the end
    // gives 2.
    while (length < text.size() && length < 4 && isContinuation(text[text.size() - length]))
        ++length;
    return length;
}

} // namespace

std::string_view firstLine(std::string_view text)
{
    // Without a break find_first_of gives npos and substr keeps the whole text.
    return text.substr(0, text.find_first_of("\r\n"));
}

std::string_view trimBlanks(std::string_view text)
{
    while (!text.empty()) {
        const std::size_t length = firstCharacterLength(text);
        if (!isBlank(decode(text.substr(0, length))))
            break;
        text.remove_prefix(length);
    }
    // A text of blanks alone is already empty here and comes back as an empty view.
    while (!text.empty()) {
        const std::size_t length = lastCharacterLength(text);
        if (!isBlank(decode(text.substr(text.size() - length))))
            break;
        text.remove_suffix(length);
    }
    return text;
}

std::vector<std::string_view> pastedCells(std::string_view text)
{
    // The cells are views into the caller's text, which must outlive them.
    std::string_view line = firstLine(text);
    std::vector<std::string_view> cells;
    for (std::size_t tab = line.find('\t'); tab != std::string_view::npos; tab = line.find('\t')) {
        // Splitting comes before trimming because a tab is itself a blank: "\t5" must give an
        // empty cell and then "5".
        cells.push_back(trimBlanks(line.substr(0, tab)));
        line.remove_prefix(tab + 1);
    }
    // What follows the last tab is a cell too, so even an empty text yields one.
    cells.push_back(trimBlanks(line));
    return cells;
}

namespace {

std::size_t characterCount(std::string_view text)
{
    // Counts code points, not bytes: C3 A8 adds one.
    return std::size_t(
        std::count_if(text.begin(), text.end(), [](char byte) { return !isContinuation(byte); }));
}

} // namespace

bool pasteFits(std::span<const std::string_view> cells, std::size_t kept)
{
    // A lone cell shares the bound with the kept characters. Testing kept first stops the unsigned
    // subtraction from wrapping round to a huge allowance.
    if (cells.size() == 1)
        return kept <= pasteBound && characterCount(cells.front()) <= pasteBound - kept;
    // With several cells kept plays no part; each is measured alone.
    return std::all_of(cells.begin(), cells.end(),
                       [](std::string_view cell) { return characterCount(cell) <= pasteBound; });
}
