// The callback that every instance shares, and the two transaction handlers it hands to.

#include "client/browser/dde/TmblDde.h"
#include "client/browser/dde/TmblDdeConversation.h"
#include "client/browser/dde/TmblDdeRegistry.h"

namespace {

// The callback returns a data handle by type, but for connects, advise starts and pokes the
// library reads it as a plain number or flags; this carries such a number.
win::HDDEDATA ddeWord(uintptr_t value)
{
    return reinterpret_cast<win::HDDEDATA>(value);
}

// The bytes of a data handle for the duration of use; none for a null handle.
template <class Use> int withDataBytes(win::HDDEDATA data, Use use)
{
    // If the access fails, use still runs, with null and 0. The bytes are valid only until the
    // unaccess, so use must copy whatever it keeps.
    win::DWORD length = 0;
    const uint8_t* bytes = data ? win::DdeAccessData(data, &length) : nullptr;
    const int result = use(bytes, bytes ? uint32_t(length) : 0u);
    if (data)
        win::DdeUnaccessData(data);
    return result;
}

// The service name of a connection, read through any instance of this thread.
TmblString connectionService(win::HSZ hsz)
{
    // The name has to be read before its instance is known, yet DdeQueryString needs an instance
    // id, so the first registered instance lends its own. With none registered the name is empty.
    std::vector<TmblDde*> instances = TmblDdeRegistry::get().instances();
    return instances.empty() ? TmblString() : instances.front()->queryString(hsz);
}

} // namespace

// Finds the instance a transaction belongs to and returns its handler's answer, or null when there
// is no instance or no answer. Registrations name no conversation, so every registered instance
// hears of them, whatever its kind.
win::HDDEDATA TmblDde::callback(win::UINT type, win::UINT format, win::HCONV conversation, win::HSZ hsz1,
                                win::HSZ hsz2, win::HDDEDATA data, win::ULONG_PTR, win::ULONG_PTR)
{
    type &= 0xFFFF;
    TmblDdeRegistry& registry = TmblDdeRegistry::get();
    if (type == win::XTYP_REGISTER || type == win::XTYP_UNREGISTER) {
        for (TmblDde* instance : registry.instances()) {
            // A handler's trace may have ended an instance that came later in the list.
            if (!registry.hasInstance(instance))
                continue;
            const Names names{instance->queryString(hsz1), instance->queryString(hsz2)};
            // Registrations are notices without an answer, so whatever the handler leaves here is
            // dropped.
            win::HDDEDATA ignored = nullptr;
            instance->serverTransaction(type, format, conversation, names, hsz2, data, &ignored);
        }
        return nullptr;
    }
    TmblDde* instance = nullptr;
    // A connect has no registered conversation yet, as addConversation enters the handle only at
    // the confirm; these two types therefore go by service name and the rest by conversation
    // handle.
    switch (type) {
    case win::XTYP_CONNECT:
    case win::XTYP_CONNECT_CONFIRM:
        // Service names compare without regard to ASCII case, as the library's do.
        instance = registry.findByService(connectionService(hsz2).c_str());
        break;
    case win::XTYP_ADVSTART:
    case win::XTYP_REQUEST:
    case win::XTYP_ADVREQ:
    case win::XTYP_EXECUTE:
    case win::XTYP_ADVDATA:
    case win::XTYP_POKE:
    case win::XTYP_DISCONNECT:
        instance = registry.findByConversation(conversation);
        break;
    // Other types, such as a wildcard connect, find no instance and are answered with null.
    default:
        break;
    }
    if (!instance)
        return nullptr;
    // Both handlers read the texts of the two handles first.
    const Names names{instance->queryString(hsz1), instance->queryString(hsz2)};
    win::HDDEDATA result = nullptr;
    int answered = instance->m_kind == 0
                       ? instance->serverTransaction(type, format, conversation, names, hsz2, data, &result)
                       : instance->clientTransaction(type, format, conversation, names, hsz2, data, &result);
    return answered ? result : nullptr;
}

void TmblDde::conversationConfirmed(win::HCONV conversation, const char* topic)
{
    tracef("DDE: Connect to %s", topic);
    // The conversation is made and listed first, so that connected can already find it.
    connectConfirmed(conversation, topic);
    connected(topic);
}

void TmblDde::conversationEnded(win::HCONV conversation)
{
    TmblDdeConversation* found = findConversation(conversation);
    if (!found)
        return;
    // The name is copied because the release may delete the conversation, while the trace and
    // disconnected still need its text.
    TmblString name(found->name());
    found->release();
    tracef("DDE: Disconnect with %s", name.c_str());
    disconnected(name.c_str());
}

