/*
 * Records speech on a thread of its own with a small set of circulating buffers. QueueBuffers
 * hands them to the device, RecordDone posts each full one back, and OnBufferDone sends its bytes
 * as a peer frame, frees it and queues a new one. Clearing m_recording breaks that cycle: returned
 * buffers are then freed without being sent or replaced, and the last one closes the device and
 * posts the quit message that ends the thread.
 */
#include "client/media/voice/CVoiceTalk.h"

#include "client/media/peer/PeerFrame.h"
#include "client/media/peer/PeerMessages.h"
#include "client/media/peer/StartPeerThread.h"
#include "client/media/voice/GsmFormat.h"
#include "client/media/voice/WaveDoneCallback.h"
#include "platform/framework/MessageMap.h"

namespace voice {
namespace {

// A recording buffer: its header's user value is the thread that queued it.
struct RecordBuffer
{
    win::WAVEHDR header{};
    win::BYTE data[WAVE_BUFFER_SIZE] = {};
};

} // namespace

CVoiceTalk::CVoiceTalk(std::shared_ptr<peer::PeerLink> link, win::SOCKET socket)
    : m_link(std::move(link)), m_handle(socket)
{
    m_bAutoDelete = TRUE;
}

bool CVoiceTalk::Start(std::shared_ptr<peer::PeerLink> link, win::SOCKET socket)
{
    return peer::StartPeerThread<CVoiceTalk>(std::move(link), socket);
}

const win::MessageMap* CVoiceTalk::GetMessageMap() const
{
    static const win::MessageMap map(win::CWinThread::GetMessageMap(),
                                     {
                                         win::MapThreadMessage(peer::WM_WAVE_DONE, &CVoiceTalk::OnBufferDone),
                                         win::MapThreadMessage(peer::WM_VOICE_STOP, &CVoiceTalk::OnStop),
                                     });
    return &map;
}

win::BOOL CVoiceTalk::InitInstance()
{
    // Enlisting comes first but is tested last, so the socket is attached, and thereby taken over,
    // even when the link refuses the thread.
    const bool enlisted = m_link->Enlist(m_link->talkThread, m_nThreadID);
    if (!win::AfxSocketInit() || !m_socket.Attach(m_handle) || !enlisted)
        return FALSE;
    m_connected = true;
    if (!OpenRecorder())
        return FALSE;
    m_link->Post(peer::WM_PEER_CONNECTED);
    return TRUE;
}

void CVoiceTalk::TalkSocket::OnReceive(int)
{
    // Whatever comes is thrown away, but it must be taken: the peer's close is told only after
    // the bytes before it (and the end itself makes the socket readable).
    char discard[256];
    win::CAsyncSocket::Receive(discard, int(sizeof discard));
}

void CVoiceTalk::TalkSocket::OnClose(int)
{
    // Recording is not stopped here; that waits for WM_VOICE_STOP.
    m_owner.m_link->Send(peer::WM_PEER_CLOSED);
}

bool CVoiceTalk::OpenRecorder()
{
    if (m_recording)
        return false;
    win::GSM610WAVEFORMAT format = GsmFormat();
    if (win::waveInOpen(&m_device, win::WAVE_MAPPER, &format.wfx, reinterpret_cast<win::DWORD_PTR>(&RecordDone),
                        m_nThreadID, win::CALLBACK_FUNCTION) != win::MMSYSERR_NOERROR) {
        m_device = nullptr;
        m_link->PostBox("waveInOpen failed in Voice Talk");
        return false;
    }
    // Must be set before QueueBuffers, whose loop runs only while recording, and before EndTalk,
    // which otherwise returns without resetting the device.
    m_recording = true;
    if (!QueueBuffers()) {
        EndTalk();
        return false;
    }
    if (win::waveInStart(m_device) != win::MMSYSERR_NOERROR) {
        EndTalk();
        m_link->PostBox("waveInStart failed in Voice Talk");
        return false;
    }
    return true;
}

// Tops the device up to kQueuedRecordBuffers: three buffers at the start, then one for each that
// came back. Having others queued lets recording go on while a full one is being sent.
bool CVoiceTalk::QueueBuffers()
{
    while (m_queued < kQueuedRecordBuffers && m_recording) {
        auto* buffer = new RecordBuffer;
        buffer->header.lpData = reinterpret_cast<win::LPSTR>(buffer->data);
        buffer->header.dwBufferLength = WAVE_BUFFER_SIZE;
        // Holds the address of the whole RecordBuffer, so that OnBufferDone can get from the
        // header back to the object it must free.
        buffer->header.dwUser = reinterpret_cast<win::DWORD_PTR>(buffer);
        ++m_queued;
        if (win::waveInPrepareHeader(m_device, &buffer->header, sizeof(win::WAVEHDR)) != win::MMSYSERR_NOERROR ||
            win::waveInAddBuffer(m_device, &buffer->header, sizeof(win::WAVEHDR)) != win::MMSYSERR_NOERROR) {
            // Serves both failures, since unpreparing a header that was never prepared has no
            // effect.
            win::waveInUnprepareHeader(m_device, &buffer->header, sizeof(win::WAVEHDR));
            --m_queued;
            delete buffer;
            return false;
        }
    }
    return true;
}

// Buffers that come back after EndTalk has cleared m_recording are not sent. The byte count covers
// the whole frame, not just the speech in it.
void CVoiceTalk::SendTalkBlock(const win::BYTE* data, win::DWORD length)
{
    if (!data || length == 0 || !m_recording)
        return;
    std::vector<uint8_t> frame = peer::EncodePeerFrame(std::span(data, length));
    m_link->bytesSent += frame.size();
    // A failed send is not noticed here: the peer's close ends the call.
    if (m_connected)
        m_socket.Send(frame.data(), int(frame.size()));
}

void CVoiceTalk::OnBufferDone(win::WPARAM /*wParam*/, win::LPARAM lParam)
{
    auto* header = reinterpret_cast<win::WAVEHDR*>(lParam);
    auto* buffer = reinterpret_cast<RecordBuffer*>(header->dwUser);
    win::waveInUnprepareHeader(m_device, header, sizeof(win::WAVEHDR));
    // The recorded length is used, not the buffer size, because a reset can return a buffer partly
    // filled or empty.
    if (header->dwBytesRecorded > 0)
        SendTalkBlock(buffer->data, header->dwBytesRecorded);
    delete buffer;
    --m_queued;
    if (m_recording)
        QueueBuffers();
    else if (m_queued == 0)
        CloseDevice();
}

// m_recording is cleared only after the reset succeeds, so a failed stop can be repeated. The done
// messages the reset causes are handled later on this same thread, when the flag is already false,
// so OnBufferDone queues nothing new.
bool CVoiceTalk::EndTalk()
{
    if (!m_recording)
        return true;
    if (win::waveInReset(m_device) != win::MMSYSERR_NOERROR) {
        m_link->PostBox("END TALK ERROR waveInReset");
        return false;
    }
    m_recording = false;
    // The buffers the reset returned come back as WM_WAVE_DONE; the last one closes the device.
    if (m_queued == 0)
        CloseDevice();
    return true;
}

// Call only when m_queued is zero: waveInClose fails while the device still holds buffers.
void CVoiceTalk::CloseDevice()
{
    if (win::waveInClose(m_device) != win::MMSYSERR_NOERROR) {
        m_link->PostBox("END TALK ERROR waveInClose");
        return;
    }
    m_device = nullptr;
    win::PostQuitMessage(0);
}

void CVoiceTalk::OnStop(win::WPARAM, win::LPARAM)
{
    EndTalk();
    // The flag makes a second stop harmless and keeps SendTalkBlock off a closed socket.
    if (m_connected) {
        m_socket.Close();
        m_connected = false;
    }
}

} // namespace voice
