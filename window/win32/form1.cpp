// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/win32/form1.h"

#include "calculation/calculate.h"
#include "window/form1layout.h"
#include "window/win32/accessibility.h"
#include "window/win32/art.h"
#include "window/win32/dpi.h"
#include "window/win32/fieldpaste.h"
#include "window/win32/resultcopy.h"
#include "window/win32/utf16.h"

namespace {

constexpr wchar_t className[] = L"Form1";
// A fixed size: no sizing border and no maximise box.
constexpr DWORD windowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

template <typename Enum> std::size_t index(Enum value)
{
    return static_cast<std::size_t>(value);
}

void registerClass(HINSTANCE instance)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpszClassName = className;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpfnWndProc = Form1::windowProcedure;
    RegisterClassExW(&windowClass);
}

} // namespace

Form1::Form1()
{
    HINSTANCE instance = GetModuleHandleW(nullptr);
    registerClass(instance);
    const std::wstring title = toUtf16(applicationTitle);
    CreateWindowExW(0, className, title.c_str(), windowStyle, 0, 0, 0, 0, nullptr, nullptr,
                    instance, this);
    const int dpi = windowDpi(m_window);
    m_fonts = createFonts(dpi);
    m_controls = createControls(m_window, m_fonts);
    addFieldPasting(m_controls.fields);
    addResultCopying(m_controls.results);
    annotateNames(m_controls);
    applyArt(dpi);
    placeWindow(scaled(windowBox.left, dpi), scaled(windowBox.top, dpi));
    m_lastFocus = m_controls.fields[0];
}

Form1::~Form1()
{
    if (IsWindow(m_window)) {
        SetWindowLongPtrW(m_window, GWLP_USERDATA, 0);
        DestroyWindow(m_window);
    }
    destroyFonts(m_fonts);
    destroyArt(m_art);
}

void Form1::show(int how)
{
    ShowWindow(m_window, how);
    // Selected, as Tab would leave it, so that the first number typed
    // replaces the example's rather than joining it.
    SetFocus(m_controls.fields[0]);
    SendMessageW(m_controls.fields[0], EM_SETSEL, 0, -1);
    UpdateWindow(m_window);
}

LRESULT CALLBACK Form1::windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* created =
            static_cast<Form1*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        created->m_window = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
    }
    auto* form = reinterpret_cast<Form1*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!form)
        return DefWindowProcW(window, message, wParam, lParam);
    return form->handleMessage(message, wParam, lParam);
}

LRESULT Form1::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        onCommand(LOWORD(wParam));
        return 0;
    case WM_DPICHANGED:
        onDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return 0;
    case WM_GETDPISCALEDSIZE:
        return onGetDpiScaledSize(static_cast<int>(wParam), *reinterpret_cast<SIZE*>(lParam));
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
        return controlColours(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_DRAWITEM:
        onDrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_ACTIVATE:
        onActivate(LOWORD(wParam) != WA_INACTIVE);
        return 0;
    case WM_CLOSE:
        endProgram();
        return 0;
    case WM_DESTROY:
        onDestroy();
        return 0;
    default:
        return DefWindowProcW(m_window, message, wParam, lParam);
    }
}

// Only clicks on the buttons and the copy commands; Return and Escape come
// as IDOK and IDCANCEL, which no control is.
void Form1::onCommand(int id)
{
    switch (id) {
    case firstButtonId:
        Command1_Click();
        break;
    case firstButtonId + 1:
        Command2_Click();
        break;
    case firstButtonId + 2:
        Command3_Click();
        break;
    case copyAllCommand:
        copyAllResults(m_window, m_controls.results);
        break;
    case copyForSpreadsheetCommand:
        copyResultsForSpreadsheet(m_window, m_controls.results);
        break;
    default:
        break;
    }
}

// On a screen of another density everything is laid out, lettered and drawn
// afresh for it, in the place Windows suggests. The size is the layout's
// own: a system that scales the frame as a whole would miss it by a pixel
// or two.
void Form1::onDpiChanged(int dpi, const RECT& suggested)
{
    applyDpi(dpi);
    placeWindow(suggested.left, suggested.top);
    InvalidateRect(m_window, nullptr, TRUE);
}

