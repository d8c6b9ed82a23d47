// The DDE management library's calls.

#include "platform/base/Clock.h"
#include "platform/base/StrCase.h"
#include "platform/ipc/DdeConversation.h"
#include "platform/ipc/DdeDataTable.h"
#include "platform/ipc/DdeInstance.h"
#include "platform/ipc/DdeStringTable.h"
#include "platform/ipc/DdeTraffic.h"
#include "platform/ipc/DispatchingWait.h"
#include "platform/ipc/Ipc.h"
#include "platform/ipc/IpcHost.h"
#include "platform/ipc/PeerScan.h"
#include "platform/ipc/Rendezvous.h"
#include "platform/ipc/ThreadPort.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace win {
namespace {

using ipc::DdeConversation;
using ipc::DdeConversations;
using ipc::DdeDataTable;
using ipc::DdeInstance;
using ipc::DdeInstances;
using ipc::DdeStringTable;

// How long DdeConnect waits for each program's answer.
constexpr uint64_t kConnectMs = 5000;
// Recognized just to be refused: DdeClientTransaction answers it with DMLERR_INVALIDPARAMETER.
constexpr DWORD TIMEOUT_ASYNC = 0xFFFFFFFF;

// A synchronous transaction waits on this thread now.
thread_local bool t_inTransaction = false;

// The gate for calls that belong to the instance's thread. An unknown or ended instance gives null
// with no error recorded, while a call from another thread also sets DMLERR_DLL_USAGE.
std::shared_ptr<DdeInstance> ownInstance(DWORD idInst)
{
    auto instance = DdeInstances::Get().find(idInst);
    if (!instance || !instance->alive)
        return nullptr;
    if (!instance->ownedByCaller()) {
        instance->lastError = DMLERR_DLL_USAGE;
        return nullptr;
    }
    return instance;
}

// A null handle and an unknown one both give an empty string, so a caller that must tell them
// apart has to test the handle too.
std::string textOf(HSZ hsz)
{
    return hsz ? DdeStringTable::Get().text(hsz).value_or(std::string()) : std::string();
}

// The conversation of a handle, on its owning thread.
std::shared_ptr<DdeConversation> ownConversation(HCONV hConv, std::shared_ptr<DdeInstance>& instance)
{
    auto conversation = DdeConversations::Get().find(hConv);
    if (!conversation)
        return nullptr;
    // The instance is handed back as well, so that callers can record errors on it; it may be set
    // even when the result is null.
    instance = conversation->instance.lock();
    if (!instance || !instance->alive)
        return nullptr;
    if (!instance->ownedByCaller()) {
        instance->lastError = DMLERR_DLL_USAGE;
        return nullptr;
    }
    return conversation;
}

// Ends a conversation from this side, without an XTYP_DISCONNECT to the own callback. The
// parameter c must not refer to an element of the instance's own list, because forget takes the
// conversation out of that list while c is still needed.
void endConversation(const std::shared_ptr<DdeInstance>& instance, const std::shared_ptr<DdeConversation>& c)
{
    c->closeLocally();
    instance->forget(c.get());
    DdeConversations::Get().remove(c->handle);
}

UINT timeoutError(UINT type)
{
    // Flags are removed first, so an advise start with XTYPF_NODATA still maps to
    // DMLERR_ADVACKTIMEOUT.
    switch (type & ~(XTYPF_NODATA | XTYPF_ACKREQ)) {
    case XTYP_REQUEST:
        return DMLERR_DATAACKTIMEOUT;
    case XTYP_POKE:
        return DMLERR_POKEACKTIMEOUT;
    case XTYP_EXECUTE:
        return DMLERR_EXECACKTIMEOUT;
    case XTYP_ADVSTART:
        return DMLERR_ADVACKTIMEOUT;
    case XTYP_ADVSTOP:
        return DMLERR_UNADVACKTIMEOUT;
    default:
        return DMLERR_NOTPROCESSED;
    }
}

// Tries one program: a connection, the request, and the answer while this thread dispatches
// (the server may be this very thread).
HCONV connectVia(const std::shared_ptr<DdeInstance>& instance, ipc::ChannelSocket& socket,
                 const std::string& service, const std::string& topic)
{
    auto conversation = std::make_shared<DdeConversation>();
    conversation->instance = instance;
    conversation->service = service;
    conversation->topic = topic;
    // The conversation writes through its own descriptor, since the socket itself moves to the
    // reader below.
    conversation->writeFd = ::dup(socket.fd());
    if (conversation->writeFd < 0)
        return nullptr;
    ipc::ChannelMessage request;
    request.kind = ipc::MessageKind::DdeConnect;
    request.name = service;
    request.other = topic;
    if (!conversation->send(request))
        return nullptr;
    if (!ipc::StartConversationReader(conversation, std::move(socket), instance->port)) {
        conversation->closeLocally();
        return nullptr;
    }
    // Answers arrive as tasks on this thread's port, so the thread has to keep dispatching; a
    // plain blocking wait would never see them, nor let a server on this same thread accept.
    ipc::WaitDispatching(
        [&] {
            return conversation->connectAnswered || conversation->state == DdeConversation::State::Closed;
        },
        clock::NowMs() + kConnectMs);
    // Callbacks dispatched during the wait may have uninitialized the instance, and the peer may
    // have closed after accepting, so an acceptance alone isn't enough.
    if (!conversation->connectAnswered || !conversation->accepted ||
        conversation->state != DdeConversation::State::Connecting || !instance->alive) {
        conversation->closeLocally();
        return nullptr;
    }
    conversation->handle = DdeConversations::Get().add(conversation);
    if (!conversation->handle) {
        conversation->closeLocally();
        return nullptr;
    }
    // Set only once the handle exists: HandleConversationClosed treats a conversation that isn't
    // connected as a mere attempt and sends no XTYP_DISCONNECT for it.
    conversation->state = DdeConversation::State::Connected;
    instance->conversations.push_back(conversation);
    return conversation->handle;
}

} // namespace

