// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's message loop: the copy keys from any control, Return on a
// focused button, Tab and the other dialog keys, then everything else.

#include <windows.h>

class Form1;

// True when the message was taken here and must not be dispatched.
bool takeWindowKeys(const Form1& form, HACCEL accelerators, MSG& message);

// Until the window ends; the exit code.
int runMessageLoop(const Form1& form);
