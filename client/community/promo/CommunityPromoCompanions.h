#pragma once
// The community's companions of the promotion window: a name bubble owned by the chat window for
// every promotion, and a region maker for a promotion that takes its picture's outline. The
// program's chat window is made with them.

#include "client/room/promo/IPromoCompanions.h"

#include <functional>
#include <utility>

class CommunityPromoCompanions : public IPromoCompanions
{
public:
    // The window that owns every bubble made (the chat window), asked each time a bubble is made:
    // the chat window comes and goes with start-up and shutdown.
    using OwnerOf = std::function<win::CWnd*()>;

    explicit CommunityPromoCompanions(win::CWnd* bubbleOwner)
        : m_bubbleOwner([bubbleOwner] { return bubbleOwner; })
    {
    }
    explicit CommunityPromoCompanions(OwnerOf bubbleOwner) : m_bubbleOwner(std::move(bubbleOwner)) {}

    std::unique_ptr<IPromoNameBubble> MakeNameBubble() override;
    std::unique_ptr<IRegionMaker> MakeRegionMaker(win::CWnd& window) override;

private:
    OwnerOf m_bubbleOwner;
};
