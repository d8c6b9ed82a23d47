#pragma once
// The DDE library tells the shared callback no instance, so this process-wide registry maps
// service names and conversation handles back to the instances that own them.
//
// The library calls an instance's callback only on the thread that made the instance, so every
// lookup answers only instances of the calling thread: with all instances on the user-interface
// thread this changes nothing, and instances of other threads (tests, tools) never meet.

#include "lib/tmbl/TmblPtrArray.h"
#include "platform/ipc/Ipc.h"

#include <mutex>
#include <vector>

class TmblDde;

class TmblDdeRegistry
{
public:
    static TmblDdeRegistry& get();

    // Appends an instance not listed yet.
    void addInstance(TmblDde* instance);
    // Removes the instance, then each of its service and conversation entries.
    void removeInstance(TmblDde* instance);
    bool hasInstance(TmblDde* instance);
    // The instances of this thread in the order they were added.
    std::vector<TmblDde*> instances();

    // Appends (instance, name) unless the name is listed (without regard to ASCII case).
    void addService(TmblDde* instance, const char* name);
    TmblDde* findByService(const char* name);

    // Appends (instance, handle) unless the handle is listed.
    void addConversation(TmblDde* instance, win::HCONV handle);
    void removeConversation(win::HCONV handle);
    TmblDde* findByConversation(win::HCONV handle);

private:
    TmblDdeRegistry() = default;

    std::mutex m_mutex;
    TmblPtrArray m_services;      // ServiceEntry
    TmblPtrArray m_conversations; // ConversationEntry
    TmblPtrArray m_instances;     // TmblDde
};
