#pragma once
// A table of objects named by generation-carrying handles. A handle is (generation << 20) |
// (slot + 1); freeing a slot bumps its generation, so a stale handle never finds the object
// that reuses the slot. Objects are held by shared_ptr so that a thread still using an object
// keeps it alive after another thread removed it from the table. Thread-safe.

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace win {

template <typename T>
class HandleTable
{
public:
    static constexpr unsigned kSlotBits = 20;
    static constexpr uintptr_t kSlotMask = (uintptr_t(1) << kSlotBits) - 1;

    // Stores the object and returns its handle value (never 0); 0 when the table is full.
    uintptr_t add(std::shared_ptr<T> object)
    {
        std::lock_guard lock(m_mutex);
        size_t slot;
        if (!m_free.empty()) {
            slot = m_free.back();
            m_free.pop_back();
        } else {
            if (m_slots.size() >= kSlotMask - 1)
                return 0;
            slot = m_slots.size();
            m_slots.push_back({});
        }
        m_slots[slot].object = std::move(object);
        return (m_slots[slot].generation << kSlotBits) | (slot + 1);
    }

    std::shared_ptr<T> find(uintptr_t handle) const
    {
        std::lock_guard lock(m_mutex);
        const Slot* s = slotOf(handle);
        return s ? s->object : nullptr;
    }

    // Removes the object; returns it (null when the handle was stale or unknown).
    std::shared_ptr<T> remove(uintptr_t handle)
    {
        std::lock_guard lock(m_mutex);
        Slot* s = const_cast<Slot*>(slotOf(handle));
        if (!s)
            return nullptr;
        std::shared_ptr<T> object = std::move(s->object);
        s->object.reset();
        ++s->generation;
        m_free.push_back((handle & kSlotMask) - 1);
        return object;
    }

    // Calls fn(handle, object) for every live object, in slot order, outside the lock.
    template <typename Fn>
    void forEach(Fn&& fn) const
    {
        std::vector<std::pair<uintptr_t, std::shared_ptr<T>>> live;
        {
            std::lock_guard lock(m_mutex);
            for (size_t i = 0; i < m_slots.size(); ++i)
                if (m_slots[i].object)
                    live.emplace_back((m_slots[i].generation << kSlotBits) | (i + 1), m_slots[i].object);
        }
        for (auto& [h, o] : live)
            fn(h, o);
    }

private:
    struct Slot
    {
        std::shared_ptr<T> object;
        uintptr_t generation = 1;
    };

    const Slot* slotOf(uintptr_t handle) const
    {
        uintptr_t index = handle & kSlotMask;
        if (index == 0 || index > m_slots.size())
            return nullptr;
        const Slot& s = m_slots[index - 1];
        if (!s.object || s.generation != (handle >> kSlotBits))
            return nullptr;
        return &s;
    }

    mutable std::mutex m_mutex;
    std::vector<Slot> m_slots;
    std::vector<size_t> m_free;
};

} // namespace win
