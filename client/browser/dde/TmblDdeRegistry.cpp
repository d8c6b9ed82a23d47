/*
 * Keeps three process-wide lists under one mutex: the instances, the service names and the
 * conversation handles, the last two as heap entries that point back to their instance. The add
 * functions skip duplicates, and the find functions walk a list in order and return the first
 * match of the calling thread. Entries hold plain pointers that the lookups dereference for the
 * thread id, so an instance must be passed to removeInstance before it is destroyed.
 */
#include "client/browser/dde/TmblDdeRegistry.h"

#include "client/browser/dde/TmblDde.h"
#include "lib/tmbl/TmblString.h"
#include "platform/base/Kernel.h"

namespace {

struct ServiceEntry
{
    TmblDde* instance;
    TmblString name;
};

struct ConversationEntry
{
    TmblDde* instance;
    win::HCONV handle;
};

// Reads the instance, so it must still be alive; this is asked of entries whose owner has not been
// removed yet.
bool ofThisThread(const TmblDde* instance)
{
    return instance->threadId() == win::GetCurrentThreadId();
}

template <class Entry> Entry* entryAt(const TmblPtrArray& array, int32_t i)
{
    return static_cast<Entry*>(array.at(i));
}

// Deletes and removes every entry of an instance.
template <class Entry> void removeEntriesOf(TmblPtrArray& array, const TmblDde* instance)
{
    // Runs backwards because a removal shifts the later entries down. With owners A, B, A,
    // removing A takes index 2 and then index 0, and no entry is skipped. The caller holds the
    // mutex.
    for (int32_t i = array.count() - 1; i >= 0; --i) {
        Entry* entry = entryAt<Entry>(array, i);
        if (entry->instance == instance) {
            array.removeAt(i);
            delete entry;
        }
    }
}

} // namespace

// The local static is initialised once even when several threads make the first call together.
TmblDdeRegistry& TmblDdeRegistry::get()
{
    // Lives to the end of the process: callbacks may come while static objects are destroyed.
    static TmblDdeRegistry* registry = new TmblDdeRegistry;
    return *registry;
}

void TmblDdeRegistry::addInstance(TmblDde* instance)
{
    std::lock_guard lock(m_mutex);
    for (int32_t i = 0; i < m_instances.count(); ++i)
        if (m_instances.at(i) == instance)
            return;
    m_instances.append(instance);
}

void TmblDdeRegistry::removeInstance(TmblDde* instance)
{
    std::lock_guard lock(m_mutex);
    m_instances.remove(instance);
    removeEntriesOf<ServiceEntry>(m_services, instance);
    removeEntriesOf<ConversationEntry>(m_conversations, instance);
}

// Compares addresses without reading the instance, so a pointer that may be stale can be asked
// about. Unlike the find functions, it counts instances of every thread.
bool TmblDdeRegistry::hasInstance(TmblDde* instance)
{
    std::lock_guard lock(m_mutex);
    for (int32_t i = 0; i < m_instances.count(); ++i)
        if (m_instances.at(i) == instance)
            return true;
    return false;
}

// Returns a copy, so the caller can walk it without the lock and while instances are added or
// removed. The copy does not keep the instances alive.
std::vector<TmblDde*> TmblDdeRegistry::instances()
{
    std::lock_guard lock(m_mutex);
    std::vector<TmblDde*> out;
    for (int32_t i = 0; i < m_instances.count(); ++i) {
        auto* instance = static_cast<TmblDde*>(m_instances.at(i));
        if (ofThisThread(instance))
            out.push_back(instance);
    }
    return out;
}

void TmblDdeRegistry::addService(TmblDde* instance, const char* name)
{
    std::lock_guard lock(m_mutex);
    for (int32_t i = 0; i < m_services.count(); ++i) {
        ServiceEntry* e = entryAt<ServiceEntry>(m_services, i);
        // A name counts as taken only within the calling thread, so instances of two threads may
        // both list it. Within one thread the first instance to add it keeps it.
        if (ofThisThread(e->instance) && e->name.compareNoCase(name) == 0)
            return;
    }
    m_services.append(new ServiceEntry{instance, TmblString(name)});
}

TmblDde* TmblDdeRegistry::findByService(const char* name)
{
    std::lock_guard lock(m_mutex);
    for (int32_t i = 0; i < m_services.count(); ++i) {
        ServiceEntry* e = entryAt<ServiceEntry>(m_services, i);
        if (ofThisThread(e->instance) && e->name.compareNoCase(name) == 0)
            return e->instance;
    }
    return nullptr;
}

void TmblDdeRegistry::addConversation(TmblDde* instance, win::HCONV handle)
{
    std::lock_guard lock(m_mutex);
    for (int32_t i = 0; i < m_conversations.count(); ++i)
        if (entryAt<ConversationEntry>(m_conversations, i)->handle == handle)
            return;
    m_conversations.append(new ConversationEntry{instance, handle});
}

void TmblDdeRegistry::removeConversation(win::HCONV handle)
{
    std::lock_guard lock(m_mutex);
    for (int32_t i = 0; i < m_conversations.count(); ++i) {
        ConversationEntry* e = entryAt<ConversationEntry>(m_conversations, i);
        if (e->handle == handle) {
            m_conversations.removeAt(i);
            delete e;
            return;
        }
    }
}

TmblDde* TmblDdeRegistry::findByConversation(win::HCONV handle)
{
    std::lock_guard lock(m_mutex);
    for (int32_t i = 0; i < m_conversations.count(); ++i) {
        ConversationEntry* e = entryAt<ConversationEntry>(m_conversations, i);
        if (e->handle == handle && ofThisThread(e->instance))
            return e->instance;
    }
    return nullptr;
}
