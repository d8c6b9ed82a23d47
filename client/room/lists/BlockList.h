#pragma once
// A sequence of small values (the icon list's item pointers) kept in blocks of at most
// kMaxBlock: putting one in or taking one out among tens of thousands moves the rest of one
// block, not every value after it. Reached by index (the block found by halving over where the
// blocks end, kept beside them) and by random-access iterators that step within a block.
// Iterators and references stay valid only until the next change, as a vector's.

#include <algorithm>
#include <compare>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <utility>
#include <vector>

template <class T, size_t kMaxBlock = 512>
class BlockList
{
    static_assert(kMaxBlock >= 2);

public:
    class const_iterator
    {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        const_iterator() = default;

        reference operator*() const { return m_list->m_blocks[m_block].values[m_offset]; }
        pointer operator->() const { return &**this; }
        reference operator[](difference_type n) const { return *(*this + n); }

        const_iterator& operator++()
        {
            ++m_index;
            if (++m_offset == m_list->m_blocks[m_block].values.size() && m_block + 1 < m_list->m_blocks.size()) {
                ++m_block;
                m_offset = 0;
            }
            return *this;
        }
        const_iterator& operator--()
        {
            --m_index;
            if (m_offset == 0) {
                --m_block;
                m_offset = m_list->m_blocks[m_block].values.size();
            }
            --m_offset;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator was = *this;
            ++*this;
            return was;
        }
        const_iterator operator--(int)
        {
            const_iterator was = *this;
            --*this;
            return was;
        }
        const_iterator& operator+=(difference_type n)
        {
            m_index = size_t(difference_type(m_index) + n);
            m_list->Locate(m_index, m_block, m_offset);
            return *this;
        }
        const_iterator& operator-=(difference_type n) { return *this += -n; }
        friend const_iterator operator+(const_iterator it, difference_type n) { return it += n; }
        friend const_iterator operator+(difference_type n, const_iterator it) { return it += n; }
        friend const_iterator operator-(const_iterator it, difference_type n) { return it += -n; }
        friend difference_type operator-(const const_iterator& a, const const_iterator& b)
        {
            return difference_type(a.m_index) - difference_type(b.m_index);
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.m_index == b.m_index; }
        friend auto operator<=>(const const_iterator& a, const const_iterator& b) { return a.m_index <=> b.m_index; }

        // The place of the value this iterator stands on.
        size_t index() const { return m_index; }

    private:
        friend class BlockList;
        const_iterator(const BlockList* list, size_t index) : m_list(list), m_index(index)
        {
            list->Locate(index, m_block, m_offset);
        }

        const BlockList* m_list = nullptr;
        size_t m_index = 0;
        size_t m_block = 0, m_offset = 0;
    };
    using iterator = const_iterator;
    using value_type = T;
    using size_type = size_t;
    using reverse_iterator = std::reverse_iterator<const_iterator>;

    BlockList() = default;
    BlockList(std::initializer_list<T> values) { insert(end(), values.begin(), values.end()); }

