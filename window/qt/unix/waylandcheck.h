// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "window/qt/unix/probe.h"

// Whether a Wayland compositor answers where a client would look for one: the
// connection handed down in WAYLAND_SOCKET, where that is set; otherwise
// WAYLAND_DISPLAY (by default wayland-0) in XDG_RUNTIME_DIR, or at its path.
// It answers where it completes a round trip by the deadline; a socket that
// merely accepts does not.
bool waylandAnswers(Deadline deadline);
