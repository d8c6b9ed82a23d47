// Connection recovery and the services the commands share: disconnecting while hidden and
// re-activating, display names, the favourites counts, the ignore-list upload, adopted mode and
// the own-avatar zoom.

#include "client/core/app/CRarozedApp.h"

#include "client/core/commands/AddressPolicy.h"
#include "client/core/commands/IAppCommandUi.h"
#include "client/core/commands/IBrowserControl.h"
#include "client/core/commands/IStatusPictureState.h"
#include "client/core/neighbours/IChatWindowView.h"
#include "client/core/neighbours/IStatusPictureUi.h"
#include "client/core/place/CPlace.h"
#include "client/core/place/ChatWindowMessages.h"
#include "client/core/place/MemberRoles.h"
#include "client/core/programs/IIgnoreListUpload.h"
#include "lib/zx/ZxBroadcastData.h"
#include "lib/zx/place/ZxElementData.h"
#include "lib/zx/place/ZxGroup.h"
#include "lib/zx/place/ZxMember.h"
#include "platform/base/MulDiv.h"
#include "platform/base/StrCase.h"
#include "platform/base/Trace.h"
#include "platform/gdi/WinGdi.h"
#include "platform/shell/FormEncode.h"
#include "platform/user/core/WinUser.h"
#include "platform/user/wm/WinUserWm.h"
#include "resources/ZxStringIds.h"

namespace {

// Serves commands that act on the session as a whole: dropping and resuming the connection,
// choosing names to display, uploading the ignore list, and hiding and showing the own avatar.
// Disconnect and ActivateMainWindow work as a pair through m_connectWhenShown. The avatar methods
// depend on m_place and its flags, and ShowAvatarZoom falls back on ShowOwnWindows whenever no
// animation runs. Windows, browser and pictures are reached through the UI interfaces.
constexpr int kBrowserCloseAttempts = 30;
constexpr uint8_t kSwissVariablePitch = 0x22;

bool IsWebAddress(const std::string& address)
{
    std::string_view scheme = AddressScheme(address);
    return win::EqualsNoCase(scheme, "http") || win::EqualsNoCase(scheme, "https");
}

} // namespace

void CRarozedApp::Disconnect()
{
    m_connectWhenShown = 1;
    ChatView().HideChatWindow();
    m_connection.disconnect();
    FinishDisconnect(0);
}

void CRarozedApp::ActivateMainWindow()
{
    win::HWND chat = ChatView().GetChatWindow();
    if (chat && win::IsWindow(chat)) {
        // It always comes back through a restore.
        if (!win::IsIconic(chat)) {
            win::ShowWindow(chat, win::SW_HIDE);
            win::ShowWindow(chat, win::SW_MINIMIZE);
        }
        win::ShowWindow(chat, win::SW_RESTORE);
        win::BringWindowToTop(chat);
        // Without an open popup this returns the chat window itself. A dialog that is open must be
        // raised after the chat window, or it would stay behind it.
        win::HWND popup = win::GetLastActivePopup(chat);
        if (popup && popup != chat)
            win::BringWindowToTop(popup);
    }
    if (m_connectWhenShown) {
        // Cleared before Connect, so that a further activation during the connect does not start a
        // second one.
        m_connectWhenShown = 0;
        Connect();
    }
}

std::string CRarozedApp::GetElementName(const ZxElement* element)
{
    if (!element)
        return {};
    if (ShowsNames() && element->isMember())
        return GetMemberName(element);
    return element->name();
}

// Only descriptions with type bit 0x100 follow the ShowsNames rule; others keep their plain name.
// Under that rule an empty real name becomes the guest text.
std::string CRarozedApp::GetUserInfoName(const ZxElementData& description)
{
    if (!(description.type() & 0x100))
        return description.name();
    return GetUserInfoName2(description);
}

std::string CRarozedApp::GetUserInfoName2(const ZxElementData& description)
{
    if (!ShowsNames())
        return description.name();
    return description.realName().empty() ? LoadString(kStrGuest) : description.realName();
}

void CRarozedApp::UploadIgnoreList(const std::string& list)
{
    IIgnoreListUpload* upload = m_neighbours.ignoreUpload;
    if (list.empty() || !upload)
        return;
    // At most one upload at a time: a second one while the first runs is dropped.
    if (upload->Running())
        return;
    // Despite its name, this field is used as the address of the upload page, hence the scheme
    // check before anything is sent to it.
    const std::string& page = m_signOn.loginUserName;
    if (!IsWebAddress(page)) {
        win::trace::Write(
            "CRarozedApp::UploadIgnoreList: sign-on value 1007 is no web address; not uploaded");
        return;
    }
    // Both values are form-encoded, so a list "x&y" arrives as "x%26y" and does not start a new
    // parameter.
    upload->Start(page + "?user=" + FormEncode(m_loginUser) + "&ignored=" + FormEncode(list));
}

std::string CRarozedApp::GetBroadcastPictureUrl(const ZxBroadcastData& record)
{
    return record.pictureUrl;
}

void CRarozedApp::SetAdoptedMode(bool adopted)
{
    // Read before m_adopted changes. ShowAvatars runs before the flag is set on the way in, but
    // after it is cleared on the way out.
    bool shown = m_place && m_place->GetFlags() != 0;
    if (adopted) {
        if (shown)
            ShowAvatars();
        m_adopted = 1;
    } else {
        m_adopted = 0;
        if (m_place && !shown)
            ShowAvatars();
    }
}

