// The main frame's start: the start line, the chat client's hand-overs, the place a message asks
// for, and the close.

#include "buddylist/core/CSettings.h"
#include "buddylist/frame/CMainFrame.h"
#include "buddylist/frame/FrameText.h"
#include "buddylist/frame/IFrameParts.h"
#include "buddylist/service/CServiceLink.h"
#include "buddylist/start/Handover.h"
#include "platform/ipc/Ipc.h"
#include "platform/user/core/WinUser.h"

#include <utility>

namespace {

// The name up to its first "@"; a name without one is shown whole.
std::string Shown(const std::string& member)
{
    return member.substr(0, member.find('@'));
}

} // namespace

void CMainFrame::StartSignIn(bool showDialog)
{
    if (!IsServiceUp()) {
        const StartLine line = m_startLine;
        m_startLine = StartLine();
        if (line.kind == StartLine::Kind::SignOn) {
            // The sign-on answers for itself (a failure reaches the controller): starting the
            // controller as well would sign on a second time or open a second dialog.
            SignOn(line.member, line.password, 0, 0, line.community);
            return;
        }
        if (line.kind == StartLine::Kind::AwaitHandover && m_hWnd) {
            m_startLine = line;
            m_startDialog = showDialog;
            m_handoverTimer = SetTimer(kHandoverTimer, kHandoverWaitMs);
            return;
        }
    }
    m_controller.Start(showDialog);
}

void CMainFrame::EndHandoverWait()
{
    if (m_handoverTimer && m_hWnd)
        KillTimer(kHandoverTimer);
    m_handoverTimer = 0;
    m_startLine = StartLine();
}

win::LRESULT CMainFrame::OnCopyData(win::WPARAM, win::LPARAM lParam)
{
    const auto* copy = reinterpret_cast<const win::COPYDATASTRUCT*>(lParam);
    if (copy)
        TakeHandover(DecodeHandover(copy->dwData, copy->lpData, copy->cbData));
    return 1;
}

void CMainFrame::TakeHandover(const Handover& handover)
{
    switch (handover.kind) {
    case Handover::Kind::SignOn:
        if (m_handoverTimer && kesto::Lowered(kesto::Trimmed(handover.community)) == kesto::Lowered(kesto::Trimmed(m_startLine.community)) &&
            kesto::Lowered(handover.member) == kesto::Lowered(m_startLine.member)) {
            // The password the start line left out: the sign-on the member started, under the
            // member's name as the chat client writes it (the server takes any letter case).
            EndHandoverWait();
            SignOn(handover.member, handover.password, 0, 0, kesto::Lowered(handover.community));
            return;
        }
        AskSignOnSwitch(handover.community, handover.member, handover.password);
        break;
    case Handover::Kind::AddPerson:
        ShowWindow(win::SW_SHOW);
        BringWindowToTop();
        m_parts.panel.AddPersonOrGroup(handover.name);
        break;
    case Handover::Kind::Nothing:
        break;
    }
}

std::string CMainFrame::SwitchQuestion(const std::string& community, const std::string& member)
{
    return "You are signing on with a new username or to a new community.\n"
           "Would you like Zode Zavad Odod to sign in with the new username and/or server?\n\n"
           "Current Community: " +
           kesto::Lowered(m_settings->GetCommunity()) + "\nCurrent Username: " + Shown(m_settings->GetLastName()) +
           "\n\nNew Community: " + community + "\nNew Username: " + Shown(member);
}

void CMainFrame::AskSignOnSwitch(const std::string& community, const std::string& member,
                                 const std::string& password)
{
    // The same member in another letter case is no switch; a switch signs on with the name as
    // written, which is how the member's own lines and the title show it.
    const std::string newCommunity = kesto::Lowered(community);
    const std::string& newMember = member;
    if (newCommunity == kesto::Lowered(m_settings->GetCommunity()) &&
        kesto::Lowered(newMember) == kesto::Lowered(m_settings->GetLastName()))
        return;
    if (m_settings->GetShowSwitchDlg()) {
        ShowWindow(win::SW_SHOW);
        BringWindowToTop();
        if (!m_parts.dialogs.AskSignOnSwitch(SwitchQuestion(newCommunity, newMember)))
            return;
    }
    m_link->Disconnect(m_settings->GetCommunity());
    SignOn(newMember, password, 0, 0, newCommunity);
}

void CMainFrame::PostEnterPlace(const std::string& address)
{
    if (!m_hWnd)
        return;
    const win::LPARAM number = ++m_lastPlaceAddress;
    m_placeAddresses.emplace(number, address);
    if (!PostMessage(kEnterPlace, 0, number))
        m_placeAddresses.erase(number);
}

void CMainFrame::OnEnterPlace(win::WPARAM, win::LPARAM lParam)
{
    const auto found = m_placeAddresses.find(lParam);
    if (found == m_placeAddresses.end())
        return;
    const std::string address = std::move(found->second);
    m_placeAddresses.erase(found);
    uint32_t containerType = CServiceLink::kBuddyContainer;
    m_link->EnterPlace(address, 0, &containerType, 100, 100);
}

void CMainFrame::OnRestoreFrame(win::WPARAM, win::LPARAM)
{
    ShowWindow(win::SW_RESTORE);
}

void CMainFrame::OnRaiseFrame(win::WPARAM, win::LPARAM)
{
    OnOpenBuddyList();
}

void CMainFrame::OnClose()
{
    if (m_askingExit)
        return;
    if (m_settings->GetShowExitDlg()) {
        m_askingExit = true;
        const bool exit = m_parts.dialogs.ConfirmExit();
        m_askingExit = false;
        if (!exit)
            return;
    }
    win::PostQuitMessage(0);
}

void CMainFrame::OnAppExit()
{
    SendMessage(win::WM_CLOSE);
}
