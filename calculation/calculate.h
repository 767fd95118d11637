// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class WindowModel;

// What "Calcola" does: checks the eight fields in order, stopping at the first
// refused one; reads them as z11, z12, z21, z22; solves for the image
// impedances; then either shows them and says the check succeeded, or empties
// the four results and says they were removed.
void calculate(WindowModel& window);
