// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The schematic and the window icon, drawn from their vector art at a screen's
// pixel density so that they stay sharp at any scale.

#include <QtGlobal>

class QIcon;
class QPixmap;

// The schematic on white, at the design's size in device-independent pixels.
QPixmap drawSchematic(qreal devicePixelRatio);

// The icon in the two sizes a window manager asks for, 16 and 32 pixels.
QIcon drawIcon(qreal devicePixelRatio);
