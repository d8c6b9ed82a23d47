// The input page's commands: the palette buttons, the tab menu's page commands, the Edit menu's
// routing, enabling the input, the emoticon settings and a game page's activation.

#include "client/core/place/MemberRoles.h"
#include "client/room/gestures/CEmoticonPalette.h"
#include "client/room/gestures/CGesturePalette.h"
#include "client/room/input/CChatInputPage.h"
#include "client/room/input/ChatPageTarget.h"
#include "client/room/tabs/CChatTabHost.h"
#include "client/room/tabs/ITabHostSite.h"
#include "lib/zx/place/ZxClnPlc.h"
#include "lib/zx/place/ZxElement.h"
#include "lib/zx/place/ZxGroup.h"
#include "platform/framework/CRect.h"
#include "platform/user/wm/WinUserWm.h"

#include <initializer_list>
#include <string>

namespace {

constexpr int kOpenGestures = 0;
constexpr int kOpenEmoticons = 1;

} // namespace

void CChatInputPage::OnGestures()
{
    OpenPalettes(kOpenGestures);
}

void CChatInputPage::OnEmoticons()
{
    OpenPalettes(kOpenEmoticons);
}

// Both palette buttons end here and differ only in openCompanion. The gesture palette is the way
// in for either, so without it, or without the gesture button to open against, neither palette
// opens.
void CChatInputPage::OpenPalettes(int openCompanion)
{
    CGesturePalette* gestures = m_site.GesturePalette();
    if (!gestures || !gestureButton.m_hWnd)
        return;
    // The emoticon palette is readied for both buttons, and before OpenBeside, which may show it
    // straight away. A missing emoticon palette does not keep the gesture palette from opening.
    if (CEmoticonPalette* emoticons = m_site.EmoticonPalette()) {
        emoticons->LoadSettings(m_site.EmoticonPath());
        emoticons->SetWindows(gestureButton.m_hWnd, chatLine.m_hWnd);
    }
    std::string armed;
    gestureButton.GetText(armed);
    gestures->companionReturn = chatLine.m_hWnd;
    // Set again at each opening, because the input pages can share one site and its palette may
    // last have served another page.
    gestures->SetNotifyWindow(this);
    gestures->OpenBeside(gestureButton, m_site.GestureFolder(), armed, openCompanion);
}

// The test for tag 0 keeps a page without an id from matching a pair id of 0; whatever fails the
// test goes to OnGuideTour.
void CChatInputPage::OnLeaveTour()
{
    // On the page of the member's one-on-one the item ends that conversation.
    if (host && pageType == kGroupPage && tag != 0 && host->site.GetPairId() == tag)
        m_site.LeavePair();
    else
        m_site.OnGuideTour();
}

void CChatInputPage::OnLeaveGame()
{
    m_site.StartGame();
}

void CChatInputPage::OnCloseIm()
{
    // Only an instant-message page carries a partner's id; the room page's tag 0 would name the
    // room page itself.
    if (pageType == kImPage && host)
        host->ClosePageById(tag);
}

void CChatInputPage::OnSaveAs()
{
    // With no transcript window or no lines in it, the save is not started.
    if (HasTranscriptLines())
        SaveTranscript();
}

void CChatInputPage::EnableInput(bool flag)
{
    const win::BOOL on = flag ? TRUE : FALSE;
    ZxClnPlc* place = m_site.Place();
    // A missing place bars nothing, so the gesture button then follows the flag like the other
    // controls.
    const bool barredFromGestures = place && IsAuditoriumPlace(place) && !m_site.MaySpeak();
    for (win::CWnd* control : std::initializer_list<win::CWnd*>{&sendButton, &chatLine, &emoticonButton})
        if (control->m_hWnd)
            control->EnableWindow(on);
    if (gestureButton.m_hWnd)
        gestureButton.EnableWindow(flag && !barredFromGestures ? TRUE : FALSE);
}

void CChatInputPage::OnEditCommand(win::UINT command)
{
    const win::HWND focus = win::GetFocus();
    // The focus is tested for null before it is compared: a control without a window has a null
    // m_hWnd too, and the two would otherwise match.
    if (focus && focus == chatLine.m_hWnd)
        chatLine.OnEditCommand(command);
    else if (focus && focus == transcript.m_hWnd)
        transcript.OnEditCommand(command);
}

// Chooses the control in the same way as OnEditCommand, so the answer is about the control that
// would get the command; 0 means neither has the focus.
win::UINT CChatInputPage::CanEditCommand(win::UINT command)
{
    const win::HWND focus = win::GetFocus();
    if (focus && focus == chatLine.m_hWnd)
        return chatLine.CanEditCommand(command);
    if (focus && focus == transcript.m_hWnd)
        return transcript.CanEditCommand(command);
    return 0;
}

void CChatInputPage::ApplyEmoticonSettings()
{
    // Has no effect until the transcript has its window, which is why OnInitDialog calls it after
    // CreateOver.
    if (transcript.m_hWnd)
        transcript.ApplyEmoticonSettings(m_site.EmoticonPath(), m_site.DisplayEmoticons(),
                                         m_site.MaxEmoticonsPerLine());
}

void CChatInputPage::OnActivate(int flag)
{
    if (pageType != kGamePage)
        return;
    ZxClnPlc* place = m_site.Place();
    // The tag may name a table that is no longer in the place, or an element that is no group;
    // either way the pointer ends up null and no game window call is made.
    ZxElement* table = place ? ChatPageTarget(place, pageType, tag) : nullptr;
    if (ZxGroup* group = table ? table->asGroup() : nullptr)
        m_site.ShowGameWindow(*group, flag);
}
