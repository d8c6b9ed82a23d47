/*
 * Reports each request for a promotion companion through NotBuiltYet and hands back an empty
 * pointer, so the caller gets nothing to use.
 */
#include "client/app/standins/PromoCompanionsStandIn.h"

#include "client/app/standins/NotBuiltYet.h"

std::unique_ptr<IPromoNameBubble> PromoCompanionsStandIn::MakeNameBubble()
{
    NotBuiltYet(Neighbour::Broadcasts, "MakeNameBubble");
    return nullptr;
}

std::unique_ptr<IRegionMaker> PromoCompanionsStandIn::MakeRegionMaker(win::CWnd& /*window*/)
{
    NotBuiltYet(Neighbour::Broadcasts, "MakeRegionMaker");
    return nullptr;
}
