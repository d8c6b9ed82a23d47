// The sequencer devices behind mciSendCommand: each open device holds its sequence; a play runs
// on a thread of its own that renders through FluidSynth into a wave device (or, on the null
// devices, waits for the sequence's length) and posts MM_MCINOTIFY when the end is reached.
#include "platform/media/Mci.h"

#include "platform/base/Clock.h"
#include "platform/base/Kernel.h"
#include "platform/media/AudioBackend.h"
#include "platform/media/MidiReader.h"
#include "platform/media/MidiRenderer.h"
#include "platform/media/NullAudio.h"
#include "platform/user/core/WinUser.h"

#include <atomic>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>

namespace win {
namespace {

// Open() still accepts a file of exactly this size, 4 * 1,048,576 = 4,194,304 bytes.
constexpr size_t kMaxFileBytes = 4 << 20;

std::mutex g_nullMutex;
std::vector<media::NullSequencerPlay> g_nullPlays;

// One open device with at most one play running. mciSendCommand() calls Play(), Pause() and Mode()
// with g_devicesMutex held, and that guards the plain members. The play's thread touches no
// member, only what its lambda captured.
class SequencerDevice
{
public:
    SequencerDevice(MCIDEVICEID id, std::string file, media::MidiSequence sequence, bool silent)
        : m_id(id), m_file(std::move(file)), m_sequence(std::move(sequence)), m_silent(silent)
    {
    }
    ~SequencerDevice() { Stop(); }

    // Returns as soon as the play's thread is started. With a null notify the play runs the same
    // but its end is not announced.
    MCIERROR Play(HWND notify)
    {
        // Joins an earlier play before g_nullMutex is taken below: a silent play's thread locks
        // that mutex on its way out, so joining it with the mutex held would deadlock.
        Stop();
        // Manual-reset, so that once set it stays set for each later wait of the play's thread.
        // Each play gets a new, unsignalled one.
        m_abort = CreateEvent(TRUE, FALSE);
        m_mode = MCI_MODE_PLAY;
        size_t nullIndex = 0;
        if (m_silent) {
            std::lock_guard lock(g_nullMutex);
            nullIndex = g_nullPlays.size();
            g_nullPlays.push_back({m_file, clock::NowMs(), false});
        }
        std::unique_ptr<media::MidiRenderer> renderer;
        if (!m_silent) {
            // Created here rather than on the thread, so that a failure can still be returned to
            // the caller.
            renderer = media::MidiRenderer::Create(m_sequence);
            if (!renderer) {
                // No thread has started yet, so nothing else uses the event and it can be closed
                // directly.
                CloseHandle(m_abort);
                m_abort = nullptr;
                m_mode = MCI_MODE_STOP;
                return MCIERR_HARDWARE;
            }
        }
        const HANDLE abort = m_abort;
        const MCIDEVICEID id = m_id;
        // The end is due the sequence's length after now, however late the thread starts.
        const uint64_t endMs = clock::NowMs() + uint64_t(m_sequence.lengthSeconds * 1000 + 0.5);
        m_finished = std::make_shared<std::atomic<bool>>(false);
        // The renderer moves into a shared_ptr because a captured unique_ptr would make the lambda
        // uncopyable. On a silent device r is null and is not dereferenced.
        m_thread = CreateThread(
            [abort, notify, id, endMs, nullIndex, finished = m_finished, silent = m_silent,
             r = std::shared_ptr(std::move(renderer))] {
                const bool ended = silent ? WaitUntil(abort, endMs) : RenderToDevice(*r, abort, endMs);
                // Stopped before the window hears of it: its handler may ask for the mode.
                finished->store(true);
                if (silent) {
                    std::lock_guard lock(g_nullMutex);
                    g_nullPlays[nullIndex].ended = ended;
                }
                if (ended && notify)
                    PostMessage(notify, MM_MCINOTIFY, MCI_NOTIFY_SUCCESSFUL, LPARAM(id));
                return DWORD(0);
            },
            0, nullptr);
        return 0;
    }

