// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "window/qt/unix/probe.h"

// Qt's accessibility bridge connects to the bus in AT_SPI_BUS_ADDRESS, or asks
// the session bus for one, on the window's main thread and without a bound; a
// bus that accepts and never answers would keep the window from opening. Each
// bus is asked for a SASL exchange and a Hello by the deadline; where one
// stays silent, the bridge is left no silent bus to wait for (the session bus
// pointed nowhere, and AT_SPI_BUS_ADDRESS unset where it is the silent one),
// and one line on standard error says that screen readers will not see the
// window.
void keepSilentBusesFromQt(Deadline deadline);
