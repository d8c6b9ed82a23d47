/*
 * Reads an event question front to back with one cursor, each step starting where the last one
 * stopped. For example "1234567Quiz 2,Yes,No, Hello+" gives the labels "Yes" and "No", the welcome
 * "Hello" and an expected picture.
 */
#include "client/community/events/EventQuestionText.h"

#include "client/community/events/EventTextCursor.h"

namespace {

constexpr size_t kQuestionLeadIn = 7;
// The count's digit and its separator.
constexpr size_t kCountField = 2;

} // namespace

std::optional<EventQuestionText> ReadEventQuestionText(std::string_view text)
{
    EventTextCursor cursor(text);
    if (!cursor.Skip(kQuestionLeadIn))
        return std::nullopt;
    EventQuestionText question;
    // Without a blank the event has no name and its fields start at once.
    EventTextCursor named = cursor;
    if (const auto name = named.TakeBefore(' ')) {
        cursor = named;
        if (*name == EventQuestionText::kUnknownEvent) {
            question.unknownEvent = true;
            return question;
        }
    }
    if (cursor.Rest().size() < kCountField)
        return std::nullopt;
    // A character that is no digit falls outside the range too: ',' gives -4.
    const int count = cursor.Rest()[0] - '0';
    if (count < 0 || count > EventQuestionText::kMaxOptions)
        return std::nullopt;
    cursor.Skip(kCountField);
    for (int option = 0; option < count; ++option) {
        // A label without its comma is stored empty and the cursor stays put, so that text ends up
        // in the welcome.
        const auto label = cursor.TakeBefore(',');
        question.labels.emplace_back(label ? *label : std::string_view());
    }
    std::string_view welcome = cursor.Rest();
    // With only blanks left the search returns npos, which min turns into the full size.
    welcome.remove_prefix(std::min(welcome.find_first_not_of(' '), welcome.size()));
    if (!welcome.empty() && welcome.back() == '+') {
        welcome.remove_suffix(1);
        question.pictureExpected = true;
    }
    question.welcome = welcome;
    return question;
}
