/*
 * Owns the two events of the cancel handshake for as long as the shared link lives, and makes the
 * dialog's bounded wait on the sending loop.
 */
#include "client/media/files/FileTransferLink.h"

namespace files {

FileTransferLink::FileTransferLink(win::HWND dialog, bool sending, std::string path, uint32_t size)
    : peer::PeerLink(dialog), sending(sending), path(std::move(path)), size(size),
      cancel(win::CreateEvent(TRUE, FALSE)), done(win::CreateEvent(TRUE, FALSE))
{
}

FileTransferLink::~FileTransferLink()
{
    win::CloseHandle(cancel);
    win::CloseHandle(done);
}

void FileTransferLink::CancelSending(win::DWORD maxMs)
{
    // Set before the flag is tested, so a loop still running finds it.
    win::SetEvent(cancel);
    if (!sendLoopEnded.load())
        win::WaitForSingleObject(done, maxMs);
}

} // namespace files
