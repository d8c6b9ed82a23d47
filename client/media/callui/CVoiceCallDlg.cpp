#include "client/media/callui/CVoiceCallDlg.h"

#include "client/media/callui/CCallErrorDlg.h"
#include "client/media/callui/CCallSignal.h"
#include "client/media/callui/IndicatorPainting.h"
#include "client/media/display/CallIndicator.h"
#include "client/media/peer/PeerFrame.h"
#include "client/media/peer/PeerMessages.h"
#include "client/media/voice/GsmFormat.h"
#include "client/media/voice/VoiceConnect.h"
#include "platform/framework/CPaintDC.h"
#include "platform/framework/MessageMap.h"
#include "platform/media/AudioBackend.h"
#include "platform/user/core/WinUser.h"
#include "platform/user/wm/WinUserWm.h"

namespace {

// A question that opens nothing: can the wave mapper take GSM 6.10 this way?
bool CanRecordGsm()
{
    const win::GSM610WAVEFORMAT format = voice::GsmFormat();
    return win::waveInOpen(nullptr, win::WAVE_MAPPER, &format.wfx, 0, 0, win::WAVE_FORMAT_QUERY) ==
           win::MMSYSERR_NOERROR;
}

bool CanPlayGsm()
{
    const win::GSM610WAVEFORMAT format = voice::GsmFormat();
    return win::waveOutOpen(nullptr, win::WAVE_MAPPER, &format.wfx, 0, 0, win::WAVE_FORMAT_QUERY) ==
           win::MMSYSERR_NOERROR;
}

} // namespace

// Without a sound device the call still runs, on silent stand-ins; the member is told so.
void CVoiceCallDlg::ShowSoundLine()
{
    SetDlgItemText(kSoundLine, win::media::SoundDeviceMissing() ? kNoSoundDevice : "");
}

CVoiceCallDlg::CVoiceCallDlg(calls::IPeerDialogSite& site, bool caller, uint32_t partnerId, std::string partnerName,
                             std::string partnerAddress)
    : PeerSetupDlg(kTemplate, calls::PeerKind::Call, site, caller, partnerId, std::move(partnerName),
                   std::move(partnerAddress), "/callhelp.html")
{
}

CVoiceCallDlg* CVoiceCallDlg::Make(calls::IPeerDialogSite& site, bool caller, uint32_t partnerId,
                                   std::string partnerName, std::string partnerAddress)
{
    return Show(new CVoiceCallDlg(site, caller, partnerId, std::move(partnerName), std::move(partnerAddress)));
}

const win::MessageMap* CVoiceCallDlg::GetMessageMap() const
{
    static const win::MessageMap map(PeerSetupDlg::GetMessageMap(),
                                     {win::MapMessage(peer::WM_PEER_CONNECTED, &CVoiceCallDlg::OnConnected),
                                      win::MapMessage(peer::WM_PEER_CLOSED, &CVoiceCallDlg::OnCallEnded),
                                      win::MapCommand(kReset, &CVoiceCallDlg::OnReset)});
    return &map;
}

win::BOOL CVoiceCallDlg::OnInitDialog()
{
    PeerSetupDlg::OnInitDialog();
    m_link = std::make_shared<peer::PeerLink>(m_hWnd);
    // The dots are painted where the area stands; the control itself would paint over them.
    if (win::HWND area = win::GetDlgItem(m_hWnd, kIndicatorArea))
        win::ShowWindow(area, win::SW_HIDE);
    // Without a GSM device the dialog stays open doing nothing until hung up.
    if (!CanRecordGsm()) {
        m_site.ShowBox("Sorry! Could not open a voice recording device\n");
        return TRUE;
    }
    if (!CanPlayGsm()) {
        m_site.ShowBox("Sorry! Could not open a voice playing device");
        return TRUE;
    }
    ShowSoundLine();
    Begin();
    return TRUE;
}

