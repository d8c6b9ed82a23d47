#pragma once
// One instance of the DDE management library: it initialises the library, registers at most
// one service name, keeps the conversations that belong to it and dispatches the transactions
// the library delivers. The library's callback is told no instance, so every instance shares
// TmblDde::callback, which finds its instance through TmblDdeRegistry and hands the transaction
// to the table handler (kind 0: topics and items built from a table) or to the pass-through
// handler (any other kind: requests and pokes go straight to the owner).
//
// An instance is used only on the thread that initialised it; the library calls it back there,
// from that thread's message loop and from the waits of its own synchronous transactions.
//
// Each step reports a trace text ("DDE: ..."), formatted and handed to the owner by the server
// and client kinds; poked bytes never appear in one.

#include "client/browser/dde/TmblDdeString.h"
#include "lib/tmbl/TmblObject.h"
#include "lib/tmbl/TmblPtrList.h"
#include "lib/tmbl/TmblString.h"
#include "platform/base/Format.h"
#include "platform/ipc/Ipc.h"

#include <cstdint>
#include <span>
#include <string>
#include <utility>

class TmblDdeConversation;
class TmblDdeItemBase;
class TmblDdeTopic;

class TmblDde : public TmblObject
{
public:
    explicit TmblDde(int32_t kind);
    // Uninitialises. A subclass whose overrides take part in uninit uninitialises first.
    ~TmblDde() override;
    TmblDde(const TmblDde&) = delete;
    TmblDde& operator=(const TmblDde&) = delete;

    // Initialises the library (again: an initialised instance is uninitialised first) and, when
    // a service name is given, builds the topics and registers the name. 1 on success.
    int init(uintptr_t unused, const char* serviceName, uintptr_t unused2, win::DWORD* instanceId);
    // Releases every conversation, deletes the topics, unregisters the names and ends the
    // instance in the library. The instance may be initialised again.
    void uninit();

    // The callback of every instance.
    static win::HDDEDATA callback(win::UINT type, win::UINT format, win::HCONV conversation, win::HSZ hsz1,
                                  win::HSZ hsz2, win::HDDEDATA data, win::ULONG_PTR data1,
                                  win::ULONG_PTR data2);

    // The handle's text; "<null>" for none, "<error>" when it cannot be read.
    TmblString queryString(win::HSZ hsz) const;
    // Names are found without regard to ASCII case; the first in list order wins.
    TmblDdeTopic* findTopic(const char* name) const;
    TmblDdeTopic* findTopic(int32_t index) const;
    TmblDdeConversation* findConversation(win::HCONV handle) const;
    TmblDdeConversation* findConversation(int32_t id) const;

    virtual int passThroughRequest(const char* topic, const char* item, uint8_t** data, uint32_t* length);
    virtual int passThroughPoke(const char* topic, const char* item, const uint8_t* data, uint32_t length);
    virtual int buildTopics();
    virtual win::UINT lastError();
    virtual int fetchItemData(int32_t typeCode, uint8_t** data, uint32_t* length, int32_t parameter);
    // On success the block is the caller's (delete[]).
    virtual int request(win::UINT format, const char* topic, const char* item, uint8_t** data,
                        uint32_t* length);
    virtual int poke(win::UINT format, const char* topic, const char* item, const uint8_t* data,
                     uint32_t length);
    // The item's stored bytes; they stay the item's.
    virtual int adviseRequest(win::UINT format, const char* topic, const char* item, const uint8_t** data,
                              uint32_t* length);
    virtual int adviseData(win::UINT format, win::HCONV conversation, const char* topic, const char* item,
                           const uint8_t* data, uint32_t length);
    virtual int adviseStart(win::UINT format, const char* topic, const char* item);
    virtual void connectConfirmed(win::HCONV conversation, const char* topic);
    virtual void addConversation(TmblDdeConversation* conversation);
    virtual void removeConversation(TmblDdeConversation* conversation);
    virtual int addTopic(TmblDdeTopic* topic);
    virtual void trace(const char* format, std::span<const win::FormatArg> args);
    virtual int postAdvise(int32_t typeCode, const uint8_t* data, uint32_t length);
    virtual void connected(const char* topic);
    virtual void disconnected(const char* name);
    virtual int hasConnections();
    virtual void serviceRegistered(const char* name);
    virtual void serviceUnregistered(const char* name);
    virtual void registerMarker();
    virtual void unregisterMarker();
    virtual void topicRemoved(TmblDdeTopic* topic);
    virtual void itemRemoved(TmblDdeItemBase* item);

    template <typename... Args> void tracef(const char* format, const Args&... args)
    {
        const win::FormatArg list[] = {win::FormatArg(args)..., win::FormatArg(0)};
        trace(format, std::span<const win::FormatArg>(list, sizeof...(Args)));
    }

    // Posts an advise for (topic, item) to the linked conversations.
    void postAdviseFor(const char* topic, const char* item);

    int32_t kind() const { return m_kind; }
    bool isInitialised() const { return m_initialised; }
    win::DWORD instanceId() const { return m_instance; }
    win::DWORD threadId() const { return m_thread; }
    const TmblString& serviceName() const { return m_serviceName; }
    const TmblPtrList& topics() const { return m_topics; }
    const TmblPtrList& conversations() const { return m_conversations; }

protected:
    // A trace text as the server and client kinds hand it on: at most 1023 bytes, as if
    // formatted into a buffer of 1024.
    static std::string traceText(const char* format, std::span<const win::FormatArg> args);

    // The texts of a transaction's two string handles: topic and item (topic and service for
    // connections, service and instance name for registrations).
    using Names = std::pair<TmblString, TmblString>;

    // The two handlers: each answers nonzero when the callback is to return *result. hsz2
    // names the item a data handle is made for.
    int serverTransaction(win::UINT type, win::UINT format, win::HCONV conversation, const Names& names,
                          win::HSZ hsz2, win::HDDEDATA data, win::HDDEDATA* result);
    int clientTransaction(win::UINT type, win::UINT format, win::HCONV conversation, const Names& names,
                          win::HSZ hsz2, win::HDDEDATA data, win::HDDEDATA* result);

private:
    // DISCONNECT and CONNECT_CONFIRM, alike in both handlers.
    void conversationEnded(win::HCONV conversation);
    void conversationConfirmed(win::HCONV conversation, const char* topic);

    bool m_initialised = false;
    TmblString m_serviceName;
    TmblDdeString m_serviceHandle;
    win::DWORD m_instance = 0;
    TmblPtrList m_topics;        // TmblDdeTopic, owned
    TmblPtrList m_conversations; // TmblDdeConversation, one reference each
    int32_t m_kind;
    win::DWORD m_thread = 0;
};
