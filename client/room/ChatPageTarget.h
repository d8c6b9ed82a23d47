#pragma once
// The element a chat page speaks to (CChatInputPage::GetTarget).

#include <cstdint>

class ZxElement;
class ZxPlace;

// Page types of the chat tab host, as far as the input page tells them apart.
namespace chatpage {
constexpr int kRoom = 0;
constexpr int kGroup = 3;
constexpr int kIm = 4;
constexpr int kGame = 5;
constexpr int kStage = 6;
} // namespace chatpage

// The room page the place; a group or game page the element with the page's id in the place; the
// stage page the place's first container; other pages (and a group no longer in the place) none.
ZxElement* ChatPageTarget(ZxPlace* place, int pageType, uint32_t targetId);
