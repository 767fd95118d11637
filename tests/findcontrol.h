// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

// The window's control of that name; a missing one stops the run at once, since
// every check after it would only fail on a null pointer.
template <typename T> T* findControl(const QWidget& form, const char* name)
{
    auto* widget = form.findChild<T*>(QLatin1String(name));
    if (!widget)
        qFatal("no control named %s", name);
    return widget;
}
