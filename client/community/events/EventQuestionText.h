#pragma once
// The event question the auditorium service sends: seven characters skipped unread, the event's
// name up to a blank, the option count (one digit and a separator), each option's label up to a
// comma, then the welcome text; a trailing "+" announces the welcome picture.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct EventQuestionText
{
    static constexpr int kMaxOptions = 6;
    // The event name the service gives when the auditorium runs no event.
    static constexpr std::string_view kUnknownEvent = "UNKNOWNEVENT";

    bool unknownEvent = false;
    std::vector<std::string> labels;
    // The welcome text; the welcome opens when it is not empty or a picture is expected (the
    // text was "+" alone).
    std::string welcome;
    bool pictureExpected = false;
};

// The question, or none when it is cut short or its count is not 0..6. An unknown event reads
// with unknownEvent set and nothing else.
std::optional<EventQuestionText> ReadEventQuestionText(std::string_view text);
