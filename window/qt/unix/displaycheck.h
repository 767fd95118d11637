// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Whether the window can open at all, asked before Qt starts: Qt, finding no
// display, aborts with a message about reinstalling the program.

// True where a platform was chosen (a QT_QPA_PLATFORM that is not empty, or
// -platform or --platform among the arguments), since that choice is Qt's to
// honour. Otherwise it asks a Wayland compositor and then an X server, and
// where either answers, true, with QT_QPA_PLATFORM set to those that did, so
// that Qt tries only them and in that order. Where none answers, false, after
// one line on standard error that says a graphical session is needed and
// names what was looked for. Empty variables count as unset.
bool checkGraphicalSession(int argc, char* argv[]);
