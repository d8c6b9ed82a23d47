/*
 * Registers the DDE instances of the process together with the service names each one offers. The
 * registry's mutex guards the entries and their names, and lookups hand out shared pointers, so an
 * instance stays valid for its holder after it is removed. An instance's conversation list has no
 * lock and belongs to its own thread.
 */
#include "platform/ipc/DdeInstance.h"

#include "platform/base/Kernel.h"
#include "platform/base/StrCase.h"
#include "platform/ipc/DdeConversation.h"

#include <unistd.h>

#include <algorithm>

namespace win::ipc {

bool DdeInstance::ownedByCaller() const
{
    return threadId == GetCurrentThreadId();
}

// Process id and instance id keep equal service names apart: service "Calc" in process 4242,
// instance 3, gives "Calc(4242:3)".
std::string DdeInstance::instanceName(const std::string& service) const
{
    return service + "(" + std::to_string(::getpid()) + ":" + std::to_string(id) + ")";
}

HDDEDATA DdeInstance::call(UINT type, UINT format, HCONV hconv, HSZ hsz1, HSZ hsz2, HDDEDATA data,
                           ULONG_PTR data1, ULONG_PTR data2) const
{
    // An instance without a callback answers every transaction with a null handle.
    return callback ? callback(type, format, hconv, hsz1, hsz2, data, data1, data2) : nullptr;
}

// The pointer is only compared, never followed. Erasing may drop the last reference and so destroy
// the conversation.
void DdeInstance::forget(const DdeConversation* conversation)
{
    std::erase_if(conversations, [conversation](const auto& c) { return c.get() == conversation; });
}

DdeInstances& DdeInstances::Get()
{
    static DdeInstances* i = new DdeInstances;
    return *i;
}

std::shared_ptr<DdeInstance> DdeInstances::create(PFNCALLBACK callback, DWORD afCmd,
                                                  std::shared_ptr<ThreadPort> port)
{
    auto instance = std::make_shared<DdeInstance>();
    instance->threadId = GetCurrentThreadId();
    instance->callback = callback;
    instance->afCmd = afCmd;
    instance->port = std::move(port);
    std::lock_guard lock(m_mutex);
    // Numbering and appending share one lock, so entries stand in the order of their ids; offering
    // relies on this for its order.
    instance->id = m_next++;
    m_entries.push_back({instance, {}});
    return instance;
}

std::shared_ptr<DdeInstance> DdeInstances::find(DWORD id)
{
    std::lock_guard lock(m_mutex);
    for (const Entry& e : m_entries)
        if (e.instance->id == id)
            return e.instance;
    return nullptr;
}

void DdeInstances::remove(DWORD id)
{
    std::lock_guard lock(m_mutex);
    std::erase_if(m_entries, [id](const Entry& e) { return e.instance->id == id; });
}

// Returns a copy, so the caller can walk it without holding the mutex. Unlike offering, it does
// not filter on alive.
std::vector<std::shared_ptr<DdeInstance>> DdeInstances::all()
{
    std::lock_guard lock(m_mutex);
    std::vector<std::shared_ptr<DdeInstance>> out;
    for (const Entry& e : m_entries)
        out.push_back(e.instance);
    return out;
}

// False also for an unknown id. "calc" after "Calc" counts as a duplicate, and the first spelling
// stays.
bool DdeInstances::addService(DWORD id, const std::string& name)
{
    std::lock_guard lock(m_mutex);
    for (Entry& e : m_entries) {
        if (e.instance->id != id)
            continue;
        if (std::any_of(e.services.begin(), e.services.end(),
                        [&](const auto& s) { return EqualsNoCase(s, name); }))
            return false;
        e.services.push_back(name);
        return true;
    }
    return false;
}

std::vector<std::string> DdeInstances::removeServices(DWORD id, const std::string& name)
{
    std::lock_guard lock(m_mutex);
    std::vector<std::string> removed;
    for (Entry& e : m_entries) {
        if (e.instance->id != id)
            continue;
        std::erase_if(e.services, [&](const std::string& s) {
            if (!name.empty() && !EqualsNoCase(s, name))
                return false;
            // Copied before erase_if moves later names over this one. The result has the spelling
            // used at registration, not the one passed in.
            removed.push_back(s);
            return true;
        });
    }
    return removed;
}

std::vector<std::shared_ptr<DdeInstance>> DdeInstances::offering(const std::string& service)
{
    std::lock_guard lock(m_mutex);
    std::vector<std::shared_ptr<DdeInstance>> out;
    for (const Entry& e : m_entries)
        if (e.instance->alive && std::any_of(e.services.begin(), e.services.end(),
                                             [&](const auto& s) { return EqualsNoCase(s, service); }))
            out.push_back(e.instance);
    return out;
}

} // namespace win::ipc