void CRarozedApp::ShowAvatarZoom(uint32_t wParam, uint32_t lParam)
{
    if (!m_place || !m_place->GetFlags()) {
        ShowOwnWindows(0);
        return;
    }
    IAppCommandUi& ui = CommandUi();
    // The animation starts once the own window is hidden: the message comes back then.
    if (ui.HideWindow(GetMyself())) {
        // Posted, not called directly, so that the message loop runs between hiding the window and
        // the next attempt.
        win::PostMessage(ChatView().GetChatWindow(), kWmAvatarZoom, wParam, lParam);
        return;
    }
    StatusState().ShowState(1);
    int prepared = ui.PrepareAnimator(wParam);
    // StartAnimator runs only when prepared is 0, and a result of 0 from it brings the windows
    // back at once. With prepared at 1, wParam decides in its place; with 2 the own windows are
    // shown with flag 1 whatever started holds.
    uint32_t started = prepared == 0 ? static_cast<uint32_t>(ui.StartAnimator(1)) : wParam;
    // A started animation shows the own windows when it ends.
    if (prepared != 2 && started != 0)
        return;
    ShowOwnWindows(prepared == 2 ? 1 : 0);
}

void CRarozedApp::ShowOwnWindows(int flag)
{
    StatusPicture().SetState(1);
    ZxMember* me = GetMyself();
    if (!m_place || !me)
        return;
    IAppCommandUi& ui = CommandUi();
    // A seat in an auditorium row is not in the room, but the zoom hid the own avatar there too:
    // it comes back in its seat, or the member's own seat would stay empty.
    const ZxGroup* row = me->parent();
    if (row && row->type() == kRowGroupType && IsAuditoriumPlace(m_place)) {
        if (m_place->GetFlags())
            ui.ShowWindow(me);
        return;
    }
    if (!me->isWithin(m_place->list0()))
        return;
    if (m_place->GetFlags()) {
        ZxGroup* group = me->parent();
        // The place's two lists are containers themselves and do not count as a group. In a real
        // group of three, flag 0 shows the group and all three children, while flag 1 shows only
        // the own window.
        bool inGroup = group && group != m_place->list0() && group != m_place->list1();
        if (inGroup && flag == 0) {
            ui.ShowWindow(group);
            for (TmblListIter it = group->children().first(); !it.atEnd(); it.next())
                ui.ShowWindow(static_cast<ZxElement*>(it.item()));
        } else {
            ui.ShowWindow(me);
        }
    }
    ui.FocusChatWindow();
}

CRarozedApp::BrowserClass CRarozedApp::ChooseBrowserClass()
{
    IAppCommandUi& ui = CommandUi();
    bool externalWanted = m_settings.Netscape != 0 || ui.NetscapeDefault();
    bool external = ui.ExternalBrowserInstalled();
    bool control = BrowserControl().BrowserControlAvailable();
    // The external browser wins only if it is both wanted and installed, or if the control is
    // unavailable. Wanted but not installed gives IEBrowser when the control is there; with
    // neither present the result is Browser.
    if ((!externalWanted || !external) && control) {
        BrowserControl().MarkBrowserControlInUse();
        return BrowserClass::IEBrowser;
    }
    if (external) {
        ui.SetExternalBrowserFlag();
        return BrowserClass::NetscapeWWW;
    }
    return BrowserClass::Browser;
}

void CRarozedApp::CloseExternalBrowser()
{
    // Asking for the class also marks the chosen browser as in use, so this check is not a pure
    // query.
    if (ChooseBrowserClass() != BrowserClass::NetscapeWWW)
        return;
    // Repeats while a process was reported ended, with a limit so that the loop cannot run
    // forever.
    for (int i = 0; i < kBrowserCloseAttempts && CommandUi().EndExternalBrowserProcess(); ++i) {
    }
}

void CRarozedApp::CreateFonts()
{
    win::HDC screen = win::GetDC(nullptr);
    // 68, not 72: the room view's texts are drawn a little larger than 8 points.
    int height = -win::MulDiv(8, win::GetDeviceCaps(screen, win::LOGPIXELSY), 68);
    win::ReleaseDC(nullptr, screen);
    m_normalFont.DeleteObject();
    m_boldFont.DeleteObject();
    m_normalFont.CreateFont(height, 0, 0, 0, win::FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, kSwissVariablePitch,
                            "Arial");
    m_boldFont.CreateFont(height, 0, 0, 0, win::FW_BOLD, 0, 0, 0, 0, 0, 0, 0, kSwissVariablePitch, "Arial");
}

void CRarozedApp::ApplyEmoticonSettings()
{
    CommandUi().ApplyEmoticonSettings();
}

win::BOOL CRarozedApp::OnIdle(win::LONG count)
{
    win::BOOL more = win::CWinApp::OnIdle(count);
    // The frame state is refreshed only once the base class has no idle work left. Returning TRUE
    // asks for another idle call.
    if (more || !m_neighbours.commands)
        return more;
    return CommandUi().RefreshFrameState() ? TRUE : FALSE;
}
