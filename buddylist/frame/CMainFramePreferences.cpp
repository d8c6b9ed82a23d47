// The frame's settings commands: Preferences and Who Can See Me.

#include "buddylist/core/CSettings.h"
#include "buddylist/frame/CMainFrame.h"
#include "buddylist/frame/IFrameParts.h"
#include "buddylist/presence/ConnectionKind.h"

void CMainFrame::OnPreferences()
{
    // The next connection goes the new way; the one up now stays as it is.
    if (m_parts.dialogs.EditPreferences(*m_settings))
        ApplyConnectionKind(*m_settings, *m_link);
}

void CMainFrame::OnWhoCanSeeMe()
{
    m_parts.dialogs.ShowWhoCanSeeMe(m_manager, this);
}
