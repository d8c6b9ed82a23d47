#pragma once
// A sequence of small values (the icon list's item pointers) kept in blocks of at most
// kMaxBlock: putting one in or taking one out among tens of thousands moves the rest of one
// block, not every value after it. Reached by index (the block found by halving over where the
// blocks end, kept beside them) and by random-access iterators that step within a block.
// Iterators and references stay valid only until the next change, as a vector's.
//
// A list whose values must be found again by themselves (IndexOf) names Places that keep,
// for each value, the block holding it: Places::Keep (value, block id) is called whenever a
// value is put in a block, and an id stays the block's while the block lives.

#include <algorithm>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <type_traits>
#include <utility>
#include <vector>

// Values that are not looked for by themselves: nothing is kept, and nothing is spent on it.
struct UnkeptBlockPlaces
{
    static constexpr bool kKept = false;
    template <class T> static void Keep(const T&, uint32_t) {}
};

template <class T, size_t kMaxBlock = 512, class Places = UnkeptBlockPlaces>
class BlockList
{
    static_assert(kMaxBlock >= 2);
    static constexpr bool kKept = Places::kKept;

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

    void clear()
    {
        m_blocks.clear();
        if constexpr (kKept)
            m_ids = {};
    }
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
        if (from.empty()) {
            FreeId(m_blocks[block]);
            m_blocks.erase(m_blocks.begin() + std::ptrdiff_t(block));
            RenumberFrom(block);
        } else {
            m_blocks[block].first = from.front();
        }
        return {this, at};
    }
    // Takes out every value that pred holds for, keeping the others in order; how many went.
    template <class Pred>
    size_t erase_if(Pred pred)
    {
        const size_t before = size();
        for (Block& block : m_blocks) {
            std::erase_if(block.values, pred);
            if (block.values.empty())
                FreeId(block);
        }
        std::erase_if(m_blocks, [](const Block& block) { return block.values.empty(); });
        size_t end = 0;
        for (Block& block : m_blocks) {
            block.end = end += block.values.size();
            block.first = block.values.front();
        }
        RenumberFrom(0);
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

    // The index of value, looked for in the block whose id Places last kept for it; size() when
    // that block no longer holds it. Reads one block, however long the list.
    template <class V>
    size_t IndexOf(const V& value, uint32_t blockId) const
        requires kKept
    {
        if (blockId >= m_ids.blockAt.size())
            return size();
        const size_t at = m_ids.blockAt[blockId];
        if (at >= m_blocks.size() || m_blocks[at].id != blockId)
            return size(); // the block is gone (its id may be another's by now)
        const std::vector<T>& values = m_blocks[at].values;
        const auto it = std::find(values.begin(), values.end(), value);
        return it == values.end() ? size() : m_blocks[at].end - values.size() + size_t(it - values.begin());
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
        if (m_blocks.empty()) {
            m_blocks.emplace_back();
            TakeId(m_blocks.back(), 0);
        }
        size_t block = 0, offset = 0;
        Locate(index, block, offset);
        std::vector<T>& into = m_blocks[block].values;
        into.insert(into.begin() + std::ptrdiff_t(offset), std::move(value));
        Places::Keep(into[offset], IdOf(m_blocks[block]));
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
            TakeId(second, block + 1);
            for (T& moved : second.values)
                Places::Keep(moved, IdOf(second));
            m_blocks.insert(m_blocks.begin() + std::ptrdiff_t(block + 1), std::move(second));
            RenumberFrom(block + 2);
        }
    }

    struct NoId
    {
    };
    using Id = std::conditional_t<kKept, uint32_t, NoId>;

    struct Block
    {
        std::vector<T> values; // never empty
        size_t end = 0;        // the index after its last value
        T first{};             // a copy of values.front(), for the halving over blocks
        [[no_unique_address]] Id id{}; // with kept places: stays the block's while it lives
    };

    // With kept places: where each live block id stands among the blocks, and the ids free again.
    struct Ids
    {
        std::vector<size_t> blockAt;
        std::vector<uint32_t> free;
    };

    static uint32_t IdOf(const Block& block)
    {
        if constexpr (kKept)
            return block.id;
        else
            return 0;
    }
    // A new block standing at index at gets an id: a freed one first, so that the ids stay as
    // few as the blocks ever alive at once.
    void TakeId(Block& block, size_t at)
    {
        if constexpr (kKept) {
            if (m_ids.free.empty()) {
                block.id = uint32_t(m_ids.blockAt.size());
                m_ids.blockAt.push_back(at);
            } else {
                block.id = m_ids.free.back();
                m_ids.free.pop_back();
                m_ids.blockAt[block.id] = at;
            }
        }
    }
    void FreeId(const Block& block)
    {
        if constexpr (kKept)
            m_ids.free.push_back(block.id);
    }
    // The blocks from index from on have moved.
    void RenumberFrom(size_t from)
    {
        if constexpr (kKept)
            for (size_t b = from; b < m_blocks.size(); ++b)
                m_ids.blockAt[m_blocks[b].id] = b;
    }

    std::vector<Block> m_blocks; // the size is where the last one ends
    [[no_unique_address]] std::conditional_t<kKept, Ids, NoId> m_ids{};
};
