#pragma once
// What a transfer dialog shares with its file thread besides the common link: the file, the
// announced size, and the sending side's cancel handshake (the dialog sets `cancel` and waits for
// `done`; the loop records that it has ended, so that a cancel after its end does not wait).

#include "client/media/peer/PeerLink.h"
#include "platform/base/Kernel.h"

#include <atomic>
#include <string>

namespace files {

class FileTransferLink : public peer::PeerLink
{
public:
    FileTransferLink(win::HWND dialog, bool sending, std::string path, uint32_t size);
    ~FileTransferLink();
    FileTransferLink(const FileTransferLink&) = delete;
    FileTransferLink& operator=(const FileTransferLink&) = delete;

    const bool sending;
    const std::string path;
    const uint32_t size; // the announced size

    win::HANDLE cancel; // manual reset
    win::HANDLE done;   // manual reset
    std::atomic<bool> sendLoopEnded{false};

    // The count that decides complete or failed on this side.
    uint64_t Transferred() const { return sending ? bytesSent.load() : bytesReceived.load(); }
    bool Complete() const { return Transferred() >= size; }
    win::DWORD FileThread() const { return talkThread.load(); }

    // The sending side's cancel: waits for the loop to stop, at most maxMs, and not at all when
    // it has ended already.
    void CancelSending(win::DWORD maxMs);
};

} // namespace files
