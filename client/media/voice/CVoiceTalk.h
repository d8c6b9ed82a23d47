#pragma once
// The voice thread that records this side's speech in GSM 6.10 and sends each recorded buffer
// as a peer frame. It reports to its call dialog only through the shared link: its thread id,
// the bytes sent, "connected" once recording runs (posted), and the peer's close (sent).
// Deletes itself when it ends: at start-up when the device does not open, else after a stop once
// the last queued buffer is back.

#include "client/media/peer/PeerLink.h"
#include "platform/framework/CSocket.h"
#include "platform/framework/CWinThread.h"
#include "platform/media/Media.h"

#include <memory>

namespace voice {

class CVoiceTalk : public win::CWinThread
{
public:
    CVoiceTalk(std::shared_ptr<peer::PeerLink> link, win::SOCKET socket);

    // Creates the thread on a connected socket and resumes it; false (the socket then still
    // the caller's) when it cannot be created.
    static bool Start(std::shared_ptr<peer::PeerLink> link, win::SOCKET socket);

    win::BOOL InitInstance() override;
    const win::MessageMap* GetMessageMap() const override;

private:
    // Carries speech one way only; the peer's close ends the call on this side.
    class TalkSocket : public win::CSocket
    {
    public:
        explicit TalkSocket(CVoiceTalk& owner) : m_owner(owner) {}
        void OnReceive(int) override;
        void OnClose(int) override;

    private:
        CVoiceTalk& m_owner;
    };

    bool OpenRecorder();
    bool QueueBuffers();
    void SendTalkBlock(const win::BYTE* data, win::DWORD length);
    bool EndTalk();
    void CloseDevice();
    void OnBufferDone(win::WPARAM wParam, win::LPARAM lParam);
    void OnStop(win::WPARAM wParam, win::LPARAM lParam);

    peer::LivePeerThread m_alive;
    std::shared_ptr<peer::PeerLink> m_link;
    win::SOCKET m_handle;
    TalkSocket m_socket{*this};
    win::HWAVEIN m_device = nullptr;
    bool m_recording = false;
    int m_queued = 0;
    bool m_connected = false;
};

} // namespace voice
