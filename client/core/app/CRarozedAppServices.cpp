// The application's small services: opening addresses with the system, the connecting status,
// the debug and presence lines, un-inviting guests, the pending IM-name lookup and the
// slide-show program.

#include "client/core/app/CRarozedApp.h"

#include "client/core/commands/AddressPolicy.h"
#include "client/core/commands/IAppCommandUi.h"
#include "client/core/commands/IMemberWindowCommands.h"
#include "client/core/neighbours/IChatWindowView.h"
#include "client/core/place/CPlace.h"
#include "client/core/programs/ISlideShow.h"
#include "client/core/services/IChatLines.h"
#include "lib/tmbl/TmblList.h"
#include "lib/zx/place/ZxElementData.h"
#include "lib/zx/place/ZxGroup.h"
#include "lib/zx/place/ZxMemberKey.h"
#include "platform/base/Clock.h"
#include "platform/base/Format.h"
#include "platform/shell/FormEncode.h"
#include "platform/shell/Shell.h"
#include "resources/ZxStringIds.h"

#include <unistd.h>

namespace {

// Carries out small requests by passing them to the shell, the chat lines, the command interface
// or the current place. Without a place nothing is sent to it, and without an active chat page no
// transcript line is written. The name lookup spans two calls: SendMessageUrl keeps the name in
// m_pendingImName and sends the request through the place, and OnLocateResult later compares an
// answer with that name, clears it and opens the window.
constexpr unsigned kConnectingString = 495;
constexpr size_t kStartDirectoryLimit = 260;
constexpr uint32_t kDebugRed = 0x0000FF; // COLORREF: red in the low byte
constexpr unsigned kPresenceColour = 3;
constexpr uint16_t kUnInvite = 1;
constexpr uint8_t kGuestsNetwork = 1;

} // namespace

// The buffer holds 260 bytes of path and the terminating zero. For a longer path getcwd returns
// null, so the text is emptied and the result is false; test the result before using the text.
bool CRarozedApp::GetStartDirectory(std::string& out)
{
    char buffer[kStartDirectoryLimit + 1];
    if (!::getcwd(buffer, sizeof buffer)) {
        out.clear();
        return false;
    }
    out = buffer;
    return true;
}

void CRarozedApp::OpenUrlExternal(const std::string& address)
{
    std::string startFolder;
    if (!GetStartDirectory(startFolder))
        return;
    FollowAddress(
        address,
        [this](const std::string& url) {
            // A browser that cannot start would leave the member's click without any answer.
            const auto tell = [this, alive = std::weak_ptr<const bool>(m_alive), url] {
                if (alive.expired())
                    return;
                ChatLines().SetStatusText(win::Format(LoadString(kStrBrowserNotStarted).c_str(), url.c_str()),
                                          false);
            };
            // Failure can show at once in the result or later through the callback, and both paths
            // run the same tell. The later one may come after the application object is gone,
            // hence the look at m_alive before this is used.
            if (win::ShellOpenUrlReporting(url, [tell](win::DWORD) { tell(); }) == win::UrlOpenResult::Failed)
                tell();
        },
        *m_neighbours.placeLinks);
}

void CRarozedApp::OpenProfilePage(const std::string& nickname)
{
    OpenUrlExternal(m_signOn.profileUrl + "?user=" + FormEncode(nickname));
}

void CRarozedApp::Whisper(uint32_t memberId, const std::string& text, const TmblBuffer& data)
{
    if (CPlace* place = GetPlace())
        place->whisper(memberId, text, data);
}

void CRarozedApp::ShowConnectingStatus()
{
    ChatLines().SetStatusText(LoadString(kConnectingString) + m_serverHost + "...", true);
}

void CRarozedApp::AddDebugLine(const std::string& text)
{
    // Only the exact value 1 turns these lines on; 2 prints nothing.
    if (m_settings.IsDebug != 1 || !CommandUi().HasActiveChatPage())
        return;
    CommandUi().AddTranscriptLine("--DEBUG->", text, kDebugRed);
}

void CRarozedApp::LogRoomPresence(bool left, ZxElement* element)
{
    if (!element || !element->isMember() || m_settings.ShowEnterLeave == 0)
        return;
    win::SYSTEMTIME now{};
    win::GetLocalTime(&now);
    // A leaving member gives, for example, "[ Ann left the room @ 14:05:09 ]".
    std::string text = "[ " + GetMemberName(element) + (left ? " left the room @ " : " entered the room @ ") +
                       win::FormatTime(now, "%H:%M:%S") + " ]";
    if (CommandUi().HasActiveChatPage())
        CommandUi().AddTranscriptLine("***", text, CommandUi().GetColor(kPresenceColour));
}

void CRarozedApp::UnInviteGuests()
{
    if (!m_place)
        return;
    // An empty name stands for all guests.
    m_place->placeOp29(kUnInvite, m_place->list0()->id(), ZxMemberKey("", kGuestsNetwork, false));
}

bool CRarozedApp::OnLocateResult(const std::string& nickname, const TmblList& list)
{
    // Without the empty test an empty nickname would match while no lookup is pending.
    if (m_pendingImName.empty() || nickname != m_pendingImName)
        return false;
    // Cleared first, so a second answer for the same name returns false.
    m_pendingImName.clear();
    TmblListIter first = list.first();
    if (!first.atEnd()) {
        const auto* found = static_cast<const ZxElementData*>(first.item());
        MemberWindowCommands().OpenImWindow(found->id(), GetUserInfoName(*found));
    } else {
        // The answer arrives inside a library callback: the box waits for the chat window.
        PostMessageText(1, "Could not find user: " + nickname);
    }
    return true;
}

void CRarozedApp::ExecuteSlideShow(const std::string& commands)
{
    if (m_neighbours.slideShow)
        m_neighbours.slideShow->Execute(commands);
}

void CRarozedApp::SendMessageUrl(const std::string& text)
{
    // A new request replaces a name still pending, so a late answer to the earlier one is no
    // longer taken. Storing comes before sending, so the name is in place whenever the answer
    // arrives.
    m_pendingImName = text;
    if (m_place)
        m_place->SendRequest(text, 0, 1, 0);
}
