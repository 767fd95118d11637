// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/texts.h"

#include <array>

#include "window/form1layout.h"

// Joins fixed Italian wording with the layout's sentences or the caller's key names, button
// captions and field count, returning each text as a new string.
std::string noteText()
{
    // Parentheses pick the constructor that repeats a character; braces could be taken as a list
    // of characters.
    return std::string(noteFirstSentence) + std::string(noteBlanks, ' ') + noteSecondSentence;
}

std::string resultTooltip(std::string_view copyAllKeys, std::string_view copyForSpreadsheetKeys)
{
    std::string tip = "Doppio clic: seleziona il numero.\n"
                      "Tasto destro: menu per copiare.\n";
    tip.append(copyAllKeys).append(": copia i quattro risultati.\n");
    tip.append(copyForSpreadsheetKeys)
        .append(": li copia per il foglio di calcolo, con il separatore decimale del sistema.");
    return tip;
}

std::string copiedBoxText(std::string_view title, std::string_view text,
                          std::span<const std::string> buttons)
{
    // The rule brings its own newline, while title, text and the row of buttons each need one
    // added.
    const std::string_view rule = "---------------------------\n";
    std::string copied;
    copied.append(rule).append(title).append("\n");
    copied.append(rule).append(text).append("\n");
    copied.append(rule);
    for (const std::string& button : buttons)
        copied.append(button).append("   ");
    copied.append("\n").append(rule);
    return copied;
}

std::string rowPastedAnnouncement(std::size_t fields)
{
    // Indexed by the field count itself, zero included, so the order matters.
    static constexpr std::array<const char*, 9> counts{
        "Nessun campo", "Un campo",  "Due campi",   "Tre campi", "Quattro campi",
        "Cinque campi", "Sei campi", "Sette campi", "Otto campi"};
    // A count past the table takes its last entry: 12 reads "Otto campi".
    const char* count = counts[fields < counts.size() ? fields : counts.size() - 1];
    // Zero shares the singular with one: "Nessun campo compilato", but "Due campi compilati".
    return std::string(count) + (fields <= 1 ? " compilato" : " compilati") +
           " dalla riga incollata";
}
