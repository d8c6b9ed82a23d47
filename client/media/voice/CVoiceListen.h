#pragma once
// The voice thread that receives the partner's frames and plays each payload the moment it
// arrives (no jitter buffer), within the playback budget. It reports to its call dialog only through the
// shared link: its thread id and the bytes received (payload + 9 a frame). Deletes itself when it ends: at
// start-up when the device does not open, else after a stop once the last buffer is back.

#include "client/media/peer/PeerLink.h"
#include "client/media/peer/PeerReceiveSocket.h"
#include "client/media/voice/PlaybackBudget.h"
#include "platform/framework/CWinThread.h"
#include "platform/media/Media.h"

#include <memory>
#include <span>

namespace voice {

class CVoiceListen : public win::CWinThread
{
public:
    CVoiceListen(std::shared_ptr<peer::PeerLink> link, win::SOCKET socket);

    // As CVoiceTalk::Start.
    static bool Start(std::shared_ptr<peer::PeerLink> link, win::SOCKET socket);

    win::BOOL InitInstance() override;
    const win::MessageMap* GetMessageMap() const override;

    // One received payload; false for an empty one. Dropped while the device is not playing or
    // while half a second of speech already waits for it.
    bool AddVoiceBuffer(std::span<const uint8_t> payload);

private:
    bool OpenPlayer();
    bool StopListen();
    void CloseDevice();
    void CloseConnection();
    void TraceDropped(const char* why);
    void OnBufferDone(win::WPARAM wParam, win::LPARAM lParam);
    void OnStop(win::WPARAM wParam, win::LPARAM lParam);

    peer::LivePeerThread m_alive;
    std::shared_ptr<peer::PeerLink> m_link;
    win::SOCKET m_handle;
    // Only the partner's playing end closing: nothing to do on this side.
    peer::PeerReceiveSocket m_socket{[this](std::span<const uint8_t> payload) { AddVoiceBuffer(payload); },
                                     {}};
    int m_queued = 0;
    PlaybackBudget m_budget;
    bool m_playing = false;
    win::HWAVEOUT m_device = nullptr;
    bool m_connected = false;
};

} // namespace voice