    size_t size() const { return m_blocks.empty() ? 0 : m_blocks.back().end; }
    bool empty() const { return m_blocks.empty(); }
    const T& operator[](size_t index) const
    {
        size_t block = 0, offset = 0;
        Locate(index, block, offset);
        return m_blocks[block].values[offset];
    }
    const T& front() const { return m_blocks.front().values.front(); }
    const T& back() const { return m_blocks.back().values.back(); }

    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }
    reverse_iterator rbegin() const { return reverse_iterator(end()); }
    reverse_iterator rend() const { return reverse_iterator(begin()); }

    void clear() { m_blocks.clear(); }
    void push_back(T value) { InsertAt(size(), std::move(value)); }
    // The value now stands at place's index; the iterator to it.
    const_iterator insert(const_iterator place, T value)
    {
        const size_t at = place.index();
        InsertAt(at, std::move(value));
        return {this, at};
    }
    template <class It>
    const_iterator insert(const_iterator place, It first, It last)
    {
        const size_t from = place.index();
        size_t at = from;
        for (; first != last; ++first)
            InsertAt(at++, *first);
        return {this, from};
    }
    const_iterator erase(const_iterator place)
    {
        const size_t at = place.index();
        size_t block = 0, offset = 0;
        Locate(at, block, offset);
        std::vector<T>& from = m_blocks[block].values;
        from.erase(from.begin() + std::ptrdiff_t(offset));
        MoveEnds(block, -1);
        if (from.empty())
            m_blocks.erase(m_blocks.begin() + std::ptrdiff_t(block));
        else
            m_blocks[block].first = from.front();
        return {this, at};
    }
    // Takes out every value that pred holds for, keeping the others in order; how many went.
    template <class Pred>
    size_t erase_if(Pred pred)
    {
        const size_t before = size();
        for (Block& block : m_blocks)
            std::erase_if(block.values, pred);
        std::erase_if(m_blocks, [](const Block& block) { return block.values.empty(); });
        size_t end = 0;
        for (Block& block : m_blocks) {
            block.end = end += block.values.size();
            block.first = block.values.front();
        }
        return before - end;
    }
    size_t erase_value(const T& value)
    {
        return erase_if([&](const T& v) { return v == value; });
    }

    // The index of the first value pred does not hold for, as std::partition_point over the
    // values (pred holds for every value before those it does not hold for), found by halving
    // over the copies of the blocks' first values kept beside them and then within one block:
    // a search among tens of thousands reads one block.
    template <class Pred>
    size_t partition_point(Pred pred) const
    {
        const auto after = std::partition_point(m_blocks.begin(), m_blocks.end(),
                                                [&](const Block& b) { return pred(b.first); });
        if (after == m_blocks.begin())
            return 0;
        const Block& block = *(after - 1);
        const std::vector<T>& values = block.values;
        return block.end - values.size() + size_t(std::partition_point(values.begin(), values.end(), pred) - values.begin());
    }

    friend bool operator==(const BlockList& a, const BlockList& b)
    {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
    }

private:
    // The block and the place in it of the value at index; the end (index == size) is the
    // place after the last block's last value.
    void Locate(size_t index, size_t& block, size_t& offset) const
    {
        if (m_blocks.empty()) {
            block = 0;
            offset = index;
            return;
        }
        // The first block that ends beyond index; from the last block's start on, the last.
        block = size_t(std::partition_point(m_blocks.begin(), m_blocks.end() - 1,
                                            [&](const Block& b) { return b.end <= index; }) -
                       m_blocks.begin());
        offset = index - (m_blocks[block].end - m_blocks[block].values.size());
    }

    void MoveEnds(size_t fromBlock, std::ptrdiff_t by)
    {
        for (size_t b = fromBlock; b < m_blocks.size(); ++b)
            m_blocks[b].end = size_t(std::ptrdiff_t(m_blocks[b].end) + by);
    }

    void InsertAt(size_t index, T value)
    {
        if (m_blocks.empty())
            m_blocks.emplace_back();
        size_t block = 0, offset = 0;
        Locate(index, block, offset);
        std::vector<T>& into = m_blocks[block].values;
        into.insert(into.begin() + std::ptrdiff_t(offset), std::move(value));
        if (offset == 0)
            m_blocks[block].first = into.front();
        MoveEnds(block, 1);
        if (into.size() > kMaxBlock) {
            // Split in halves: both have room for half a block more before the next split.
            const auto half = into.begin() + std::ptrdiff_t(into.size() / 2);
            Block second{std::vector<T>(std::make_move_iterator(half), std::make_move_iterator(into.end())),
                         m_blocks[block].end};
            second.first = second.values.front();
            into.erase(half, into.end());
            m_blocks[block].end -= second.values.size();
            m_blocks.insert(m_blocks.begin() + std::ptrdiff_t(block + 1), std::move(second));
        }
    }

    struct Block
    {
        std::vector<T> values; // never empty
        size_t end = 0;        // the index after its last value
        T first{};             // a copy of values.front(), for the halving over blocks
    };
    std::vector<Block> m_blocks; // the size is where the last one ends
};
