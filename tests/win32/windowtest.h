// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the window tests share: a shown Form1, the message boxes it opens
// caught, read and closed, the keys pressed through the program's own
// message loop, and the clipboard read back.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <windows.h>

#include <gtest/gtest.h>

#include "window/win32/form1.h"

struct CaughtBox {
    std::wstring title;
    std::wstring text;
    HWND owner;
};

class WindowTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Every box the window opens is read and closed with OK.
    const std::vector<CaughtBox>& boxes() const;
    // Done once, inside the next box's own loop, before it is closed.
    void whileTheBoxIsOpen(std::function<void()> action);

    HWND field(int i) const { return m_form->controls().fields[std::size_t(i)]; }
    HWND result(int i) const { return m_form->controls().results[std::size_t(i)]; }
    HWND button(int i) const { return m_form->controls().buttons[std::size_t(i)]; }
    void click(int button);

    // Down and up, posted to the control with the focus and taken through the
    // program's loop; modifiers held in the thread's key state.
    void press(UINT key, bool control = false, bool shift = false);
    void pump();

    std::unique_ptr<Form1> m_form;
};

std::wstring textOf(HWND window);
void setText(HWND window, const wchar_t* text);

// The clipboard's contents in a format, as bytes; empty where absent.
std::string clipboardBytes(UINT format);
std::wstring clipboardText();
void putClipboardText(const std::wstring& text);

RECT childRect(HWND child);
