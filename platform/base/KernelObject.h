#pragma once
// Objects behind kernel HANDLEs (threads, events, processes) and their signalled state.
// Internal to platform/base.

#include "platform/base/HandleTable.h"
#include "platform/base/Waiter.h"
#include "platform/base/WinTypes.h"

#include <memory>
#include <mutex>
#include <vector>

namespace win::detail {

class KernelObject
{
public:
    virtual ~KernelObject() = default;

    // Under mutex(): whether a wait would succeed now, and taking the signal (auto-reset events).
    virtual bool signaledLocked() const = 0;
    virtual void consumeLocked() {}

    std::mutex& mutex() { return m_mutex; }
    void addWaiterLocked(const std::shared_ptr<Waiter>& w) { m_waiters.push_back(w); }
    void removeWaiterLocked(const Waiter* w);

protected:
    // Wakes every thread that waits for this object; the caller holds mutex().
    void wakeWaitersLocked();

private:
    std::mutex m_mutex;
    std::vector<std::shared_ptr<Waiter>> m_waiters;
};

HandleTable<KernelObject>& KernelHandles();
HANDLE AddKernelObject(std::shared_ptr<KernelObject> object);

template <typename T>
std::shared_ptr<T> FindKernelObject(HANDLE h)
{
    return std::dynamic_pointer_cast<T>(KernelHandles().find(reinterpret_cast<uintptr_t>(h)));
}

} // namespace win::detail
