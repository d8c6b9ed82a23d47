#pragma once
// The command line of zxmember: where the test server listens, who the member is (or the members
// are), whether it is a buddy-list member, which place it enters and where it stands in the room or which row of an auditorium it
// sits in, whether it speaks and walks on its own now and then, the instant message it sends,
// the profile it answers with, and its part in calls and direct file transfers.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zxmember {

struct MemberOptions
{
    std::string address = "127.0.0.1";
    uint16_t port = 0;
    std::string nickname;
    std::string place;
    uint16_t x = 5000;
    uint16_t y = 5000;
    // The row of the auditorium it takes a seat in (its lowest free seat) instead of standing in
    // the room; 0: it stands in the room.
    uint16_t row = 0;
    // Mean seconds between lines of its own; 0: it speaks only when the server hands it a line.
    unsigned chatterSeconds = 0;
    // Mean seconds between vote lines (a stage host's, block 4/6); 0: it puts no vote up.
    unsigned voteSeconds = 0;
    // Mean seconds between moves to another spot of the room; 0: it stays where it entered.
    unsigned walkSeconds = 0;
    // Members on connections of their own, NICKNAME1 .. NICKNAMEcount; 1: the one NICKNAME.
    unsigned count = 1;
    // One instant message, sent once the member stands in the room, to the member of that
    // nickname; empty recipient: none.
    std::string imRecipient;
    std::string imText;
    // The texts of the profile it answers a profile request with: gender, hobbies, occupation,
    // personal quote, in the order given; those not given are empty.
    std::array<std::string, 4> profile;
    // Game mode: it carries out the steps a test writes on its standard input (GameSteps.h).
    bool game = false;
    // Buddy role: a buddy-list member in the buddy place instead of a guest in a room.
    bool buddy = false;
    // A buddy that declines the conferences it is invited to through the conference service.
    bool declineConferences = false;
    // The buddy's password is read from this file (mode 0600), never from the command line;
    // empty: no password.
    std::string passwordFile;

    // The partner role (calls and direct file transfers, PartnerRole.h). Calls and offered
    // files are accepted only with an answer folder, where the files are saved; empty: declined.
    std::string answerFolder;
    // The member it calls once that member stands in the room; empty: none.
    std::string callName;
    // The member it offers the file at sendPath once that member stands in the room.
    std::string sendName;
    std::string sendPath;
    // The dotted address its connections start from and its listeners bind, which its signals
    // carry; empty: any.
    std::string localAddress;
    // Where its listeners alone bind instead (the signals still carry the local address), so
    // that a test can make it unreachable on the direct path; empty: the local address.
    std::string listenAddress;

    // A member in a place that takes part in calls and transfers (a buddy's own address aside).
    bool partner() const
    {
        return !buddy &&
               (!answerFolder.empty() || !callName.empty() || !sendName.empty() || !localAddress.empty() ||
                !listenAddress.empty());
    }
};

struct ParsedMemberOptions
{
    std::optional<MemberOptions> options;
    bool help = false;
    std::string error;
};

ParsedMemberOptions parseMemberOptions(const std::vector<std::string>& args);
// The options of member `index` (from 0) of the count: nickname NICKNAME<index + 1> when there
// are several, the first at the locator, the others spread over the room in rows.
MemberOptions memberOptionsOf(const MemberOptions& options, unsigned index);
const char* memberUsage();

} // namespace zxmember