    // The play's thread is ended, not suspended, and no position is kept.
    void Pause()
    {
        Stop();
        // Set after Stop(), which leaves MCI_MODE_STOP behind.
        m_mode = MCI_MODE_PAUSE;
    }
    DWORD Mode() const
    {
        // A play that reached its end is stopped.
        if (m_mode == MCI_MODE_PLAY && m_finished && m_finished->load())
            return MCI_MODE_STOP;
        return m_mode;
    }

private:
    // True when the time came without an abort.
    static bool WaitUntil(HANDLE abort, uint64_t endMs)
    {
        const uint64_t now = clock::NowMs();
        // An end already past gives a wait of 0, which still notices an abort that is set. Only a
        // timeout counts as reaching the end.
        return WaitForSingleObject(abort, DWORD(endMs > now ? endMs - now : 0)) == WAIT_TIMEOUT;
    }

    // Runs on the play's thread, paced by sink->play(); endMs matters only when no output opens.
    // The sink is a local, so the output is closed before the end is posted to the window.
    static bool RenderToDevice(media::MidiRenderer& renderer, HANDLE abort, uint64_t endMs)
    {
        const media::PcmFormat format{media::MidiRenderer::kRate, media::MidiRenderer::kChannels, 16};
        std::unique_ptr<media::PlaybackSink> sink = media::CurrentAudioBackend().openPlayback(format);
        if (!sink)
            // Without an output the sequence still takes its time, so that it loops as it would.
            return WaitUntil(abort, endMs);
        std::vector<int16_t> piece(2048 * media::MidiRenderer::kChannels);
        while (!renderer.Done()) {
            const size_t frames = renderer.Render(piece.data(), 2048);
            const auto* bytes = reinterpret_cast<const BYTE*>(piece.data());
            // Sized by the frames rendered, as the last piece may be short. In stereo a full piece
            // is 2048 * 2 channels * 2 bytes = 8192 bytes.
            const size_t size = frames * format.frameBytes();
            // A sink that played less than it was given was aborted.
            if (sink->play(std::span(bytes, size), abort) < size)
                return false;
        }
        return true;
    }

    // The order is signal, join, close: the thread waits on the abort event until it ends, so the
    // handle must outlive it. Callers may hold g_devicesMutex here, so the play's thread must not
    // lock that mutex. With no play running only the mode changes.
    void Stop()
    {
        if (m_abort)
            SetEvent(m_abort);
        if (m_thread) {
            WaitForSingleObject(m_thread, INFINITE);
            CloseHandle(m_thread);
            m_thread = nullptr;
        }
        if (m_abort) {
            CloseHandle(m_abort);
            m_abort = nullptr;
        }
        m_mode = MCI_MODE_STOP;
    }

