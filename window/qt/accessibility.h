// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What screen readers hear of the window and its results beyond what Qt
// tells of each widget by itself.

// Tells screen readers of the window as a window, and of each result by its
// number alone; for the windows and results made from then on.
void describeForScreenReaders();
