#pragma once
// Values by pointer-sized keys in one array (open addressing, linear probing, at most three
// quarters full): a look-up among tens of thousands reads one slot and, rarely, its neighbours,
// instead of a bucket and a node allocated apart; growing reads one array in order and emptying
// frees it at once. A key may stand for several values. Values are non-null pointers.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

template <class T>
class KeyIndex
{
public:
    size_t size() const { return m_count; }

    void Add(uintptr_t key, T* value)
    {
        if ((m_count + 1) * 4 > m_slots.size() * 3)
            Grow();
        Put({key, value});
        ++m_count;
    }

    // The key's value added last of those still held; null when it has none.
    T* Find(uintptr_t key) const
    {
        T* found = nullptr;
        if (m_count == 0)
            return found;
        // A key's entries stand in the order they were added along its probe run.
        for (size_t i = Home(key); m_slots[i].value; i = Next(i))
            if (m_slots[i].key == key)
                found = m_slots[i].value;
        return found;
    }

    // How many values the key stands for.
    size_t Count(uintptr_t key) const
    {
        size_t count = 0;
        if (m_count == 0)
            return count;
        for (size_t i = Home(key); m_slots[i].value; i = Next(i))
            count += m_slots[i].key == key ? 1 : 0;
        return count;
    }

    // Takes out the key's entry for that value; false when there is none.
    bool Remove(uintptr_t key, const T* value)
    {
        if (m_count == 0)
            return false;
        size_t hole = Home(key);
        for (; m_slots[hole].key != key || m_slots[hole].value != value; hole = Next(hole))
            if (!m_slots[hole].value)
                return false;
        // The entries after it that were pushed past it move back, so that no probe meets a gap
        // before its entry.
        for (size_t j = Next(hole); m_slots[j].value; j = Next(j))
            if (((j - Home(m_slots[j].key)) & Mask()) >= ((j - hole) & Mask())) {
                m_slots[hole] = m_slots[j];
                hole = j;
            }
        m_slots[hole] = {};
        --m_count;
        return true;
    }

    void Clear()
    {
        m_slots.clear();
        m_slots.shrink_to_fit();
        m_count = 0;
        m_shift = 64;
    }

private:
    struct Slot
    {
        uintptr_t key = 0;
        T* value = nullptr; // null: empty
    };

    size_t Mask() const { return m_slots.size() - 1; }
    size_t Next(size_t i) const { return (i + 1) & Mask(); }
    // The multiplicative hash's top bits: neighbouring addresses land far apart.
    size_t Home(uintptr_t key) const { return size_t((uint64_t(key) * 0x9E3779B97F4A7C15ull) >> m_shift); }

    void Put(const Slot& slot)
    {
        size_t i = Home(slot.key);
        while (m_slots[i].value)
            i = Next(i);
        m_slots[i] = slot;
    }

    void Grow()
    {
        std::vector<Slot> old(m_slots.empty() ? 16 : m_slots.size() * 2);
        old.swap(m_slots);
        m_shift = 64 - std::countr_zero(m_slots.size());
        if (old.empty())
            return;
        // From an empty slot on, so that each run is put back in its order, a key's entries too.
        size_t start = 0;
        while (old[start].value)
            ++start;
        for (size_t n = 0; n < old.size(); ++n)
            if (const Slot& slot = old[(start + n) & (old.size() - 1)]; slot.value)
                Put(slot);
    }

    std::vector<Slot> m_slots; // a power of two long
    size_t m_count = 0;
    int m_shift = 64;
};
