#pragma once
// A vector of plain values that keeps its first N elements inside the object: small regions
// (a rectangle, a few bands) cost no allocation, and a vector that grew keeps its room when it
// is cleared or assigned again, so a region rebuilt in place stops allocating.

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <type_traits>

namespace win::gdi {

template <typename T, size_t N> class InlineVector
{
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_default_constructible_v<T>);

public:
    InlineVector() = default;
    InlineVector(const InlineVector& o) { assign(o.data(), o.size()); }
    InlineVector(InlineVector&& o) noexcept { take(o); }
    InlineVector& operator=(const InlineVector& o)
    {
        if (this != &o)
            assign(o.data(), o.size());
        return *this;
    }
    InlineVector& operator=(InlineVector&& o) noexcept
    {
        if (this == &o)
            return *this;
        // A small source is copied into the room this one already has.
        if (!o.m_heap || o.m_size <= m_capacity) {
            assign(o.data(), o.size());
            o.clear();
            return *this;
        }
        m_heap.reset();
        take(o);
        return *this;
    }

    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    size_t capacity() const { return m_capacity; }
    T* data() { return m_heap ? m_heap.get() : m_inline; }
    const T* data() const { return m_heap ? m_heap.get() : m_inline; }
    T* begin() { return data(); }
    T* end() { return data() + m_size; }
    const T* begin() const { return data(); }
    const T* end() const { return data() + m_size; }
    T& operator[](size_t i) { return data()[i]; }
    const T& operator[](size_t i) const { return data()[i]; }
    T& front() { return data()[0]; }
    const T& front() const { return data()[0]; }
    T& back() { return data()[m_size - 1]; }
    const T& back() const { return data()[m_size - 1]; }

    void clear() { m_size = 0; }
    // Drops the elements from n on.
    void truncate(size_t n) { m_size = std::min(m_size, n); }
    void reserve(size_t n)
    {
        if (n <= m_capacity)
            return;
        size_t room = std::max(n, m_capacity * 2);
        auto grown = std::make_unique_for_overwrite<T[]>(room);
        if (m_size)
            std::memcpy(grown.get(), data(), m_size * sizeof(T));
        m_heap = std::move(grown);
        m_capacity = room;
    }
    void push_back(const T& v)
    {
        if (m_size == m_capacity)
            reserve(m_size + 1);
        data()[m_size++] = v;
    }
    void assign(const T* from, size_t n)
    {
        reserve(n);
        if (n)
            std::memmove(data(), from, n * sizeof(T));
        m_size = n;
    }

private:
    void take(InlineVector& o)
    {
        if (o.m_heap) {
            m_heap = std::move(o.m_heap);
            m_capacity = o.m_capacity;
            m_size = o.m_size;
            o.m_capacity = N;
        } else {
            assign(o.data(), o.size());
        }
        o.m_size = 0;
    }

    T m_inline[N];
    std::unique_ptr<T[]> m_heap;
    size_t m_size = 0;
    size_t m_capacity = N;
};

} // namespace win::gdi
