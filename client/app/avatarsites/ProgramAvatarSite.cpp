/*
 * Answers the avatar windows' questions from the place, the settings, the row windows and the chat
 * window, and passes side-pane and status changes the other way. Nothing is cached: each call
 * looks up the current place, settings or window, so a change shows at the next call. The place
 * and the windows can be absent, and the queries then fall back to zeros, false or null, while the
 * side-pane changes are skipped.
 */
#include "client/app/avatarsites/ProgramAvatarSite.h"

#include "client/app/chatwindow/IProgramChatWindow.h"
#include "client/core/app/CRarozedApp.h"
#include "client/core/neighbours/IMemberWindowsUi.h"
#include "client/core/place/CPlace.h"
#include "client/core/settings/CAppSettings.h"
#include "client/core/settings/IScreenSize.h"
#include "client/room/chatwnd/CChatWnd.h"
#include "client/room/chatwnd/IStatusPicture.h"
#include "client/room/rows/CRowWnd.h"
#include "client/room/tabs/CChatTabHost.h"
#include "lib/zx/place/ZxMember.h"

win::POINT ProgramAvatarSite::GetViewOrigin()
{
    // The place fills both numbers through references; without a place they keep their zeros, so
    // the origin is {0, 0}.
    int x = 0, y = 0;
    if (const CPlace* place = m_app.GetPlace())
        place->GetViewOrigin(x, y);
    return {x, y};
}

win::SIZE ProgramAvatarSite::GetViewSize()
{
    // Without a place the size is 0 by 0, so a caller that divides by it has to expect zero.
    int cx = 0, cy = 0;
    if (const CPlace* place = m_app.GetPlace())
        place->GetViewSize(cx, cy);
    return {cx, cy};
}

bool ProgramAvatarSite::AvatarsShown()
{
    const CPlace* place = m_app.GetPlace();
    // Any nonzero flags value counts as shown; no single bit is tested.
    return place && place->GetFlags() != 0;
}

bool ProgramAvatarSite::ShowMyRow()
{
    return m_app.GetSettings().showMyRow != 0;
}

bool ProgramAvatarSite::ImagesAutoLoad()
{
    return m_app.GetSettings().ImagesAutoLoad != 0;
}

int ProgramAvatarSite::SelectedFace()
{
    return m_app.GetSettings().SelFace;
}

bool ProgramAvatarSite::BigFaces()
{
    return m_app.GetSettings().BigFaces != 0;
}

bool ProgramAvatarSite::ViewBigHeads()
{
    return m_app.GetSettings().ViewBigHeads != 0;
}

AvatarMetrics ProgramAvatarSite::Metrics()
{
    // Worked out afresh from the screen height and the BigFaces setting, so metrics a caller has
    // kept do not follow a later change of either.
    return InitAvatarMetrics(m_screen.GetScreenHeight(), BigFaces());
}

win::POINT ProgramAvatarSite::SavedOwnPosition()
{
    const CAppSettings& settings = m_app.GetSettings();
    // The stored coordinates are returned as they are, with no check against the current view
    // size.
    return {settings.MyselfXPos, settings.MyselfYPos};
}

bool ProgramAvatarSite::IsIgnored(const ZxMember& member)
{
    // Passes on both id and name, so the ignore list can match a member by either.
    return m_app.MemberWindows().IsIgnored(member.id(), member.name());
}

std::string ProgramAvatarSite::GetElementName(const ZxElement& element)
{
    return m_app.GetElementName(&element);
}

win::CWnd* ProgramAvatarSite::GetRowWindow(ZxGroup& row)
{
    // Can be null for a row without a strip, the case that GetRowSeatRect guards against.
    return CRowWnd::WindowOf(row);
}

win::RECT ProgramAvatarSite::GetRowSeatRect(ZxGroup& row, uint16_t seat)
{
    CRowWnd* wnd = CRowWnd::WindowOf(row);
    // A row without a strip gives the all-zero rectangle; a caller should treat it as no seat
    // rather than as a place at the origin.
    return wnd ? wnd->GetSeatRect(seat) : win::RECT{};
}

win::CWnd* ProgramAvatarSite::GetSidePaneParent()
{
    // The cast gives null both when there is no chat window and when the window is not a CChatWnd,
    // so one test covers the two cases here and in the side-pane methods below.
    auto* chat = dynamic_cast<CChatWnd*>(m_chat.ChatWindow());
    // A chat window without a tab host has no pane to offer yet, which also reads as null.
    return chat && chat->GetTabHost() ? chat->GetTabHost()->parentPane : nullptr;
}

void ProgramAvatarSite::SetSidePane(win::CWnd* rowWnd)
{
    // Without a CChatWnd the row window is not placed and the caller is not told;
    // GetSidePaneParent can be asked beforehand.
    if (auto* chat = dynamic_cast<CChatWnd*>(m_chat.ChatWindow()))
        chat->SetSidePane(rowWnd);
}

void ProgramAvatarSite::RemoveSidePane(win::CWnd* rowWnd)
{
    if (auto* chat = dynamic_cast<CChatWnd*>(m_chat.ChatWindow()))
        chat->RemoveSidePane(rowWnd);
}

void ProgramAvatarSite::SetStatusPictureState(int state)
{
    m_status.SetState(state);
}

CBalloonManager* ProgramAvatarSite::GetBalloonManager()
{
    // Null until the chat window has its balloon manager, so the result needs a test before use.
    return m_chat.Balloons();
}
