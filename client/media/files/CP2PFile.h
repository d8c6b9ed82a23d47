#pragma once
// The file thread of a transfer, on either side. The sending side reads the file 128 bytes at a
// time and sends each block as a peer frame from its start-up, testing the cancel event after
// each block; the receiving side writes what arrives, never past the announced size, beside the
// chosen file, and puts it in the file's place only once it has it all. It reaches its dialog only through the shared link; deletes itself
// when it ends.

#include "client/media/files/FileTransferLink.h"
#include "client/media/peer/PeerReceiveSocket.h"
#include "platform/base/ReceivingFile.h"
#include "platform/framework/CWinThread.h"

#include <cstdio>
#include <memory>
#include <span>

namespace files {

constexpr size_t kFileBlock = 128;

class CP2PFile : public win::CWinThread
{
public:
    CP2PFile(std::shared_ptr<FileTransferLink> link, win::SOCKET socket);
    ~CP2PFile() override;

    // Creates the thread on a connected socket and resumes it; false (the socket then still the
    // caller's) when it cannot be created.
    static bool Start(std::shared_ptr<FileTransferLink> link, win::SOCKET socket);

    win::BOOL InitInstance() override;
    const win::MessageMap* GetMessageMap() const override;

    // One received block (receiving side, file open); others are ignored.
    void OnBlock(std::span<const uint8_t> block);

private:
    // False when the sending loop ended the thread's work.
    bool SendFile();
    bool SendBlock(std::span<const uint8_t> block);
    void CloseFile();
    void OnStop(win::WPARAM, win::LPARAM);

    peer::LivePeerThread m_alive;
    std::shared_ptr<FileTransferLink> m_link;
    win::SOCKET m_handle;
    peer::PeerReceiveSocket m_socket;
    bool m_connected = false;
    std::FILE* m_file = nullptr;             // sending side
    win::files::ReceivingFile m_receiving; // receiving side
};

// The connecting side's connector: the partner's 28109, handed to a new CP2PFile.
bool StartFileConnect(const std::shared_ptr<FileTransferLink>& link, const std::string& localAddress,
                      const std::string& partnerAddress);
// The listening side's hand-over of the connection its acceptor took.
void StartFileOn(const std::shared_ptr<FileTransferLink>& link, win::SOCKET accepted);

} // namespace files
