/*
 * Plays MP3 clips on one thread that owns the stream, the wave-out device and its buffers. Other
 * threads reach it through post, which queues a function under m_mutex and sets m_commandEvent;
 * body takes the queue, runs the functions in order and, while playing, tops up the buffers. The
 * device sets m_bufferEvent as buffers come back, which wakes the loop for the next fill. Playback
 * state has no lock, so the methods that change it, such as play, stop and inputOpen, must run
 * inside posted functions.
 */
#include "platform/media/Mp3DecoderThread.h"

#include "platform/base/Kernel.h"
#include "platform/base/Paths.h"
#include "platform/base/Trace.h"
#include "platform/user/core/WinUser.h"

#include <sys/resource.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>

namespace win::media {
namespace {

// Clip files may be chosen by users: one larger than this does not play.
constexpr std::streamoff kMaxMp3FileBytes = 64 * 1024 * 1024;

// Null stands for a file that cannot be opened, is too large or reads short; an empty file gives
// an empty clip instead.
Mp3Clip ReadMp3File(const std::string& name)
{
    // Opened at its end, the stream's first tellg is the file's size.
    std::ifstream in(paths::Resolve(name), std::ios::binary | std::ios::ate);
    if (!in || in.tellg() > kMaxMp3FileBytes)
        return nullptr;
    auto bytes = std::make_shared<std::vector<BYTE>>(size_t(std::max<std::streamoff>(in.tellg(), 0)));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes->data()), std::streamsize(bytes->size()));
    return in ? bytes : nullptr;
}

// The platform's priorities as nice values: each step below normal is five nice steps.
constexpr int kNicePerPriorityStep = 5;

} // namespace

Mp3DecoderThread::Mp3DecoderThread(HWND readyWindow, UINT readyMessage)
    : m_readyWindow(readyWindow), m_readyMessage(readyMessage), m_commandEvent(CreateEvent(FALSE, FALSE)),
      m_bufferEvent(CreateEvent(FALSE, FALSE))
{
    // Comes last, because body may use the events and every other member at once.
    m_thread = CreateThread([this] { return body(); }, 0, &m_threadId);
}

Mp3DecoderThread::~Mp3DecoderThread()
{
    if (m_thread) {
        {
            std::lock_guard lock(m_mutex);
            m_quit = true;
        }
        SetEvent(m_commandEvent);
        // The events are closed only after the thread has ended, since it may still be waiting on
        // them.
        WaitForSingleObject(m_thread, INFINITE);
        CloseHandle(m_thread);
    }
    CloseHandle(m_commandEvent);
    CloseHandle(m_bufferEvent);
}

void Mp3DecoderThread::post(std::function<void(Mp3DecoderThread&)> fn)
{
    {
        std::lock_guard lock(m_mutex);
        m_commands.push_back(std::move(fn));
    }
    SetEvent(m_commandEvent);
}

DWORD Mp3DecoderThread::body()
{
    PostMessage(m_readyWindow, m_readyMessage, 0, 0);
    for (;;) {
        std::deque<std::function<void(Mp3DecoderThread&)>> commands;
        bool quit;
        {
            // The queue and the quit flag are taken under one lock, so commands posted before the
            // destructor set the flag still run.
            std::lock_guard lock(m_mutex);
            commands.swap(m_commands);
            quit = m_quit;
        }
        // Runs without the lock, so a command may itself post another; that one waits for the next
        // turn.
        for (auto& command : commands)
            command(*this);
        if (quit)
            break;
        if (m_playing)
            fillBuffers();
        const HANDLE events[] = {m_commandEvent, m_bufferEvent};
        // When nothing plays, only a command can wake the thread. One posted after the swap above
        // has left its event set, so this wait returns at once.
        WaitForMultipleObjects(m_playing ? 2 : 1, events, FALSE, INFINITE);
    }
    stop();
    return 0;
}

void Mp3DecoderThread::outputOpen(const std::string& device)
{
    // One output exists: wave-out device 0.
    m_outputOpen = device == kWaveOutDevice0;
}

void Mp3DecoderThread::inputOpen(Mp3Clip clip)
{
    inputClose();
    m_clip = std::move(clip);
}

void Mp3DecoderThread::inputOpenFile(const std::string& path)
{
    inputClose();
    m_clip = ReadMp3File(path);
}

