#pragma once
// The codes with which the model refuses a client's request, the same the client's own checks
// give.

#include <cstdint>

namespace zxserver {

struct RefusalCode
{
    static constexpr uint16_t WhisperRefused = 3;
    static constexpr uint16_t NotAuthorized = 4; // a privileged operation (27) the member may not make
    static constexpr uint16_t MoveRefused = 302; // not into that container (the place itself, a full group)
    static constexpr uint16_t MoveIntoItself = 305;
    static constexpr uint16_t RoomFull = 307;
    static constexpr uint16_t StageRefused = 308; // an auditorium's stage, to all but its hosts
    static constexpr uint16_t SeatTaken = 310;
    static constexpr uint16_t GroupRefused = 404;
    static constexpr uint16_t UnknownService = 602;
    // Sign-on errors of the account table (message 3).
    static constexpr uint16_t WrongPassword = 224;
    static constexpr uint16_t UnknownMember = 226;
    static constexpr uint16_t SignedOnElsewhere = 232;
};

} // namespace zxserver
