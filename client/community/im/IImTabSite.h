#pragma once
// What a conversation page asks beyond the input page's site: the partner's identity viewer,
// raised when one is registered, else made from the partner's record with the partner's ignored
// state and registered.

#include "client/room/tabs/IChatPageMaker.h"

class IImTabSite
{
public:
    virtual ~IImTabSite() = default;
    virtual void ShowIdentity(const ImSenderRecord& partner) = 0;
};
