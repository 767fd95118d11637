// SPDX-License-Identifier: GPL-3.0-or-later
#include <windows.h>

#include <commctrl.h>
#include <objbase.h>

#include "window/win32/form1.h"
#include "window/win32/messageloop.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int show)
{
    // The visual styles of the manifest's common controls, and the tooltips.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    // Screen readers' annotations are a COM service.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    int code = 0;
    {
        Form1 form;
        form.show(show);
        code = runMessageLoop(form);
    }
    if (SUCCEEDED(com))
        CoUninitialize();
    return code;
}
