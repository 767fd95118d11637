// SPDX-License-Identifier: GPL-3.0-or-later
// Drives the whole calculate command through a recording window, with eight
// field texts of the fuzzer's choosing, one a line: exactly one message, the one
// the fields call for, and result labels as that message says.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "calculation/calculate.h"
#include "calculation/fieldcheck.h"
#include "fuzz/property.h"
#include "tests/recordingwindow.h"

namespace {

// Splits the input into eight field texts, runs calculate once on them and holds what the window
// recorded against a separately written prediction. refusal gives the message that the first bad
// field calls for; when it gives none, the command must have reached one of the two closing
// messages, and which one decides how the labels are judged. A broken property aborts, so each
// check may rely on those before it.
const std::string settledMessage =
    "La verifica ha dato esito positivo, i risultati visualizzati sono affidabili";
const std::string unsettledMessage = "Purtroppo la verifica non ha dato esito positivo, i "
                                     "risultati non sono affidabili e sono stati eliminati";

// The message of the first field that the check refuses, or an empty text when
// all eight pass.
std::string refusal(const std::array<std::string, 8>& fields)
{
    const std::array<FieldRow, 8>& table = fieldTable();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // Emptiness has to be tested first: find_first_not_of finds nothing in an empty text, so
        // the character test alone would accept it. That test looks at characters, not syntax, so
        // "1-2" passes.
        if (fields[i].empty())
            return table[i].emptyMessage;
        if (fields[i].find_first_not_of("0123456789.eE-+") != std::string::npos)
            return table[i].wrongCharacterMessage;
    }
    return {};
}

// Two closing messages and two refusals for each of eight fields: 2 + 8 × 2 = 18.
bool isAllowedMessage(const std::string& text)
{
    if (text == settledMessage || text == unsettledMessage)
        return true;
    const std::array<FieldRow, 8>& table = fieldTable();
    return std::any_of(table.begin(), table.end(), [&](const FieldRow& row) {
        return text == row.emptyMessage || text == row.wrongCharacterMessage;
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view input(reinterpret_cast<const char*>(data), size);
    RecordingWindow window;
    for (std::size_t i = 0; i < window.fields.size(); ++i) {
        // The last field takes all that is left, further line breaks included. A short input
        // leaves the later fields empty: "15\n2" fills two, so the third is refused.
        const std::size_t end = i + 1 < window.fields.size() ? input.find('\n') : input.npos;
        window.fields[i] = input.substr(0, end);
        input.remove_prefix(end == input.npos ? input.size() : end + 1);
    }
    const std::array<std::string, 8> fields = window.fields;
    // Neither empty nor in result form, so a label left unwritten fails both label checks below.
    const std::array<std::string, 4> before{"13 before", "14 before", "39 before", "42 before"};
    window.labels = before;

    calculate(window);

    const std::vector<std::string> messages = window.messages();
    require(messages.size() == 1, "exactly one message");
    require(isAllowedMessage(messages[0]), "the message is one of the eighteen");
    require(window.events.back() == "message: " + messages[0], "the message comes last");
    require(window.fields == fields, "the fields are left as typed");

    const std::string refused = refusal(fields);
    if (!refused.empty()) {
        require(messages[0] == refused, "the first refused field speaks");
        require(window.labels == before, "a refusal leaves the results as they were");
    } else if (messages[0] == unsettledMessage) {
        for (const std::string& label : window.labels)
            require(label.empty(), "results that did not settle are removed");
    } else {
        // isAllowedMessage also admits the sixteen refusals; here, with all fields accepted, they
        // are ruled out.
        require(messages[0] == settledMessage, "accepted fields end with a closing message");
        for (const std::string& label : window.labels) {
            require(isResultText(label), "a settled result reads dd.ddE+xx");
            require(label.find("inf") == std::string::npos &&
                        label.find("nan") == std::string::npos,
                    "no infinity or NaN is shown");
        }
    }
    return 0;
}
