/*
 * Answers the chat input page by turning its calls into calls on the application, the own member,
 * the chat window and the word filter. Nothing is cached: settings, member, window and palette are
 * fetched again on each call. Where the member, palette or automation owner is missing, a query
 * gives a neutral answer such as false, 0 or an empty name, and a request is dropped. The gesture
 * calls share the one palette that GesturePalette returns.
 */
#include "client/app/chatwindow/ProgramChatInputSite.h"

#include "client/app/chatwindow/ProgramChatWindow.h"
#include "client/app/chatwindow/ProgramWordFilter.h"
#include "client/core/app/CRarozedApp.h"
#include "client/core/neighbours/CoreNeighbours.h"
#include "client/core/neighbours/IAutomationOwner.h"
#include "client/core/place/CPlace.h"
#include "client/room/avatars/CMemberWnd.h"
#include "client/room/avatars/CPresenceWnd.h"
#include "client/room/chatwnd/CChatWnd.h"
#include "client/room/gestures/CGesture.h"
#include "client/room/gestures/CGesturePalette.h"
#include "client/room/groups/CRoomGroup.h"
#include "client/room/members/CMember.h"
#include "client/room/members/CMyself.h"
#include "lib/zx/place/ZxGroup.h"
#include "lib/zx/place/ZxMember.h"
#include "platform/user/core/WinUser.h"

ZxClnPlc* ProgramChatInputSite::Place()
{
    return m_app.GetPlace();
}

bool ProgramChatInputSite::ShowStartTalk()
{
    return m_app.GetSettings().ShowStartTalk != 0;
}

int ProgramChatInputSite::BalloonTime()
{
    return m_app.GetSettings().BalloonTime;
}

void ProgramChatInputSite::ResetIdleCount()
{
    if (CChatWnd* window = m_chat.Window())
        window->ResetIdleCount();
}

bool ProgramChatInputSite::MaySpeak()
{
    const auto* me = dynamic_cast<const CMyself*>(m_app.GetMyself());
    // The cast gives null both for no member and for a member that is not a CMyself, so either
    // case means no permission to speak.
    return me && me->MaySpeak() != 0;
}

uint32_t ProgramChatInputSite::SpeakerHostId()
{
    const auto* me = dynamic_cast<const CMyself*>(m_app.GetMyself());
    return me ? me->HostId() : 0;
}

bool ProgramChatInputSite::IsOwnWindowVisible()
{
    const auto* me = dynamic_cast<const CMember*>(m_app.GetMyself());
    // The member hands out its window in another type, so it is cast back to a handle. No member,
    // no window and a hidden window all answer false, and a window also counts as hidden while a
    // parent of it is.
    const auto window = me ? reinterpret_cast<win::HWND>(me->GetWindow()) : nullptr;
    return window && win::IsWindowVisible(window);
}

bool ProgramChatInputSite::IsInAuditoriumRow()
{
    const auto* me = dynamic_cast<const CMember*>(m_app.GetMyself());
    return me && me->IsInAuditoriumRow();
}

void ProgramChatInputSite::SetOwnTypingMark(bool typing)
{
    // The own window is a presence window whose activity indicator stands for the typing mark.
    if (auto* window = dynamic_cast<CPresenceWnd*>(CMemberWnd::WindowOf(m_app.GetMyself())))
        window->SetIndicator(typing);
}

bool ProgramChatInputSite::IsOneOnOne(ZxGroup& group)
{
    // A group that is not a CRoomGroup counts as not one-on-one.
    const auto* roomGroup = dynamic_cast<const CRoomGroup*>(&group);
    return roomGroup && roomGroup->IsOneOnOne();
}

std::string ProgramChatInputSite::FilterWords(const std::string& text)
{
    return m_filter.FilterWords(text);
}

std::string ProgramChatInputSite::GestureFolder()
{
    return m_app.GetSettings().GestureDirectory;
}

std::string ProgramChatInputSite::SelectedGestureName()
{
    std::string name;
    if (CGesturePalette* palette = GesturePalette())
        palette->GetSelectedName(name);
    return name;
}

std::optional<std::string> ProgramChatInputSite::FindGesture(const std::string& gestureName)
{
    std::string file;
    CGesturePalette* palette = GesturePalette();
    // An empty optional covers both a missing palette and a name the palette does not find, so the
    // file name is returned only after a successful search.
    if (!palette || !palette->FindGesture(gestureName, file))
        return std::nullopt;
    return file;
}

bool ProgramChatInputSite::LoadGesture(const std::string& fileName, const std::string& gestureName, int mask)
{
    // The file is one the palette listed in the gesture folder.
    CGesture gesture;
    // The gesture is a local that goes when the method returns, so the caller learns only whether
    // the file loads with this name and mask.
    return gesture.Load(GestureFolder(), fileName, gestureName, mask) != 0;
}

void ProgramChatInputSite::ClearGestureSelection()
{
    if (CGesturePalette* palette = GesturePalette())
        palette->ClearSelection();
}

void ProgramChatInputSite::NotifySay(uint32_t speakerId, const std::string& speakerName, const std::string& text,
                                     const TmblBuffer& data, int kind)
{
    if (IAutomationOwner* automation = m_app.Neighbours().automation)
        automation->NotifySay(speakerId, speakerName, text, data, uint32_t(kind));
}

CGesturePalette* ProgramChatInputSite::GesturePalette()
{
    return m_chat.GesturePalette();
}

CEmoticonPalette* ProgramChatInputSite::EmoticonPalette()
{
    return m_chat.EmoticonPalette();
}

std::string ProgramChatInputSite::EmoticonPath()
{
    return m_app.GetSettings().EmoticonPath;
}

bool ProgramChatInputSite::DisplayEmoticons()
{
    return m_app.GetSettings().DisplayEmoticons != 0;
}

int ProgramChatInputSite::MaxEmoticonsPerLine()
{
    return m_app.GetSettings().MaxEmoticonsPerLine;
}

void ProgramChatInputSite::OnGuideTour()
{
    // The guide tour request is carried out as joining a group.
    m_app.JoinGroup();
}

void ProgramChatInputSite::LeavePair()
{
    m_app.LeavePair();
}

void ProgramChatInputSite::StartGame()
{
    m_app.StartGame();
}

void ProgramChatInputSite::ShowGameWindow(ZxGroup& table, int flag)
{
    // Casting the address gives null for another kind of group, and such a table is ignored.
    if (auto* group = dynamic_cast<CRoomGroup*>(&table))
        group->ShowGameWindow(flag);
}
