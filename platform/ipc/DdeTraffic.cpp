/*
 * Brings DDE traffic that arrives over channels between programs to the instances it concerns. The
 * two handlers run on channel threads and never call an instance's callback themselves: they post
 * a task to the instance's port, and the task calls it on the owning thread. A connection request
 * that is accepted becomes a conversation, whose later messages and closing go through
 * HandleConversationMessage and HandleConversationClosed. There the server side answers
 * transactions through the callback, while the client side fills in fields that a waiting
 * DdeConnect or DdeClientTransaction polls.
 */
#include "platform/ipc/DdeTraffic.h"

#include "platform/base/Clock.h"
#include "platform/base/Kernel.h"
#include "platform/base/StrCase.h"
#include "platform/ipc/DdeConversation.h"
#include "platform/ipc/DdeDataTable.h"
#include "platform/ipc/DdeInstance.h"
#include "platform/ipc/DdeStringTable.h"
#include "platform/ipc/IpcHost.h"
#include "platform/ipc/PeerScan.h"
#include "platform/ipc/Rendezvous.h"
#include "platform/ipc/ThreadPort.h"

#include <unistd.h>

#include <mutex>

namespace win::ipc {
namespace {

// How long a connection waits for the instance's thread to answer XTYP_CONNECT.
constexpr DWORD kConnectAnswerMs = 5000;
constexpr uint64_t kNoticeWriteMs = 5000;

// Held by shared_ptr in both the channel thread and the posted task, so a task that runs after the
// channel thread has moved on still finds a valid object.
struct ConnectRequest
{
    // Pending changes once, under the mutex, to Taken by the instance's thread or to Cancelled by
    // the channel thread. Whoever comes first decides whether the callback runs.
    enum class State
    {
        Pending,
        Taken,
        Cancelled,
    };

    std::string service;
    std::string topic;
    // An owned duplicate of the socket's descriptor, or -1 once the conversation has taken it
    // over.
    int writeFd = -1;
    std::mutex mutex;
    State state = State::Pending;
    // Written before done is set and read after waiting for it, so this field and conversation
    // need no lock.
    bool accepted = false;
    std::shared_ptr<DdeConversation> conversation;
    HANDLE done = CreateEvent(TRUE, FALSE);

