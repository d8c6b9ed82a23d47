/*
 * Works through a queue of WAVEHDR buffers, one at a time, on a media thread of its own. Callers
 * change the state under m_mutex and set m_wake; threadBody() looks at that state afresh each
 * round, taking a pending request first, then closing, then the next buffer. stop() and reset()
 * wait until the thread has counted their request as done. The owner hears of opening, finished
 * buffers and closing through notify(), which runs without m_mutex, so a callback function may
 * enqueue again. start() must come before the rest.
 */
#include "platform/media/WaveDevice.h"

#include "platform/base/Kernel.h"
#include "platform/user/core/WinUser.h"

namespace win::media {

// With runsAtOnce false, buffers gather in the queue until run(). m_wake is auto-reset, as only
// the media thread waits on it; m_requestDone is manual-reset, as several callers may wait for it
// together.
WaveDevice::WaveDevice(const WaveCallback& callback, const WaveMessages& messages, bool runsAtOnce)
    : m_callback(callback), m_messages(messages), m_wake(CreateEvent(FALSE, FALSE)),
      m_abort(CreateEvent(TRUE, FALSE)), m_requestDone(CreateEvent(TRUE, FALSE)), m_running(runsAtOnce)
{
}

WaveDevice::~WaveDevice()
{
    // The thread waits on these events, so it must have ended before they are closed.
    shutdown();
    CloseHandle(m_wake);
    CloseHandle(m_abort);
    CloseHandle(m_requestDone);
}

bool WaveDevice::start(DWORD_PTR handle)
{
    // Stored before the thread exists, because the thread's first act is to send the open message
    // with this handle.
    m_handle = handle;
    m_thread = CreateThread([this] { return threadBody(); }, 0, nullptr);
    return m_thread != nullptr;
}

MMRESULT WaveDevice::prepare(WAVEHDR* header, UINT size)
{
    if (!header || size < sizeof(WAVEHDR) || !header->lpData)
        return MMSYSERR_INVALPARAM;
    header->dwFlags |= WHDR_PREPARED;
    return MMSYSERR_NOERROR;
}

MMRESULT WaveDevice::unprepare(WAVEHDR* header, UINT size)
{
    if (!header || size < sizeof(WAVEHDR))
        return MMSYSERR_INVALPARAM;
    // A queued header still belongs to the device, so its owner must wait for it to come back
    // before unpreparing it.
    if (header->dwFlags & WHDR_INQUEUE)
        return WAVERR_STILLPLAYING;
    header->dwFlags &= ~WHDR_PREPARED;
    return MMSYSERR_NOERROR;
}

MMRESULT WaveDevice::enqueue(WAVEHDR* header, UINT size)
{
    if (!header || size < sizeof(WAVEHDR))
        return MMSYSERR_INVALPARAM;
    if (!(header->dwFlags & WHDR_PREPARED))
        return WAVERR_UNPREPARED;
    if (header->dwFlags & WHDR_INQUEUE)
        return WAVERR_STILLPLAYING;
    // Before the media thread can take it (and its owner, told it is done, free it).
    queued(*header);
    {
        std::lock_guard lock(m_mutex);
        header->dwFlags = (header->dwFlags & ~WHDR_DONE) | WHDR_INQUEUE;
        header->dwBytesRecorded = 0;
        m_queue.push_back(header);
    }
    SetEvent(m_wake);
    return MMSYSERR_NOERROR;
}

void WaveDevice::run()
{
    {
        std::lock_guard lock(m_mutex);
        m_running = true;
    }
    SetEvent(m_wake);
}

void WaveDevice::stop()
{
    request(Request::Stop);
}

void WaveDevice::reset()
{
    request(Request::Reset);
}

// Gives each request a ticket and waits until the media thread has counted that far. If a stop
// takes ticket 1 and a reset ticket 2 before the thread looks, it handles one reset, counts to 2,
// and both callers return. Must not be called on the media thread, as from a callback function: it
// would wait for itself.
void WaveDevice::request(Request request)
{
    uint64_t ticket;
    {
        std::lock_guard lock(m_mutex);
        // Closed from another thread: nobody is left to take the request, and nothing to stop.
        if (m_closing)
            return;
        if (request == Request::Stop)
            m_running = false;
        // A reset asked for while a stop waits does both.
        if (m_request != Request::Reset)
            m_request = request;
        ticket = ++m_requestsMade;
    }
    SetEvent(m_abort);
    SetEvent(m_wake);
    // The event can still be set from an earlier request, so the count decides and the event only
    // wakes.
    for (;;) {
        {
            std::lock_guard lock(m_mutex);
            if (m_requestsDone >= ticket)
                return;
        }
        // A media thread that has ended takes nothing more.
        const HANDLE waits[] = {m_requestDone, m_thread};
        if (WaitForMultipleObjects(m_thread ? 2 : 1, waits, FALSE, INFINITE) == WAIT_OBJECT_0 + 1)
            return;
    }
}

// The buffer being worked on stays in the queue, so it too makes this refuse. Joins the media
// thread, so it must not be called on that thread either.
MMRESULT WaveDevice::close()
{
    {
        std::lock_guard lock(m_mutex);
        if (!m_queue.empty())
            return WAVERR_STILLPLAYING;
        m_closing = true;
    }
    SetEvent(m_wake);
    WaitForSingleObject(m_thread, INFINITE);
    CloseHandle(m_thread);
    m_thread = nullptr;
    return MMSYSERR_NOERROR;
}

void WaveDevice::shutdown()
{
    if (!m_thread)
        return;
    // The reset hands back the queued buffers; with any left, close() would refuse and the thread
    // would go on.
    reset();
    close();
}

// Runs on the media thread. The open and close messages carry no header, and an event callback
// cannot tell the messages apart.
void WaveDevice::notify(UINT message, WAVEHDR* header)
{
    const auto param = reinterpret_cast<DWORD_PTR>(header);
    switch (m_callback.type) {
    case CALLBACK_FUNCTION:
        // Each direction's procedure is called through its own type (the messages tell which).
        if (message >= MM_WIM_OPEN && message <= MM_WIM_DATA)
            reinterpret_cast<WAVEINPROC>(m_callback.target)(reinterpret_cast<HWAVEIN>(m_handle), message,
                                                            m_callback.instance, param, 0);
        else
            reinterpret_cast<WAVEOUTPROC>(m_callback.target)(reinterpret_cast<HWAVEOUT>(m_handle), message,
                                                             m_callback.instance, param, 0);
        break;
    case CALLBACK_WINDOW:
        PostMessage(reinterpret_cast<HWND>(m_callback.target), message, m_handle, LPARAM(param));
        break;
    case CALLBACK_THREAD:
        PostThreadMessage(DWORD(m_callback.target), message, m_handle, LPARAM(param));
        break;
    case CALLBACK_EVENT:
        SetEvent(reinterpret_cast<HANDLE>(m_callback.target));
        break;
    default:
        break;
    }
}

// The flags are final before the owner is told, and the header is not touched afterwards: its
// owner may reuse or free it at once. Called without m_mutex.
void WaveDevice::returnBuffer(WAVEHDR* header, DWORD recorded)
{
    header->dwBytesRecorded = recorded;
    header->dwFlags = (header->dwFlags & ~WHDR_INQUEUE) | WHDR_DONE;
    notify(m_messages.done, header);
}

DWORD WaveDevice::threadBody()
{
    notify(m_messages.open, nullptr);
    for (;;) {
        WAVEHDR* current = nullptr;
        std::deque<WAVEHDR*> returned;
        Request finished = Request::None;
        uint64_t taken = 0;
        {
            std::lock_guard lock(m_mutex);
            // Requests go before closing, so a caller waiting on one gets its answer before the
            // thread ends.
            if (m_request != Request::None) {
                if (m_request == Request::Reset)
                    returned.swap(m_queue);
                finished = m_request;
                m_request = Request::None;
                // Covers every request made so far, including those merged into this one.
                taken = m_requestsMade;
                ResetEvent(m_requestDone);
                ResetEvent(m_abort);
            } else if (m_closing) {
                break;
            } else if (m_running && !m_queue.empty()) {
                // Left at the front until work() is done, so that close() sees the device as busy.
                current = m_queue.front();
            }
        }
        if (finished != Request::None) {
            for (WAVEHDR* h : returned)
                returnBuffer(h, 0);
            std::lock_guard lock(m_mutex);
            // Counted only after the buffers went back, so reset() returns with their done
            // messages already sent.
            m_requestsDone = taken;
            // A request made meanwhile is taken on the next round and sets the event then.
            if (m_requestsDone == m_requestsMade)
                SetEvent(m_requestDone);
            continue;
        }
        if (!current) {
            // A wake set between the check above and this wait is not lost: the event stays set
            // until a wait takes it.
            WaitForSingleObject(m_wake, INFINITE);
            continue;
        }
        const DWORD recorded = work(*current, m_abort);
        {
            std::lock_guard lock(m_mutex);
            // The front is still the current buffer: enqueue() adds at the back, and a reset
            // empties the queue only on this thread.
            m_queue.pop_front();
        }
        returnBuffer(current, recorded);
    }
    notify(m_messages.close, nullptr);
    return 0;
}

} // namespace win::media
