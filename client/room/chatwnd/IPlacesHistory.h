#pragma once
// The favourite places (CPlacesHistory) as the chat window's Favorite Places popup shows them.

#include "platform/base/WinTypes.h"
#include "platform/user/core/WinUser.h"

class IPlacesHistory
{
public:
    virtual ~IPlacesHistory() = default;
    // Rebuilds the favourites' items of the popup.
    virtual void FillMenu(win::HMENU menu) = 0;
};
