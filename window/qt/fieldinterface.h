// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A field's text as screen readers read it, where Qt's own line edit tells
// them too little.

#include <QtGlobal>

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)

class QAccessibleInterface;
class QLineEdit;

// What Qt's own line edit tells, and one run of attributes covering the whole
// text: Qt 6.4 reports runs of no length, from which Orca builds a focus line
// one character short of the value.
QAccessibleInterface* createFieldInterface(QLineEdit* field);

#endif
