#pragma once
// The community's companions of the promotion window: a name bubble owned by the chat window for
// every promotion, and a region maker for a promotion that takes its picture's outline. The
// program installs one with SetPromoCompanions and takes it out before it goes.

#include "client/room/promo/IPromoCompanions.h"

class CommunityPromoCompanions : public IPromoCompanions
{
public:
    // bubbleOwner: the chat window, which owns every bubble made; it may get its window later.
    explicit CommunityPromoCompanions(win::CWnd* bubbleOwner) : m_bubbleOwner(bubbleOwner) {}

    std::unique_ptr<IPromoNameBubble> MakeNameBubble() override;
    std::unique_ptr<IRegionMaker> MakeRegionMaker(win::CWnd& window) override;

private:
    win::CWnd* m_bubbleOwner;
};
