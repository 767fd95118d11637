// SPDX-License-Identifier: GPL-3.0-or-later
// The window as the layout draws it, at 96 and 144 dpi, and the calculation,
// the clear and the exit through it.

#include <cstdio>
#include <string>

#include "window/form1layout.h"
#include "window/win32/dpi.h"
#include "window/win32/utf16.h"
#include "windowtest.h"

namespace {

void expectRect(HWND control, Box box, int dpi, const char* name)
{
    const RECT rect = childRect(control);
    const RECT expected{MulDiv(px(box.left), dpi, 96), MulDiv(px(box.top), dpi, 96),
                        MulDiv(px(box.left), dpi, 96) + MulDiv(px(box.width), dpi, 96),
                        MulDiv(px(box.top), dpi, 96) + MulDiv(px(box.height), dpi, 96)};
    EXPECT_EQ(rect.left, expected.left) << name;
    EXPECT_EQ(rect.top, expected.top) << name;
    EXPECT_EQ(rect.right, expected.right) << name;
    EXPECT_EQ(rect.bottom, expected.bottom) << name;
}

bool contains(RECT outer, RECT inner)
{
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
           outer.bottom >= inner.bottom;
}

void expectLayout(const Form1& form, int dpi)
{
    const Controls& controls = form.controls();
    RECT client{};
    GetClientRect(form.handle(), &client);
    EXPECT_EQ(client.right, MulDiv(px(windowBox.width), dpi, 96));
    EXPECT_EQ(client.bottom, MulDiv(px(windowBox.height), dpi, 96));
    for (std::size_t i = 0; i < fieldLayout.size(); ++i)
        expectRect(controls.fields[i], fieldLayout[i].box, dpi, fieldLayout[i].name);
    for (std::size_t i = 0; i < buttonLayout.size(); ++i)
        expectRect(controls.buttons[i], buttonLayout[i].box, dpi, buttonLayout[i].name);
    for (std::size_t i = 0; i < resultLayout.size(); ++i)
        expectRect(controls.results[i], resultLayout[i].box, dpi, resultLayout[i].name);
    expectRect(controls.picture, pictureBox, dpi, "Image1");
    // Each caption's window holds its main label and its subscript.
    for (std::size_t i = 0; i < captionLayout.size(); ++i) {
        const CaptionLayout& caption = captionLayout[i];
        const RECT rect = childRect(controls.captions[i]);
        EXPECT_TRUE(contains(rect, scaledRect(caption.mainBox, dpi))) << caption.mainName;
        EXPECT_TRUE(contains(rect, scaledRect({caption.subscriptLeft, caption.subscriptTop,
                                               subscriptSize, subscriptSize},
                                              dpi)))
            << caption.subscriptName;
    }
}

int fontHeight(HWND control)
{
    auto font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
    LOGFONTW logical{};
    GetObjectW(font, sizeof logical, &logical);
    return logical.lfHeight;
}

using Form1Test = WindowTest;

TEST_F(Form1Test, ControlsWhereTheLayoutPutsThemAt96Dpi)
{
    ASSERT_EQ(m_form->dpi(), 96) << "the test prefix runs at 96 dpi";
    expectLayout(*m_form, 96);
    EXPECT_EQ(fontHeight(field(0)), -11);  // 8.25 pt
    EXPECT_EQ(fontHeight(button(0)), -16); // 12 pt
    LONG_PTR style = GetWindowLongPtrW(m_form->handle(), GWL_STYLE);
    EXPECT_FALSE(style & WS_THICKFRAME);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    EXPECT_EQ(textOf(m_form->handle()), L"Zeltrovan");
}

// Windows moves a per-monitor aware window to a denser screen with this message.
TEST_F(Form1Test, ControlsWhereTheLayoutPutsThemAt144Dpi)
{
    RECT suggested{100, 80, 100 + 1400, 80 + 700};
    SendMessageW(m_form->handle(), WM_DPICHANGED, MAKEWPARAM(144, 144),
                 reinterpret_cast<LPARAM>(&suggested));
    RECT frame{};
    GetWindowRect(m_form->handle(), &frame);
    EXPECT_EQ(frame.left, 100);
    EXPECT_EQ(frame.top, 80);
    EXPECT_EQ(m_form->dpi(), 144);
    expectLayout(*m_form, 144);
    EXPECT_EQ(fontHeight(field(0)), -17);
    EXPECT_EQ(fontHeight(button(0)), -24);
}

// The design's faces are bold at every size: the fields' as the captions'.
TEST_F(Form1Test, FieldsAndCaptionsAreInABoldOutlineFace)
{
    HDC dc = GetDC(field(0));
    for (HWND control : {field(0), result(0), button(0)}) {
        auto font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
        HGDIOBJ previous = SelectObject(dc, font);
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        wchar_t face[LF_FACESIZE]{};
        GetTextFaceW(dc, LF_FACESIZE, face);
        std::printf("%ls: %ls, weight %ld, height %ld\n", textOf(control).c_str(), face,
                    metrics.tmWeight, metrics.tmHeight);
        EXPECT_GE(metrics.tmWeight, FW_BOLD);
        EXPECT_TRUE(metrics.tmPitchAndFamily & TMPF_TRUETYPE);
        SelectObject(dc, previous);
    }
    ReleaseDC(field(0), dc);
}

TEST_F(Form1Test, OpensWithTheExampleAndTextOneFocused)
{
    for (std::size_t i = 0; i < fieldLayout.size(); ++i)
        EXPECT_EQ(textOf(field(int(i))), toUtf16(fieldLayout[i].initialText));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(textOf(result(i)), L"");
    EXPECT_EQ(GetFocus(), field(0));
    DWORD start = 0, end = 0;
    SendMessageW(field(0), EM_GETSEL, WPARAM(&start), LPARAM(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, DWORD(textOf(field(0)).size()));
}

TEST_F(Form1Test, TabFollowsTheDesignsOrder)
{
    HWND at = field(0);
    for (std::size_t i = 1; i <= tabOrder.size(); ++i) {
        at = GetNextDlgTabItem(m_form->handle(), at, FALSE);
        const TabStop stop = tabOrder[i % tabOrder.size()];
        EXPECT_EQ(at, stop.kind == TabStop::Field ? field(stop.index) : button(stop.index))
            << "stop " << i;
    }
}

TEST_F(Form1Test, CalcolaShowsTheWorkedExampleAndTheSettledMessage)
{
    SetFocus(field(2));
    click(0);
    EXPECT_EQ(textOf(result(0)), L"26.29E+00");
    EXPECT_EQ(textOf(result(1)), L"-25.72E-01");
    EXPECT_EQ(textOf(result(2)), L"16.36E+01");
    EXPECT_EQ(textOf(result(3)), L"-18.18E+01");
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].title, L"Zeltrovan");
    EXPECT_EQ(boxes()[0].text,
              L"La verifica ha dato esito positivo, i risultati visualizzati sono affidabili");
    EXPECT_EQ(boxes()[0].owner, m_form->handle());
    EXPECT_EQ(GetFocus(), field(2)) << "the focus comes back where it was";
}

