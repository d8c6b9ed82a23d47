#pragma once
// The sizes of avatar pictures, from the screen height and the large-avatar setting ("BigFaces"),
// and the size a member's picture takes by where the member stands. Worked out at start-up and
// again when the large-avatar command turns the setting over.

#include "platform/base/WinTypes.h"

struct AvatarMetrics
{
    win::SIZE large{};      // 50 x 66
    win::SIZE normal{};     // 36 x 48 on a screen more than 500 pixels high, else 24 x 32
    win::SIZE current{};    // large with "BigFaces", else normal
    win::SIZE tourMember{}; // 24 x 32
    win::SIZE gameMember{}; // 24 x 32 with "BigFaces", else 18 x 24
};

AvatarMetrics InitAvatarMetrics(int screenHeight, bool bigFaces);

// The cell of a tour's member grid, whatever the metrics.
constexpr int kTourCellWidth = 24;
constexpr int kTourCellHeight = 32;

// What a member's parent element is, as far as the picture size goes.
enum class MemberParent
{
    RoomContainer,
    AuditoriumRow,
    GameTable,
    Tour,
    OneOnOne,
    Other,
};

// The size of a member's picture: the current avatar in the room and in a one-on-one
// conversation, the row's seat in an auditorium row, the game member picture at a game table,
// the tour cell in a tour; under any other parent the size the caller set stays.
win::SIZE MemberPictureSize(MemberParent parent, const AvatarMetrics& metrics, win::SIZE rowSeat,
                            win::SIZE callerSize);
