// SPDX-License-Identifier: GPL-3.0-or-later
// What oleacc tells a screen reader of the window's controls.

#include <oleacc.h>

#include <cstdio>
#include <string>

#include "window/form1layout.h"
#include "window/texts.h"
#include "window/win32/accessibility.h"
#include "window/win32/utf16.h"
#include "windowtest.h"

namespace {

// Reads the window's controls back through oleacc and compares what it hears with the layout
// tables. hear() asks a control for its name, value and role, with taken() copying and freeing the
// strings. A part that oleacc does not give stays empty or 0, so it shows up as a failed
// comparison in the test.
struct Heard {
    std::wstring name;
    std::wstring value;
    long role = 0;
};

// Takes over the BSTR: the text is copied by its stored length, then freed. A null BSTR gives an
// empty string.
std::wstring taken(BSTR text)
{
    std::wstring taken = text ? std::wstring(text, SysStringLen(text)) : std::wstring();
    SysFreeString(text);
    return taken;
}

Heard hear(HWND control)
{
    IAccessible* accessible = nullptr;
    Heard heard;
    if (FAILED(AccessibleObjectFromWindow(control, DWORD(OBJID_CLIENT), IID_IAccessible,
                                          reinterpret_cast<void**>(&accessible))))
        return heard;
    // CHILDID_SELF asks about the control itself, not one of its numbered children.
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR text = nullptr;
    if (accessible->get_accName(self, &text) == S_OK)
        heard.name = taken(text);
    // taken() has freed the name's string, so the pointer is cleared before it is used again.
    text = nullptr;
    if (accessible->get_accValue(self, &text) == S_OK)
        heard.value = taken(text);
    VARIANT role;
    VariantInit(&role);
    // A role may also come as a string; only a numeric one can be compared with the ROLE_SYSTEM
    // constants.
    if (accessible->get_accRole(self, &role) == S_OK && role.vt == VT_I4)
        heard.role = role.lVal;
    accessible->Release();
    return heard;
}

using AccessibilityTest = WindowTest;

TEST_F(AccessibilityTest, FieldsAreNamedByTheirCaptionsFullName)
{
    // The outcome is printed, not asserted, so the log tells a missing service from a wrong name.
    std::printf("oleacc's annotation service: %s\n",
                annotateNames(m_form->controls()) ? "names set" : "missing");
    for (std::size_t i = 0; i < fieldLayout.size(); ++i) {
        const Heard heard = hear(field(int(i)));
        EXPECT_EQ(heard.name, toUtf16(fieldLayout[i].accessibleName)) << fieldLayout[i].name;
        EXPECT_EQ(heard.value, toUtf16(fieldLayout[i].initialText)) << fieldLayout[i].name;
        EXPECT_EQ(heard.role, ROLE_SYSTEM_TEXT) << fieldLayout[i].name;
    }
}

TEST_F(AccessibilityTest, ResultsAreHeardWithTheirMeaningAndNumber)
{
    // The results must be computed first; result(3) is the last of the four, counted from 0.
    click(0);
    const Heard heard = hear(result(3));
    EXPECT_EQ(heard.name, L"Parte immaginaria di ZI2");
    EXPECT_EQ(heard.value, L"-18.18E+01");
}

TEST_F(AccessibilityTest, TheSchematicAndTheNoteAreNamedByWhatTheyShow)
{
    EXPECT_EQ(hear(m_form->controls().picture).name, toUtf16(pictureAccessibleName));
    EXPECT_EQ(hear(m_form->controls().note).name, toUtf16(noteText()));
}

bool underWine()
{
    // Only Wine's ntdll exports this function. The DLL is in every process already, so there is no
    // handle to release.
    return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

// Windows' oleacc gives a push button's role from its class and style; Wine's
// gives every button the plain client role, so there the class and style
// that Windows goes by are checked instead.
TEST_F(AccessibilityTest, ButtonsAreButtons)
{
    for (std::size_t i = 0; i < buttonLayout.size(); ++i) {
        const Heard heard = hear(button(int(i)));
        EXPECT_EQ(heard.name, toUtf16(buttonLayout[i].caption));
        if (underWine()) {
            wchar_t className[32]{};
            GetClassNameW(button(int(i)), className, 32);
            EXPECT_STREQ(className, L"Button");
            // The mask leaves only the button's type: BS_PUSHBUTTON is 0, so a default push
            // button, whose type is 1, would fail here.
            EXPECT_EQ(GetWindowLongW(button(int(i)), GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON);
        } else {
            EXPECT_EQ(heard.role, ROLE_SYSTEM_PUSHBUTTON);
        }
    }
}

} // namespace
