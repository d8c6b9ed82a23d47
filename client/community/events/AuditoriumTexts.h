#pragma once
// The texts a member sends to the auditorium's service and to a contributor, and the kinds and
// blocks they go with.

#include <cstdint>
#include <string>
#include <vector>

namespace auditorium {

// Kinds of the texts sent to the auditorium service.
constexpr uint16_t kAddKind = 1;
constexpr uint16_t kVoteKind = 3;
constexpr uint16_t kAnswerKind = 4;
// The block of the answer whispered to the contributor: type 4, subtype 22.
constexpr uint8_t kAuditoriumBlock = 4;
constexpr uint8_t kAnswerSubtype = 22;
// The stage invitation's whisper block: type 4, subtype 3.
constexpr uint8_t kInvitationSubtype = 3;

// "VOTE ref count n1 n2 ... ", the options in the order they were ticked.
std::string VoteRequestText(const std::string& ref, const std::vector<int>& selected);
// "ADD place option [-a ]question"; every "<,>" of the question becomes "," until none is left.
std::string AddText(const std::string& placeName, int option, bool anonymous, const std::string& question);
// "ANSWER ref,response" for the service.
std::string AnswerServiceText(const std::string& ref, const std::string& response);
// "ANSWER kind,sender,text<,>response" for the contributor.
std::string AnswerContributorText(const std::string& kindLabel, const std::string& senderName,
                                  const std::string& text, const std::string& response);

} // namespace auditorium
