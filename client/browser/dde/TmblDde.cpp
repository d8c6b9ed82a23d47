/*
 * Brings one instance of the DDE management library up and down, and supplies the base behaviour
 * that transactions fall back on. init and uninit bracket its life and keep TmblDdeRegistry in
 * step, because the shared callback finds an instance only through that registry. Requests, pokes
 * and advise starts go by topic name to the first matching topic, while advise data goes to the
 * conversation with the given handle; where nothing matches the answer is 0. The other virtual
 * methods do nothing or return a fixed value, so a subclass overrides just those it needs.
 */
#include "client/browser/dde/TmblDde.h"

#include "client/browser/dde/TmblDdeConversation.h"
#include "client/browser/dde/TmblDdeRegistry.h"
#include "client/browser/dde/TmblDdeTopic.h"
#include "platform/base/Kernel.h"

#include <vector>

TmblDde::TmblDde(int32_t kind) : m_kind(kind) {}

TmblDde::~TmblDde()
{
    // The subclass part is already gone here, so virtual calls made by uninit, such as trace and
    // topicRemoved, reach the versions of this class and no override.
    uninit();
}

int TmblDde::init(uintptr_t, const char* serviceName, uintptr_t, win::DWORD* instanceId)
{
    // An init that failed half-way left the library initialised; it is cleaned up here too.
    if (m_initialised || m_instance)
        uninit();
    // DdeInitialize reads m_instance as well as writing it: 0 asks for a new instance, while
    // another value would change an existing one. That is why uninit sets it back to 0.
    if (win::DdeInitialize(&m_instance, &TmblDde::callback, 0, 0) != win::DMLERR_NO_ERROR) {
        m_instance = 0;
        tracef("DDE: dde initialization failed");
        return 0;
    }
    m_thread = win::GetCurrentThreadId();
    // Entered before the name is registered, so that the callback can already find this instance
    // when the library reports a registration.
    TmblDdeRegistry::get().addInstance(this);
    // Written before the service steps, so the caller has the id even when one of them fails and
    // init returns 0.
    if (instanceId)
        *instanceId = m_instance;
    if (serviceName) {
        // The topics come before the name: a client may connect as soon as the name is known, and
        // a connect to a topic not yet listed is refused.
        if (!buildTopics()) {
            tracef("DDE: dde initialization failed");
            return 0;
        }
        m_serviceName.assign(serviceName);
        m_serviceHandle.assign(m_instance, serviceName);
        if (!win::DdeNameService(m_instance, m_serviceHandle.handle(), nullptr, win::DNS_REGISTER)) {
            tracef("DDE: dde initialization failed");
            return 0;
        }
        TmblDdeRegistry::get().addService(this, serviceName);
    }
    m_initialised = true;
    tracef("DDE: dde initialization completed");
    return 1;
}

void TmblDde::uninit()
{
    m_initialised = false;
    // A release takes the conversation off the list; a copy of the list walks safely.
    std::vector<TmblDdeConversation*> conversations;
    for (TmblPtrNode* at = m_conversations.head(); at; at = at->next)
        conversations.push_back(static_cast<TmblDdeConversation*>(at->item));
    // The live list is asked again, because a conversation that left it during an earlier release
    // must not be touched through the copy.
    for (TmblDdeConversation* c : conversations)
        if (m_conversations.find(c))
            c->release();
    TmblPtrNode* at = m_topics.head();
    // next returns the item at the cursor and moves the cursor on, until it returns null at the
    // end. topicRemoved runs before the delete, so an override can still read the topic.
    while (auto* topic = static_cast<TmblDdeTopic*>(TmblPtrList::next(at))) {
        topicRemoved(topic);
        delete topic;
    }
    m_topics.removeAll();
    // The name and its string handle belong to the library instance, so both go before
    // DdeUninitialize. A null handle is skipped, since unregistering with one would stand for all
    // names of the instance.
    if (m_serviceHandle.handle())
        win::DdeNameService(m_instance, m_serviceHandle.handle(), nullptr, win::DNS_UNREGISTER);
    m_serviceHandle.free();
    m_serviceName.clear();
    // Out of the registry before the library shuts down, so a transaction delivered during the
    // shutdown no longer reaches this instance.
    TmblDdeRegistry::get().removeInstance(this);
    if (m_instance)
        win::DdeUninitialize(m_instance);
    m_instance = 0;
}

TmblString TmblDde::queryString(win::HSZ hsz) const
{
    TmblString text;
    win::DWORD length = win::DdeQueryString(m_instance, hsz, nullptr, 0, win::CP_WINANSI);
    if (length == 0) {
        text.assign("<null>");
        return text;
    }
    // The length reported leaves out the closing NUL: a name of 5 characters needs 6 bytes, both
    // here and as the limit of the second call.
    char* buffer = text.reserve(static_cast<int32_t>(length + 1));
    if (win::DdeQueryString(m_instance, hsz, buffer, length + 1, win::CP_WINANSI) == 0)
        text.assign("<error>");
    else
        text.trimAtNul(-1);
    return text;
}

TmblDdeTopic* TmblDde::findTopic(const char* name) const
{
    TmblPtrNode* at = m_topics.head();
    while (auto* topic = static_cast<TmblDdeTopic*>(TmblPtrList::next(at)))
        if (topic->name().compareNoCase(name) == 0)
            return topic;
    return nullptr;
}