UINT DdeInitialize(DWORD* pidInst, PFNCALLBACK pfnCallback, DWORD afCmd, DWORD)
{
    if (!pidInst || !pfnCallback)
        return DMLERR_INVALIDPARAMETER;
    // A nonzero id names an existing instance. Its flags are replaced, while its callback and port
    // stay as they were.
    if (*pidInst != 0) {
        auto instance = ownInstance(*pidInst);
        if (!instance)
            return DMLERR_INVALIDPARAMETER;
        instance->afCmd = afCmd;
        return DMLERR_NO_ERROR;
    }
    // The handlers are set before listening starts, so a request that arrives at once finds them.
    ipc::SetDdeChannelHandlers();
    if (!ipc::IpcHost::Get().ensureListening())
        return DMLERR_SYS_ERROR;
    // The calling thread's port is where callbacks for incoming traffic will run, so this thread
    // has to dispatch messages.
    auto port = ipc::ThreadPort::ForCurrentThread();
    if (!port)
        return DMLERR_SYS_ERROR;
    *pidInst = DdeInstances::Get().create(pfnCallback, afCmd, std::move(port))->id;
    return DMLERR_NO_ERROR;
}

BOOL DdeUninitialize(DWORD idInst)
{
    auto instance = ownInstance(idInst);
    if (!instance)
        return FALSE;
    // Cleared first, so that tasks already queued in the port return without calling the callback,
    // and calls that go through ownInstance fail from now on.
    instance->alive = false;
    // A copy, because endConversation removes entries from the instance's list during the loop.
    std::vector<std::shared_ptr<DdeConversation>> conversations = instance->conversations;
    for (const auto& c : conversations)
        endConversation(instance, c);
    // This instance is no longer alive and skips these notices, but other instances in the same
    // program still get them.
    for (const std::string& name : DdeInstances::Get().removeServices(idInst, {}))
        ipc::BroadcastNameNotice(false, name, instance->instanceName(name));
    DdeInstances::Get().remove(idInst);
    DdeDataTable::Get().freeInstance(idInst);
    return TRUE;
}

UINT DdeGetLastError(DWORD idInst)
{
    auto instance = DdeInstances::Get().find(idInst);
    if (!instance)
        return DMLERR_INVALIDPARAMETER;
    // Reading and clearing are one step, so a second call returns DMLERR_NO_ERROR unless something
    // failed in between.
    return instance->lastError.exchange(DMLERR_NO_ERROR);
}

// The id is needed to report errors; the string table itself receives only the text, so the handle
// isn't bound to the instance.
HSZ DdeCreateStringHandle(DWORD idInst, LPCSTR psz, int)
{
    auto instance = DdeInstances::Get().find(idInst);
    if (!instance)
        return nullptr;
    HSZ hsz = psz ? DdeStringTable::Get().create(psz) : nullptr;
    if (!hsz)
        instance->lastError = DMLERR_INVALIDPARAMETER;
    return hsz;
}

BOOL DdeFreeStringHandle(DWORD idInst, HSZ hsz)
{
    // The instance only has to exist. The string table is shared, so the id isn't compared with
    // the one the handle was created under.
    if (!DdeInstances::Get().find(idInst))
        return FALSE;
    return DdeStringTable::Get().free(hsz) ? TRUE : FALSE;
}

