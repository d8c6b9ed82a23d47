#pragma once
// A vote the stage puts up, read from its chat line: seven characters skipped unread, then the
// reference up to a blank, the title up to a comma, the option count and the most options a
// member may tick (two characters each, three from 10 on), each option's label up to a blank
// ("_" shown as a blank) and note up to a comma, and the question in what remains.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct VoteText
{
    static constexpr int kMaxOptions = 10;
    // Labels and notes longer than this are cut, never inside a character.
    static constexpr size_t kMaxLabelBytes = 51;

    std::string ref;
    std::string title;
    int maxSelect = 0;
    std::vector<std::string> labels;
    std::vector<std::string> notes;
    std::string question;
};

// The vote, or none when a field is missing or a count is out of range: no window opens then.
std::optional<VoteText> ReadVoteText(std::string_view line);
