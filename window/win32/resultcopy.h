// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Copying the results: one number, the four as a line, or the four for a
// spreadsheet in the user's language; each row also as SYLK. The results'
// own menu, tooltip and double click.

#include <array>
#include <string>

#include <windows.h>

using Results = std::array<HWND, 4>;

// Window commands, from the keys and from the menu.
constexpr int copyAllCommand = 600;
constexpr int copyForSpreadsheetCommand = 601;

// Ctrl+Shift+C and Ctrl+Shift+F, for the message loop.
HACCEL createCopyAccelerators();

// Each does nothing where no result is shown, so that what the user had
// copied before stays.
void copyAllResults(HWND owner, const Results& results);
void copyResultsForSpreadsheet(HWND owner, const Results& results);

// The user's decimal separator, from the Windows locale.
std::string userDecimalSeparator();

// A double click selects the whole number; a right click opens the menu; a
// tooltip, made as the pointer first comes over one, tells of both and of
// the keys.
void addResultCopying(const Results& results);