    ~ConnectRequest()
    {
        if (writeFd >= 0)
            ::close(writeFd);
        CloseHandle(done);
    }
};

ChannelMessage connected(bool accepted)
{
    ChannelMessage m;
    m.kind = MessageKind::DdeConnected;
    m.flag = accepted;
    return m;
}

// Owning thread: the instance's callback decides.
void serveConnect(const std::shared_ptr<DdeInstance>& instance,
                  const std::shared_ptr<ConnectRequest>& request)
{
    {
        // A request cancelled after the timeout must not reach the callback, because the channel
        // thread may already be offering the connection to the next instance.
        std::lock_guard lock(request->mutex);
        if (request->state != ConnectRequest::State::Pending)
            return;
        request->state = ConnectRequest::State::Taken;
    }
    // Once the state is Taken the channel thread may wait without limit, so each path from here on
    // has to call finish.
    auto finish = [&](bool accepted) {
        request->accepted = accepted;
        SetEvent(request->done);
    };
    // The instance may have been uninitialized while the task was queued.
    if (!instance->alive) {
        finish(false);
        return;
    }
    ScopedHsz topic(request->topic);
    ScopedHsz service(request->service);
    if (!instance->call(XTYP_CONNECT, 0, nullptr, topic.get(), service.get(), nullptr)) {
        finish(false);
        return;
    }
    auto conversation = std::make_shared<DdeConversation>();
    conversation->server = true;
    conversation->instance = instance;
    conversation->service = request->service;
    conversation->topic = request->topic;
    conversation->state = DdeConversation::State::Connected;
    conversation->writeFd = request->writeFd;
    // Ownership has passed to the conversation; without this the request's destructor would close
    // the descriptor under it.
    request->writeFd = -1;
    conversation->handle = DdeConversations::Get().add(conversation);
    // The client learns of the acceptance here, before the channel thread does. If the answer
    // can't be sent, the table entry is taken back and the request counts as refused.
    if (!conversation->handle || !conversation->send(connected(true))) {
        DdeConversations::Get().remove(conversation->handle);
        finish(false);
        return;
    }
    instance->conversations.push_back(conversation);
    request->conversation = conversation;
    // Set before the confirm callback, so the channel thread starts reading the conversation
    // without waiting for that callback to return.
    finish(true);
    instance->call(XTYP_CONNECT_CONFIRM, 0, conversation->handle, topic.get(), service.get(), nullptr);
}

// Channel thread: offers the conversation to each instance that registered the service until
// one accepts; the thread then reads the conversation until it ends.
void onDdeConnect(ChannelSocket& socket, ChannelMessage& first)
{
    for (const auto& instance : DdeInstances::Get().offering(first.name)) {
        auto request = std::make_shared<ConnectRequest>();
        request->service = first.name;
        request->topic = first.other;
        request->writeFd = ::dup(socket.fd());
        // Without a descriptor or an event no further instance is tried, and the client gets the
        // refusal below.
        if (request->writeFd < 0 || !request->done)
            break;
        if (!instance->port->post([instance, request] { serveConnect(instance, request); }))
            continue;
        if (WaitForSingleObject(request->done, kConnectAnswerMs) != WAIT_OBJECT_0) {
            // The timeout alone doesn't settle the matter. If the callback started at 4900 ms and
            // needs 300 ms, the state is Taken at 5000 ms, and the answer is awaited instead of
            // offering the same connection twice.
            std::unique_lock lock(request->mutex);
            if (request->state == ConnectRequest::State::Pending) {
                request->state = ConnectRequest::State::Cancelled;
                continue;
            }
            lock.unlock();
            WaitForSingleObject(request->done, INFINITE);
        }
        if (request->accepted) {
            RunConversationReader(request->conversation, socket, instance->port);
            return;
        }
    }
    // One refusal for the whole program, after the last instance: the client stops waiting at the
    // first answer, so a refusal per instance would hide a later acceptance.
    socket.writeMessage(connected(false), clock::NowMs() + kNoticeWriteMs);
}

// The answer comes once the notice waits in every instance's port, so notices from one
// program reach each instance in the order they were given.
void onNameNotice(ChannelSocket& socket, ChannelMessage& notice)
{
    UINT type = notice.flag ? XTYP_REGISTER : XTYP_UNREGISTER;
    std::string service = notice.name;
    std::string instanceName = notice.other;
    for (const auto& instance : DdeInstances::Get().all()) {
        if (!instance->alive)
            continue;
        // The strings are captured by value because the task can run after this handler has
        // returned.
        instance->port->post([instance, type, service, instanceName] {
            // Checked again because the instance can end between the posting and the running of
            // the task.
            if (!instance->alive)
                return;
            ScopedHsz a(service);
            ScopedHsz b(instanceName);
            instance->call(type, 0, nullptr, a.get(), b.get(), nullptr);
        });
    }
    ChannelMessage queued;
    queued.kind = MessageKind::Status;
    socket.writeMessage(queued, clock::NowMs() + kNoticeWriteMs);
}

// The id is the request's own, by which the client matches the answer to its pending transaction.
ChannelMessage result(uint32_t id, uint32_t flags)
{
    ChannelMessage m;
    m.kind = MessageKind::DdeResult;
    m.id = id;
    m.flags = flags;
    return m;
}

UINT baseType(UINT type)
{
    // Comparing under XTYP_MASK recognizes an advise start whatever flags were added, so
    // XTYP_ADVSTART | XTYPF_NODATA comes out as plain XTYP_ADVSTART and matches its case label.
    // Other types pass unchanged.
    if ((type & XTYP_MASK) == (XTYP_ADVSTART & XTYP_MASK))
        return type & ~(XTYPF_NODATA | XTYPF_ACKREQ);
    return type;
}

// Runs the callback for one client transaction and answers with one DdeResult. The flags start at
// 0, so a refused or unknown transaction is still answered and the client needn't wait for its
// timeout.
void serveTransaction(const std::shared_ptr<DdeInstance>& instance,
                      const std::shared_ptr<DdeConversation>& conversation, ChannelMessage& message)
{
    UINT type = baseType(message.type);
    ScopedHsz topic(conversation->topic);
    ScopedHsz item(message.name);
    HCONV hconv = conversation->handle;
    ChannelMessage answer = result(message.id, 0);
    switch (type) {
    case XTYP_REQUEST: {
        HDDEDATA h = instance->call(XTYP_REQUEST, message.format, hconv, topic.get(), item.get(), nullptr);
        if (auto data = DdeDataTable::Get().find(h)) {
            answer.flags = DDE_FACK;
            // The block's last byte is not part of the data sent: a block of 6 bytes yields 5.
            answer.data.emplace(data->block.begin(), data->block.end() - 1);
            // Data the application owns stays in the table for reuse; other handles end here, once
            // their bytes are copied.
            if (!data->appOwned)
                DdeDataTable::Get().free(h);
        }
        break;
    }
    case XTYP_POKE:
    case XTYP_EXECUTE: {
        // The bytes are the callback's only while it runs.
        static const std::vector<uint8_t> none;
        HDDEDATA h =
            DdeDataTable::Get().create(instance->id, message.data ? *message.data : none, message.format);
        HDDEDATA r = instance->call(type, message.format, hconv, topic.get(),
                                    type == XTYP_POKE ? item.get() : nullptr, h);
        DdeDataTable::Get().free(h);
        // The callback returns status bits in the handle's place, so the value is masked and not
        // looked up in the data table.
        answer.flags = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(r)) & (DDE_FACK | DDE_FBUSY);
        break;
    }
    case XTYP_ADVSTART:
        if (instance->call(XTYP_ADVSTART, message.format, hconv, topic.get(), item.get(), nullptr)) {
            // The no-data choice is read from message.type, since baseType has removed that flag
            // from type.
            DdeConversation::Link link{message.name, message.format, (message.type & XTYPF_NODATA) != 0};
            // A repeated advise start replaces the old link, so one change isn't sent twice:
            // "Price" and then "PRICE" in the same format leave one link, with the newer no-data
            // setting.
            std::erase_if(conversation->links, [&](const DdeConversation::Link& l) {
                return l.format == link.format && EqualsNoCase(l.item, link.item);
            });
            conversation->links.push_back(link);
            answer.flags = DDE_FACK;
        }
        break;
    case XTYP_ADVSTOP: {
        size_t removed = std::erase_if(conversation->links, [&](const DdeConversation::Link& l) {
            return l.format == message.format && EqualsNoCase(l.item, message.name);
        });
        // The callback hears of a stop only if a link existed; otherwise the flags stay 0.
        if (removed) {
            instance->call(XTYP_ADVSTOP, message.format, hconv, topic.get(), item.get(), nullptr);
            answer.flags = DDE_FACK;
        }
        break;
    }
    default:
        break;
    }
    // The callback may have ended the conversation.
    if (conversation->state == DdeConversation::State::Connected)
        conversation->send(answer);
}

void deliverAdvise(const std::shared_ptr<DdeInstance>& instance,
                   const std::shared_ptr<DdeConversation>& conversation, const ChannelMessage& message)
{
    ScopedHsz topic(conversation->topic);
    ScopedHsz item(message.name);
    HDDEDATA h = nullptr;
    // A link without data sends just the item and format, and the callback then gets a null
    // handle.
    if (message.data)
        h = DdeDataTable::Get().create(instance->id, *message.data, message.format);
    instance->call(XTYP_ADVDATA, message.format, conversation->handle, topic.get(), item.get(), h);
    DdeDataTable::Get().free(h);
}

} // namespace

