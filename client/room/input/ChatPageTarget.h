#pragma once
// The element a chat page speaks to (CChatInputPage::GetTarget).

#include <cstdint>

class ZxElement;
class ZxPlace;

// By the page types of CChatTabPage: the room page the place; a group or game page the element with the
// page's id in the place; the stage page the place's first container; other pages (and a group no longer in
// the place) none.
ZxElement* ChatPageTarget(ZxPlace* place, int pageType, uint32_t targetId);
