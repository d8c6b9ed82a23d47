#pragma once
// What wave-out and wave-in devices share: the buffer queue with the platform's header flags, the
// media thread that works through it, reset and stop that return buffers before they answer, and
// the callbacks (function, window, thread, event), always sent from the media thread.

#include "platform/base/WinTypes.h"
#include "platform/media/Media.h"

#include <deque>
#include <mutex>

namespace win::media {

struct WaveCallback
{
    DWORD type = CALLBACK_NULL; // one of the CALLBACK_ kinds
    DWORD_PTR target = 0;       // function, window, thread id or event
    DWORD_PTR instance = 0;
};

// The messages of one direction: WOM_ or WIM_ OPEN, CLOSE, and DONE or DATA.
struct WaveMessages
{
    UINT open;
    UINT close;
    UINT done;
};

class WaveDevice
{
public:
    WaveDevice(const WaveCallback& callback, const WaveMessages& messages, bool runsAtOnce);
    virtual ~WaveDevice();
    WaveDevice(const WaveDevice&) = delete;
    WaveDevice& operator=(const WaveDevice&) = delete;

    // Starts the media thread, which sends OPEN first. handle: what callbacks name.
    bool start(DWORD_PTR handle);

    static MMRESULT prepare(WAVEHDR* header, UINT size);
    static MMRESULT unprepare(WAVEHDR* header, UINT size);
    MMRESULT enqueue(WAVEHDR* header, UINT size);
    void run();
    // Stop: the buffer being worked on comes back with what it holds; the rest stay queued.
    void stop();
    // Every queued buffer comes back marked done.
    void reset();
    // WAVERR_STILLPLAYING while buffers are queued; else ends the media thread after CLOSE.
    MMRESULT close();
    // Returns every buffer and ends the media thread; a derived device calls it in its destructor,
    // before the members its work uses go.
    void shutdown();

protected:
    // Works on one buffer on the media thread; answers its recorded bytes (0 for playback). Ends
    // early when abortEvent is set.
    virtual DWORD work(WAVEHDR& header, HANDLE abortEvent) = 0;
    // A buffer just queued, on the thread that queued it.
    virtual void queued(const WAVEHDR&) {}

private:
    enum class Request
    {
        None,
        Stop,
        Reset,
    };

    DWORD threadBody();
    void notify(UINT message, WAVEHDR* header);
    void returnBuffer(WAVEHDR* header, DWORD recorded);
    // Asks the media thread for a stop or reset and waits until it is finished.
    void request(Request request);

    WaveCallback m_callback;
    WaveMessages m_messages;
    DWORD_PTR m_handle = 0;
    HANDLE m_thread = nullptr;
    HANDLE m_wake;        // auto-reset: the queue or a request changed
    HANDLE m_abort;       // manual-reset: end the buffer being worked on
    // Manual-reset: set once every stop or reset asked for is finished. Several threads may ask
    // at once; each waits for its own ticket, so none can take another's completion.
    HANDLE m_requestDone;
    std::mutex m_mutex;
    std::deque<WAVEHDR*> m_queue;
    bool m_running;
    bool m_closing = false;
    Request m_request = Request::None;
    uint64_t m_requestsMade = 0;
    uint64_t m_requestsDone = 0;
};

} // namespace win::media
