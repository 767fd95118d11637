// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/win32/accessibility.h"

#include <initguid.h>

#include <oleacc.h>

#include <string>

#include "window/form1layout.h"
#include "window/win32/controls.h"
#include "window/win32/utf16.h"

namespace {

// Held for the program's life: the annotations go with the service.
IAccPropServices* service()
{
    // The initialiser runs once, so a failure is kept as null and not tried again: COM has to be
    // initialised on the calling thread before the first call.
    static IAccPropServices* const services = [] {
        IAccPropServices* created = nullptr;
        if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                    IID_IAccPropServices, reinterpret_cast<void**>(&created))))
            return static_cast<IAccPropServices*>(nullptr);
        return created;
    }();
    return services;
}

bool annotate(IAccPropServices& services, HWND control, const char* name)
{
    const std::wstring wide = toUtf16(name);
    return SUCCEEDED(services.SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT),
                                             CHILDID_SELF, PROPID_ACC_NAME, wide.c_str()));
}

} // namespace

// Pairs controls with layout entries by index, so the two arrays must keep the same order and the
// layout must be at least as long.
bool annotateNames(const Controls& controls)
{
    IAccPropServices* services = service();
    if (!services)
        return false;
    // The call stands to the left of && so that it runs even after a failure; the other way round,
    // one false would leave the remaining controls unnamed.
    bool all = true;
    for (std::size_t i = 0; i < controls.fields.size(); ++i)
        all = annotate(*services, controls.fields[i], fieldLayout[i].accessibleName) && all;
    for (std::size_t i = 0; i < controls.results.size(); ++i)
        all = annotate(*services, controls.results[i], resultLayout[i].accessibleName) && all;
    return all;
}
