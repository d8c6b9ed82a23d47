#pragma once
// The occupant site of the room view's window tests: the place's view and the chat window are the
// test's, the own avatar is placed unless the test says otherwise.

#include "client/room/occupants/IOccupantSite.h"

namespace roomtest {

class FakeOccupantSite : public IOccupantSite
{
public:
    bool placed = true;
    bool leadsTour = false;
    win::CWnd* view = nullptr;
    win::CWnd* chat = nullptr;
    bool IsOwnAvatarPlaced() override { return placed; }
    bool LeadsTour() override { return leadsTour; }
    win::CWnd* GetPlaceView() override { return view; }
    win::CWnd* GetChatWindow() override { return chat; }
};

} // namespace roomtest
