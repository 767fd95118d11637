// SPDX-License-Identifier: GPL-3.0-or-later
// Reads back, from inside Wine, what a Windows user would see of the running
// program: every shown top-level window with its controls and their texts,
// the control that has the keyboard focus, and the clipboard in plain text
// and in SYLK. One JSON object a line, UTF-8, for the scripts that drive the
// program from the X side.
// It also starts what a shortcut points to and waits for it to end, printing
// the target and its exit status.
// Usage: readback windows | focus | clipboard | start SHORTCUT.lnk

#include <windows.h>

#include <objbase.h>
#include <objidl.h>
#include <shlobj.h>

#include <cstdio>
#include <string>

namespace {

std::string utf8(const std::wstring& text)
{
    if (text.empty())
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size,
                        nullptr, nullptr);
    return bytes;
}

std::string quoted(const std::string& text)
{
    std::string out = "\"";
    for (const unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            out += escape;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// Another process's window answers WM_GETTEXT through its own thread, which
// may be busy, or not yet taking messages: never wait on it for long.
std::string textOf(HWND window)
{
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 300, &length))
        return {};
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(text.data()),
                        SMTO_ABORTIFHUNG, 300, &copied);
    text.resize(copied);
    return utf8(text);
}

std::string classOf(HWND window)
{
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return utf8(name);
}

void printControl(const char* kind, HWND window)
{
    RECT box{};
    GetWindowRect(window, &box);
    std::printf("{\"kind\": \"%s\", \"handle\": %llu, \"id\": %d, \"class\": %s, \"style\": %lu, "
                "\"text\": %s, \"visible\": %s, \"left\": %ld, \"top\": %ld, \"width\": %ld, "
                "\"height\": %ld}\n",
                kind, static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(window)),
                GetDlgCtrlID(window), quoted(classOf(window)).c_str(),
                static_cast<unsigned long>(GetWindowLongPtrW(window, GWL_STYLE)),
                quoted(textOf(window)).c_str(), IsWindowVisible(window) ? "true" : "false",
                box.left, box.top, box.right - box.left, box.bottom - box.top);
}

BOOL CALLBACK printChild(HWND child, LPARAM)
{
    printControl("control", child);
    return TRUE;
}

BOOL CALLBACK printTopLevel(HWND window, LPARAM)
{
    if (!IsWindowVisible(window))
        return TRUE;
    printControl("window", window);
    EnumChildWindows(window, printChild, 0);
    return TRUE;
}

void printFocus()
{
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    const HWND foreground = GetForegroundWindow();
    if (foreground && GetGUIThreadInfo(GetWindowThreadProcessId(foreground, nullptr), &info) &&
        info.hwndFocus)
        printControl("focus", info.hwndFocus);
    else
        std::printf("{\"kind\": \"focus\", \"handle\": 0}\n");
}

std::string clipboardText(UINT format, bool wide)
{
    const HANDLE data = GetClipboardData(format);
    if (!data)
        return {};
    const void* bits = GlobalLock(data);
    if (!bits)
        return {};
    std::string text = wide ? utf8(static_cast<const wchar_t*>(bits))
                            : std::string(static_cast<const char*>(bits));
    GlobalUnlock(data);
    return text;
}

void printClipboard()
{
    // The clipboard may be held a moment by the program that is filling it.
    for (int attempt = 0; attempt < 50 && !OpenClipboard(nullptr); ++attempt)
        Sleep(20);
    const bool hasText = IsClipboardFormatAvailable(CF_UNICODETEXT);
    const bool hasSylk = IsClipboardFormatAvailable(CF_SYLK);
    std::printf("{\"kind\": \"clipboard\", \"text\": %s, \"sylk\": %s}\n",
                hasText ? quoted(clipboardText(CF_UNICODETEXT, true)).c_str() : "null",
                hasSylk ? quoted(clipboardText(CF_SYLK, false)).c_str() : "null");
    CloseClipboard();
}

// Starts what a shortcut points to, in its working folder, as the Start menu
// does, and waits for it to end.
int startShortcut(const char* path)
{
    const int size = MultiByteToWideChar(CP_UTF8, 0, path, -1, nullptr, 0);
    std::wstring link(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, path, -1, link.data(), size);
    CoInitialize(nullptr);
    IShellLinkW* shortcut = nullptr;
    IPersistFile* file = nullptr;
    wchar_t target[MAX_PATH] = {};
    wchar_t folder[MAX_PATH] = {};
    const bool read =
        SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                   reinterpret_cast<void**>(&shortcut))) &&
        SUCCEEDED(shortcut->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))) &&
        SUCCEEDED(file->Load(link.c_str(), STGM_READ)) &&
        SUCCEEDED(shortcut->GetPath(target, MAX_PATH, nullptr, 0)) &&
        SUCCEEDED(shortcut->GetWorkingDirectory(folder, MAX_PATH));
    if (file)
        file->Release();
    if (shortcut)
        shortcut->Release();
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    std::wstring command = L"\"" + std::wstring(target) + L"\"";
    if (!read || !CreateProcessW(target, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                 folder[0] ? folder : nullptr, &startup, &started)) {
        std::fprintf(stderr, "readback: cannot start what %s points to\n", path);
        return 1;
    }
    std::printf("{\"kind\": \"started\", \"target\": %s, \"folder\": %s}\n",
                quoted(utf8(target)).c_str(), quoted(utf8(folder)).c_str());
    std::fflush(stdout);
    WaitForSingleObject(started.hProcess, INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(started.hProcess, &status);
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    std::printf("{\"kind\": \"ended\", \"status\": %lu}\n", static_cast<unsigned long>(status));
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    const std::string what = argc >= 2 ? argv[1] : "";
    if (what == "start" && argc == 3)
        return startShortcut(argv[2]);
    if (what == "windows")
        EnumWindows(printTopLevel, 0);
    else if (what == "focus")
        printFocus();
    else if (what == "clipboard")
        printClipboard();
    else {
        std::fprintf(stderr, "usage: readback windows | focus | clipboard | start SHORTCUT.lnk\n");
        return 2;
    }
    return 0;
}
