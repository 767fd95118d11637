// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculation/calculate.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "calculation/fieldcheck.h"
#include "calculation/fpenvironment.h"
#include "calculation/resulttext.h"
#include "calculation/solver.h"
#include "calculation/windowmodel.h"

namespace {

// Texts come from the window as strings, are checked one at a time, and go to solveFields only
// once all eight have passed. It returns strings too, so parsing, solving and formatting all stay
// inside one floating-point scope and no double leaves it. A solve that did not settle gives four
// empty texts, and the loop that shows results then clears the labels.
struct Outcome {
    bool settled = false;
    std::array<std::string, 4> texts; // Re ZI1, Im ZI1, Re ZI2, Im ZI2
};

// Reading, solving and formatting run in the default floating-point
// environment; the window's side, message boxes and their event loop among it,
// runs in whatever the process has.
Outcome solveFields(const std::array<std::string, 8>& texts)
{
    // Declared first and named, so it lasts until the returned texts have been built.
    const DefaultFloatingPoint environment;
    std::array<double, 8> parts;
    for (std::size_t i = 0; i < texts.size(); ++i)
        parts[i] = readNumber(texts[i]);
    // Pairs follow the order of fieldTable(): "15" and "2" in the first two rows become z11 = {15,
    // 2}. Reordering the rows would change which parameter each text feeds.
    const ImageImpedances result = solveImageImpedances({parts[0], parts[1]}, {parts[2], parts[3]},
                                                        {parts[4], parts[5]}, {parts[6], parts[7]});
    if (!result.settled)
        return {};
    return {true,
            {resultText(result.ZI1.re), resultText(result.ZI1.im), resultText(result.ZI2.re),
             resultText(result.ZI2.im)}};
}

} // namespace

void calculate(WindowModel& window)
{
    const std::array<FieldRow, 8>& table = fieldTable();
    std::array<std::string, 8> texts;
    for (std::size_t i = 0; i < table.size(); ++i) {
        texts[i] = window.fieldText(table[i].field);
        std::int16_t Bandierina = 0;
        ControlloCasellaTesto(window, texts[i], table[i].emptyMessage,
                              table[i].wrongCharacterMessage, Bandierina);
        // No label has been written yet, so a refused field leaves the earlier results in place.
        if (Bandierina == 1)
            return;
    }

    const Outcome outcome = solveFields(texts);
    // Same order as Outcome::texts, since the two are matched by index.
    constexpr std::array<ResultLabel, 4> labels{ResultLabel::Label13, ResultLabel::Label14,
                                                ResultLabel::Label39, ResultLabel::Label42};
    // The labels are set before the message, so they already agree with it when it is shown.
    for (std::size_t i = 0; i < labels.size(); ++i)
        window.setResultText(labels[i], outcome.texts[i]);
    if (outcome.settled)
        window.showMessage(
            "La verifica ha dato esito positivo, i risultati visualizzati sono affidabili");
    else
        window.showMessage("Purtroppo la verifica non ha dato esito positivo, i risultati non "
                           "sono affidabili e sono stati eliminati");
}
