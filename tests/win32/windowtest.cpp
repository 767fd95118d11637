// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowtest.h"

#include <commctrl.h>
#include <objbase.h>

#include <cstring>
#include <functional>
#include <utility>

#include "window/win32/messageloop.h"
#include "window/win32/resultcopy.h"

namespace {

std::vector<CaughtBox> caught;
std::function<void()> insideBox;
UINT_PTR closer = 0;

// The box is read once it is up, from inside its own modal loop.
void CALLBACK closeBoxes(HWND, UINT, UINT_PTR, DWORD)
{
    HWND box = FindWindowW(L"#32770", nullptr);
    if (!box || GetWindowThreadProcessId(box, nullptr) != GetCurrentThreadId())
        return;
    HWND owner = GetWindow(box, GW_OWNER);
    wchar_t title[256]{};
    GetWindowTextW(box, title, 256);
    std::wstring text(4096, L'\0');
    text.resize(std::size_t(GetDlgItemTextW(box, 0xFFFF, text.data(), int(text.size()))));
    caught.push_back({title, text, owner});
    if (insideBox)
        std::exchange(insideBox, nullptr)();
    SendMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(box, IDOK)));
}

} // namespace

void WindowTest::SetUp()
{
    caught.clear();
    insideBox = nullptr;
    m_form = std::make_unique<Form1>();
    m_form->show(SW_SHOWNORMAL);
    SetForegroundWindow(m_form->handle());
    pump();
    closer = SetTimer(nullptr, 0, 20, closeBoxes);
}

void WindowTest::TearDown()
{
    KillTimer(nullptr, closer);
    m_form.reset();
    // The window's end posts a quit message, which would end nothing here.
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        ;
}

const std::vector<CaughtBox>& WindowTest::boxes() const
{
    return caught;
}

void WindowTest::whileTheBoxIsOpen(std::function<void()> action)
{
    insideBox = std::move(action);
}

void WindowTest::click(int i)
{
    SendMessageW(m_form->handle(), WM_COMMAND, MAKEWPARAM(firstButtonId + i, BN_CLICKED),
                 reinterpret_cast<LPARAM>(button(i)));
}

void WindowTest::press(UINT key, bool control, bool shift)
{
    BYTE state[256]{};
    GetKeyboardState(state);
    state[VK_CONTROL] = state[VK_LCONTROL] = control ? 0x80 : 0;
    state[VK_SHIFT] = state[VK_LSHIFT] = shift ? 0x80 : 0;
    SetKeyboardState(state);
    HWND target = GetFocus();
    const UINT scan = MapVirtualKeyW(key, MAPVK_VK_TO_VSC);
    PostMessageW(target, WM_KEYDOWN, key, LPARAM(1) | LPARAM(scan) << 16);
    PostMessageW(target, WM_KEYUP, key, LPARAM(1) | LPARAM(scan) << 16 | LPARAM(3) << 30);
    pump();
    state[VK_CONTROL] = state[VK_LCONTROL] = state[VK_SHIFT] = state[VK_LSHIFT] = 0;
    SetKeyboardState(state);
}

void WindowTest::pump()
{
    static HACCEL accelerators = createCopyAccelerators();
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT || !m_form || !IsWindow(m_form->handle()))
            continue;
        if (takeWindowKeys(*m_form, accelerators, message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

std::wstring textOf(HWND window)
{
    std::wstring text(std::size_t(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(std::size_t(GetWindowTextW(window, text.data(), int(text.size()))));
    return text;
}

void setText(HWND window, const wchar_t* text)
{
    SetWindowTextW(window, text);
}

std::string clipboardBytes(UINT format)
{
    std::string bytes;
    if (!OpenClipboard(nullptr))
        return bytes;
    if (HANDLE data = GetClipboardData(format)) {
        const auto* start = static_cast<const char*>(GlobalLock(data));
        bytes.assign(start, GlobalSize(data));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return bytes;
}

std::wstring clipboardText()
{
    const std::string bytes = clipboardBytes(CF_UNICODETEXT);
    std::wstring text(bytes.size() / sizeof(wchar_t), L'\0');
    std::memcpy(text.data(), bytes.data(), text.size() * sizeof(wchar_t));
    return text.substr(0, text.find(L'\0'));
}

void putClipboardText(const std::wstring& text)
{
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    std::memcpy(GlobalLock(memory), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    GlobalUnlock(memory);
    SetClipboardData(CF_UNICODETEXT, memory);
    CloseClipboard();
}

RECT childRect(HWND child)
{
    RECT rect{};
    GetWindowRect(child, &rect);
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const int result = RUN_ALL_TESTS();
    CoUninitialize();
    return result;
}
