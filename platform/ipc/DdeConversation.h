#pragma once
// One DDE conversation end: the client end made by DdeConnect or the server end accepted by an
// instance's callback. A reader thread takes the partner's messages off the socket and hands
// them to the owning thread's port; the owning thread writes. The partner closing the socket
// (DdeDisconnect, DdeUninitialize, or its program ending) reaches this end as XTYP_DISCONNECT.

#include "platform/base/HandleTable.h"
#include "platform/ipc/ChannelSocket.h"
#include "platform/ipc/Ipc.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace win::ipc {

struct DdeInstance;
class ThreadPort;

struct DdeConversation
{
    enum class State
    {
        Connecting, // client end waiting for the server's answer
        Connected,
        Closed,
    };

    struct Link
    {
        std::string item;
        UINT format = 0;
        bool noData = false;
    };

    HCONV handle = nullptr;
    std::weak_ptr<DdeInstance> instance;
    bool server = false;
    std::string service;
    std::string topic;
    State state = State::Connecting; // owning thread only

    // Client end, owning thread only.
    bool connectAnswered = false;
    bool accepted = false;
    uint32_t pendingId = 0;
    std::optional<ChannelMessage> reply;

    // Server end, owning thread only: the advise links the client started.
    std::vector<Link> links;

    // The writing side (a duplicate of the reader's descriptor).
    std::mutex writeMutex;
    int writeFd = -1;

    ~DdeConversation();

    // Owning thread. False when the write fails (the conversation is then closed).
    bool send(const ChannelMessage& message);
    // Ends the socket without telling this end's callback (the partner is told). Owning thread.
    void closeLocally();
};

// The conversations of the process by handle.
class DdeConversations
{
public:
    static DdeConversations& Get();
    HCONV add(const std::shared_ptr<DdeConversation>& conversation);
    std::shared_ptr<DdeConversation> find(HCONV hconv) const;
    void remove(HCONV hconv);

private:
    HandleTable<DdeConversation> m_table;
};

// Starts the thread that reads the partner's messages and hands each to the port as a task;
// when the socket closes it hands over the end.
bool StartConversationReader(const std::shared_ptr<DdeConversation>& conversation, ChannelSocket socket,
                             const std::shared_ptr<ThreadPort>& port);

// Reads on the calling thread until the socket closes (the server end's connection thread).
void RunConversationReader(const std::shared_ptr<DdeConversation>& conversation, ChannelSocket& socket,
                           const std::shared_ptr<ThreadPort>& port);

// Tasks run on the owning thread (DdeTraffic.cpp).
void HandleConversationMessage(const std::shared_ptr<DdeConversation>& conversation, ChannelMessage& message);
void HandleConversationClosed(const std::shared_ptr<DdeConversation>& conversation);

} // namespace win::ipc
