#include "client/room/promo/IPromoCompanions.h"

#include "client/room/roomapp/RoomDefaults.h"
#include "platform/base/Trace.h"

namespace {

// Before the community features serve the bubble and the outline: neither is made.
class PromoCompanionsStandIn : public IPromoCompanions
{
public:
    std::unique_ptr<IPromoNameBubble> MakeNameBubble() override
    {
        win::trace::Write("room view: no promotion name bubble before the community features");
        return nullptr;
    }
    std::unique_ptr<IRegionMaker> MakeRegionMaker(win::CWnd&) override
    {
        win::trace::Write("room view: no promotion outline before the community features");
        return nullptr;
    }
};

PromoCompanionsStandIn g_companionsStandIn;
IPromoCompanions* g_companions = &g_companionsStandIn;

} // namespace

IPromoCompanions& PromoCompanions()
{
    if (g_companions == &g_companionsStandIn)
        NoteRoomDefault("promotion companions");
    return *g_companions;
}

void SetPromoCompanions(IPromoCompanions* companions)
{
    g_companions = companions ? companions : &g_companionsStandIn;
}