// The index counts from 0 in list order; a negative one or one past the end gives null.
TmblDdeTopic* TmblDde::findTopic(int32_t index) const
{
    TmblPtrNode* at = m_topics.head();
    for (int32_t i = 0; auto* topic = static_cast<TmblDdeTopic*>(TmblPtrList::next(at)); ++i)
        if (i == index)
            return topic;
    return nullptr;
}

TmblDdeConversation* TmblDde::findConversation(win::HCONV handle) const
{
    TmblPtrNode* at = m_conversations.head();
    while (auto* c = static_cast<TmblDdeConversation*>(TmblPtrList::next(at)))
        if (c->handle() == handle)
            return c;
    return nullptr;
}

TmblDdeConversation* TmblDde::findConversation(int32_t id) const
{
    TmblPtrNode* at = m_conversations.head();
    while (auto* c = static_cast<TmblDdeConversation*>(TmblPtrList::next(at)))
        if (c->id() == id)
            return c;
    return nullptr;
}

int TmblDde::passThroughRequest(const char*, const char*, uint8_t**, uint32_t*)
{
    return 0;
}

int TmblDde::passThroughPoke(const char*, const char*, const uint8_t*, uint32_t)
{
    return 0;
}

int TmblDde::buildTopics()
{
    return 1;
}

// Reading the error also resets it in the library, so a second call in a row reports no error.
win::UINT TmblDde::lastError()
{
    return win::DdeGetLastError(m_instance);
}

int TmblDde::fetchItemData(int32_t, uint8_t**, uint32_t*, int32_t)
{
    return 0;
}

// For an unknown topic the outs are left untouched, so the caller sets them to null and 0
// beforehand, as serverTransaction does.
int TmblDde::request(win::UINT format, const char* topic, const char* item, uint8_t** data, uint32_t* length)
{
    TmblDdeTopic* found = findTopic(topic);
    return found ? found->request(format, item, data, length) : 0;
}

int TmblDde::poke(win::UINT format, const char* topic, const char* item, const uint8_t* data, uint32_t length)
{
    TmblDdeTopic* found = findTopic(topic);
    return found ? found->poke(format, item, data, length) : 0;
}

int TmblDde::adviseRequest(win::UINT format, const char* topic, const char* item, const uint8_t** data,
                           uint32_t* length)
{
    TmblDdeTopic* found = findTopic(topic);
    return found ? found->adviseRequest(format, item, data, length) : 0;
}

int TmblDde::adviseData(win::UINT format, win::HCONV conversation, const char* topic, const char* item,
                        const uint8_t* data, uint32_t length)
{
    TmblDdeConversation* found = findConversation(conversation);
    return found ? found->adviseData(format, topic, item, data, length) : 0;
}

int TmblDde::adviseStart(win::UINT format, const char* topic, const char* item)
{
    TmblDdeTopic* found = findTopic(topic);
    return found ? found->adviseStart(format, item) : 0;
}

void TmblDde::connectConfirmed(win::HCONV conversation, const char* topic)
{
    addConversation(new TmblDdeConversation(this, conversation, topic));
}

// Takes a reference on behalf of the list. uninit and conversationEnded give it back with release.
void TmblDde::addConversation(TmblDdeConversation* conversation)
{
    conversation->addRef();
    m_conversations.append(conversation);
    TmblDdeRegistry::get().addConversation(this, conversation->handle());
}

// Drops no reference itself, since a release is what leads here; another one would count the
// conversation down twice.
void TmblDde::removeConversation(TmblDdeConversation* conversation)
{
    TmblDdeRegistry::get().removeConversation(conversation->handle());
    m_conversations.removeNode(m_conversations.find(conversation));
}

// A null or already listed topic is refused with 0 and changes nothing. On 1 the list owns the
// topic and uninit deletes it, so a topic listed twice would be deleted twice.
int TmblDde::addTopic(TmblDdeTopic* topic)
{
    if (!topic || m_topics.find(topic))
        return 0;
    m_topics.append(topic);
    topic->setParent(this);
    return 1;
}

void TmblDde::trace(const char*, std::span<const win::FormatArg>) {}

std::string TmblDde::traceText(const char* format, std::span<const win::FormatArg> args)
{
    constexpr size_t kTraceBytes = 1023;
    return win::FormatText(kTraceBytes, format, args);
}

int TmblDde::postAdvise(int32_t, const uint8_t*, uint32_t)
{
    return 0;
}

void TmblDde::connected(const char*) {}

void TmblDde::disconnected(const char*) {}

int TmblDde::hasConnections()
{
    return 0;
}

void TmblDde::serviceRegistered(const char*) {}

void TmblDde::serviceUnregistered(const char*) {}

void TmblDde::registerMarker() {}

void TmblDde::unregisterMarker() {}

void TmblDde::topicRemoved(TmblDdeTopic*) {}

void TmblDde::itemRemoved(TmblDdeItemBase*) {}

// The library answers a post by asking for the data with XTYP_ADVREQ, which adviseRequest serves
// from the item's stored bytes. New bytes must therefore be stored before this call.
void TmblDde::postAdviseFor(const char* topic, const char* item)
{
    TmblDdeString topicName(m_instance, topic);
    TmblDdeString itemName(m_instance, item);
    // A missing handle would stand for every topic or item.
    if (topicName.handle() && itemName.handle())
        win::DdePostAdvise(m_instance, topicName.handle(), itemName.handle());
}
