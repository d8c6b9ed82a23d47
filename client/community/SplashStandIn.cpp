/*
 * Marks the splash as up when enabled; repeated calls do nothing until CloseSplash.
 */
#include "client/community/SplashStandIn.h"

#include "platform/base/Trace.h"

void SplashStandIn::ShowSplash(win::HWND /*parent*/)
{
    if (!m_enabled || m_shown)
        return;
    m_shown = true;
    win::trace::Write("kivrooms: the splash window is not built yet (ShowSplash)");
}