    MCIDEVICEID m_id;
    std::string m_file;
    media::MidiSequence m_sequence;
    bool m_silent;
    HANDLE m_thread = nullptr;
    HANDLE m_abort = nullptr;
    std::shared_ptr<std::atomic<bool>> m_finished; // set by the play's thread when it ends
    DWORD m_mode = MCI_MODE_STOP;
};

std::mutex g_devicesMutex;
std::map<MCIDEVICEID, std::unique_ptr<SequencerDevice>> g_devices;
// Counts up and is not handed back on close, so a stale id does not reach a device opened later.
MCIDEVICEID g_nextId = 1;

// Reads and parses the file before taking g_devicesMutex, so commands to other devices do not wait
// for the disk.
MCIERROR Open(DWORD_PTR flags, MCI_OPEN_PARMS* parameters)
{
    if (!parameters || !(flags & MCI_OPEN_TYPE) || !(flags & MCI_OPEN_ELEMENT) || !parameters->lpstrDeviceType ||
        !parameters->lpstrElementName)
        return MCIERR_MISSING_PARAMETER;
    if (std::strcmp(parameters->lpstrDeviceType, "sequencer") != 0)
        return MCIERR_INVALID_DEVICE_NAME;
    std::ifstream in(parameters->lpstrElementName, std::ios::binary);
    if (!in)
        return MCIERR_FILE_NOT_FOUND;
    // One byte more than allowed, so that a file that is too long can be told from one that just
    // fits.
    std::vector<BYTE> image(kMaxFileBytes + 1);
    in.read(reinterpret_cast<char*>(image.data()), std::streamsize(image.size()));
    // A file shorter than the buffer puts the stream in a failed state, but gcount() still gives
    // the bytes that were read.
    image.resize(size_t(in.gcount()));
    if (image.size() > kMaxFileBytes)
        return MCIERR_INVALID_FILE;
    std::optional<media::MidiSequence> sequence = media::ReadMidi(image);
    if (!sequence)
        return MCIERR_INVALID_FILE;
    std::lock_guard lock(g_devicesMutex);
    const MCIDEVICEID id = g_nextId++;
    // Whether the device is silent is settled here; switching the audio devices later does not
    // change one already open.
    g_devices[id] = std::make_unique<SequencerDevice>(id, parameters->lpstrElementName, std::move(*sequence),
                                                      media::NullAudioInUse());
    parameters->wDeviceID = id;
    return 0;
}

} // namespace

MCIERROR mciSendCommand(MCIDEVICEID device, UINT message, DWORD_PTR flags, DWORD_PTR parameters)
{
    // Handled before the lock below, because Open() locks g_devicesMutex itself and a std::mutex
    // cannot be locked twice by one thread.
    if (message == MCI_OPEN)
        return Open(flags, reinterpret_cast<MCI_OPEN_PARMS*>(parameters));
    // Declared before the lock, so it is destroyed after the lock is released: the device's
    // destructor waits for its thread, and other commands need not wait with it.
    std::unique_ptr<SequencerDevice> closing;
    std::lock_guard lock(g_devicesMutex);
    const auto found = g_devices.find(device);
    if (found == g_devices.end())
        return MCIERR_INVALID_DEVICE_ID;
    SequencerDevice& d = *found->second;
    switch (message) {
    case MCI_PLAY: {
        const auto* play = reinterpret_cast<const MCI_PLAY_PARMS*>(parameters);
        // Plays start at the beginning only: MCI_FROM is accepted with a position of 0 and refused
        // with another one or without parameters.
        if ((flags & MCI_FROM) && (!play || play->dwFrom != 0))
            return MCIERR_UNSUPPORTED_FUNCTION;
        return d.Play((flags & MCI_NOTIFY) && play ? reinterpret_cast<HWND>(play->dwCallback) : nullptr);
    }
    case MCI_PAUSE:
        d.Pause();
        return 0;
    case MCI_STATUS: {
        auto* status = reinterpret_cast<MCI_STATUS_PARMS*>(parameters);
        if (!status || !(flags & MCI_STATUS_ITEM) || status->dwItem != MCI_STATUS_MODE)
            return MCIERR_UNSUPPORTED_FUNCTION;
        status->dwReturn = d.Mode();
        return 0;
    }
    case MCI_CLOSE:
        // Moved out first, since erasing a map entry that still owned the device would join its
        // thread under the lock.
        closing = std::move(found->second);
        g_devices.erase(found);
        return 0;
    default:
        return MCIERR_UNRECOGNIZED_COMMAND;
    }
}

namespace media {

std::vector<NullSequencerPlay> NullSequencerPlays()
{
    // The list is copied under the lock, so the caller can read its copy while plays go on.
    std::lock_guard lock(g_nullMutex);
    return g_nullPlays;
}

void ClearNullSequencerPlays()
{
    std::lock_guard lock(g_nullMutex);
    g_nullPlays.clear();
}

} // namespace media
} // namespace win
