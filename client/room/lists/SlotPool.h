#pragma once
// Room for objects of one size, carved in order from slabs of kPerSlab: the icon list's items of
// a room of thousands lie side by side in the order they were added instead of wherever the
// heap's free lists put them, a slot given back is taken again first, and dropping the pool
// frees a few slabs instead of thousands of objects one by one. The pool only hands out memory:
// the owner constructs and destroys the objects in it. Under the address sanitizer a slot given
// back is poisoned until taken again, so reading a freed object is still reported.

#include <cstddef>
#include <memory>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define ZX_SLOT_POOL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZX_SLOT_POOL_ASAN 1
#endif
#endif
#if defined(ZX_SLOT_POOL_ASAN)
#include <sanitizer/asan_interface.h>
#define ZX_SLOT_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define ZX_SLOT_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define ZX_SLOT_POISON(p, n) ((void)(p), (void)(n))
#define ZX_SLOT_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

template <size_t kSize, size_t kAlign, size_t kPerSlab = 256>
class SlotPool
{
    static_assert(kSize >= sizeof(void*) && kAlign >= alignof(void*));

public:
    SlotPool() = default;
    ~SlotPool() { Drop(); }
    SlotPool(const SlotPool&) = delete;
    SlotPool& operator=(const SlotPool&) = delete;

    void* Take()
    {
        if (m_free) {
            void* slot = m_free;
            ZX_SLOT_UNPOISON(slot, sizeof(Slot));
            m_free = *std::launder(static_cast<void**>(slot));
            return slot;
        }
        if (m_slabs.empty() || m_carved == kPerSlab) {
            m_slabs.emplace_back(new Slot[kPerSlab]);
            m_carved = 0;
        }
        return &m_slabs.back()[m_carved++];
    }

    // A slot whose object is destroyed.
    void Give(void* slot)
    {
        new (slot) void*(m_free);
        m_free = slot;
        ZX_SLOT_POISON(slot, sizeof(Slot));
    }

    // Every slot, once every object in them is destroyed.
    void Drop()
    {
        for (auto& slab : m_slabs)
            ZX_SLOT_UNPOISON(slab.get(), sizeof(Slot) * kPerSlab);
        m_slabs.clear();
        m_free = nullptr;
        m_carved = 0;
    }

private:
    struct alignas(kAlign) Slot
    {
        std::byte bytes[kSize];
    };

    std::vector<std::unique_ptr<Slot[]>> m_slabs;
    size_t m_carved = 0; // slots handed out of the last slab
    void* m_free = nullptr;
};
