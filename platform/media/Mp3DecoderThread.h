#pragma once
// The MP3 player's decoder thread: it takes the player's commands in order, decodes with
// Mp3Stream and keeps a few buffers queued on its wave-out device while it plays.

#include "platform/base/WinTypes.h"
#include "platform/media/Media.h"
#include "platform/media/Mp3Player.h"
#include "platform/media/Mp3Stream.h"

#include <array>
#include <atomic>
#include <deque>
#include <functional>
#include <mutex>
#include <string>

namespace win::media {

class Mp3DecoderThread
{
public:
    // readyWindow gets readyMessage once the thread runs.
    Mp3DecoderThread(HWND readyWindow, UINT readyMessage);
    ~Mp3DecoderThread();

    bool started() const { return m_thread != nullptr; }
    // Queues fn to run on the decoder thread.
    void post(std::function<void(Mp3DecoderThread&)> fn);

    void outputOpen(const std::string& device);
    void inputOpen(Mp3Clip clip);
    void inputOpenFile(const std::string& path);
    void inputClose();
    void play();
    void stop();
    void setPriority(int priority);

    int priority() const { return m_priority; }
    DWORD threadId() const { return m_threadId; }

private:
    static constexpr size_t kBuffers = 4;
    static constexpr size_t kBufferBytes = 16384;

    DWORD body();
    void fillBuffers();
    bool openDevice(const PcmFormat& format);
    void closeDevice();
    bool buffersQueued() const;

    HWND m_readyWindow;
    UINT m_readyMessage;
    HANDLE m_thread = nullptr;
    DWORD m_threadId = 0;
    HANDLE m_commandEvent;
    HANDLE m_bufferEvent;
    std::mutex m_mutex;
    std::deque<std::function<void(Mp3DecoderThread&)>> m_commands;
    bool m_quit = false;
    std::atomic<int> m_priority{kDecoderPriorityNormal};

    // The decoder thread's own state.
    bool m_outputOpen = false;
    Mp3Clip m_clip;
    std::unique_ptr<Mp3Stream> m_stream;
    bool m_playing = false;
    bool m_ended = false;
    bool m_announced = false; // the trace named the clip once it played
    HWAVEOUT m_device = nullptr;
    std::array<WAVEHDR, kBuffers> m_headers{};
    std::array<std::array<BYTE, kBufferBytes>, kBuffers> m_buffers{};
};

} // namespace win::media
