/*
 * Picks the element of a place that a chat page addresses, by page type and, for group and game
 * pages, by id.
 */
#include "client/room/input/ChatPageTarget.h"

#include "client/room/tabs/CChatTabPage.h"
#include "lib/zx/place/ZxElement.h"
#include "lib/zx/place/ZxGroup.h"
#include "lib/zx/place/ZxPlace.h"

ZxElement* ChatPageTarget(ZxPlace* place, int pageType, uint32_t targetId)
{
    if (!place)
        return nullptr;
    switch (pageType) {
    case CChatTabPage::kRoomPage:
        return place;
    case CChatTabPage::kGroupPage:
    case CChatTabPage::kGamePage:
        // An id of 0 means no target and is not looked up.
        return targetId ? place->findById(targetId) : nullptr;
    case CChatTabPage::kStagePage:
        return place->list0();
    default:
        return nullptr;
    }
}
