// The chat window's promotions: forwarded to the promotion part it owns.
#include "client/room/chatwnd/CChatWnd.h"

#include "client/room/promo/PromoShow.h"
#include "lib/tmbl/TmblBuffer.h"
#include "lib/zx/ZxBroadcastData.h"

#include <span>
#include <string>

// Calls go straight to m_promos and are dropped without a word while that pointer is empty, so
// callers need no check of their own.
void CChatWnd::ShowPromo(const ZxBroadcastData& contents, const TmblBuffer& pictureBytes)
{
    // The span copies nothing: it points into the caller's buffer and holds only while that buffer
    // lives unchanged.
    if (m_promos)
        m_promos->ShowPromo(contents, std::span<const win::BYTE>(pictureBytes.data(), pictureBytes.length()));
}

void CChatWnd::ShowPromoPreview(const ZxBroadcastData& contents, const std::string& picturePath)
{
    if (m_promos)
        m_promos->ShowPromoPreview(contents, picturePath);
}

bool CChatWnd::IsPromoShowing() const
{
    // Without the promotion part this is false, the same answer as when none is showing.
    return m_promos && m_promos->IsPromoShowing();
}

void CChatWnd::SetPromoShowing(bool showing)
{
    if (m_promos)
        m_promos->SetPromoShowing(showing);
}

void CChatWnd::RepositionPromo()
{
    if (m_promos)
        m_promos->RepositionPromo();
}
