/*
 * Reads a vote line strictly in field order and gives up at the first field that fails. After the
 * lead-in, "7 Lunch,2,1,Red_wine dry,Beer cold,Which?" gives ref "7", title "Lunch", two options
 * of which one may be ticked, labels "Red wine" and "Beer", notes "dry" and "cold", and the
 * question "Which?".
 */
#include "client/community/events/VoteText.h"

#include "client/community/events/EventTextCursor.h"
#include "client/core/settings/Utf8Cut.h"

#include <algorithm>

namespace {

// What precedes the vote's fields on its line.
constexpr size_t kVoteLeadIn = 7;

std::string CutLabel(std::string_view text)
{
    return std::string(CutUtf8(text, VoteText::kMaxLabelBytes));
}

} // namespace

std::optional<VoteText> ReadVoteText(std::string_view line)
{
    EventTextCursor cursor(line);
    if (!cursor.Skip(kVoteLeadIn))
        return std::nullopt;
    VoteText vote;
    const auto ref = cursor.TakeBefore(' ');
    if (!ref || ref->empty())
        return std::nullopt;
    vote.ref = *ref;
    const auto title = cursor.TakeBefore(',');
    if (!title || title->empty())
        return std::nullopt;
    vote.title = *title;
    const auto count = cursor.TakeCount(VoteText::kMaxOptions);
    if (!count)
        return std::nullopt;
    // The option count is the upper bound here, so maxSelect stays within 1..count.
    const auto maxSelect = cursor.TakeCount(*count);
    if (!maxSelect)
        return std::nullopt;
    vote.maxSelect = *maxSelect;
    for (int option = 0; option < *count; ++option) {
        const auto label = cursor.TakeBefore(' ');
        if (!label)
            return std::nullopt;
        const auto note = cursor.TakeBefore(',');
        if (!note)
            return std::nullopt;
        // Blanks end a label on the line, hence the underscores; swapping them changes no length,
        // so the cut still holds.
        std::string shown = CutLabel(*label);
        std::replace(shown.begin(), shown.end(), '_', ' ');
        vote.labels.push_back(std::move(shown));
        vote.notes.push_back(CutLabel(*note));
    }
    vote.question = cursor.Rest();
    return vote;
}
