/*
 * Passes a followed place link on as a bare notice, without its address.
 */
#include "client/browser/frames/CServiceFrameEvents.h"

#include "client/browser/frames/IServiceFrameOwner.h"

void CServiceFrameEvents::OnPlaceAddress(CPlaceAddress*)
{
    m_owner.NotifyDirectory();
}
