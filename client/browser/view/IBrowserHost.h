#pragma once
// What a browser view asks of the application: carrying out place links, signing on again after a
// login link, the "zxmsg" hand-over, boxes, the place's away-from-page flag and the pages whose
// links are trusted. Operations that later parts of the client core provide are reached here so
// the view does not depend on them.

#include "client/browser/links/CPlaceAddress.h"
#include "client/browser/links/LinkOrigin.h"
#include "client/core/programs/IBuddyListNotice.h"

#include <string>

class IActionPlace;
class ILoginTarget;

class IBrowserHost : public IBuddyListNotice
{
public:
    // CRarozedApp::RunUrlCommand: move to the place or start the game the link names.
    virtual void RunUrlCommand(CPlaceAddress& address, int flag) = 0;
    virtual ILoginTarget& LoginTarget() = 0;
    // Signs on again with the values the application holds.
    virtual void SendConnect() = 0;
    virtual void SendMessageUrl(const std::string& text) = 0;
    virtual void ShowInfoBox(unsigned prefixId, unsigned formatId, unsigned formatId2) = 0;
    virtual bool IsAwayFromPage() = 0;
    virtual std::string GetWelcomePagePath() = 0;
    virtual PlaceAddressContext GetPlaceAddressContext() = 0;
    virtual IActionPlace& ActionPlace() = 0;
    virtual TrustedPages GetTrustedPages() = 0;
};
