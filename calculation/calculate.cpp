// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculation/calculate.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "calculation/fieldcheck.h"
#include "calculation/resulttext.h"
#include "calculation/solver.h"
#include "calculation/windowmodel.h"

void calculate(WindowModel& window)
{
    const std::array<FieldRow, 8>& table = fieldTable();
    std::array<std::string, 8> texts;
    for (std::size_t i = 0; i < table.size(); ++i) {
        texts[i] = window.fieldText(table[i].field);
        std::int16_t Bandierina = 0;
        ControlloCasellaTesto(window, texts[i], table[i].emptyMessage,
                              table[i].wrongCharacterMessage, Bandierina);
        if (Bandierina == 1)
            return;
    }

    std::array<double, 8> parts;
    for (std::size_t i = 0; i < texts.size(); ++i)
        parts[i] = readNumber(texts[i]);
    const ImageImpedances result = solveImageImpedances({parts[0], parts[1]}, {parts[2], parts[3]},
                                                        {parts[4], parts[5]}, {parts[6], parts[7]});

    if (result.settled) {
        window.setResultText(ResultLabel::Label13, resultText(result.ZI1.re));
        window.setResultText(ResultLabel::Label14, resultText(result.ZI1.im));
        window.setResultText(ResultLabel::Label39, resultText(result.ZI2.re));
        window.setResultText(ResultLabel::Label42, resultText(result.ZI2.im));
        window.showMessage(
            "La verifica ha dato esito positivo, i risultati visualizzati sono affidabili");
    } else {
        for (ResultLabel label : {ResultLabel::Label13, ResultLabel::Label14, ResultLabel::Label39,
                                  ResultLabel::Label42})
            window.setResultText(label, "");
        window.showMessage("Purtroppo la verifica non ha dato esito positivo, i risultati non "
                           "sono affidabili e sono stati eliminati");
    }
}