void HandleConversationMessage(const std::shared_ptr<DdeConversation>& conversation, ChannelMessage& message)
{
    auto instance = conversation->instance.lock();
    if (!instance || !instance->alive || conversation->state == DdeConversation::State::Closed)
        return;
    if (conversation->server) {
        if (message.kind == MessageKind::DdeTransaction &&
            conversation->state == DdeConversation::State::Connected)
            serveTransaction(instance, conversation, message);
        return;
    }
    switch (message.kind) {
    case MessageKind::DdeConnected:
        // connectVia polls these two fields; an answer outside the connecting phase has no effect.
        if (conversation->state == DdeConversation::State::Connecting) {
            conversation->connectAnswered = true;
            conversation->accepted = message.flag;
        }
        break;
    case MessageKind::DdeResult:
        // pendingId is 0 when nothing is awaited. If transaction 7 timed out and 8 is pending, a
        // late result 7 is dropped here, and a second result 8 doesn't replace the first.
        if (message.id != 0 && message.id == conversation->pendingId && !conversation->reply)
            conversation->reply = std::move(message);
        break;
    case MessageKind::DdeAdvise:
        if (conversation->state == DdeConversation::State::Connected)
            deliverAdvise(instance, conversation, message);
        break;
    default:
        break;
    }
}

void HandleConversationClosed(const std::shared_ptr<DdeConversation>& conversation)
{
    if (conversation->state == DdeConversation::State::Closed)
        return; // ended by this side
    // Read before closeLocally, because the steps below depend on the state the conversation had
    // until now.
    bool wasConnected = conversation->state == DdeConversation::State::Connected;
    conversation->closeLocally();
    if (!wasConnected)
        return; // a connection attempt: DdeConnect sees it closed
    HCONV hconv = conversation->handle;
    if (auto instance = conversation->instance.lock()) {
        instance->forget(conversation.get());
        if (instance->alive)
            instance->call(XTYP_DISCONNECT, 0, hconv, nullptr, nullptr, nullptr);
    }
    // Removed last, so the callback can still use the handle it was given while it handles
    // XTYP_DISCONNECT.
    DdeConversations::Get().remove(hconv);
}

void SetDdeChannelHandlers()
{
    static std::once_flag once;
    std::call_once(once, [] {
        IpcHost& host = IpcHost::Get();
        host.setHandler(MessageKind::DdeConnect, onDdeConnect);
        host.setHandler(MessageKind::NameNotice, onNameNotice);
    });
}

void BroadcastNameNotice(bool registered, const std::string& service, const std::string& instanceName)
{
    RendezvousCheck check = Rendezvous::Prepare();
    if (!check.ok)
        return;
    ChannelMessage notice;
    notice.kind = MessageKind::NameNotice;
    notice.flag = registered;
    notice.name = service;
    notice.other = instanceName;
    VisitPeers(check.folder, true, [&](DWORD, ChannelSocket& s) {
        ChannelMessage queued;
        // Waiting for the reply before going on keeps successive notices in order. The outcome is
        // ignored and false continues the visit, so one failing program doesn't keep the notice
        // from the rest.
        Exchange(s, notice, queued, kNoticeWriteMs);
        return false;
    });
}

} // namespace win::ipc
