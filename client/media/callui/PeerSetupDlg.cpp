/*
 * Drives the set-up of a peer connection: m_setup turns each event (opening, a partner's signal, a
 * failed connect) into a step, and Follow carries it out through the derived dialog's overrides.
 * Workers report by window messages. Begin needs the window to exist, because it sets a timer and
 * a control's text.
 */
#include "client/media/callui/PeerSetupDlg.h"

#include "client/media/peer/PeerMessages.h"
#include "platform/framework/MessageMap.h"
#include "platform/user/core/WinUser.h"

// m_offerAddress is declared before m_setup, so it copies offerAddress before m_setup's
// initialiser moves it away; swapping the two members would leave the copy with a moved-from
// string.
PeerSetupDlg::PeerSetupDlg(win::UINT templateId, calls::PeerKind kind, calls::IPeerDialogSite& site, bool listensFirst,
                           uint32_t partnerId, std::string partnerName, std::string offerAddress, std::string helpPage)
    : win::CDialog(templateId, nullptr), m_site(site), m_kind(kind), m_partnerId(partnerId),
      m_partnerName(std::move(partnerName)), m_listensFirst(listensFirst), m_offerAddress(offerAddress),
      m_helpPage(std::move(helpPage)), m_setup(listensFirst, std::move(offerAddress), site.KnownAddress(partnerId))
{
}

const win::MessageMap* PeerSetupDlg::GetMessageMap() const
{
    static const win::MessageMap map(
        win::CDialog::GetMessageMap(),
        {win::MapMessage(peer::WM_CONNECT_FAILED, &PeerSetupDlg::OnConnectFailed),
         win::MapMessage(peer::WM_PEER_SIGNAL_FAILED, &PeerSetupDlg::OnSignalFailed),
         win::MapMessage(peer::WM_PEER_BOX, &PeerSetupDlg::OnBoxes), win::MapCommand(kHelp, &PeerSetupDlg::OnHelp)});
    return &map;
}

void PeerSetupDlg::Begin()
{
    SetTimer(kTimer, kTickMs, nullptr);
    m_timerOn = true;
    SetStatus("Connecting to " + m_partnerName);
    // Comes last, so that a step failing at once can stop the timer and replace the status set
    // above.
    Follow(m_setup.Open());
}

void PeerSetupDlg::Follow(calls::CallStep step)
{
    switch (step) {
    case calls::CallStep::ListenAndOffer:
        ListenAndSignal();
        return;
    case calls::CallStep::Connect:
        // Posted, so a connector that never started takes the same path through OnConnectFailed as
        // one that failed later.
        if (!StartConnect(m_setup.ConnectTo()))
            win::PostMessage(m_hWnd, peer::WM_CONNECT_FAILED, 0, 0);
        return;
    case calls::CallStep::SignalFailure:
        // Sent before ShowFailure, which may run a modal dialog and would keep the partner
        // waiting.
        Signal(std::string());
        ShowFailure(false);
        return;
    case calls::CallStep::ShowError:
        ShowFailure(true);
        return;
    case calls::CallStep::Nothing:
        return;
    }
}

void PeerSetupDlg::OnPeerSignal(uint32_t senderId, const std::string& text)
{
    // Without a window there is nothing to post to or show, so such signals are dropped before
    // they can change m_setup.
    if (senderId != m_partnerId || !m_hWnd)
        return;
    const calls::CallStep step = m_setup.OnPeerSignal(text);
    // The error dialog is modal: it runs once the whisper's handler has returned.
    if (step == calls::CallStep::ShowError)
        win::PostMessage(m_hWnd, peer::WM_PEER_SIGNAL_FAILED, 0, 0);
    else
        Follow(step);
}

win::LRESULT PeerSetupDlg::OnConnectFailed(win::WPARAM, win::LPARAM)
{
    const calls::CallStep step = m_setup.OnConnectFailed();
    // The connector waits for this answer: the error dialog runs after it.
    if (step == calls::CallStep::SignalFailure) {
        Signal(std::string());
        win::PostMessage(m_hWnd, peer::WM_PEER_SIGNAL_FAILED, 1, 0);
        return 0;
    }
    Follow(step);
    return 0;
}

// wParam 1: this side's failure notice went out; else the partner's signal ended the set-up.
void PeerSetupDlg::OnSignalFailed(win::WPARAM wParam, win::LPARAM)
{
    ShowFailure(wParam == 0);
}

void PeerSetupDlg::OnBoxes(win::WPARAM, win::LPARAM)
{
    for (const std::string& text : SharedLink().TakeBoxes())
        m_site.ShowBox(text);
}

void PeerSetupDlg::OnHelp()
{
    m_site.OpenHelp(m_helpPage);
}

std::string PeerSetupDlg::PartnerAtListener()
{
    // The place's word first; the side that was offered also has the offer, which the place
    // checked against what it knew.
    const std::string known = m_site.KnownAddress(m_partnerId);
    // With no known address, the offered side returns the offer, while the side that listens first
    // returns empty.
    return known.empty() && !m_listensFirst ? m_offerAddress : known;
}

void PeerSetupDlg::SetStatus(const std::string& text)
{
    SetDlgItemText(kStatus, text.c_str());
    m_site.StatusShown(m_kind, text);
}

void PeerSetupDlg::StopTicking()
{
    // The flag makes repeated calls harmless: a finished set-up has stopped the timer before
    // OnDestroy calls this again.
    if (m_timerOn) {
        KillTimer(kTimer);
        m_timerOn = false;
    }
}

void PeerSetupDlg::SetIndicator(int indicator)
{
    // A negative state also ends the counting in OnTimer.
    m_indicator = indicator;
    Invalidate();
}

void PeerSetupDlg::OnTimer(win::UINT_PTR id)
{
    if (id != kTimer)
        return;
    // Only the running dots count ticks; a state stays.
    if (m_indicator >= 0)
        ++m_indicator;
    // The repaint picks up the new value through Indicator().
    Invalidate();
}

void PeerSetupDlg::OnDestroy()
{
    // The timer belongs to the window, so it is stopped before the base class handles the
    // destruction.
    StopTicking();
    win::CDialog::OnDestroy();
}
