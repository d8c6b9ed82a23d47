/*
 * Moves messages between a conversation's socket and the thread that owns the conversation. A
 * reader loop turns each incoming message into a task on the port and posts one last task when
 * reading ends, while outgoing frames are written through the conversation's own descriptor under
 * its mutex. A failed write closes the conversation. A process-wide table maps handles to
 * conversations.
 */
#include "platform/ipc/DdeConversation.h"

#include "platform/base/Clock.h"
#include "platform/base/Kernel.h"
#include "platform/base/Waiter.h"
#include "platform/ipc/ThreadPort.h"

#include <sys/socket.h>
#include <unistd.h>

namespace win::ipc {
namespace {

// A partner that does not take our bytes for this long is given up.
constexpr uint64_t kWriteMs = 5000;

} // namespace

DdeConversation::~DdeConversation()
{
    if (writeFd >= 0)
        ::close(writeFd);
}

bool DdeConversation::send(const ChannelMessage& message)
{
    std::vector<uint8_t> frame = EncodeFrame(message);
    bool ok;
    {
        std::lock_guard lock(writeMutex);
        if (writeFd < 0 || frame.empty())
            return false;
        // A borrowed ChannelSocket writes; the descriptor stays ours.
        ChannelSocket borrowed(writeFd);
        // The deadline covers the whole frame, not each partial write. release must follow, or the
        // borrowed socket's destructor would close writeFd.
        ok = borrowed.writeAll(frame, clock::NowMs() + kWriteMs);
        (void)borrowed.release();
    }
    // Called outside the block above because closeLocally takes writeMutex itself, and std::mutex
    // is not recursive.
    if (!ok)
        closeLocally();
    return ok;
}

void DdeConversation::closeLocally()
{
    if (state == State::Closed)
        return;
    state = State::Closed;
    std::lock_guard lock(writeMutex);
    // The reader holds a duplicate descriptor, so close alone would leave the connection up;
    // shutdown ends it for both and wakes the reader.
    if (writeFd >= 0) {
        ::shutdown(writeFd, SHUT_RDWR);
        ::close(writeFd);
        writeFd = -1;
    }
}

DdeConversations& DdeConversations::Get()
{
    static DdeConversations* c = new DdeConversations;
    return *c;
}

HCONV DdeConversations::add(const std::shared_ptr<DdeConversation>& conversation)
{
    return reinterpret_cast<HCONV>(m_table.add(conversation));
}

std::shared_ptr<DdeConversation> DdeConversations::find(HCONV hconv) const
{
    return hconv ? m_table.find(reinterpret_cast<uintptr_t>(hconv)) : nullptr;
}

void DdeConversations::remove(HCONV hconv)
{
    if (hconv)
        m_table.remove(reinterpret_cast<uintptr_t>(hconv));
}

void RunConversationReader(const std::shared_ptr<DdeConversation>& conversation, ChannelSocket& socket,
                           const std::shared_ptr<ThreadPort>& port)
{
    for (;;) {
        // Each message gets its own object because the task may run after the loop has gone on to
        // the next one.
        auto message = std::make_shared<ChannelMessage>();
        if (socket.readMessage(*message, detail::kNoDeadline) != ChannelSocket::ReadResult::Message)
            break;
        port->post([conversation, message] { HandleConversationMessage(conversation, *message); });
    }
    port->post([conversation] { HandleConversationClosed(conversation); });
}

bool StartConversationReader(const std::shared_ptr<DdeConversation>& conversation, ChannelSocket socket,
                             const std::shared_ptr<ThreadPort>& port)
{
    // ChannelSocket cannot be copied, so the thread function captures a pointer. The new thread
    // deletes it; if no thread starts, this function does.
    auto* moved = new ChannelSocket(std::move(socket));
    HANDLE t = CreateThread(
        [conversation, moved, port] {
            ChannelSocket s(std::move(*moved));
            delete moved;
            RunConversationReader(conversation, s, port);
            return DWORD(0);
        },
        0, nullptr);
    if (!t) {
        delete moved;
        return false;
    }
    CloseHandle(t);
    return true;
}

} // namespace win::ipc
