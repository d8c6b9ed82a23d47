/*
 * Answers the automation owner's calls by forwarding each to the application object, its local
 * member's commands, its elements or its current place. The site keeps nothing but the reference
 * to the application, so each call sees the state of that moment.
 */
#include "client/browser/automation/AppAutomationSite.h"

#include "client/core/app/CRarozedApp.h"
#include "client/core/commands/ILocalMemberCommands.h"
#include "client/core/commands/IStatusPictureState.h"
#include "client/core/neighbours/IPlaceElements.h"
#include "client/core/place/CPlace.h"
#include "client/core/signon/LoopbackRule.h"
#include "lib/zx/place/ZxMember.h"

int AppAutomationSite::GetStatusState()
{
    return static_cast<int>(m_app.StatusState().GetState());
}

void AppAutomationSite::ActivateMainWindow()
{
    m_app.ActivateMainWindow();
}

std::string AppAutomationSite::ConnectToServer(const std::string& host)
{
    m_app.ConnectToServer(host, SignOnOrigin::AutomationRequest);
    // The caller stores and shows this answer, so it gets the host after the loopback rule, not
    // the raw text.
    return ApplyLoopbackRule(host, m_app.DefaultCommunityServer());
}

void AppAutomationSite::MoveGroup(ZxGroup* group, const ZxLocator& point)
{
    m_app.LocalMember().MoveGroupTo(group, point);
}

void AppAutomationSite::InvalidateMemberWindow(ZxMember* member)
{
    m_app.Elements().RefreshWindow(member);
}

void AppAutomationSite::SendPrivate(uint32_t targetId, const std::string&, const std::string& text,
                                    const TmblBuffer& data)
{
    // With no current place there is nobody to whisper to, and the text is dropped.
    if (CPlace* place = m_app.GetPlace())
        place->whisper(targetId, text, data);
}
