// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Whether the window can open at all, asked before Qt starts: Qt, finding no
// display, aborts with a message about reinstalling the program.

// True where a platform was chosen (QT_QPA_PLATFORM, or -platform among the
// arguments), since that choice is Qt's to honour, and where a Wayland
// compositor or an X server answers. Otherwise false, after one line on
// standard error that says a graphical session is needed and names what was
// looked for.
bool checkGraphicalSession(int argc, char* argv[]);
