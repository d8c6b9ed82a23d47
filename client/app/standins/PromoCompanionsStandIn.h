#pragma once
// The promotion window's companions until the community features make them: no name bubble and
// no picture outline, so a promotion shows without its text and keeps its rectangle.

#include "client/room/promo/IPromoCompanions.h"

class PromoCompanionsStandIn : public IPromoCompanions
{
public:
    std::unique_ptr<IPromoNameBubble> MakeNameBubble() override;
    std::unique_ptr<IRegionMaker> MakeRegionMaker(win::CWnd& window) override;
};