void CVoiceCallDlg::ListenAndSignal()
{
    const std::string at = m_site.ListenAddress();
    const std::string partner = PartnerAtListener();
    auto link = m_link;
    if (!m_listenAcceptor.IsOpen() &&
        !m_listenAcceptor.Open(peer::kVoiceListenPort, at, partner,
                               [link](win::SOCKET s) { voice::StartListenOn(link, s); })) {
        m_site.ShowBox("Create Receive Listener Socket Failed");
        return;
    }
    if (!m_talkAcceptor.IsOpen() &&
        !m_talkAcceptor.Open(peer::kVoiceTalkPort, at, partner, [link](win::SOCKET s) { voice::StartTalkOn(link, s); })) {
        m_site.ShowBox("Create Send Listener Socket Failed");
        return;
    }
    Signal(m_site.LocalAddress());
}

bool CVoiceCallDlg::StartConnect(const std::string& address)
{
    return voice::StartVoiceConnect(m_link, m_site.ConnectAddress(), address);
}

void CVoiceCallDlg::Signal(const std::string& text)
{
    CCallSignal(m_site).Send(m_partnerId, text);
}

void CVoiceCallDlg::ShowFailure(bool /*partnerSignalled*/)
{
    // The call's error sounds either way, and the dialog stays until hung up.
    StopTicking();
    SetStatus("Not Connected");
    m_site.Play(calls::PeerSound::HangUp);
    CCallErrorDlg(m_site).Run();
    SetIndicator(display::kIndicatorNotConnected);
}

void CVoiceCallDlg::OnConnected(win::WPARAM, win::LPARAM)
{
    // The talk thread posts this report but sends the end of the call, which is handled first: a
    // report that comes after the threads were stopped is stale and must not revive the call.
    if (m_link && m_link->stopping)
        return;
    StopTicking();
    SetStatus("Connected to " + m_partnerName);
    // The voice threads opened the devices by now.
    ShowSoundLine();
    m_site.Play(calls::PeerSound::HangUp);
    SetIndicator(display::kIndicatorConnected);
}

win::LRESULT CVoiceCallDlg::OnCallEnded(win::WPARAM, win::LPARAM)
{
    StopThreads();
    StopTicking();
    SetStatus("Not Connected");
    m_site.Play(calls::PeerSound::HangUp);
    SetIndicator(display::kIndicatorNotConnected);
    return 0;
}

void CVoiceCallDlg::StopThreads()
{
    if (!m_link)
        return;
    m_link->stopping = true;
    for (std::atomic<win::DWORD>* thread : {&m_link->talkThread, &m_link->listenThread})
        if (win::DWORD id = thread->exchange(0))
            win::PostThreadMessage(id, peer::WM_VOICE_STOP, 0, 0);
}

bool CVoiceCallDlg::CloseIfPartner(uint32_t memberId)
{
    if (memberId != m_partnerId)
        return false;
    Hang();
    return true;
}

void CVoiceCallDlg::OnPaint()
{
    win::CPaintDC dc(this);
    callui::PaintIndicatorDots(dc.m_hDC, callui::ItemArea(m_hWnd, kIndicatorArea), Indicator());
}

void CVoiceCallDlg::OnReset()
{
    m_link->bytesSent = 0;
    m_link->bytesReceived = 0;
}

void CVoiceCallDlg::OnOK()
{
    Hang();
}

void CVoiceCallDlg::OnCancel()
{
    Hang();
}

void CVoiceCallDlg::Hang()
{
    // No signal: the partner learns it from the closed connections.
    StopThreads();
    DestroyWindow();
}

void CVoiceCallDlg::OnDestroy()
{
    m_listenAcceptor.Close();
    m_talkAcceptor.Close();
    PeerSetupDlg::OnDestroy();
}

void CVoiceCallDlg::PostNcDestroy()
{
    PeerSetupDlg::PostNcDestroy();
    m_site.DialogClosed(calls::PeerKind::Call);
    delete this;
}