// Serves transactions from the topic list. An answer of 0 makes the callback return null, which
// the library takes as a refused connect or advise link, a request without data, or a poke not
// processed.
int TmblDde::serverTransaction(win::UINT type, win::UINT format, win::HCONV conversation, const Names& names,
                               win::HSZ hsz2, win::HDDEDATA data, win::HDDEDATA* result)
{
    const char* topic = names.first.c_str();
    const char* item = names.second.c_str();
    switch (type) {
    case win::XTYP_CONNECT: {
        tracef("DDE: request to connection with %s", topic);
        // The callback has already matched the service name, so only the topic is left to check.
        bool known = findTopic(topic) != nullptr;
        *result = ddeWord(known ? 1 : 0);
        return known;
    }
    case win::XTYP_CONNECT_CONFIRM:
        conversationConfirmed(conversation, topic);
        return 0;
    case win::XTYP_REQUEST: {
        tracef("DDE: Request to %s|%s", topic, item);
        uint8_t* bytes = nullptr;
        uint32_t length = 0;
        if (!request(format, topic, item, &bytes, &length)) {
            // A failed request may still have left a block; deleting null does nothing.
            delete[] bytes;
            tracef("DDE: Request %s|%s failed", topic, item);
            return 0;
        }
        *result = win::DdeCreateDataHandle(m_instance, bytes, length, 0, hsz2, format, 0);
        // The library copied the bytes into the data handle, so the block can go at once. The
        // handle itself passes to the library with the callback's return.
        delete[] bytes;
        return 1;
    }
    case win::XTYP_ADVREQ: {
        tracef("DDE: Advise request to %s|%s", topic, item);
        // Unlike the block of a request, these bytes stay with the item and are not deleted; the
        // library only copies them, so the cast away from const changes nothing.
        const uint8_t* bytes = nullptr;
        uint32_t length = 0;
        if (!adviseRequest(format, topic, item, &bytes, &length)) {
            tracef("DDE: Advice request %s|%s failed", topic, item);
            return 0;
        }
        *result =
            win::DdeCreateDataHandle(m_instance, const_cast<uint8_t*>(bytes), length, 0, hsz2, format, 0);
        return 1;
    }
    case win::XTYP_ADVSTART: {
        tracef("DDE: AdvStart - %s|%s", topic, item);
        // The link is set up only if the topic accepts it; later posts for the item then come back
        // as XTYP_ADVREQ.
        int accepted = adviseStart(format, topic, item);
        if (!accepted)
            tracef("DDE: Can't advise on %s|%s", topic, item);
        *result = ddeWord(accepted ? 1 : 0);
        return accepted;
    }
    case win::XTYP_ADVDATA: {
        tracef("DDE: AdvData - %s|%s", topic, item);
        const int taken = withDataBytes(data, [&](const uint8_t* bytes, uint32_t length) {
            return adviseData(format, conversation, topic, item, bytes, length);
        });
        if (!taken)
            tracef("DDE: AdviseData %s|%s failed", topic, item);
        return 0;
    }
    case win::XTYP_POKE: {
        tracef("DDE: Poke - %s|%s", topic, item);
        const int taken = withDataBytes(data, [&](const uint8_t* bytes, uint32_t length) {
            return poke(format, topic, item, bytes, length);
        });
        // Without DDE_FACK the other side sees its poke as not processed.
        if (!taken) {
            tracef("DDE: Poke %s|%s failed", topic, item);
            return 0;
        }
        *result = ddeWord(win::DDE_FACK);
        return 1;
    }
    case win::XTYP_EXECUTE:
        tracef("DDE: request to exec. Not processed.");
        return 0;
    case win::XTYP_REGISTER:
        tracef("DDE: Service %s being registered ", topic);
        serviceRegistered(topic);
        return 0;
    case win::XTYP_UNREGISTER:
        tracef("DDE: Service %s being unregistered ", topic);
        serviceUnregistered(topic);
        return 0;
    case win::XTYP_DISCONNECT:
        conversationEnded(conversation);
        return 0;
    default:
        return 0;
    }
}

// Passes requests and pokes to the overrides without consulting the topic list. Advise and execute
// transactions fall to the default, so this side sets up no links for others.
int TmblDde::clientTransaction(win::UINT type, win::UINT format, win::HCONV conversation, const Names& names,
                               win::HSZ hsz2, win::HDDEDATA data, win::HDDEDATA* result)
{
    const char* topic = names.first.c_str();
    const char* item = names.second.c_str();
    switch (type) {
    case win::XTYP_CONNECT:
        // Any topic is accepted, because there is no list to check it against; the service name
        // was matched by the callback.
        tracef("DDE: request to connection with %s", topic);
        *result = ddeWord(1);
        return 1;
    case win::XTYP_REQUEST: {
        tracef("DDE: Request to %s|%s", topic, item);
        uint8_t* bytes = nullptr;
        uint32_t length = 0;
        // The return value is not used: the block and its length decide. A block with length 0 is
        // deleted and the request goes unanswered.
        passThroughRequest(topic, item, &bytes, &length);
        if (bytes && length)
            *result = win::DdeCreateDataHandle(m_instance, bytes, length, 0, hsz2, format, 0);
        delete[] bytes;
        // The callback starts *result as null, so this is 0 both when there was no data and when
        // the library could not make the handle.
        return *result != nullptr;
    }
    case win::XTYP_POKE: {
        tracef("DDE: Poke - %s|%s", topic, item);
        // The poke is acknowledged whatever passThroughPoke returns.
        withDataBytes(data, [&](const uint8_t* bytes, uint32_t length) {
            return passThroughPoke(topic, item, bytes, length);
        });
        *result = ddeWord(win::DDE_FACK);
        return 1;
    }
    case win::XTYP_CONNECT_CONFIRM:
        conversationConfirmed(conversation, topic);
        return 0;
    case win::XTYP_DISCONNECT:
        conversationEnded(conversation);
        return 0;
    default:
        return 0;
    }
}
