#pragma once
// An MP3 player for the clip library: libmpg123 decodes MPEG-1/2 layers I to III on a decoder
// thread of its own to a wave-out device. Commands are queued to that thread and return at once;
// their results are not reported. The player's ready notification (the decoder thread started)
// arrives on the creating thread through a message-only window of that thread, so that thread
// must run a message loop.
//
//     class MyPlayer : public win::media::Mp3Player {
//         void OnReady() override { SetDecoderPriority(win::media::kDecoderPriorityNormal); }
//     };
//     player.OutputOpen("/dev/wave/0"); player.InputOpen(bytes); player.Play();

#include "platform/base/WinTypes.h"

#include <atomic>
#include <memory>
#include <span>
#include <string>

namespace win::media {

// The output name of wave-out device 0.
inline constexpr const char* kWaveOutDevice0 = "/dev/wave/0";
// The platform's thread priorities as the decoder takes them (normal is 0, lower below).
constexpr int kDecoderPriorityNormal = 0;
constexpr int kDecoderPriorityBelowNormal = -1;

class Mp3DecoderThread;

class Mp3Player
{
public:
    explicit Mp3Player(HINSTANCE instance);
    // Stops playback and ends the decoder thread; on the creating thread, or at the process's end.
    // The decoder thread ends as well when the creating thread's locals go (at a process's end,
    // before any static object).
    virtual ~Mp3Player();
    Mp3Player(const Mp3Player&) = delete;
    Mp3Player& operator=(const Mp3Player&) = delete;

    // False when the decoder thread or the notification window could not be made.
    bool IsStarted() const { return m_window != nullptr && m_decoder != nullptr; }

    // Output to a wave-out device by name: "/dev/wave/0" (opened when playback starts).
    void OutputOpen(const std::string& device);
    // Input from a file (read whole when the command runs) or from a copy of a block of memory;
    // an open input is closed first. The copy answers false when it cannot be allocated.
    void InputOpen(const std::string& path);
    bool InputOpen(std::span<const BYTE> clip);
    void InputClose();
    void Play();
    // Stops playing and rewinds.
    void Stop();
    void SetDecoderPriority(int priority);

    int DecoderPriority() const;
    DWORD DecoderThreadId() const;

protected:
    // The decoder thread has started; on the creating thread.
    virtual void OnReady() {}

private:
    friend struct ThreadEndMarker;

    static LRESULT NotifyProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    // Stops playback and ends the decoder thread; commands do nothing afterwards.
    static void EndDecoder(Mp3Player& player);

    std::shared_ptr<std::atomic<bool>> m_creatorEnded; // the creating thread's locals are gone
    HWND m_window = nullptr;
    std::unique_ptr<Mp3DecoderThread> m_decoder;
};

} // namespace win::media
