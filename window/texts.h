// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The texts the window puts together, as both windows show them: the note,
// the results' menu and tooltip, and what Ctrl+C copies from a message box.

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
