#include "client/app/RoomViewStandIn.h"

#include "client/app/ChatFrameStandIn.h"
#include "client/app/NotBuiltYet.h"
#include "client/app/ProgramBalloons.h"
#include "client/core/CRarozedApp.h"
#include "client/room/BalloonLifetime.h"
#include "client/room/CMemberWnd.h"
#include "client/room/CPresenceWnd.h"
#include "client/room/IGroupChat.h"
#include "lib/tmbl/TmblBuffer.h"
#include "lib/zx/place/ZxGroup.h"
#include "lib/zx/place/ZxMember.h"
#include "lib/zx/place/ZxLocator.h"

win::HWND RoomViewStandIn::GetChatWindow()
{
    // Null while the frame has no window, so a caller must be ready for a null handle.
    return m_frame.GetSafeHwnd();
}

void RoomViewStandIn::SetChatWindowTitle(const std::string& title)
{
    m_frame.SetTitle(title);
}

void RoomViewStandIn::SetStatusText(const std::string& text, int /*flag*/)
{
    // The flag is dropped: the frame gets the text in the same way whatever its value.
    m_frame.SetStatusText(text);
}

void RoomViewStandIn::HideChatWindow()
{
    // Hiding before the frame's window is made, or after it is destroyed, does nothing.
    if (m_frame.GetSafeHwnd())
        m_frame.ShowWindow(win::SW_HIDE);
}

ZxMember* RoomViewStandIn::CreateMember()
{
    // The raw pointer is handed over and not kept here, so nothing in this class deletes the
    // member; that falls to the receiving side. The same holds for CreateGroup and
    // CreatePictureAttr.
    return new ZxMember();
}

ZxGroup* RoomViewStandIn::CreateGroup(GroupKind /*kind*/)
{
    // The kind is ignored: each kind gets the same plain ZxGroup, so code that needs a more
    // special class for some kind does not find it here.
    return new ZxGroup();
}

TmblBuffer* RoomViewStandIn::CreatePictureAttr()
{
    return new TmblBuffer();
}

void RoomViewStandIn::SetRoomTitle(const std::string& /*text*/, int /*flag*/)
{
    NotBuiltYet("room view", "SetRoomTitle");
}

void RoomViewStandIn::SetRoomMode(int /*mode*/, int /*flag*/)
{
    NotBuiltYet("room view", "SetRoomMode");
}

void RoomViewStandIn::StartIdleTimer()
{
    NotBuiltYet("room view", "StartIdleTimer");
}

void RoomViewStandIn::StopIdleTimer()
{
    NotBuiltYet("room view", "StopIdleTimer");
}

void RoomViewStandIn::ResetIdleCount()
{
    NotBuiltYet("room view", "ResetIdleCount");
}

void RoomViewStandIn::OnDisconnecting()
{
    NotBuiltYet("room view", "OnDisconnecting");
}

void RoomViewStandIn::DeleteTopMenu(unsigned /*menuId*/)
{
    NotBuiltYet("room view", "DeleteTopMenu");
}

void RoomViewStandIn::CloseMemberPage(ZxElement* /*element*/)
{
    NotBuiltYet("room view", "CloseMemberPage");
}

void RoomViewStandIn::ShowChatLine(uint32_t /*memberId*/, ZxMember* /*member*/, const std::string& /*text*/)
{
    NotBuiltYet("room view", "ShowChatLine");
}

void RoomViewStandIn::ShowPromo(const ZxBroadcastData& /*record*/, const TmblBuffer& /*data*/)
{
    NotBuiltYet("room view", "ShowPromo");
}

void RoomViewStandIn::ShowBroadcast(const std::string& /*pictureUrl*/, const TmblBuffer& /*data*/,
                                    const std::string& /*name*/, const std::string& /*text*/,
                                    uint32_t /*number*/, uint16_t /*time*/)
{
    NotBuiltYet("room view", "ShowBroadcast");
}

void RoomViewStandIn::ShowPlaceText(const std::string& /*text*/, uint32_t /*id*/)
{
    NotBuiltYet("room view", "ShowPlaceText");
}

bool RoomViewStandIn::CompletePending(uint32_t /*number*/, const std::string& /*text*/,
                                      const TmblList& /*list*/)
{
    NotBuiltYet("room view", "CompletePending");
    // For a bool the empty braces mean false, so a caller is told that nothing was completed.
    return {};
}

void RoomViewStandIn::NotifyGlobalView()
{
    NotBuiltYet("room view", "NotifyGlobalView");
}

int RoomViewStandIn::GetSplitPos()
{
    NotBuiltYet("room view", "GetSplitPos");
    // For an int the empty braces mean 0; a caller cannot tell this from a split position that
    // really is 0.
    return {};
}

void RoomViewStandIn::UpdateChatWindow()
{
    NotBuiltYet("room view", "UpdateChatWindow");
}

void RoomViewStandIn::HideBroadcast()
{
    NotBuiltYet("room view", "HideBroadcast");
}

void RoomViewStandIn::EnableMainWindows(bool /*enable*/)
{
    NotBuiltYet("room view", "EnableMainWindows");
}

void RoomViewStandIn::ResetPages()
{
    NotBuiltYet("room view", "ResetPages");
}

