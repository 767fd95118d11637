// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "calculation/windowmodel.h"

struct FieldRow {
    InputField field;
    std::string emptyMessage;          // shown when the field is empty
    std::string wrongCharacterMessage; // shown when it holds a character no number has
};

// The eight fields in checking order, each with its two messages.
const std::array<FieldRow, 8>& fieldTable();

// Checks one field's text: Bandierina is 0 when Q is accepted, 1 when it was
// refused, in which case Frase (Q empty) or Frase1 (a wrong character) was shown.
void ControlloCasellaTesto(WindowModel& window, std::string_view Q, std::string_view Frase,
                           std::string_view Frase1, std::int16_t& Bandierina);

// Reads the number at the start of an accepted field text, with "." as the
// decimal separator whatever the locale. Never fails: no leading number reads
// as 0, an exponent letter without digits is ignored, overflow gives an infinity.
double readNumber(std::string_view text);
