// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Form1 is the program's one window. It lays out its controls from fixed
// tables, binds "Calcola" to the calculate command of calculation/, and does
// the clear and exit commands itself. It is also the window model through
// which the calculation reads fields and shows results and messages.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include <QWidget>

#include "calculation/windowmodel.h"

class QEvent;
class QLabel;
class QLineEdit;
class QPushButton;

class Form1 final : public QWidget, public WindowModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Form1)

public:
    explicit Form1(QWidget* parent = nullptr);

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

protected:
    bool event(QEvent* event) override;

private:
    void createFields();
    void createButtons();
    void createResults();
    void createCaptions();
    void nameCaption(std::size_t caption, QWidget* control, const char* name);
    void createNote();
    void createPicture();
    void setTabOrder();
    void connectCommands();
    void drawArt();

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

    std::array<QLineEdit*, 8> m_fields{};
    std::array<QLabel*, 4> m_results{};
    std::array<QLabel*, 12> m_captions{};
    std::array<QPushButton*, 3> m_commands{};
    QLabel* m_picture = nullptr;
    bool m_calculating = false;
};