void Mp3DecoderThread::inputClose()
{
    stop();
    m_clip.reset();
    m_stream.reset();
}

// The device is not opened here, because the clip's format is unknown until fillBuffers has
// decoded the first piece.
void Mp3DecoderThread::play()
{
    if (m_playing || !m_clip || !m_outputOpen)
        return;
    if (!m_stream)
        m_stream = std::make_unique<Mp3Stream>(m_clip);
    m_playing = true;
    m_ended = false;
    m_announced = false;
}

void Mp3DecoderThread::stop()
{
    closeDevice();
    m_playing = false;
    // Rewinds: the next play decodes from the start.
    m_stream.reset();
}

void Mp3DecoderThread::setPriority(int priority)
{
    // Acts on the calling thread through gettid, so it has to run on the decoder thread. Priority
    // -1 becomes nice 5.
    setpriority(PRIO_PROCESS, id_t(gettid()), -priority * kNicePerPriorityStep);
    m_priority = priority;
}

bool Mp3DecoderThread::buffersQueued() const
{
    for (const auto& h : m_headers)
        if (h.dwFlags & WHDR_INQUEUE)
            return true;
    return false;
}

bool Mp3DecoderThread::openDevice(const PcmFormat& format)
{
    WAVEFORMATEX wfx{WAVE_FORMAT_PCM,
                     format.channels,
                     format.rate,
                     DWORD(format.bytesPerSecond()),
                     WORD(format.frameBytes()),
                     format.bits,
                     0};
    // With CALLBACK_EVENT the device signals m_bufferEvent instead of calling a function.
    if (waveOutOpen(&m_device, 0, &wfx, reinterpret_cast<DWORD_PTR>(m_bufferEvent), 0, CALLBACK_EVENT) !=
        MMSYSERR_NOERROR) {
        m_device = nullptr;
        return false;
    }
    // Headers are prepared once for as long as the device is open; fillBuffers later changes just
    // the length, never beyond kBufferBytes.
    for (size_t i = 0; i < kBuffers; ++i) {
        m_headers[i] = WAVEHDR{};
        m_headers[i].lpData = reinterpret_cast<LPSTR>(m_buffers[i].data());
        m_headers[i].dwBufferLength = kBufferBytes;
        waveOutPrepareHeader(m_device, &m_headers[i], sizeof(WAVEHDR));
    }
    return true;
}

void Mp3DecoderThread::closeDevice()
{
    if (!m_device)
        return;
    // The reset hands back all queued buffers, which must happen before they can be unprepared and
    // the device closed.
    waveOutReset(m_device);
    for (auto& h : m_headers)
        waveOutUnprepareHeader(m_device, &h, sizeof(WAVEHDR));
    waveOutClose(m_device);
    m_device = nullptr;
}

void Mp3DecoderThread::fillBuffers()
{
    // Four full buffers hold 65536 bytes, about 0.37 s of 16-bit stereo at 44100 Hz, which is the
    // time the loop has to refill them.
    for (size_t i = 0; i < kBuffers && !m_ended; ++i) {
        // A queued buffer belongs to the device and must not be overwritten.
        if (m_device && (m_headers[i].dwFlags & WHDR_INQUEUE))
            continue;
        const size_t got = m_stream->read(m_buffers[i]);
        if (got == 0) {
            m_ended = true;
            break;
        }
        // The first decoded piece brings the format the device is opened with. openDevice resets
        // the headers but not m_buffers, so that piece is still there to be written below.
        if (!m_device && !(m_stream->format() && openDevice(*m_stream->format()))) {
            static std::atomic<bool> told{false};
            if (!told.exchange(true))
                trace::Write("media: the MP3 player found no wave-out device to play on");
            m_playing = false;
            m_stream.reset();
            return;
        }
        if (!m_announced) {
            m_announced = true;
            trace::Write("media: playing an MP3 clip of " + std::to_string(m_clip->size()) + " bytes");
        }
        m_headers[i].dwBufferLength = DWORD(got);
        waveOutWrite(m_device, &m_headers[i], sizeof(WAVEHDR));
    }
    // Played to the end: the device is given back, the clip stays open to play again.
    if (m_ended && !buffersQueued()) {
        closeDevice();
        m_playing = false;
        m_stream.reset();
    }
}

} // namespace win::media
