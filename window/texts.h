// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The texts the window puts together, as both windows show them: the note,
// the results' menu and tooltip, what Ctrl+C copies from a message box, and
// what screen readers are told after an action that the window does not show.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

// The note's two sentences with the run of blanks between them that pushes
// the second one onto a line of its own.
std::string noteText();

// A result's context menu.
constexpr const char* copyOneText = "Copia";
constexpr const char* copyAllText = "Copia tutti i risultati";
constexpr const char* copyForSpreadsheetText = "Copia per il foglio di calcolo";

// A result's tooltip, naming the two copy keys as the platform writes them.
std::string resultTooltip(std::string_view copyAllKeys, std::string_view copyForSpreadsheetKeys);

// A message box as the Windows desktop copies it: its title, text and
// buttons between rules of dashes.
std::string copiedBoxText(std::string_view title, std::string_view text,
                          std::span<const std::string> buttons);

// Said by screen readers after the action, which nothing on the window shows.
constexpr const char* clearedAnnouncement = "Campi azzerati";
constexpr const char* resultsCopiedAnnouncement = "Risultati copiati";
constexpr const char* boxCopiedAnnouncement = "Testo del messaggio copiato";

// Said after a pasted row has filled that many fields, two to eight, as in
// "Otto campi compilati dalla riga incollata".
std::string rowPastedAnnouncement(std::size_t fields);
