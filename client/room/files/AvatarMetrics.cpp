/*
 * Picks picture sizes from fixed pairs; nothing is scaled, so each size keeps the 3:4 shape or,
 * for the large one, 50 x 66.
 */
#include "client/room/files/AvatarMetrics.h"

AvatarMetrics InitAvatarMetrics(int screenHeight, bool bigFaces)
{
    AvatarMetrics m;
    m.large = {50, 66};
    // The limit itself counts as small: a height of 500 gives 24 x 32, 501 gives 36 x 48.
    m.normal = screenHeight > 500 ? win::SIZE{36, 48} : win::SIZE{24, 32};
    m.current = bigFaces ? m.large : m.normal;
    m.tourMember = {kTourCellWidth, kTourCellHeight};
    m.gameMember = bigFaces ? win::SIZE{24, 32} : win::SIZE{18, 24};
    return m;
}

win::SIZE MemberPictureSize(MemberParent parent, const AvatarMetrics& metrics, win::SIZE rowSeat,
                            win::SIZE callerSize)
{
    switch (parent) {
    case MemberParent::RoomContainer:
    case MemberParent::OneOnOne:
        return metrics.current;
    case MemberParent::AuditoriumRow:
        return rowSeat;
    case MemberParent::GameTable:
        return metrics.gameMember;
    case MemberParent::Tour:
        return win::SIZE{kTourCellWidth, kTourCellHeight};
    case MemberParent::Other:
        break;
    }
    // Reached only for Other, since each other case returns its own size.
    return callerSize;
}
