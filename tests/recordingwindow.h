// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "calculation/windowmodel.h"

// A window held in memory that logs every read, write and message in order.
class RecordingWindow final : public WindowModel {
public:
    // Held in the order of the InputField values, since index() turns a field straight into a
    // position here.
    std::array<std::string, 8> fields{"15", "2", "3", "5", "450", "660", "115", "-80"};
    std::array<std::string, 4> labels;
    // Mutable because fieldText() is const yet still has to log the read.
    mutable std::vector<std::string> events;

    // Picks the messages out of the shared log in the order they were shown, without their prefix:
    // "message: abc" comes back as "abc".
    std::vector<std::string> messages() const
    {
        std::vector<std::string> shown;
        for (const std::string& event : events)
            if (event.starts_with(messagePrefix))
                shown.push_back(event.substr(messagePrefix.size()));
        return shown;
    }

    std::string fieldText(InputField field) const override
    {
        // The logged names count from one, so the field with value 0 is logged as "read Text1".
        events.push_back("read Text" + std::to_string(index(field) + 1));
        return fields[index(field)];
    }
    void setFieldText(InputField field, std::string_view text) override
    {
        fields[index(field)] = text;
    }
    void setResultText(ResultLabel label, std::string_view text) override
    {
        // Must stay in the order of the ResultLabel values: the same index picks the name here and
        // the slot in labels.
        static constexpr const char* names[] = {"Label13", "Label14", "Label39", "Label42"};
        labels[index(label)] = text;
        events.push_back(std::string(names[index(label)]) + "=" + std::string(text));
    }
    void showMessage(std::string_view text) override
    {
        events.push_back(std::string(messagePrefix) + std::string(text));
    }
    void endProgram() override { events.push_back("end"); }

private:
    // Shared by showMessage(), which adds it, and messages(), which finds and strips it.
    static constexpr std::string_view messagePrefix = "message: ";

    template <typename Enum> static std::size_t index(Enum value)
    {
        return static_cast<std::size_t>(value);
    }
};