// Asked before the move, so that the suggested place has the layout's size.
bool Form1::onGetDpiScaledSize(int dpi, SIZE& size) const
{
    size = outerSize(dpi);
    return true;
}

void Form1::onDrawItem(const DRAWITEMSTRUCT& item)
{
    const int id = static_cast<int>(item.CtlID);
    if (id == pictureId)
        drawPicture(item, m_art.schematic);
    else if (id == noteId)
        drawNote(item, m_fonts.note);
    else if (id >= firstCaptionId && id < firstCaptionId + int(m_controls.captions.size()))
        drawCaption(item, static_cast<std::size_t>(id - firstCaptionId), m_fonts);
}

// The focus leaves with the window and comes back to the control that had it.
void Form1::onActivate(bool active)
{
    if (!active) {
        if (HWND focus = GetFocus(); focus && IsChild(m_window, focus))
            m_lastFocus = focus;
        return;
    }
    if (m_lastFocus && IsWindow(m_lastFocus))
        SetFocus(m_lastFocus);
}

void Form1::onDestroy()
{
    PostQuitMessage(0);
}

void Form1::applyDpi(int dpi)
{
    Fonts old = m_fonts;
    m_fonts = createFonts(dpi);
    placeControls(m_controls, m_fonts);
    destroyFonts(old);
    applyArt(dpi);
}

void Form1::applyArt(int dpi)
{
    const Art oldArt = m_art;
    m_art = loadArt(dpi);
    SendMessageW(m_window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_art.bigIcon));
    SendMessageW(m_window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_art.smallIcon));
    destroyArt(oldArt);
}

// The frame's size for the client area, corrected by what the system really
// gives it: a frame whose metrics stay the screen's (Wine's) would not fit.
void Form1::placeWindow(int left, int top)
{
    const int width = scaled(windowBox.width, dpi());
    const int height = scaled(windowBox.height, dpi());
    SIZE size = outerSize(dpi());
    for (int attempt = 0; attempt < 2; ++attempt) {
        SetWindowPos(m_window, nullptr, left, top, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
        RECT client{};
        GetClientRect(m_window, &client);
        if (client.right == width && client.bottom == height)
            return;
        size.cx += width - client.right;
        size.cy += height - client.bottom;
    }
}

SIZE Form1::outerSize(int dpi) const
{
    return frameSize({scaled(windowBox.width, dpi), scaled(windowBox.height, dpi)}, windowStyle, 0,
                     dpi);
}

void Form1::Command1_Click()
{
    // A press that reaches the button past the open box (a screen reader's
    // default action, say) must not start a second calculation inside it.
    if (m_calculating)
        return;
    m_calculating = true;
    calculate(*this);
    m_calculating = false;
}

void Form1::Command2_Click()
{
    // Setting the text leaves no undo step behind.
    for (HWND field : m_controls.fields)
        SetWindowTextW(field, L"");
    for (HWND result : m_controls.results)
        SetWindowTextW(result, L"");
}

void Form1::Command3_Click()
{
    endProgram();
}

std::string Form1::fieldText(InputField field) const
{
    return toUtf8(windowText(m_controls.fields[index(field)]));
}

void Form1::setFieldText(InputField field, std::string_view text)
{
    setWindowText(m_controls.fields[index(field)], text);
}

void Form1::setResultText(ResultLabel label, std::string_view text)
{
    setWindowText(m_controls.results[index(label)], text);
}

// Windows' own box: OK only, no icon. It copies its title, text and button
// itself on Ctrl+C. The focus comes back as the window is activated again.
void Form1::showMessage(std::string_view text)
{
    const std::wstring title = toUtf16(applicationTitle);
    MessageBoxW(m_window, toUtf16(text).c_str(), title.c_str(), MB_OK);
}

// At once, also from inside an open box: the loop ends on the quit message.
void Form1::endProgram()
{
    DestroyWindow(m_window);
}
