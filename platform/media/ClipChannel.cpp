#include "platform/media/ClipChannel.h"

#include "platform/base/Kernel.h"
#include "platform/base/Paths.h"
#include "platform/base/Trace.h"

#include <cstring>
#include <string>
#include <fstream>
#include <iterator>

namespace win::media {
namespace {

// Clip files are chosen by users: one larger than this is not read.
constexpr std::streamoff kMaxClipFileBytes = 64 * 1024 * 1024;

std::vector<BYTE> ReadClipFile(const char* name)
{
    const std::string path = paths::Resolve(name);
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in || in.tellg() > kMaxClipFileBytes)
        return {};
    const auto size = in.tellg();
    std::vector<BYTE> bytes(size_t(std::max<std::streamoff>(size, 0)));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
    return in ? bytes : std::vector<BYTE>{};
}

// A RIFF image in memory with no size given: its header says how long it is.
std::span<const BYTE> RiffImage(const char* memory)
{
    const auto* bytes = reinterpret_cast<const BYTE*>(memory);
    if (std::memcmp(bytes, "RIFF", 4) != 0)
        return {};
    const DWORD size = DWORD(bytes[4]) | DWORD(bytes[5]) << 8 | DWORD(bytes[6]) << 16 | DWORD(bytes[7]) << 24;
    return {bytes, size_t(size) + 8};
}

} // namespace

ClipChannel& ClipChannel::instance()
{
    // Never destroyed: at exit the wave devices' table may already be gone, and stopping a clip
    // still playing then would reach a device that no longer exists.
    static ClipChannel* channel = new ClipChannel;
    return *channel;
}

ClipChannel::ClipChannel() : m_done(CreateEvent(FALSE, FALSE)) {}

ClipChannel::~ClipChannel()
{
    stop();
    CloseHandle(m_done);
}

bool ClipChannel::playing() const
{
    return m_device && !(m_header.dwFlags & WHDR_DONE);
}

void ClipChannel::stopLocked()
{
    if (!m_device)
        return;
    waveOutReset(m_device);
    waveOutUnprepareHeader(m_device, &m_header, sizeof m_header);
    waveOutClose(m_device);
    m_device = nullptr;
}

void ClipChannel::stop()
{
    std::lock_guard lock(m_mutex);
    stopLocked();
}

BOOL ClipChannel::play(std::span<const BYTE> image, DWORD flags)
{
    std::unique_lock lock(m_mutex);
    if ((flags & SND_NOSTOP) && playing())
        return FALSE;
    stopLocked();
    const WavClip clip = ReadWav(image);
    if (!clip) {
        trace::Write("media: a sound clip that does not read plays nothing");
        return FALSE;
    }
    GSM610WAVEFORMAT format{clip.format, clip.samplesPerBlock};
    format.wfx.cbSize = clip.format.wFormatTag == WAVE_FORMAT_GSM610 ? 2 : 0;
    m_data.assign(clip.data.begin(), clip.data.end());
    ResetEvent(m_done);
    if (waveOutOpen(&m_device, WAVE_MAPPER, &format.wfx, reinterpret_cast<DWORD_PTR>(m_done), 0,
                    CALLBACK_EVENT) != MMSYSERR_NOERROR) {
        m_device = nullptr;
        return FALSE;
    }
    m_header = WAVEHDR{};
    m_header.lpData = reinterpret_cast<LPSTR>(m_data.data());
    m_header.dwBufferLength = DWORD(m_data.size());
    // An empty clip has no buffer to play.
    if (m_data.empty() || waveOutPrepareHeader(m_device, &m_header, sizeof m_header) != MMSYSERR_NOERROR ||
        waveOutWrite(m_device, &m_header, sizeof m_header) != MMSYSERR_NOERROR) {
        m_header.dwFlags = WHDR_DONE;
        return !m_data.empty() ? FALSE : TRUE;
    }
    trace::Write("media: playing a WAV clip of " + std::to_string(m_data.size()) + " bytes");
    if (!(flags & SND_ASYNC)) {
        lock.unlock();
        // Waits for the buffer, not the event alone: the device also signals it on open.
        while (!(m_header.dwFlags & WHDR_DONE))
            WaitForSingleObject(m_done, INFINITE);
    }
    return TRUE;
}

BOOL PlayWaveClip(const BYTE* data, size_t size, DWORD flags)
{
    if (!data) {
        ClipChannel::instance().stop();
        return TRUE;
    }
    return ClipChannel::instance().play({data, size}, flags);
}

} // namespace win::media

namespace win {

BOOL PlaySound(LPCSTR sound, HMODULE /*module*/, DWORD flags)
{
    if (!sound) {
        media::ClipChannel::instance().stop();
        return TRUE;
    }
    if (flags & SND_MEMORY) {
        const auto image = media::RiffImage(sound);
        return media::PlayWaveClip(image.data(), image.size(), flags);
    }
    // No system sounds by alias and no default sound: only files play.
    const auto bytes = media::ReadClipFile(sound);
    if (bytes.empty()) {
        if ((flags & SND_NOSTOP) == 0)
            media::ClipChannel::instance().stop();
        return FALSE;
    }
    return media::ClipChannel::instance().play(bytes, flags);
}

BOOL sndPlaySound(LPCSTR sound, UINT flags)
{
    return PlaySound(sound, nullptr, flags | ((flags & SND_MEMORY) ? 0 : SND_FILENAME));
}

} // namespace win
