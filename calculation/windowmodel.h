// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// The eight input fields, in the order in which they are checked and read.
enum class InputField { Text1, Text2, Text3, Text4, Text5, Text6, Text7, Text8 };

// The four labels that show ZI1 and ZI2.
enum class ResultLabel { Label13, Label14, Label39, Label42 };

// What the commands need from the window. The Qt window provides it; tests
// provide a recording double, so the calculation runs without a window system.
class WindowModel {
public:
    virtual ~WindowModel() = default;

    virtual std::string fieldText(InputField field) const = 0;
    virtual void setFieldText(InputField field, std::string_view text) = 0;
    virtual void setResultText(ResultLabel label, std::string_view text) = 0;
    // Modal: returns once the user has closed the box.
    virtual void showMessage(std::string_view text) = 0;
    virtual void endProgram() = 0;
};
