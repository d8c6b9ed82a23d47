#include "client/app/chatwindow/ProgramTabHostSite.h"

#include "client/app/chatwindow/ProgramChatWindow.h"
#include "client/community/im/CPendingList.h"
#include "client/core/app/CRarozedApp.h"
#include "client/core/place/CPlace.h"
#include "client/core/place/MemberRoles.h"
#include "client/core/settings/CAppSettings.h"
#include "client/room/chatwnd/CChatWnd.h"
#include "client/room/gestures/CGesturePalette.h"
#include "client/room/gestures/LoadGestureName.h"
#include "client/room/members/CMember.h"
#include "client/room/tabs/CChatTabPage.h"
#include "lib/zx/place/ZxElement.h"
#include "lib/zx/place/ZxGroup.h"
#include "lib/zx/place/ZxMember.h"

namespace {

// The group of the local member when it takes joiners, else null.
const ZxElement* JoinedGroup(const ZxMember* me)
{
    const ZxElement* parent = me ? me->parent() : nullptr;
    return parent && TakesJoiners(parent) ? parent : nullptr;
}

} // namespace

win::CWnd* ProgramTabHostSite::GetChatWindow()
{
    return m_chat.Window();
}

void ProgramTabHostSite::ActivateChatWindow()
{
    m_app.ActivateMainWindow();
}

void ProgramTabHostSite::SetRoomMode(int mode)
{
    if (CChatWnd* window = m_chat.Window())
        window->SetRoomMode(mode, FALSE);
}

void ProgramTabHostSite::RecalcChatLayout()
{
    if (CChatWnd* window = m_chat.Window())
        window->RecalcLayout();
}

void ProgramTabHostSite::SetCurrentChatPage(CChatTabPage* page)
{
    m_chat.SetCurrentChatPage(page);
}

void ProgramTabHostSite::SetGestureTarget(CChatTabPage* page)
{
    if (CGesturePalette* palette = m_chat.GesturePalette())
        palette->SetNotifyWindow(page);
}

void ProgramTabHostSite::ShowInfoBox(unsigned prefixId, unsigned formatId, unsigned formatId2)
{
    m_app.ShowInfoBox(prefixId, formatId, formatId2);
}

void ProgramTabHostSite::ComputeInputPaneHeight()
{
    m_app.GetSettings().ComputeInputPaneHeight();
}

void ProgramTabHostSite::OnEnterChatRoom()
{
    m_app.OnEnterChatRoom();
}

bool ProgramTabHostSite::ShowsNames()
{
    return m_app.ShowsNames();
}

bool ProgramTabHostSite::GetShowImsWhenAway()
{
    return m_app.GetSettings().ShowImsWhenAway != 0;
}

bool ProgramTabHostSite::GetIgnoreAllIms()
{
    return m_app.GetSettings().IgnoreAllIMs != 0;
}

bool ProgramTabHostSite::GetImInternal()
{
    return m_app.GetSettings().ImInternal != 0;
}

std::string ProgramTabHostSite::LoadGestureName(const std::string& gestureName)
{
    // A received name reaches a file only through the palette's list of the gesture folder.
    std::string file;
    CGesturePalette* palette = m_chat.GesturePalette();
    if (!palette || !palette->FindGesture(gestureName, file))
        return {};
    return ::LoadGestureName(palette->Folder(), file, gestureName).value_or(std::string());
}

void ProgramTabHostSite::RemovePending(uint32_t memberId)
{
    m_pending.RemoveById(memberId);
}

bool ProgramTabHostSite::IsAuditoriumPlace()
{
    return ::IsAuditoriumPlace(m_app.GetPlace());
}

uint32_t ProgramTabHostSite::GetPlaceType()
{
    const CPlace* place = m_app.GetPlace();
    return place ? place->type() : 0;
}

uint32_t ProgramTabHostSite::GetPlaceId()
{
    const CPlace* place = m_app.GetPlace();
    return place ? place->id() : 0;
}

uint32_t ProgramTabHostSite::GetList0Id()
{
    const CPlace* place = m_app.GetPlace();
    return place && place->list0() ? place->list0()->id() : 0;
}

bool ProgramTabHostSite::IsSignedOn()
{
    return GetLocalMemberId() != 0;
}

uint32_t ProgramTabHostSite::GetLocalMemberId()
{
    const ZxMember* me = m_app.GetMyself();
    return me ? me->id() : 0;
}

std::string ProgramTabHostSite::GetLocalMemberName()
{
    return m_app.GetLocalMemberName();
}

bool ProgramTabHostSite::IsInRoom()
{
    const auto* me = dynamic_cast<const CMember*>(m_app.GetMyself());
    return me && me->IsInRoom();
}

bool ProgramTabHostSite::IsTourGuest()
{
    const ZxMember* me = m_app.GetMyself();
    const ZxElement* group = JoinedGroup(me);
    return group && !IsGameTable(group) && IsTourOrGameGuest(me);
}

uint32_t ProgramTabHostSite::GetPairId()
{
    const ZxMember* me = m_app.GetMyself();
    const ZxElement* parent = me ? me->parent() : nullptr;
    return parent && parent->type() == kPairGroupType ? parent->id() : 0;
}

bool ProgramTabHostSite::IsGameGuest()
{
    const ZxMember* me = m_app.GetMyself();
    const ZxElement* group = JoinedGroup(me);
    return group && IsGameTable(group) && IsTourOrGameGuest(me);
}
