#include "client/room/occupants/IOccupantSite.h"

#include "client/room/roomapp/RoomDefaults.h"
#include "platform/framework/CWinThread.h"

namespace {

// Before the client core is connected no avatar is placed, so nothing drags and no menu opens;
// the chat window is whatever main window the thread has.
class OccupantSiteStandIn : public IOccupantSite
{
public:
    bool IsOwnAvatarPlaced() override { return false; }
    bool LeadsTour() override { return false; }
    win::CWnd* GetPlaceView() override { return nullptr; }
    win::CWnd* GetChatWindow() override { return win::AfxGetMainWnd(); }
};

OccupantSiteStandIn g_occupantStandIn;
IOccupantSite* g_occupantSite = &g_occupantStandIn;

} // namespace

IOccupantSite& OccupantSite()
{
    if (g_occupantSite == &g_occupantStandIn)
        NoteRoomDefault("occupant site");
    return *g_occupantSite;
}

void SetOccupantSite(IOccupantSite* site)
{
    g_occupantSite = site ? site : &g_occupantStandIn;
}
