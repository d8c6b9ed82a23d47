/*
 * Plays the partner's speech on a thread of its own. Each payload goes from the socket through
 * AddVoiceBuffer, where the budget admits or drops it, to the wave device; PlayDone then posts it
 * back and OnBufferDone frees it and credits the budget. m_queued counts the buffers the device
 * still holds. After a stop the device may close only once that count is zero, and closing it
 * posts the quit message that ends the thread.
 */
#include "client/media/voice/CVoiceListen.h"

#include "client/media/peer/PeerFrame.h"
#include "client/media/peer/PeerMessages.h"
#include "client/media/peer/StartPeerThread.h"
#include "client/media/voice/GsmFormat.h"
#include "client/media/voice/WaveDoneCallback.h"
#include "platform/base/Clock.h"
#include "platform/base/Trace.h"
#include "platform/framework/MessageMap.h"

#include <vector>

namespace voice {
namespace {

// A playing buffer: a copy of one payload.
struct PlayBuffer
{
    // The device reads the header and the data until it reports the buffer done, so both live in
    // one heap object that must not be freed earlier.
    win::WAVEHDR header{};
    std::vector<uint8_t> data;
};

} // namespace

CVoiceListen::CVoiceListen(std::shared_ptr<peer::PeerLink> link, win::SOCKET socket)
    : m_link(std::move(link)), m_handle(socket)
{
    m_bAutoDelete = TRUE;
}

bool CVoiceListen::Start(std::shared_ptr<peer::PeerLink> link, win::SOCKET socket)
{
    return peer::StartPeerThread<CVoiceListen>(std::move(link), socket);
}

const win::MessageMap* CVoiceListen::GetMessageMap() const
{
    static const win::MessageMap map(
        win::CWinThread::GetMessageMap(),
        {
            win::MapThreadMessage(peer::WM_WAVE_DONE, &CVoiceListen::OnBufferDone),
            win::MapThreadMessage(peer::WM_VOICE_STOP, &CVoiceListen::OnStop),
        });
    return &map;
}

win::BOOL CVoiceListen::InitInstance()
{
    // The result is tested last, so a thread that is refused still attaches the socket, which is
    // no longer the caller's once the thread exists.
    const bool enlisted = m_link->Enlist(m_link->listenThread, m_nThreadID);
    if (!win::AfxSocketInit() || !m_socket.Attach(m_handle) || !enlisted)
        return FALSE;
    m_connected = true;
    return OpenPlayer();
}

bool CVoiceListen::OpenPlayer()
{
    win::GSM610WAVEFORMAT format = GsmFormat();
    // The thread id is passed as the callback's instance value; PlayDone needs it to know where to
    // post.
    win::MMRESULT result =
        win::waveOutOpen(&m_device, win::WAVE_MAPPER, &format.wfx,
                         reinterpret_cast<win::DWORD_PTR>(&PlayDone), m_nThreadID, win::CALLBACK_FUNCTION);
    if (result != win::MMSYSERR_NOERROR) {
        m_device = nullptr;
        m_link->PostBox("waveOutOpen failed in Voice Talk res: " + std::to_string(result));
        return false;
    }
    m_playing = true;
    return true;
}

bool CVoiceListen::AddVoiceBuffer(std::span<const uint8_t> payload)
{
    if (payload.empty())
        return false;
    if (!m_playing || !m_device || !m_connected)
        return true;
    switch (m_budget.Offer(payload.size(), win::clock::NowMs())) {
    case PlaybackBudget::Verdict::Play:
        break;
    case PlaybackBudget::Verdict::Drop:
        return true;
    // Only the connection ends here. Buffers already queued still play out, and the thread runs on
    // until WM_VOICE_STOP.
    case PlaybackBudget::Verdict::Close:
        TraceDropped("the partner kept sending faster than it plays; connection closed");
        CloseConnection();
        return true;
    }
    auto* buffer = new PlayBuffer;
    buffer->data.assign(payload.begin(), payload.end());
    buffer->header.lpData = reinterpret_cast<win::LPSTR>(buffer->data.data());
    buffer->header.dwBufferLength = win::DWORD(payload.size());
    buffer->header.dwUser = reinterpret_cast<win::DWORD_PTR>(buffer);
    m_link->bytesReceived += payload.size() + peer::kFrameHeaderSize;
    if (win::waveOutPrepareHeader(m_device, &buffer->header, sizeof(win::WAVEHDR)) != win::MMSYSERR_NOERROR) {
        // No done message will come for this buffer, so its bytes must be given back here or they
        // would take up room in the budget for good.
        m_budget.Withdraw(payload.size());
        delete buffer;
        return true;
    }
    ++m_queued;
    if (win::waveOutWrite(m_device, &buffer->header, sizeof(win::WAVEHDR)) != win::MMSYSERR_NOERROR) {
        win::waveOutUnprepareHeader(m_device, &buffer->header, sizeof(win::WAVEHDR));
        --m_queued;
        m_budget.Withdraw(payload.size());
        delete buffer;
    }
    return true;
}

void CVoiceListen::OnBufferDone(win::WPARAM, win::LPARAM lParam)
{
    auto* header = reinterpret_cast<win::WAVEHDR*>(lParam);
    win::waveOutUnprepareHeader(m_device, header, sizeof(win::WAVEHDR));
    // The length is read before the delete because the header is itself part of the PlayBuffer.
    const size_t played = header->dwBufferLength;
    delete reinterpret_cast<PlayBuffer*>(header->dwUser);
    --m_queued;
    // Played may end the overrun, so the state before and after is compared to trace one total per
    // overrun instead of a line for each dropped payload.
    const bool wasOverrunning = m_budget.Overrunning();
    m_budget.Played(played);
    if (wasOverrunning && !m_budget.Overrunning())
        TraceDropped("the partner sent faster than it plays");
    if (!m_playing && m_queued == 0)
        CloseDevice();
}

// The reset hands back every queued buffer, but their done messages are handled only after this
// method returns. Until then m_queued stays above zero, and OnBufferDone closes the device with
// the last one. A failed reset leaves m_playing set, so a later stop can try again.
bool CVoiceListen::StopListen()
{
    if (!m_playing || !m_device)
        return true;
    if (win::waveOutReset(m_device) != win::MMSYSERR_NOERROR) {
        m_link->PostBox("STOP LISTEN ERROR waveOutReset");
        return false;
    }
    m_playing = false;
    if (m_queued == 0)
        CloseDevice();
    return true;
}

// Call only when m_queued is zero: waveOutClose refuses while buffers are still queued.
void CVoiceListen::CloseDevice()
{
    if (win::waveOutClose(m_device) != win::MMSYSERR_NOERROR) {
        m_link->PostBox("STOP LISTEN ERROR waveOutClose");
        return;
    }
    m_device = nullptr;
    win::PostQuitMessage(0);
}

void CVoiceListen::CloseConnection()
{
    if (!m_connected)
        return;
    m_socket.Close();
    m_connected = false;
}

void CVoiceListen::TraceDropped(const char* why)
{
    win::trace::Write("voice: " + std::to_string(m_budget.Dropped()) + " bytes of speech dropped: " + why);
    m_budget.ForgetDropped();
}

void CVoiceListen::OnStop(win::WPARAM, win::LPARAM)
{
    // Closing the connection first keeps new payloads from being queued while the device is being
    // emptied.
    CloseConnection();
    StopListen();
}

} // namespace voice