int RoomViewStandIn::GetSelectedTabPageType()
{
    NotBuiltYet("room view", "GetSelectedTabPageType");
    return {};
}

void RoomViewStandIn::ActivateGroupPage(ZxGroup* /*group*/)
{
    NotBuiltYet("room view", "ActivateGroupPage");
}

void RoomViewStandIn::ShowInRoom(ZxElement* /*element*/, uint32_t /*shown*/)
{
    NotBuiltYet("room view", "ShowInRoom");
}

void RoomViewStandIn::RefreshWindow(ZxElement* /*element*/)
{
    NotBuiltYet("room view", "RefreshWindow");
}

void RoomViewStandIn::PlaceChanged(ZxElement* /*element*/)
{
    NotBuiltYet("room view", "PlaceChanged");
}

bool RoomViewStandIn::IsWindowVisible(ZxElement* /*element*/)
{
    NotBuiltYet("room view", "IsWindowVisible");
    // Each element is reported as not visible, whatever its real window state, because the
    // argument is not looked at.
    return {};
}

void RoomViewStandIn::SetOwnHighlight(bool on)
{
    CRarozedApp* app = CRarozedApp::Current();
    // The application may be absent, in which case WindowOf is asked with null. The dynamic_cast
    // then turns both a null result and a window of another class into null, and the m_hWnd test
    // drops an object whose window is not created. Only a live presence window reaches SetMuted,
    // where highlight on becomes muted on.
    if (auto* own = dynamic_cast<CPresenceWnd*>(CMemberWnd::WindowOf(app ? app->GetMyself() : nullptr));
        own && own->m_hWnd)
        own->SetMuted(on);
}

int RoomViewStandIn::GetFace()
{
    NotBuiltYet("room view", "GetFace");
    // 0 lies outside the faces 1 to 4 that FacePictureSetting knows, so looking up a picture
    // setting for this answer yields null.
    return {};
}

void RoomViewStandIn::SetFace(int /*value*/)
{
    NotBuiltYet("room view", "SetFace");
}

void RoomViewStandIn::SetSpeaker(int /*first*/, int /*second*/)
{
    NotBuiltYet("room view", "SetSpeaker");
}

bool RoomViewStandIn::SetFacePicture(const TmblBuffer& /*bytes*/)
{
    NotBuiltYet("room view", "SetFacePicture");
    // False tells the caller that the picture was not taken; the bytes are neither read nor
    // stored.
    return {};
}

bool RoomViewStandIn::LoadFaceFromFile(const std::string& /*path*/)
{
    NotBuiltYet("room view", "LoadFaceFromFile");
    return {};
}

ZxLocator RoomViewStandIn::GetDefaultPosition()
{
    NotBuiltYet("room view", "GetDefaultPosition");
    // A default-constructed ZxLocator, not a position worked out from the room or its members.
    return {};
}

uint32_t RoomViewStandIn::RequestReposition(ZxMember* /*member*/)
{
    NotBuiltYet("room view", "RequestReposition");
    // The answer is 0 for each member, as it is in RequestMove, and no request is sent from here.
    return {};
}

uint32_t RoomViewStandIn::RequestMove(ZxMember* /*member*/, const ZxLocator& /*locator*/)
{
    NotBuiltYet("room view", "RequestMove");
    return {};
}

void RoomViewStandIn::RepositionMyself()
{
    NotBuiltYet("room view", "RepositionMyself");
}

bool RoomViewStandIn::TakeReturnToDefaultMark()
{
    NotBuiltYet("room view", "TakeReturnToDefaultMark");
    // The mark reads as not set on each call, so code that asks here does not take its
    // return-to-default path.
    return {};
}

void RoomViewStandIn::SetRefreshMark(bool /*on*/)
{
    NotBuiltYet("room view", "SetRefreshMark");
}

void RoomViewStandIn::SetMovedIn(ZxElement* /*group*/)
{
    NotBuiltYet("room view", "SetMovedIn");
}

void RoomViewStandIn::OnRoomChatLine(ZxMember* /*speaker*/, const std::string& /*text*/,
                                     const TmblBuffer& /*data*/)
{
    NotBuiltYet("room view", "OnRoomChatLine");
}

int RoomViewStandIn::GetBalloonLifetime(int kind)
{
    // The leading :: picks the free function from BalloonLifetime.h. Without it the name would
    // resolve to this member, which would then call itself without end.
    return ::GetBalloonLifetime(kind);
}

void RoomViewStandIn::AddBalloon(ZxMember* speaker, int lifetime, const std::string& text,
                                 const std::string& gesture)
{
    // The null test comes first because AddBalloon takes the speaker by reference. Without a
    // speaker or a balloon object the line simply gets no balloon. The anchor is fixed to the chat
    // window here, since this method has no parameter to choose the place's view instead.
    if (speaker && m_balloons)
        m_balloons->AddBalloon(*speaker, BalloonAnchor::ChatWindow, lifetime, text, gesture);
}

std::optional<std::string> RoomViewStandIn::LoadGesture(const std::string& /*folder*/,
                                                        const std::string& /*file*/,
                                                        const std::string& /*name*/)
{
    NotBuiltYet("room view", "LoadGesture");
    // For an optional the empty braces mean no value, which differs from an empty string: the
    // caller can tell that no gesture was loaded.
    return {};
}