BOOL DdeKeepStringHandle(DWORD idInst, HSZ hsz)
{
    if (!DdeInstances::Get().find(idInst))
        return FALSE;
    return DdeStringTable::Get().keep(hsz) ? TRUE : FALSE;
}

DWORD DdeQueryString(DWORD idInst, HSZ hsz, LPSTR psz, DWORD cchMax, int)
{
    if (!DdeInstances::Get().find(idInst))
        return 0;
    std::optional<std::string> text = DdeStringTable::Get().text(hsz);
    if (!text)
        return 0;
    // Without a buffer the call returns the length, not counting the terminator.
    if (!psz)
        return static_cast<DWORD>(text->size());
    // Also keeps cchMax - 1 below from wrapping round to a huge count.
    if (cchMax == 0)
        return 0;
    // One place is kept for the terminator: "Hello" with cchMax 4 is stored as "Hel" and returns
    // 3.
    size_t n = std::min<size_t>(text->size(), cchMax - 1);
    std::memcpy(psz, text->data(), n);
    psz[n] = '\0';
    return static_cast<DWORD>(n);
}

// Orders handles by their text without regard to case, with a null handle before any other. Two
// different handles that are both unknown compare as equal, since both read as empty text.
int DdeCmpStringHandles(HSZ hsz1, HSZ hsz2)
{
    if (hsz1 == hsz2)
        return 0;
    if (!hsz1)
        return -1;
    if (!hsz2)
        return 1;
    int c = CompareNoCase(textOf(hsz1), textOf(hsz2));
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

HDDEDATA DdeNameService(DWORD idInst, HSZ hsz1, HSZ, UINT afCmd)
{
    auto instance = ownInstance(idInst);
    if (!instance)
        return nullptr;
    std::string name = textOf(hsz1);
    // A handle without text is an error, whereas a null handle passes with an empty name, which
    // unregistering accepts and registering refuses.
    if (hsz1 && name.empty()) {
        instance->lastError = DMLERR_INVALIDPARAMETER;
        return nullptr;
    }
    if (afCmd & DNS_REGISTER) {
        if (name.empty() || (afCmd & DNS_UNREGISTER)) {
            instance->lastError = DMLERR_INVALIDPARAMETER;
            return nullptr;
        }
        // Listening comes before the notice, so a client that reacts to the notice by connecting
        // can reach this program.
        if (!ipc::IpcHost::Get().ensureListening()) {
            instance->lastError = DMLERR_SYS_ERROR;
            return nullptr;
        }
        // A name that wasn't added causes no notice, yet the call still succeeds.
        if (DdeInstances::Get().addService(idInst, name))
            ipc::BroadcastNameNotice(true, name, instance->instanceName(name));
    } else if (afCmd & DNS_UNREGISTER) {
        for (const std::string& removed : DdeInstances::Get().removeServices(idInst, name))
            ipc::BroadcastNameNotice(false, removed, instance->instanceName(removed));
    } else if (!(afCmd & (DNS_FILTERON | DNS_FILTEROFF))) {
        instance->lastError = DMLERR_INVALIDPARAMETER;
        return nullptr;
    }
    // A nonzero mark of success, not a handle from the data table.
    return reinterpret_cast<HDDEDATA>(uintptr_t(1));
}

HCONV DdeConnect(DWORD idInst, HSZ hszService, HSZ hszTopic, PCONVCONTEXT)
{
    auto instance = ownInstance(idInst);
    if (!instance)
        return nullptr;
    std::string service = textOf(hszService);
    std::string topic = textOf(hszTopic);
    if (service.empty() || topic.empty()) {
        instance->lastError = DMLERR_INVALIDPARAMETER;
        return nullptr;
    }
    // Listening again if the rendezvous folder moved, so that this program's services are found.
    if (!ipc::IpcHost::Get().ensureListening()) {
        instance->lastError = DMLERR_SYS_ERROR;
        return nullptr;
    }
    HCONV result = nullptr;
    // Programs are tried one after another until one accepts or a callback ends the instance. Each
    // attempt can wait kConnectMs, so three silent programs can hold the call for about 15
    // seconds.
    ipc::VisitPeers(ipc::Rendezvous::Folder(), true, [&](DWORD, ipc::ChannelSocket& socket) {
        result = connectVia(instance, socket, service, topic);
        return result != nullptr || !instance->alive;
    });
    if (!result)
        instance->lastError = DMLERR_NO_CONV_ESTABLISHED;
    return result;
}

BOOL DdeDisconnect(HCONV hConv)
{
    std::shared_ptr<DdeInstance> instance;
    auto conversation = ownConversation(hConv, instance);
    if (!conversation)
        return FALSE;
    endConversation(instance, conversation);
    return TRUE;
}

HDDEDATA DdeClientTransaction(LPBYTE pData, DWORD cbData, HCONV hConv, HSZ hszItem, UINT wFmt, UINT wType,
                              DWORD dwTimeout, DWORD* pdwResult)
{
    // Cleared before the checks, so the caller reads 0 after each failure that brings no reply.
    if (pdwResult)
        *pdwResult = 0;
    std::shared_ptr<DdeInstance> instance;
    auto conversation = ownConversation(hConv, instance);
    if (!conversation)
        return nullptr;
    if (conversation->server || conversation->state != DdeConversation::State::Connected) {
        instance->lastError = DMLERR_NO_CONV_ESTABLISHED;
        return nullptr;
    }
    // The mark belongs to the thread, not the conversation: a callback dispatched during the wait
    // can't start a second transaction, even on another conversation.
    if (t_inTransaction) {
        instance->lastError = DMLERR_REENTRANCY;
        return nullptr;
    }
    // The bare type steers this function, while wType is sent with its flags so that the server
    // can see XTYPF_NODATA.
    UINT base =
        (wType & XTYP_MASK) == (XTYP_ADVSTART & XTYP_MASK) ? wType & ~(XTYPF_NODATA | XTYPF_ACKREQ) : wType;
    bool known = base == XTYP_REQUEST || base == XTYP_POKE || base == XTYP_EXECUTE || base == XTYP_ADVSTART ||
                 base == XTYP_ADVSTOP;
    bool carriesData = base == XTYP_POKE || base == XTYP_EXECUTE;
    std::string item = textOf(hszItem);
    // An execute needs no item, and a null pData is accepted when cbData is 0.
    if (!known || dwTimeout == TIMEOUT_ASYNC || (base != XTYP_EXECUTE && item.empty()) ||
        (carriesData && (cbData > kMaxDdeDataBytes || (cbData && !pData)))) {
        instance->lastError = DMLERR_INVALIDPARAMETER;
        return nullptr;
    }

    static std::atomic<uint32_t> s_nextId{0};
    uint32_t id = ++s_nextId;
    // 0 means that no transaction is pending, so it is skipped: after 4294967295 the counter wraps
    // to 0 and the next id is 1.
    if (id == 0)
        id = ++s_nextId;
    ipc::ChannelMessage request;
    request.kind = ipc::MessageKind::DdeTransaction;
    request.id = id;
    request.type = wType;
    request.format = wFmt;
    request.name = base == XTYP_EXECUTE ? std::string() : item;
    if (carriesData)
        request.data.emplace(pData, pData + cbData);
    // Set before sending, so the answer finds its id; an old reply is cleared because the handler
    // keeps the first one it finds.
    conversation->pendingId = id;
    conversation->reply.reset();
    if (!conversation->send(request)) {
        conversation->pendingId = 0;
        instance->lastError = DMLERR_POSTMSG_FAILED;
        return nullptr;
    }
    t_inTransaction = true;
    ipc::WaitDispatching(
        [&] {
            return conversation->reply.has_value() ||
                   conversation->state != DdeConversation::State::Connected;
        },
        clock::NowMs() + dwTimeout);
    t_inTransaction = false;
    // From here on a late answer to this transaction matches nothing and is dropped.
    conversation->pendingId = 0;
    std::optional<ipc::ChannelMessage> reply = std::move(conversation->reply);
    // A moved-from optional still counts as holding a value, so it must be emptied explicitly.
    conversation->reply.reset();
    if (!reply) {
        // Still connected means the time ran out; otherwise the conversation ended during the
        // wait.
        instance->lastError = conversation->state == DdeConversation::State::Connected
                                  ? timeoutError(wType)
                                  : DMLERR_NO_CONV_ESTABLISHED;
        return nullptr;
    }
    if (pdwResult)
        *pdwResult = reply->flags;
    if (base == XTYP_REQUEST) {
        HDDEDATA h = nullptr;
        // The presence of data decides, not its length, so an empty answer is passed on for a
        // handle like any other.
        if (reply->data)
            h = DdeDataTable::Get().create(instance->id, *reply->data, wFmt);
        if (!h)
            instance->lastError = reply->data ? DMLERR_MEMORY_ERROR : DMLERR_NOTPROCESSED;
        return h;
    }
    if (!(reply->flags & DDE_FACK)) {
        // Flags of DDE_FBUSY alone give DMLERR_BUSY; flags of 0 give DMLERR_NOTPROCESSED.
        instance->lastError = (reply->flags & DDE_FBUSY) ? DMLERR_BUSY : DMLERR_NOTPROCESSED;
        return nullptr;
    }
    return reinterpret_cast<HDDEDATA>(uintptr_t(1));
}

BOOL DdePostAdvise(DWORD idInst, HSZ hszTopic, HSZ hszItem)
{
    auto instance = ownInstance(idInst);
    if (!instance)
        return FALSE;
    std::string topic = textOf(hszTopic);
    std::string item = textOf(hszItem);
    // Shares the conversation and copies the link, because the callbacks below may change the
    // instance's list and the links while the loop runs.
    struct Target
    {
        std::shared_ptr<DdeConversation> conversation;
        DdeConversation::Link link;
    };
    std::vector<Target> targets;
    for (const auto& c : instance->conversations) {
        if (!c->server || c->state != DdeConversation::State::Connected)
            continue;
        // A null topic or item handle matches everything, so the handles are tested and not their
        // text.
        if (hszTopic && !EqualsNoCase(c->topic, topic))
            continue;
        for (const auto& link : c->links)
            if (!hszItem || EqualsNoCase(link.item, item))
                targets.push_back({c, link});
    }
    size_t remaining = targets.size();
    for (const Target& t : targets) {
        // Tells the callback how many targets follow: three targets give 2, 1 and 0. Targets
        // skipped below are counted as well.
        --remaining;
        // The callback for an earlier target may have ended this conversation.
        if (t.conversation->state != DdeConversation::State::Connected)
            continue;
        ipc::ChannelMessage advise;
        advise.kind = ipc::MessageKind::DdeAdvise;
        advise.name = t.link.item;
        advise.format = t.link.format;
        if (!t.link.noData) {
            ipc::ScopedHsz topicHsz(t.conversation->topic);
            ipc::ScopedHsz itemHsz(t.link.item);
            HDDEDATA h = instance->call(XTYP_ADVREQ, t.link.format, t.conversation->handle, topicHsz.get(),
                                        itemHsz.get(), nullptr, remaining);
            auto data = DdeDataTable::Get().find(h);
            // If the callback supplies no data, nothing is sent for this link and the others go
            // on.
            if (!data)
                continue;
            advise.data.emplace(data->block.begin(), data->block.end() - 1);
            if (!data->appOwned)
                DdeDataTable::Get().free(h);
        }
        // Checked again because the XTYP_ADVREQ callback itself may have disconnected.
        if (t.conversation->state == DdeConversation::State::Connected)
            t.conversation->send(advise);
    }
    return TRUE;
}

HDDEDATA DdeCreateDataHandle(DWORD idInst, LPBYTE pSrc, DWORD cb, DWORD cbOff, HSZ, UINT wFmt, UINT afCmd)
{
    auto instance = DdeInstances::Get().find(idInst);
    if (!instance)
        return nullptr;
    HDDEDATA h = DdeDataTable::Get().create(idInst, pSrc, cb, cbOff, wFmt, (afCmd & HDATA_APPOWNED) != 0);
    if (!h)
        instance->lastError = DMLERR_MEMORY_ERROR;
    return h;
}

LPBYTE DdeAccessData(HDDEDATA hData, DWORD* pcbDataSize)
{
    auto data = DdeDataTable::Get().find(hData);
    if (!data)
        return nullptr;
    if (pcbDataSize)
        *pcbDataSize = data->size();
    // A pointer straight into the stored block, so it must not be used after the handle is freed.
    return data->block.data();
}

BOOL DdeUnaccessData(HDDEDATA hData)
{
    // Access takes no lock or count, so there is nothing to undo and only the handle is checked.
    return DdeDataTable::Get().find(hData) ? TRUE : FALSE;
}

DWORD DdeGetData(HDDEDATA hData, LPBYTE pDst, DWORD cbMax, DWORD cbOff)
{
    auto data = DdeDataTable::Get().find(hData);
    // An offset equal to the size is allowed and leaves 0 bytes; a larger one would make the
    // subtraction below wrap.
    if (!data || cbOff > data->size())
        return 0;
    DWORD available = data->size() - cbOff;
    if (!pDst)
        return available;
    // With 100 bytes stored, offset 90 and cbMax 50 copy 10 bytes.
    DWORD n = std::min(available, cbMax);
    std::memcpy(pDst, data->block.data() + cbOff, n);
    return n;
}

BOOL DdeFreeDataHandle(HDDEDATA hData)
{
    return DdeDataTable::Get().free(hData) ? TRUE : FALSE;
}

} // namespace win
