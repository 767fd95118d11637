// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Whether the window can open at all, asked before Qt starts: Qt, finding no
// display, aborts with a message about reinstalling the program, and waits
// for ever on a display or a bus that accepts a connection and never answers.

// True where a platform was chosen (a QT_QPA_PLATFORM that is not empty, or
// -platform or --platform among the arguments), since that choice is Qt's to
// honour. Otherwise it asks a Wayland compositor and then an X server, each
// for a round trip within a bound of seconds, and where either answers, true,
// with QT_QPA_PLATFORM set to those that did, so that Qt tries only them and
// in that order. Where none answers, false, after one line on standard error
// that says a graphical session is needed and why: no display answers (naming
// what was looked for), the X server refuses this user, or it has no such
// screen. Empty variables count as unset. Whenever it returns true, the buses
// Qt's accessibility bridge would wait on have been checked as well.
bool checkGraphicalSession(int argc, char* argv[]);
