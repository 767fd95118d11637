// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Qt's own texts, such as a field's context menu, in Italian like the rest of
// the window, whatever language the desktop speaks.

// Installs Qt's Italian translation into the running application; false when
// the system has none, and Qt's texts stay in English.
bool installItalianQtTexts();
