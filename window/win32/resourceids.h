// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's resources, shared by the resource script and the window.
// Plain defines: the resource compiler reads this file too.

#define IDI_ZELTROVAN 1 // the icon: 16, 24, 32, 48 and 256 pixels

// The schematic at 100, 150 and 200 %: 473x130, 710x195, 946x260, 8-bit grey.
#define IDB_SCHEMATIC_100 101
#define IDB_SCHEMATIC_150 102
#define IDB_SCHEMATIC_200 103
