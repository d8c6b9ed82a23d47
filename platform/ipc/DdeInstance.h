#pragma once
// A DDE instance: its callback, the thread it belongs to (whose port carries its traffic), its
// conversations and the service names it registered; and the instances of the process.

#include "platform/ipc/Ipc.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace win::ipc {

class ThreadPort;
struct DdeConversation;

struct DdeInstance
{
    DWORD id = 0;
    DWORD threadId = 0;
    PFNCALLBACK callback = nullptr;
    std::atomic<DWORD> afCmd{0};
    std::shared_ptr<ThreadPort> port;
    std::atomic<UINT> lastError{DMLERR_NO_ERROR};
    std::atomic<bool> alive{true};
    // Owning thread only.
    std::vector<std::shared_ptr<DdeConversation>> conversations;

    bool ownedByCaller() const;
    // The name of this instance that registration notices carry with a service name.
    std::string instanceName(const std::string& service) const;
    HDDEDATA call(UINT type, UINT format, HCONV hconv, HSZ hsz1, HSZ hsz2, HDDEDATA data, ULONG_PTR data1 = 0,
                  ULONG_PTR data2 = 0) const;
    void forget(const DdeConversation* conversation);
};

class DdeInstances
{
public:
    static DdeInstances& Get();

    std::shared_ptr<DdeInstance> create(PFNCALLBACK callback, DWORD afCmd, std::shared_ptr<ThreadPort> port);
    std::shared_ptr<DdeInstance> find(DWORD id);
    void remove(DWORD id);
    std::vector<std::shared_ptr<DdeInstance>> all();

    // Service names (ASCII case ignored). addService is false when the instance has it already.
    bool addService(DWORD id, const std::string& name);
    // Removes one name, or every name when name is empty; returns the names removed.
    std::vector<std::string> removeServices(DWORD id, const std::string& name);
    // The live instances that registered the service, in the order they were made.
    std::vector<std::shared_ptr<DdeInstance>> offering(const std::string& service);

private:
    struct Entry
    {
        std::shared_ptr<DdeInstance> instance;
        std::vector<std::string> services;
    };

    std::mutex m_mutex;
    DWORD m_next = 1;
    std::vector<Entry> m_entries;
};

} // namespace win::ipc
