// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What screen readers hear. Each field and result follows the caption that
// labels it, whose text is its full name, which is where MSAA and UI
// Automation look for an edit's name; the name is also set on the control
// itself through oleacc's dynamic annotation where the system offers it.

#include <string_view>

#include <windows.h>

struct Controls;

// False where the system has no annotation service (Wine has none).
bool annotateNames(const Controls& controls);
