/*
 * Plays a piece of music from a resource in a loop through MCI. The resource is copied to a file
 * in a private folder, the sequencer opens that file, and a notice that the piece has ended starts
 * it again, so the window's owner must pass those notices on. A device number of 0 means nothing
 * is open, and the paused flag keeps playback from starting until it is resumed.
 */
#include "games/dice/music/CMidiPlayer.h"

#include "platform/base/PrivateTempFile.h"
#include "platform/resources/Resources.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

uint32_t Little32(const win::BYTE* p)
{
    return uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
}

} // namespace

void CMidiPlayer::Attach(win::HWND window)
{
    m_window = window;
    // Forgetting the name makes the next play write the file again.
    m_currentName.clear();
}

bool CMidiPlayer::WriteFile(const std::string& name)
{
    const std::span<const win::BYTE> resource =
        win::FindResourceBytes(win::GetCurrentResourceModule(), win::ResourceId(name), win::ResourceId(kResourceType));
    // A RIFF file whose size fits in the resource; anything else is not written.
    if (resource.size() < 8 || std::memcmp(resource.data(), "RIFF", 4) != 0 ||
        Little32(resource.data() + 4) > resource.size() - 8)
        return false;
    // The RIFF size field leaves out the 8 bytes of the tag and itself: a field of 100 means 108
    // bytes to write.
    const size_t size = size_t(Little32(resource.data() + 4)) + 8;
    if (m_folder.empty()) {
        // A folder of this process's own: a fixed name in a shared folder could be planted.
        const std::string base = win::files::PrivateTempFolder();
        if (base.empty())
            return false;
        std::string folder = base + "/musicXXXXXX";
        if (!::mkdtemp(folder.data()))
            return false;
        m_folder = folder;
        m_path = m_folder + "/" + kFileName;
    }
    ::unlink(m_path.c_str());
    // O_EXCL refuses an existing name, hence the removal just above; the file written to is one
    // this call created.
    const int fd = ::open(m_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    size_t written = 0;
    // A write may take only part of the data or be interrupted, so the loop goes on from what was
    // written.
    while (written < size) {
        const ssize_t n = ::write(fd, resource.data() + written, size - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        written += size_t(n);
    }
    ::close(fd);
    return written == size;
}

void CMidiPlayer::Play(const std::string& name)
{
    if (name != m_currentName) {
        if (!WriteFile(name))
            return;
        m_currentName = name;
    }
    Open();
}

void CMidiPlayer::Open()
{
    Close();
    win::MCI_OPEN_PARMS open;
    open.lpstrDeviceType = "sequencer";
    open.lpstrElementName = m_path.c_str();
    if (win::mciSendCommand(0, win::MCI_OPEN, win::MCI_OPEN_TYPE | win::MCI_OPEN_ELEMENT, win::DWORD_PTR(&open)) == 0) {
        m_device = open.wDeviceID;
        m_open = true;
        PlaySequence();
    } else {
        m_open = false;
    }
}

void CMidiPlayer::PlaySequence()
{
    // A piece opened while paused stays silent with its device open; resuming starts it.
    if (!m_device || m_paused)
        return;
    win::MCI_PLAY_PARMS play;
    play.dwCallback = win::DWORD_PTR(m_window);
    play.dwFrom = 0;
    if (win::mciSendCommand(m_device, win::MCI_PLAY, win::MCI_FROM | win::MCI_NOTIFY, win::DWORD_PTR(&play)) == 0) {
        m_playing = true;
    } else {
        win::mciSendCommand(m_device, win::MCI_CLOSE, 0, 0);
        m_device = 0;
        m_open = false;
    }
}

void CMidiPlayer::MidiStop()
{
    if (!m_open)
        return;
    win::MCI_STATUS_PARMS status;
    status.dwItem = win::MCI_STATUS_MODE;
    if (win::mciSendCommand(m_device, win::MCI_STATUS, win::MCI_STATUS_ITEM, win::DWORD_PTR(&status)) == 0 &&
        status.dwReturn == win::MCI_MODE_PLAY)
        win::mciSendCommand(m_device, win::MCI_PAUSE, 0, 0);
    m_playing = false;
}

void CMidiPlayer::Close()
{
    if (!m_device)
        return;
    MidiStop();
    if (win::mciSendCommand(m_device, win::MCI_CLOSE, 0, 0) == 0) {
        m_device = 0;
        m_open = false;
    }
}

void CMidiPlayer::Pause()
{
    // Set before stopping, so that an end notice handled later cannot restart the piece.
    m_paused = true;
    MidiStop();
}

void CMidiPlayer::Resume()
{
    m_paused = false;
    // Starts over from position 0, not from where the pause came.
    PlaySequence();
}

void CMidiPlayer::OnNotify(win::WPARAM flags, win::LPARAM device)
{
    // The number test drops notices from a device other than the open one.
    if (flags == win::MCI_NOTIFY_SUCCESSFUL && m_device && win::MCIDEVICEID(device) == m_device)
        PlaySequence();
}

void CMidiPlayer::Shutdown()
{
    // The device goes first, then the file, then the folder, since rmdir removes only an empty
    // one.
    Close();
    if (!m_path.empty())
        ::unlink(m_path.c_str());
    if (!m_folder.empty())
        ::rmdir(m_folder.c_str());
    m_folder.clear();
    m_path.clear();
    m_currentName.clear();
}
