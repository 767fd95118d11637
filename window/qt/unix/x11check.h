// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "window/qt/unix/probe.h"

enum class XServer {
    Answers,  // it lets this user in, and has the screen DISPLAY names
    NoScreen, // it lets this user in, but has no such screen
    Refuses,  // it answers, but refuses this user's credentials
    Silent,   // nothing there, or nothing answering by the deadline
};

// Asks the X server on DISPLAY for a connection as xcb would (its sockets, and
// the cookie that Xau finds for it), but gives up at the deadline.
XServer askXServer(const char* display, Deadline deadline);
