// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Form1 is the program's one window, on plain Win32. It makes its controls
// once from the layout's tables, binds "Calcola" to the calculate command of
// calculation/, and does the clear and exit commands itself. It is also the
// window model through which the calculation reads fields and shows results
// and messages.

#include <cstdint>
#include <string>
#include <string_view>

#include <windows.h>

#include "calculation/windowmodel.h"
#include "window/win32/art.h"
#include "window/win32/controls.h"
#include "window/win32/fonts.h"

class Form1 final : public WindowModel {
public:
    // Made hidden, with Text1 focused once shown.
    Form1();
    ~Form1() override;
    Form1(const Form1&) = delete;
    Form1& operator=(const Form1&) = delete;

    HWND handle() const { return m_window; }
    const Controls& controls() const { return m_controls; }
    int dpi() const { return m_fonts.dpi; }
    void show(int how);

    // The window model.
    std::string fieldText(InputField field) const override;
    void setFieldText(InputField field, std::string_view text) override;
    void setResultText(ResultLabel label, std::string_view text) override;
    void showMessage(std::string_view text) override;
    void endProgram() override;

    // The program's own procedures, kept on the window where a user of it
    // looks for them; the work is done in calculation/.
    static void prodottocomplessi(double a, double b, double c, double d, double& Reale,
                                  double& Immaginaria);
    static void rapportocomplessi(double a, double b, double c, double d, double& Reale,
                                  double& Immaginaria);
    void ControlloCasellaTesto(std::string_view Q, std::string_view Frase, std::string_view Frase1,
                               std::int16_t& Bandierina);

    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam);

private:
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    void onCommand(int id);
    void onDpiChanged(int dpi, const RECT& suggested);
    bool onGetDpiScaledSize(int dpi, SIZE& size) const;
    void onDrawItem(const DRAWITEMSTRUCT& item);
    void onActivate(bool active);
    void onDestroy();

    void applyDpi(int dpi);
    void applyArt(int dpi);
    void placeWindow(int left, int top);
    SIZE outerSize(int dpi) const;

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

    HWND m_window = nullptr;
    Controls m_controls;
    Fonts m_fonts;
    Art m_art;
    HWND m_lastFocus = nullptr;
    bool m_calculating = false;
};
