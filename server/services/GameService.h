#pragma once
// The game service (number 328) as the model plays it: it keeps every request with its kind, text
// and data, gives each table a record id when its control opens it (request 1), and answers the
// two requests after which a control waits (1 open, 5 result) with the record id and a status,
// two big-endian words. A test chooses the status, or silence.

#include <cstdint>
#include <string>

namespace zxserver {

struct GameService
{
    static constexpr uint16_t kNumber = 328;
    static constexpr uint16_t kOpen = 1, kMemberJoined = 2, kGameStarted = 3, kSessionEnd = 4, kResult = 5,
                              kResumed = 6, kStatistics = 7;
    // The record ids the service gives, in order of the opens.
    static constexpr uint32_t kFirstRecordId = 0x5000;

    enum class Answer
    {
        Open,   // status 1
        Closed, // status 0
        Silent, // no answer
    };
};

// One request a member's game control sent the game service.
struct GameServiceRequest
{
    std::string member; // the name the sending client signed on with
    uint16_t kind = 0;
    std::string text;
    std::string data;
};

} // namespace zxserver
