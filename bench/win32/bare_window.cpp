// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick for the program's start-up under Wine: a bare Win32 window
// with as many controls as the program's, each of the same kind, in the
// system's own font and colours, with none of the program's work (no layout
// from twips, no fonts of its own, no art, no accessibility, no fitting of
// captions). It ends on WM_CLOSE, as the program does. Like any program of
// today it has a manifest, the program's own, and so the same version of the
// common controls, set up as the program sets them up.

#include <windows.h>

#include <commctrl.h>

namespace {

LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND child(HWND parent, const wchar_t* kind, const wchar_t* text, DWORD style, int x, int y, int w,
           int h)
{
    return CreateWindowExW(0, kind, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent,
                           nullptr, GetModuleHandleW(nullptr), nullptr);
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show)
{
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = L"BareWindow";
    RegisterClassW(&windowClass);
    const HWND window =
        CreateWindowW(L"BareWindow", L"Bare", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, 84, 105, 893,
                      400, nullptr, nullptr, instance, nullptr);
    // The program's controls: the picture and the note, 24 caption pieces,
    // 8 fields, 3 buttons and 4 read-only results.
    child(window, L"STATIC", L"", SS_ETCHEDFRAME, 24, 16, 477, 134);
    child(window, L"STATIC", L"Nota", 0, 528, 56, 337, 41);
    for (int i = 0; i < 24; ++i)
        child(window, L"STATIC", i % 2 ? L"11" : L"Re(z  )", 0, 8 + (i / 2 % 4) * 220,
              176 + (i / 8) * 40 + (i % 2) * 16, i % 2 ? 20 : 65, i % 2 ? 17 : 33);
    for (int i = 0; i < 8; ++i)
        child(window, L"EDIT", L"15", WS_BORDER | WS_TABSTOP | ES_RIGHT | ES_AUTOHSCROLL,
              72 + (i % 4) * 220, 176 + (i / 4) * 40, 137, 25);
    const wchar_t* captions[] = {L"Calcola", L"Azzera", L"Esci"};
    for (int i = 0; i < 3; ++i)
        child(window, L"BUTTON", captions[i], WS_TABSTOP | BS_PUSHBUTTON, 280 + i * 136, 272, 73,
              33);
    for (int i = 0; i < 4; ++i)
        child(window, L"EDIT", L"", WS_BORDER | ES_READONLY | ES_RIGHT, 80 + i * 220, 328, 121, 25);
    ShowWindow(window, show);
    UpdateWindow(window);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (!IsDialogMessageW(window, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return 0;
}