// A press that reaches Calcola past the open box, as a screen reader's
// default action can, starts no second calculation inside the first.
TEST_F(Form1Test, CalcolaDoesNotStartAgainInsideItsOwnBox)
{
    whileTheBoxIsOpen([this] { click(0); });
    click(0);
    EXPECT_EQ(boxes().size(), 1u);
    click(0);
    EXPECT_EQ(boxes().size(), 2u) << "once the box is closed, Calcola works again";
}

TEST_F(Form1Test, ARefusedFieldIsNamedInItsMessage)
{
    setText(field(5), L"6,6");
    click(0);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text,
              L"Errore di inserimento dati per la parte immaginaria del parametro z21. Puoi "
              L"scrivere soltanto numeri razionali con il punto come separatore decimale, anche "
              L"in forma esponenziale. Ad es: 1.23 , 1E-5 , 5E3");
    EXPECT_EQ(textOf(result(0)), L"");
}

TEST_F(Form1Test, AzzeraEmptiesEverythingAndCalcolaThenMissesTextOne)
{
    click(0);
    click(1);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(textOf(field(i)), L"");
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(textOf(result(i)), L"");
    click(0);
    ASSERT_EQ(boxes().size(), 2u);
    EXPECT_EQ(boxes()[1].text, L"Hai dimenticato di scrivere la parte reale del parametro z11");
}

TEST_F(Form1Test, ReturnInAFieldDoesNothing)
{
    SetFocus(field(3));
    press(VK_RETURN);
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(textOf(result(0)), L"");
    EXPECT_EQ(textOf(field(3)), L"5");
    EXPECT_EQ(GetFocus(), field(3));
}

TEST_F(Form1Test, ReturnAndSpaceOnAFocusedButtonPressIt)
{
    SetFocus(button(0));
    press(VK_RETURN);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(textOf(result(0)), L"26.29E+00");
    SetFocus(button(1));
    press(VK_SPACE);
    EXPECT_EQ(textOf(result(0)), L"");
    EXPECT_EQ(textOf(field(0)), L"");
}

TEST_F(Form1Test, EsciAndTheCloseBoxEndTheProgram)
{
    click(2);
    EXPECT_FALSE(IsWindow(m_form->handle()));
    MSG quit;
    EXPECT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));

    m_form = std::make_unique<Form1>();
    SendMessageW(m_form->handle(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(m_form->handle()));
    EXPECT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

} // namespace
