/*
 * Makes both companions on demand, each handed to the caller to own; the bubble's owner window is
 * looked up at that moment.
 */
#include "client/community/promo/CommunityPromoCompanions.h"

#include "client/community/promo/CPromoNameBubble.h"
#include "client/community/promo/CRegionMaker.h"

std::unique_ptr<IPromoNameBubble> CommunityPromoCompanions::MakeNameBubble()
{
    return std::make_unique<CPromoNameBubble>(m_bubbleOwner());
}

std::unique_ptr<IRegionMaker> CommunityPromoCompanions::MakeRegionMaker(win::CWnd& window)
{
    return std::make_unique<CRegionMaker>(window);
}
