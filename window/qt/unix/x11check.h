// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "window/qt/unix/probe.h"

enum class XServer {
    Answers,  // it lets this user in, and has the screen DISPLAY names
    NoScreen, // it lets this user in, but has no such screen
    Refuses,  // it answers, but refuses this user's credentials
    Silent,   // nothing there, or nothing answering by the deadline
};

// Asks the X server on DISPLAY whether it answers at all, on the sockets xcb
// would use, giving up at the deadline; where it does, makes the connection
// Qt would make, to learn whether it lets this user in and has the screen.
XServer askXServer(const char* display, Deadline deadline);
