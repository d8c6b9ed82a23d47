/*
 * Builds the request lines by plain joining; only AddText changes what it is given, taking out of
 * the question the "<,>" mark that AnswerContributorText uses as a separator.
 */
#include "client/community/events/AuditoriumTexts.h"

namespace auditorium {

namespace {

constexpr std::string_view kJoined = "<,>";

} // namespace

std::string VoteRequestText(const std::string& ref, const std::vector<int>& selected)
{
    // The count goes ahead of the numbers and a space follows each: ref "A" with options 3 and 1
    // gives "VOTE A 2 3 1 ".
    std::string text = "VOTE " + ref + " " + std::to_string(selected.size()) + " ";
    for (int option : selected)
        text += std::to_string(option) + " ";
    return text;
}

std::string AddText(const std::string& placeName, int option, bool anonymous, const std::string& question)
{
    // Each replacement shortens the text by two characters, so the loop ends: "<<,>>" becomes
    // "<,>" and then ",".
    std::string joined = question;
    // A replacement may make a new "<,>" of what surrounds it ("<<,>,>").
    for (size_t at = joined.find(kJoined); at != std::string::npos; at = joined.find(kJoined))
        joined.replace(at, kJoined.size(), ",");
    return "ADD " + placeName + " " + std::to_string(option) + " " + (anonymous ? "-a " : "") + joined;
}

std::string AnswerServiceText(const std::string& ref, const std::string& response)
{
    return "ANSWER " + ref + "," + response;
}

std::string AnswerContributorText(const std::string& kindLabel, const std::string& senderName,
                                  const std::string& text, const std::string& response)
{
    return "ANSWER " + kindLabel + "," + senderName + "," + text + std::string(kJoined) + response;
}

} // namespace auditorium
