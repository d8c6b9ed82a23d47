#pragma once
// What an owner-drawn item of the chat window's Favorite Places popup carries as its item data:
// the favourite place that measures and draws it. The window hands the item over unread.

#include "client/core/commands/CommandIds.h"
#include "platform/user/wm/WinUserWm.h"

class IPlaceMenuItem
{
public:
    // The command every favourite's item has; the window hands over only items of this command.
    static constexpr win::UINT kCommand = kCmdSelectedFavourite;

    virtual ~IPlaceMenuItem() = default;
    virtual void MeasureItem(win::MEASUREITEMSTRUCT& item) = 0;
    virtual void DrawItem(const win::DRAWITEMSTRUCT& item) = 0;
};
