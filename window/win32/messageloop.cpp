// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/win32/messageloop.h"

#include <algorithm>

#include "window/win32/form1.h"
#include "window/win32/resultcopy.h"

namespace {

// No button is the default, so Return in a field does nothing; on a focused
// button it presses it as Space does: down with the key, clicked as it comes
// up. Keypad Enter is the same key.
bool pressesOnReturn(const Form1& form, const MSG& message)
{
    if ((message.message != WM_KEYDOWN && message.message != WM_KEYUP) ||
        message.wParam != VK_RETURN)
        return false;
    const auto& buttons = form.controls().buttons;
    if (std::find(buttons.begin(), buttons.end(), message.hwnd) == buttons.end())
        return false;
    if (GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_SHIFT) < 0 || GetKeyState(VK_MENU) < 0)
        return false;
    const bool repeated = (message.lParam & (LPARAM(1) << 30)) != 0;
    if (message.message == WM_KEYDOWN) {
        if (!repeated)
            SendMessageW(message.hwnd, BM_SETSTATE, TRUE, 0);
    } else if (SendMessageW(message.hwnd, BM_GETSTATE, 0, 0) & BST_PUSHED) {
        // Drawn up again before a long calculation starts, as after Space.
        SendMessageW(message.hwnd, BM_SETSTATE, FALSE, 0);
        UpdateWindow(message.hwnd);
        SendMessageW(GetParent(message.hwnd), WM_COMMAND,
                     MAKEWPARAM(GetDlgCtrlID(message.hwnd), BN_CLICKED),
                     reinterpret_cast<LPARAM>(message.hwnd));
    }
    return true;
}

} // namespace

bool takeWindowKeys(const Form1& form, HACCEL accelerators, MSG& message)
{
    if (TranslateAcceleratorW(form.handle(), accelerators, &message))
        return true;
    if (pressesOnReturn(form, message))
        return true;
    return IsDialogMessageW(form.handle(), &message) != FALSE;
}

int runMessageLoop(const Form1& form)
{
    HACCEL accelerators = createCopyAccelerators();
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (takeWindowKeys(form, accelerators, message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    DestroyAcceleratorTable(accelerators);
    return static_cast<int>(message.wParam);
}
