/*
 * Resolves a chat page's type, and for group and game pages its id, to an element of the place.
 */
#include "client/room/ChatPageTarget.h"

#include "lib/zx/place/ZxElement.h"
#include "lib/zx/place/ZxGroup.h"
#include "lib/zx/place/ZxPlace.h"

ZxElement* ChatPageTarget(ZxPlace* place, int pageType, uint32_t targetId)
{
    if (!place)
        return nullptr;
    switch (pageType) {
    case chatpage::kRoom:
        return place;
    case chatpage::kGroup:
    case chatpage::kGame:
        // Id 0 stands for no target and is not looked up; kIm has no case and so gets null from
        // the default.
        return targetId ? place->findById(targetId) : nullptr;
    case chatpage::kStage:
        return place->list0();
    default:
        return nullptr;
    }
}
